// The README against each companion's --help, the one source of their
// options, forms and limits (the man pages are made from it): every
// synopsis is the usage line, every option that a command or a mention
// uses is one of the tool's in its form, and every limit it states is one
// that --help states.
#include "aide.hpp"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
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
    const std::regex forme(R"(^  (?:-(\w), |    )(--[\w-]+)(?:=(\w+))?  )");
    for (std::smatch m; std::getline(lignes, ligne);) {
        if (std::regex_search(ligne, m, forme)) {
            const Option option{m[2], m[3]};
            aide.options[m[2]] = option;
            if (m[1].matched) {
                aide.options["-" + m[1].str()] = option;
            }
        }
    }
    return aide;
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
    const std::regex appel(R"((sudoku-(?:import|explain|batch))([^`\n|&;)>]*))");
    int vues = 0;
    for (std::sregex_iterator m(readme.begin(), readme.end(), appel), fin; m != fin; ++m) {
        const Aide& aide = aides.at((*m)[1]);
        std::istringstream mots((*m)[2]);
        for (std::string mot; mots >> mot;) {
            if (mot.size() < 2 || mot[0] != '-') {
                continue;
            }
            const std::string nom = mot.substr(0, mot.starts_with("--") ? mot.find('=') : 2);
            const auto trouvee = aide.options.find(nom);
            ASSERT_TRUE(trouvee != aide.options.end()) << (*m)[1] << " has no option " << mot;
            const bool colle = mot.size() > nom.size();
            if (!trouvee->second.argument.empty() && !colle) {
                mots >> mot;
            }
            EXPECT_TRUE(!colle || !trouvee->second.argument.empty())
                << (*m)[1] << ": " << mot << " takes no argument";
            ++vues;
        }
    }
    EXPECT_GT(vues, 10);
}

// An option named alone in the prose ("`--grid`", "`--show=PARTS`",
// "`-j N`", "`-o -`") is one of a companion's, with the argument, if any,
// that --help gives it.
TEST_F(Readme, OptionsNamedAloneAreWrittenAsHelpWritesThem) {
    const std::regex seule(R"(`(--[a-z][a-z-]*|-[a-zA-Z])(?:([= ])([A-Z]+|-))?`)");
    for (std::sregex_iterator m(readme.begin(), readme.end(), seule), fin; m != fin; ++m) {
        bool connue = false;
        for (const auto& [nom, aide] : aides) {
            const auto trouvee = aide.options.find((*m)[1]);
            if (trouvee == aide.options.end()) {
                continue;
            }
            connue = true;
            const Option& option = trouvee->second;
            if ((*m)[2].matched && (*m)[3] != "-") {
                EXPECT_EQ((*m)[3], option.argument) << (*m)[0] << " for " << nom;
            }
        }
        EXPECT_TRUE(connue) << (*m)[0] << " is no companion's option";
    }
}

TEST_F(Readme, EveryLimitItStatesIsInTheHelp) {
    const std::regex limite(R"(\d+ [KM]iB|at most \d+ puzzles)");
    for (std::sregex_iterator m(readme.begin(), readme.end(), limite), fin; m != fin; ++m) {
        bool dite = false;
        for (const auto& [nom, aide] : aides) {
            dite = dite || aide.texte.find(m->str()) != std::string::npos;
        }
        EXPECT_TRUE(dite) << "'" << m->str() << "' is in no --help";
    }
}

}  // namespace
