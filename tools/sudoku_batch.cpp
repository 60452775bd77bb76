// sudoku-batch: closes whole collections with the program's two rules, one
// puzzle a line, on every core, with the output in input order. Only the
// end of each closing is written, so it takes the fast road to it
// (fermeture_rapide.hpp).
//
//   sudoku-batch [OPTION]... [FILE]...
//
// Each input is cut into lots of whole lines (collection.hpp), which the
// workers close and which are written in input order (parallele.hpp).
#include "collection.hpp"
#include "entree.hpp"
#include "fermeture_rapide.hpp"
#include "formats.hpp"
#include "messages.hpp"
#include "options.hpp"
#include "parallele.hpp"
#include "progres.hpp"
#include "statistiques.hpp"
#include "sudoku.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using sudoku::ajouterLigneFermee;
using sudoku::ajouterStatistiques;
using sudoku::analyserOptions;
using sudoku::compterPuzzle;
using sudoku::couperMorceau;
using sudoku::Decoupe;
using sudoku::dessiner;
using sudoku::ecrireStatistiques;
using sudoku::effacer;
using sudoku::Entree;
using sudoku::fermerVite;
using sudoku::FinDeFermeture;
using sudoku::Grille;
using sudoku::kContinuer;
using sudoku::kEchecDonnees;
using sudoku::kEchecFichier;
using sudoku::kFinDesOptions;
using sudoku::kOptionAide;
using sudoku::kOptionVersionLongue;
using sudoku::kSucces;
using sudoku::LignePuzzle;
using sudoku::lireLignePuzzle;
using sudoku::messageErreur;
using sudoku::Morceau;
using sudoku::ouvrirEntree;
using sudoku::parcourirLignes;
using sudoku::Progres;
using sudoku::raisonDeLigne;
using sudoku::raisonTropLongue;
using sudoku::signalerErreur;
using sudoku::SorteLigne;
using sudoku::Statistiques;
using sudoku::tailleDesFichiers;
using sudoku::traiterDansLOrdre;

