// sudoku-explain: tells a person what a puzzle holds, what is wrong with it,
// and why each cell that the two rules force is forced, in the order in
// which the program closes them.
//
//   sudoku-explain [OPTION]... [FILE]
//
// It reads with the program's own reader and closes with the program's own
// sweeps, listening to them through their journal. The explanation is in
// French; messages on standard error are English.
#include "accueil.hpp"
#include "entree.hpp"
#include "explication.hpp"
#include "messages.hpp"
#include "mots.hpp"
#include "noms.hpp"
#include "options.hpp"
#include "page.hpp"
#include "reception.hpp"
#include "regles.hpp"
#include "remplacement.hpp"
#include "sudoku.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

using sudoku::analyserOptions;
using sudoku::ecrireSortie;
using sudoku::Ensemble;
using sudoku::Entree;
using sudoku::Etage;
using sudoku::Explication;
using sudoku::expliquer;
using sudoku::Grille;
using sudoku::kContinuer;
using sudoku::kContradiction;
using sudoku::kEchecDonnees;
using sudoku::kEchecFichier;
using sudoku::kFinDesOptions;
using sudoku::kNomFichier;
using sudoku::kOptionAide;
using sudoku::kOptionVersionLongue;
using sudoku::kPartieApres;
using sudoku::kPartieAvant;
using sudoku::kPartieEtapes;
using sudoku::kPartieLecture;
using sudoku::kPartieVerdict;
using sudoku::kPuzzlesParPageMax;
using sudoku::kSucces;
using sudoku::kTiret;
using sudoku::kToutesParties;
using sudoku::nomAffichable;
using sudoku::ouvrirEntree;
using sudoku::pageDEnsemble;
using sudoku::PageDEnsemble;
using sudoku::pageExplication;
using sudoku::Partie;
using sudoku::Reception;
using sudoku::signalerErreur;
using sudoku::SorteTexte;
using sudoku::texteExplication;

