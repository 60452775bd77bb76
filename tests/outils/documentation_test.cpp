// The README against each companion's --help, the one source of their
// options, forms and limits (the man pages are made from it): every
// synopsis is the usage line, every option that a command or a mention
// uses is one of the tool's in its form, and every limit it states is one
// that --help states; and the README's package lists hold what the
// build and CI install.
#include "aide.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using aide::Dossier;
using aide::lancer;

struct Option {
    std::string longue;    // "--html", or empty
    std::string argument;  // "PAGE", or empty for none
};

// A companion's --help: its usage line and its options by every name.
struct Aide {
    std::string texte;
    std::string synopsis;  // the usage line, "Usage: " aside
    std::map<std::string, Option> options;
};

Aide aideDe(const std::string& programme) {
    const Dossier dossier;
    Aide aide;
    aide.texte = lancer(dossier, programme + " --help").sortie;
    std::istringstream lignes(aide.texte);
    std::string ligne;
    std::getline(lignes, ligne);
    aide.synopsis = ligne.substr(ligne.find(' ') + 1);
    // "  -o, --output=FILE  ..." or "      --stats  ..."
    while (std::getline(lignes, ligne)) {
        const bool courte = ligne.starts_with("  -") && ligne.substr(4, 2) == ", ";
        if (!courte && !ligne.starts_with("      --")) {
            continue;
        }
        const std::string mot = ligne.substr(6, ligne.find(' ', 6) - 6);
        const std::size_t egal = mot.find('=');
        const Option option{mot.substr(0, egal),
                            egal == std::string::npos ? "" : mot.substr(egal + 1)};
        aide.options[option.longue] = option;
        if (courte) {
            aide.options[ligne.substr(2, 2)] = option;
        }
    }
    return aide;
}

bool estMajuscules(std::string_view mot) {
    return !mot.empty() &&
           std::all_of(mot.begin(), mot.end(), [](char c) { return std::isupper(c) != 0; });
}

// Whether `texte` is an option as the prose names one: "--name" or "-x",
// then maybe '=' or a space and its argument, "ARG" or "-".
bool estOptionSeule(std::string_view texte, std::string& nom, std::string& argument) {
    const std::size_t fin = texte.find_first_of("= ");
    nom = texte.substr(0, fin);
    argument = fin == std::string_view::npos ? "" : texte.substr(fin + 1);
    const bool longue = nom.size() > 2 && nom.starts_with("--") &&
                        std::all_of(nom.begin() + 2, nom.end(),
                                    [](char c) { return std::islower(c) != 0 || c == '-'; });
    const bool courte = nom.size() == 2 && nom[0] == '-' && std::isalpha(nom[1]) != 0;
    const bool argumentLisible =
        fin == std::string_view::npos || argument == "-" || estMajuscules(argument);
    return (longue || courte) && argumentLisible;
}

std::set<std::string> motsDe(const std::string& texte) {
    std::istringstream flux(texte);
    std::set<std::string> mots;
    for (std::string mot; flux >> mot;) {
        mots.insert(mot);
    }
    return mots;
}

// The words between `avant` and the next `apres`, from `depuis` on: a
// package list as the README or .ci/run writes it, over several lines.
std::set<std::string> motsEntre(const std::string& texte, std::string_view avant,
                                std::string_view apres, std::size_t depuis = 0) {
    const std::size_t debut = texte.find(avant, depuis);
    if (depuis == std::string::npos || debut == std::string::npos) {
        return {};
    }
    const std::size_t fin = texte.find(apres, debut + avant.size());
    return motsDe(texte.substr(debut + avant.size(), fin - debut - avant.size()));
}

struct Fixture : ::testing::Test {
    static inline std::map<std::string, Aide> aides;
    static inline std::string readme;

    static void SetUpTestSuite() {
        for (const auto& [nom, programme] : {std::pair{"sudoku-import", aide::kImport},
                                             {"sudoku-explain", aide::kExplain},
                                             {"sudoku-batch", aide::kBatch}}) {
            aides[nom] = aideDe(programme);
        }
        readme = aide::contenuDe(SUDOKU_README);
    }
};

using Readme = Fixture;

TEST_F(Readme, EachSynopsisIsTheUsageLine) {
    for (const auto& [nom, aide] : aides) {
        EXPECT_NE(readme.find("`" + aide.synopsis + "`"), std::string::npos)
            << nom << "'s synopsis in the README is not '" << aide.synopsis << "'";
    }
}