namespace {

constexpr const char* kProgramme = "sudoku-batch";

constexpr const char* kUsage =
    "Usage: sudoku-batch [OPTION]... [FILE]...\n"
    "Closes every puzzle of the FILEs (standard input when none, or -) with the\n"
    "two rules of sudoku (single candidate, hidden single), one puzzle a line:\n"
    "81 cells ('1' to '9' givens, '.' or '0' blanks), then optionally\n"
    "whitespace and anything else, which is kept. Empty lines, lines of only\n"
    "whitespace and lines starting with '#' pass through untouched.\n"
    "\n"
    "Each puzzle gives one line, in input order: the grid after the closing\n"
    "('.' where a cell is still blank), a tab, the number of cells still open,\n"
    "a tab, and the kept rest of the line.\n"
    "\n"
    "  -s, --solved       print only the input lines of the puzzles that the\n"
    "                     two rules close completely, contradictory ones aside\n"
    "  -u, --unsolved     print only the input lines of the other puzzles\n"
    "      --stats        write a summary to standard error at the end\n"
    "      --sweeps       close by the program's own sweeps alone, without the\n"
    "                     fast road to their end (the same output, slower)\n"
    "      --debug        say at the end how many puzzles the sweeps closed\n"
    "  -j, --jobs=N       close puzzles on N threads, 1 to 1024 (default: one\n"
    "                     per core, less one for reading and writing from\n"
    "                     three cores up)\n" SUDOKU_AIDE_ET_VERSION "\n"
    "When an option is given twice, the last one counts (--solved and\n"
    "--unsolved included). A bad line gets a message on standard error and is\n"
    "skipped.\n"
    "\n"
    "Exit status:\n"
    " 0  done\n"
    " 1  an input could not be read, or the output could not be written\n"
    " 2  some line was bad, or the command line was wrong\n";

enum : int {
    kOptionStats = sudoku::kPremiereOptionLongue,
    kOptionBalayages,
    kOptionDebug,
};

enum class Filtre { aucun, resolues, ouvertes };

// Far above any machine's cores, which is what -j is for: a bound only on
// a mistyped number, each thread costing a stack and its runs in flight.
constexpr int kFilsMax = 1024;

struct Options {
    Filtre filtre = Filtre::aucun;
    bool stats = false;
    bool balayages = false;  // the sweeps alone, not the fast road
    bool debug = false;
    int fils = 0;  // 0: filsParDefaut()
    std::vector<const char*> fichiers;
};

bool lireFils(const char* texte, int& fils) {
    const std::string_view mot = texte;
    const auto [fin, erreur] = std::from_chars(mot.data(), mot.data() + mot.size(), fils);
    return erreur == std::errc() && fin == mot.data() + mot.size() && fils >= 1 && fils <= kFilsMax;
}

// Takes one of the program's own options; false once a bad one is reported.
bool prendreOption(int code, const char* argument, Options& options) {
    switch (code) {
    case 's': options.filtre = Filtre::resolues; return true;
    case 'u': options.filtre = Filtre::ouvertes; return true;
    case kOptionStats: options.stats = true; return true;
    case kOptionBalayages: options.balayages = true; return true;
    case kOptionDebug: options.debug = true; return true;
    default:
        if (!lireFils(argument, options.fils)) {
            sudoku::signalerDe(kProgramme, "-j takes a whole number from 1 to " +
                                               std::to_string(kFilsMax) + ", not '" + argument +
                                               "' (see --help)");
            return false;
        }
        return true;
    }
}

// Parses the command line; returns kContinuer or the exit status.
int lireOptions(int argc, char** argv, Options& options) {
    static constexpr std::array kLongues = {
        option{"solved", no_argument, nullptr, 's'},
        option{"unsolved", no_argument, nullptr, 'u'},
        option{"stats", no_argument, nullptr, kOptionStats},
        option{"sweeps", no_argument, nullptr, kOptionBalayages},
        option{"debug", no_argument, nullptr, kOptionDebug},
        option{"jobs", required_argument, nullptr, 'j'},
        kOptionAide,
        kOptionVersionLongue,
        kFinDesOptions};
    const int statut = analyserOptions(
        {kProgramme, kUsage, ":suj:h", kLongues, nullptr}, argc, argv,
        [&](int code, const char* argument) { return prendreOption(code, argument, options); });
    for (int i = optind; i < argc; ++i) {
        options.fichiers.push_back(argv[i]);
    }
    if (options.fichiers.empty()) {
        options.fichiers.push_back("-");
    }
    return statut;
}

// ---------------------------------------------------------------------------
// Lots: whole lines of one input, and what they give.

struct Lot {
    std::string nom;  // the input, as messages show it
    Morceau morceau;
    long nbLignes = 0;  // the lines of the lot, counted as they are done
    std::string sortie;
    std::string erreurs;
    Statistiques stats;
    bool echecFichier = false;  // `erreurs` says that the input could not be read
    bool entiere = false;       // the lot is the whole of its input
};

// The one place where the road to the closing's end is chosen: the fast one,
// which gives way to the sweeps where it cannot vouch for its end, or with
// --sweeps the sweeps alone, to hold it against.
using Fermer = FinDeFermeture (*)(Grille&);
Fermer routeDe(const Options& options) {
    return options.balayages ? sudoku::fermerParLesBalayages : fermerVite;
}

// Closes one puzzle and writes its line, or its input line when it passes
// the filter.
void traiterPuzzle(Grille& grille, std::string_view ligne, std::string_view reste,
                   const Options& options, Lot& lot) {
    const FinDeFermeture fermeture = routeDe(options)(grille);
    const bool resolue = fermeture.ouvertes == 0 && !fermeture.contradictoire;
    compterPuzzle(lot.stats, fermeture.ouvertes, fermeture.contradictoire);
    lot.stats.parLesBalayages += fermeture.parLesBalayages ? 1 : 0;
    switch (options.filtre) {
    case Filtre::aucun: ajouterLigneFermee(grille, fermeture.ouvertes, reste, lot.sortie); return;
    case Filtre::resolues:
    case Filtre::ouvertes:
        if (resolue == (options.filtre == Filtre::resolues)) {
            lot.sortie += ligne;
            lot.sortie += '\n';
        }
        return;
    }
}

void signalerLigne(Lot& lot, long numero, const std::string& raison) {
    lot.erreurs += sudoku::messageDeLigne(lot.nom, numero, raison);
    ++lot.stats.mauvaises;
}

// Whether the lot is a whole input whose lines, each bad, make one puzzle
// together: a drawn grid, or nine lines of nine, given to the wrong tool.
bool estUnPuzzlePartage(const Lot& lot) {
    return lot.entiere && lot.stats.puzzles == 0 && lot.stats.mauvaises > 1 &&
           sudoku::compterCases(lot.morceau.texte) == sudoku::kNbCases;
}

void traiterLot(Lot& lot, const Options& options) {
    const std::string_view texte = lot.morceau.texte;
    lot.sortie.reserve(texte.size() + texte.size() / 4);
    lot.nbLignes =
        parcourirLignes(lot.morceau, [&](long numero, std::string_view ligne, bool tropLongue) {
            if (tropLongue) {
                signalerLigne(lot, numero, raisonTropLongue());
                return;
            }
            Grille grille;
            const LignePuzzle lue = lireLignePuzzle(ligne, grille);
            switch (lue.sorte) {
            case SorteLigne::passage:
                lot.sortie += ligne;
                lot.sortie += '\n';
                break;
            case SorteLigne::mauvaise: signalerLigne(lot, numero, raisonDeLigne(lue, ligne)); break;
            case SorteLigne::puzzle: traiterPuzzle(grille, ligne, lue.reste, options, lot); break;
            }
        });
    if (estUnPuzzlePartage(lot)) {
        lot.erreurs = sudoku::messageDe(
            kProgramme, lot.nom +
                            ": its lines make one puzzle together, as people share it (a drawn "
                            "grid, or nine lines of nine), not one puzzle a line: turn it into "
                            "the puzzle file with 'sudoku-import', or explain it with "
                            "'sudoku-explain --grid'");
    }
}

// ---------------------------------------------------------------------------
// The run.

struct Course {
    Options options;
    Statistiques stats;
    Progres progres;
    bool echecFichier = false;
    bool sortieFermee = false;  // the output failed: stop
};

// Writes a finished lot; false if the output failed.
bool rendreLot(Course& course, const Lot& lot) {
    if (!lot.erreurs.empty()) {
        effacer(course.progres, stderr);
        sudoku::signaler(lot.erreurs);
    }
    course.echecFichier = course.echecFichier || lot.echecFichier;
    ajouterStatistiques(course.stats, lot.stats);
    course.progres.lus += static_cast<long long>(lot.morceau.texte.size());
    course.progres.lignes += lot.nbLignes;
    if (std::fwrite(lot.sortie.data(), 1, lot.sortie.size(), stdout) != lot.sortie.size()) {
        signalerErreur(kProgramme, "standard output");
        course.sortieFermee = true;
        return false;
    }
    dessiner(course.progres, sudoku::Horloge::now(), stderr);
    return true;
}

// A lot that carries only the message that `nom` could not be read, so
// that it comes out in input order among the others.
std::unique_ptr<Lot> lotIllisible(const std::string& nom, int erreur) {
    auto lot = std::make_unique<Lot>();
    lot->erreurs = messageErreur(kProgramme, nom, erreur);
    lot->echecFichier = true;
    return lot;
}

// Cuts every input into lots; `soumettre(lot)` takes each, in order, and
// returns false to stop.
template <typename Soumettre> void couperEntrees(const Options& options, Soumettre&& soumettre) {
    for (const char* chemin : options.fichiers) {
        const Entree entree = ouvrirEntree(chemin);
        if (entree.flux == nullptr) {
            if (!soumettre(lotIllisible(entree.nom, errno))) {
                return;
            }
            continue;
        }
        Decoupe decoupe;
        decoupe.flux = entree.flux;
        for (;;) {
            auto lot = std::make_unique<Lot>();
            lot->nom = entree.nom;
            if (!couperMorceau(decoupe, lot->morceau)) {
                break;
            }
            lot->entiere = lot->morceau.premiereLigne == 1 && decoupe.fin;
            if (!soumettre(std::move(lot))) {
                return;
            }
        }
        if (decoupe.erreur != 0 && !soumettre(lotIllisible(entree.nom, decoupe.erreur))) {
            return;
        }
    }
}

// One worker a core but the one left to the thread that reads and writes:
// sharing a core with it, a worker would hold up the lots behind its own.
// With two cores, both close puzzles; with one, that thread does it all.
int filsParDefaut() {
    constexpr int kCoeursPourUnLecteur = 3;
    const int coeurs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return coeurs >= kCoeursPourUnLecteur ? coeurs - 1 : coeurs;
}

}  // namespace