namespace {

constexpr const char* kProgramme = "sudoku-explain";

constexpr const char* kUsage =
    "Usage: sudoku-explain [OPTION]... [FILE]\n"
    "Explains how the two rules (single candidate, hidden single) close a\n"
    "puzzle: what was read and what is wrong with it, the candidates before\n"
    "and after, every forced cell in the order the closing places it, and a\n"
    "verdict on the last line. FILE defaults to sudoku_test6.txt (standard\n"
    "input with --grid); - is standard input. The explanation is in French,\n"
    "as the report.\n"
    "\n"
    "  -g, --grid         read a shared puzzle (81 cells, '1' to '9' givens,\n"
    "                     '.' or '0' blanks, other characters ignored)\n"
    "                     instead of 'row column value' triples\n"
    "  -s, --show=PARTS   print only these parts, comma-separated, from:\n"
    "                     reading, before, steps, after, verdict\n"
    "                     (default: all of them)\n"
    "      --html=PAGE    write the explanation as one self-contained HTML page\n"
    "                     to PAGE instead (- for standard output), replacing\n"
    "                     PAGE only once it is whole, as sudoku-import -o\n"
    "                     replaces its file; never over FILE. A collection of\n"
    "                     puzzles (two lines or more, one a line, as\n"
    "                     sudoku-batch reads them) makes one page for the set,\n"
    "                     bad lines reported; at most 100 puzzles\n"
    "      --rules=STAGE  go on past the two rules with the rules of STAGE,\n"
    "                     one step a line (default: singles, the two rules\n"
    "                     alone; a page climbs to chains unless told)\n" SUDOKU_AIDE_ET_VERSION
    "\n" SUDOKU_AIDE_ETAGES "\n"
    "When an option is given twice, the last one counts. An input over 4 MiB,\n"
    "far more than any puzzle, is refused.\n"
    "\n"
    "Exit status:\n"
    " 0  read, and not contradictory\n"
    " 1  a file could not be read, or the explanation could not be written\n"
    " 2  the file was rejected, a line of a set was bad, or the command line\n"
    "    was wrong\n"
    " 3  the puzzle, or one of the set, is contradictory: a digit twice in a\n"
    "    unit, or a cell left without a candidate\n";

// Parts as --show names them.
struct NomPartie {
    std::string_view nom;
    Partie partie;
};
constexpr std::array<NomPartie, 5> kNomsParties = {{{"reading", kPartieLecture},
                                                    {"before", kPartieAvant},
                                                    {"steps", kPartieEtapes},
                                                    {"after", kPartieApres},
                                                    {"verdict", kPartieVerdict}}};

// The parts named in a comma-separated list; 0 if a name is unknown.
unsigned lireParties(std::string_view liste) {
    unsigned parties = 0;
    while (!liste.empty()) {
        const std::size_t virgule = liste.find(',');
        const std::string_view nom = liste.substr(0, virgule);
        unsigned trouvee = 0;
        for (const NomPartie& p : kNomsParties) {
            trouvee |= nom == p.nom ? p.partie : 0U;
        }
        if (trouvee == 0) {
            return 0;
        }
        parties |= trouvee;
        liste = virgule == std::string_view::npos ? "" : liste.substr(virgule + 1);
    }
    return parties;
}

enum : int { kOptionHtml = sudoku::kPremiereOptionLongue, kOptionRegles };

struct Options {
    const char* fichier = nullptr;  // the puzzle file, or standard input with --grid
    bool parDefaut = false;         // no FILE was named
    bool partage = false;           // --grid: a shared puzzle, not triples
    unsigned parties = kToutesParties;
    bool partiesChoisies = false;  // --show was given
    const char* page = nullptr;    // the text on standard output
    Etage etage = Etage::singles;
    bool etageChoisi = false;  // --rules was given
};

// Takes one of the program's own options; false once a bad one is reported.
bool prendreOption(int code, const char* argument, Options& options) {
    switch (code) {
    case 'g': options.partage = true; return true;
    case 's':
        options.parties = lireParties(argument);
        options.partiesChoisies = true;
        if (options.parties == 0) {
            sudoku::signalerDe(kProgramme, std::string("--show takes parts among reading, "
                                                       "before, steps, after and verdict, not '") +
                                               argument + "' (see --help)");
            return false;
        }
        return true;
    case kOptionRegles:
        options.etageChoisi = true;
        if (!sudoku::lireNom(argument, options.etage)) {
            sudoku::signalerDe(kProgramme, sudoku::refusDEtage("--rules", argument));
            return false;
        }
        return true;
    default: options.page = argument; return true;
    }
}

// Parses the command line; returns kContinuer or the exit status.
int lireOptions(int argc, char** argv, Options& options) {
    static constexpr std::array kLongues = {
        option{"grid", no_argument, nullptr, 'g'},
        option{"show", required_argument, nullptr, 's'},
        option{"html", required_argument, nullptr, kOptionHtml},
        option{"rules", required_argument, nullptr, kOptionRegles},
        kOptionAide,
        kOptionVersionLongue,
        kFinDesOptions};
    const int statut = analyserOptions(
        {kProgramme, kUsage, ":gs:h", kLongues, "FILE"}, argc, argv,
        [&](int code, const char* argument) { return prendreOption(code, argument, options); });
    if (optind < argc) {
        options.fichier = argv[optind];
    } else {
        options.fichier = options.partage ? "-" : kNomFichier;
        options.parDefaut = !options.partage;
    }
    // A page teaches past the two rules unless told otherwise.
    if (options.page != nullptr && !options.etageChoisi) {
        options.etage = Etage::chains;
    }
    if (statut == kContinuer && options.page != nullptr && options.partiesChoisies) {
        sudoku::signalerDe(kProgramme, "--show picks parts of the text, but a page (--html) "
                                       "shows them all (see --help)");
        return kEchecDonnees;
    }
    return statut;
}

// ---------------------------------------------------------------------------
// Reading, with the program's reader or the importer's.

// The program's reader's verdict on a text it refuses, in compiler form,
// and what the text is instead.
void signalerRejet(const std::string& nom, std::string_view texte, const Reception& recu) {
    std::string message = sudoku::messageDuRejet(nom, texte, recu);
    switch (recu.sorte) {
    case SorteTexte::partage:
        message += sudoku::messageDe(kProgramme,
                                     nom + " holds a puzzle as people share it (81 cells, a line "
                                           "or a drawn grid), not triples: read it with "
                                           "'sudoku-explain --grid', or turn it into triples "
                                           "with 'sudoku-import'");
        break;
    case SorteTexte::collection:
        message += sudoku::messageDe(kProgramme, nom + " holds a collection (" +
                                                     std::to_string(recu.partagee.puzzles) +
                                                     " puzzle lines), not triples: "
                                                     "'sudoku-explain --html PAGE FILE' makes "
                                                     "one page for a set, and 'sudoku-batch' "
                                                     "closes whole collections");
        break;
    case SorteTexte::rien:
        if (recu.diagnostic == sudoku::Diagnostic::cases) {
            message += sudoku::messageDe(
                kProgramme, nom + " is no puzzle as people share it either: " +
                                sudoku::raisonDuPartage(recu.partagee, sudoku::Langue::anglais));
        }
        break;
    case SorteTexte::triplets:
    case SorteTexte::tropGrand: break;
    }
    sudoku::signaler(message);
}

// Takes the puzzle of `recu` into `grille`; returns kSucces, or the exit
// status after saying what went wrong.
int lire(const Options& options, const std::string& nom, std::string_view texte,
         const Reception& recu, Grille& grille, Explication& e) {
    if (options.partage) {
        e.partageLu = true;
        return sudoku::prendrePartage(kProgramme, nom, texte, recu, grille);
    }
    if (recu.sorte != SorteTexte::triplets) {
        signalerRejet(nom, texte, recu);
        return kEchecDonnees;
    }
    grille = recu.grille;
    e.triplets = recu.bilan.triplets;
    return kSucces;
}

// ---------------------------------------------------------------------------
// A page for a set: a collection, one puzzle a line.

static_assert(sudoku::ditLeNombre(kUsage, "over ", sudoku::kOctetsRecusMax / sudoku::kMiB));
static_assert(sudoku::ditLeNombre(kUsage, "at most ", kPuzzlesParPageMax));

// What a page holds, said to an input past it.
std::string ceQuUnePageTient() {
    return "but a page holds one puzzle or a set of at most " + std::to_string(kPuzzlesParPageMax) +
           ": cut a set out (say with 'head -n 30'), or close whole collections with "
           "'sudoku-batch'";
}

// Tells where the page went, as a path to open from anywhere.
void signalerPage(const char* chemin) {
    std::error_code erreur;
    const std::filesystem::path absolu = std::filesystem::absolute(chemin, erreur);
    sudoku::signalerDe(kProgramme,
                       "page written to " + nomAffichable(erreur ? chemin : absolu.c_str()));
}

// Writes the explanation where the options say, and where a page went;
// returns kSucces or the exit status of the failure.
int ecrireExplication(const Options& options, const Entree& entree, const std::string& texte) {
    const int ecriture = ecrireSortie(kProgramme, options.page, texte, {entree.identite});
    if (ecriture == kSucces && options.page != nullptr && options.page != kTiret) {
        signalerPage(options.page);
    }
    return ecriture;
}

// The page for a set; returns the exit status: 2 if a line was bad, else 3
// if a puzzle is contradictory.
int ecrireEnsemble(const Options& options, const Entree& entree, const Ensemble& ensemble) {
    const long autres =
        ensemble.mauvaises.nombre - static_cast<long>(ensemble.mauvaises.dites.size());
    sudoku::signaler(sudoku::messagesDesMauvaises(entree.nom, ensemble.mauvaises) +
                     (autres > 0 ? sudoku::messageDesAutres(kProgramme, autres) : ""));
    // The file's own name: the reading lines show it as messages do.
    const std::string_view nom =
        entree.fichier ? std::string_view(options.fichier) : sudoku::kEntreeStandardDansLaPage;
    const PageDEnsemble page = pageDEnsemble(nom, ensemble.puzzles, options.etage);
    if (const int ecriture = ecrireExplication(options, entree, page.page); ecriture != kSucces) {
        return ecriture;
    }
    if (ensemble.mauvaises.nombre > 0) {
        return kEchecDonnees;
    }
    return page.contradiction ? kContradiction : kSucces;
}

// Says that an input is too much: for a page, or for any explanation.
int signalerTropGrand(const Options& options, const Entree& entree) {
    sudoku::signaler(sudoku::messageTropGrand(kProgramme, entree.nom,
                                              options.page != nullptr ? ceQuUnePageTient()
                                                                      : "far more than a puzzle"));
    return kEchecDonnees;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int statut = lireOptions(argc, argv, options); statut != kContinuer) {
        return statut;
    }