// Each word of a command or a mention of a companion, up to the end of the
// span or of the shell command: its options must be the tool's, a short
// option's argument as a word of its own or glued, a long one's after '='
// or as the next word.
TEST_F(Readme, EveryOptionUsedIsOneOfTheTools) {
    int vues = 0;
    for (const auto& [outil, aide] : aides) {
        for (std::size_t ou = readme.find(outil); ou != std::string::npos;
             ou = readme.find(outil, ou + 1)) {
            const std::size_t debut = ou + outil.size();
            const std::string appel =
                readme.substr(debut, readme.find_first_of("`\n|&;)>", debut) - debut);
            std::istringstream mots(appel);
            for (std::string mot; mots >> mot;) {
                if (mot.size() < 2 || mot[0] != '-') {
                    continue;
                }
                const std::string nom = mot.substr(0, mot.starts_with("--") ? mot.find('=') : 2);
                const auto trouvee = aide.options.find(nom);
                ASSERT_TRUE(trouvee != aide.options.end()) << outil << " has no option " << mot;
                const bool colle = mot.size() > nom.size();
                EXPECT_TRUE(!colle || !trouvee->second.argument.empty())
                    << outil << ": " << mot << " takes no argument";
                if (!trouvee->second.argument.empty() && !colle) {
                    mots >> mot;
                }
                ++vues;
            }
        }
    }
    EXPECT_GT(vues, 10);
}

// An option named alone in the prose ("`--grid`", "`--show=PARTS`",
// "`-j N`", "`-o -`") is one of a companion's, with the argument, if any,
// that --help gives it.
TEST_F(Readme, OptionsNamedAloneAreWrittenAsHelpWritesThem) {
    for (std::size_t ou = readme.find("`-"); ou != std::string::npos;
         ou = readme.find("`-", ou + 1)) {
        const std::size_t fin = readme.find('`', ou + 1);
        std::string nom;
        std::string argument;
        if (fin == std::string::npos ||
            !estOptionSeule(std::string_view(readme).substr(ou + 1, fin - ou - 1), nom, argument)) {
            continue;
        }
        bool connue = false;
        for (const auto& [outil, aide] : aides) {
            const auto trouvee = aide.options.find(nom);
            if (trouvee == aide.options.end()) {
                continue;
            }
            connue = true;
            if (!argument.empty() && argument != "-") {
                EXPECT_EQ(argument, trouvee->second.argument) << nom << " for " << outil;
            }
        }
        EXPECT_TRUE(connue) << nom << " is no companion's option";
    }
}

// The workshop's packages, as the configure step names them, are in the
// Quick start's list, since every page is to take a learner's own puzzle,
// and in the page's apt line; CI installs what the Checks say, those too.
TEST_F(Readme, PackageListsHoldWhatTheBuildAndCINeed) {
    // The prose breaks its lines anywhere, as .ci/debian-minimale reads it.
    std::string texte = readme;
    std::replace(texte.begin(), texte.end(), '\n', ' ');
    const std::set<std::string> atelier = motsDe(SUDOKU_MOTEUR_PAQUETS);
    const std::set<std::string> demarrage =
        motsEntre(texte, "the packages `", "`", texte.find("## Quick start"));
    const std::set<std::string> ci = motsEntre(aide::contenuDe(SUDOKU_CI), "paquets=(", ")");
    ASSERT_GE(atelier.size(), 4U);
    EXPECT_TRUE(std::includes(demarrage.begin(), demarrage.end(), atelier.begin(), atelier.end()))
        << "the Quick start's packages lack some of '" << SUDOKU_MOTEUR_PAQUETS << "'";
    EXPECT_EQ(motsEntre(texte, "apt install ", "`", texte.find("### The page")), atelier);
    EXPECT_EQ(motsEntre(texte, "installs what the machine lacks (`", "`"), ci);
    EXPECT_TRUE(std::includes(ci.begin(), ci.end(), atelier.begin(), atelier.end()))
        << ".ci/run's packages lack some of '" << SUDOKU_MOTEUR_PAQUETS << "'";
}

// "64 KiB", "4 MiB", "at most 100 puzzles".
TEST_F(Readme, EveryLimitItStatesIsInTheHelp) {
    std::vector<std::string> limites;
    for (const std::string_view unite : {" KiB", " MiB", " puzzles"}) {
        for (std::size_t ou = readme.find(unite); ou != std::string::npos;
             ou = readme.find(unite, ou + 1)) {
            std::size_t debut = ou;
            while (debut > 0 && std::isdigit(readme[debut - 1]) != 0) {
                --debut;
            }
            const bool auPlus = std::string_view(readme).substr(0, debut).ends_with("at most ");
            if (debut < ou && (unite != " puzzles" || auPlus)) {
                limites.push_back(readme.substr(debut, ou + unite.size() - debut));
            }
        }
    }
    EXPECT_GE(limites.size(), 3U);
    for (const std::string& limite : limites) {
        bool dite = false;
        for (const auto& [outil, aide] : aides) {
            dite = dite || aide.texte.find(limite) != std::string::npos;
        }
        EXPECT_TRUE(dite) << "'" << limite << "' is in no --help";
    }
}

}  // namespace