int main(int argc, char** argv) {
    Course course;
    if (const int statut = lireOptions(argc, argv, course.options); statut != kContinuer) {
        return statut;
    }
    const int nbFils = course.options.fils > 0 ? course.options.fils : filsParDefaut();
    // On a terminal the results are the progress; a progress line there
    // would only get in their way.
    course.progres.actif = isatty(STDERR_FILENO) == 1 && isatty(STDOUT_FILENO) != 1;
    course.progres.taille = course.progres.actif ? tailleDesFichiers(course.options.fichiers) : -1;

    traiterDansLOrdre<Lot>(
        nbFils, [&](auto&& soumettre) { couperEntrees(course.options, soumettre); },
        [&](Lot& lot) { traiterLot(lot, course.options); },
        [&](const Lot& lot) { return rendreLot(course, lot); });
    effacer(course.progres, stderr);
    if (!course.sortieFermee && std::fflush(stdout) != 0) {
        signalerErreur(kProgramme, "standard output");
        course.sortieFermee = true;
    }
    if (course.options.stats) {
        ecrireStatistiques(
            course.stats,
            std::chrono::duration<double>(sudoku::Horloge::now() - course.progres.debut).count(),
            stderr);
    }
    if (course.options.debug) {
        sudoku::signalerDe(kProgramme, sudoku::routesDe(course.stats));
    }
    if (course.echecFichier || course.sortieFermee) {
        return kEchecFichier;
    }
    return course.stats.mauvaises > 0 ? kEchecDonnees : kSucces;
}