    const Entree entree = ouvrirEntree(options.fichier);
    if (entree.flux == nullptr) {
        signalerErreur(kProgramme, entree.nom);
        if (options.parDefaut) {
            sudoku::signalerDe(kProgramme, "give the puzzle file to read as FILE, or - for "
                                           "standard input (see --help)");
        }
        return kEchecFichier;
    }
    // The input is read once, whole and bounded, and received from memory:
    // as a set for a page, or as one puzzle.
    std::string texte;
    Reception recu;
    if (const int lecture = sudoku::accueillir(
            kProgramme, entree, static_cast<std::size_t>(kPuzzlesParPageMax), texte, recu);
        lecture != kSucces) {
        return lecture;
    }
    if (recu.sorte == SorteTexte::tropGrand) {
        return signalerTropGrand(options, entree);
    }
    if (options.page != nullptr && recu.sorte == SorteTexte::collection) {
        if (recu.ensemble.nbPuzzles > kPuzzlesParPageMax) {
            sudoku::signalerDe(kProgramme, entree.nom + ": " +
                                               std::to_string(recu.ensemble.nbPuzzles) +
                                               " puzzles, " + ceQuUnePageTient());
            return kEchecDonnees;
        }
        return ecrireEnsemble(options, entree, recu.ensemble);
    }
    Grille grille;
    Explication e;
    e.nom = options.fichier;
    // Every puzzle file has the one name: a page of the default one is
    // named by its folder too, as a class keeps several.
    std::error_code sansDossier;
    const std::string dansSonDossier =
        std::filesystem::current_path(sansDossier).filename().string() + "/" + kNomFichier;
    if (options.page != nullptr && options.parDefaut && !sansDossier &&
        dansSonDossier.front() != '/') {
        e.nom = dansSonDossier.c_str();
    }
    e.entreeStandard = !entree.fichier;
    e.etage = options.etage;
    if (const int lecture = lire(options, entree.nom, texte, recu, grille, e); lecture != kSucces) {
        return lecture;
    }
    expliquer(grille, e);

    const std::string page =
        options.page != nullptr ? pageExplication(e) : texteExplication(e, options.parties);
    if (const int ecriture = ecrireExplication(options, entree, page); ecriture != kSucces) {
        return ecriture;
    }
    return sudoku::issueFinale(e) == sudoku::Issue::contradictoire ? kContradiction : kSucces;
}
