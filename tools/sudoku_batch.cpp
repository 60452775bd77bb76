// sudoku-batch: closes whole collections with the program's two rules, or
// a stage of the ladder, one puzzle a line, on every core, with the output
// in input order. Only the end of each closing is written, so it takes a
// road to the two rules' end faster than the sweeps, the vector lanes
// (fermeture_voies.hpp) or the fast road (fermeture_rapide.hpp), and the
// ladder from there (classement.hpp).
//
//   sudoku-batch [OPTION]... [FILE]...
//
// Each input is cut into lots of whole lines (collection.hpp), which the
// workers close and whose results are written in input order (parallele.hpp);
// a lot's puzzles are read into blocks, which the road closes together.
#include "accueil.hpp"
#include "classement.hpp"
#include "collection.hpp"
#include "echelle.hpp"
#include "ensemble.hpp"
#include "entree.hpp"
#include "fermeture_rapide.hpp"
#include "fermeture_voies.hpp"
#include "formats.hpp"
#include "messages.hpp"
#include "options.hpp"
#include "parallele.hpp"
#include "progres.hpp"
#include "reception.hpp"
#include "regles.hpp"
#include "statistiques.hpp"
#include "sudoku.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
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
using sudoku::couperLot;
using sudoku::Decoupe;
using sudoku::dessiner;
using sudoku::effacer;
using sudoku::Entree;
using sudoku::Etage;
using sudoku::FinClassee;
using sudoku::FinDeFermeture;
using sudoku::Grille;
using sudoku::kContinuer;
using sudoku::kEchecDonnees;
using sudoku::kEchecFichier;
using sudoku::kFinDesOptions;
using sudoku::kOptionAide;
using sudoku::kOptionVersionLongue;
using sudoku::kSucces;
using sudoku::LigneMauvaise;
using sudoku::LignePuzzle;
using sudoku::lireLignePuzzle;
using sudoku::Lot;
using sudoku::Mauvaises;
using sudoku::messageErreur;
using sudoku::ouvrirEntree;
using sudoku::parcourirLignes;
using sudoku::Progres;
using sudoku::signalerErreur;
using sudoku::SorteLigne;
using sudoku::Statistiques;
using sudoku::tailleDesFichiers;
using sudoku::Technique;
using sudoku::traiterDansLOrdre;

namespace {

constexpr const char* kProgramme = "sudoku-batch";

constexpr const char* kUsage =
    "Usage: sudoku-batch [OPTION]... [FILE]...\n"
    "Closes every puzzle of the FILEs (standard input when none, or -) with the\n"
    "two rules of sudoku (single candidate, hidden single), or with the rules\n"
    "of a stage of the ladder past them (below), one puzzle a line:\n"
    "81 cells ('1' to '9' givens, '.' or '0' blanks), then optionally\n"
    "whitespace and anything else, which is kept. Empty lines, lines of only\n"
    "whitespace and lines starting with '#' pass through untouched.\n"
    "\n"
    "Each puzzle gives one line, in input order: the grid after the closing\n"
    "('.' where a cell is still blank), a tab, the number of cells still open,\n"
    "a tab, and the kept rest of the line; with --grade, a tab and the grade\n"
    "last.\n"
    "\n"
    "      --rules=STAGE  close with the rules of STAGE, one of those below\n"
    "                     (default: singles, the two rules alone)\n"
    "      --grade        end each line of a puzzle with a tab and its grade:\n"
    "                     the name of the hardest rule that the closing used,\n"
    "                     'open' when cells stay open, or 'contradictory'\n"
    "      --max-rule=RULE\n"
    "                     print only the input lines of the puzzles whose\n"
    "                     grade is RULE or a rule before it in rank, closing\n"
    "                     with the rules up to RULE whatever --rules says: a\n"
    "                     set for a class, which sudoku-batch and\n"
    "                     sudoku-explain --html read as it is\n"
    "  -s, --solved       print only the input lines of the puzzles that the\n"
    "                     closing closes completely, contradictory ones aside\n"
    "  -u, --unsolved     print only the input lines of the other puzzles\n"
    "      --stats        write a summary to standard error at the end, the\n"
    "                     closed puzzles counted by hardest rule\n"
    "      --road=ROAD    the road to the two rules' end, for the same output:\n"
    "                     'lanes' (sixteen puzzles at once in vector lanes,\n"
    "                     where the processor has AVX2), 'fast' (one puzzle at\n"
    "                     a time), or 'sweeps' (the program's own sweeps\n"
    "                     alone, slower); default: lanes where the processor\n"
    "                     has them, else fast\n"
    "      --sweeps       the same as --road=sweeps\n"
    "      --debug        say at the end which road ran and how many puzzles\n"
    "                     it left to the sweeps\n"
    "  -j, --jobs=N       close puzzles on N threads, 1 to 1024 (default: one\n"
    "                     per core, less one for reading and writing from\n"
    "                     three cores up)\n" SUDOKU_AIDE_ET_VERSION "\n"
    "When an option is given twice, the last one counts (--solved, --unsolved\n"
    "and --max-rule included). A bad line (a wrong number of cells, a\n"
    "character that is no cell, a line over 64 KiB) gets a message on\n"
    "standard error and is skipped.\n"
    "\n" SUDOKU_AIDE_ETAGES "\n"
    "Exit status:\n"
    " 0  done\n"
    " 1  an input could not be read, or the output could not be written\n"
    " 2  some line was bad, or the command line was wrong\n";

enum : int {
    kOptionStats = sudoku::kPremiereOptionLongue,
    kOptionBalayages,
    kOptionDebug,
    kOptionRegles,
    kOptionNote,
    kOptionPlafond,
    kOptionRoute,
};

// plafond: --max-rule.
enum class Filtre { aucun, resolues, nonResolues, plafond };

// The roads to the two rules' end, by --road's names.
enum class Chemin { voies, rapide, balayages };
constexpr std::array<std::string_view, 3> kNomsDesChemins = {"lanes", "fast", "sweeps"};

// Closing a lot's puzzles a block at a time lets the lanes refill from the
// block while the memory a block takes stays small (some 330 KB).
constexpr std::size_t kPuzzlesParBloc = 1024;

// Far above any machine's cores, which is what -j is for: a bound only on
// a mistyped number, each thread costing a stack and its lots in flight.
constexpr int kFilsMax = 1024;

static_assert(sudoku::ditLeNombre(kUsage, "1 to ", kFilsMax));
static_assert(sudoku::ditLeNombre(kUsage, "over ", sudoku::kLongueurLigneMax / sudoku::kKiB));

struct Options {
    Filtre filtre = Filtre::aucun;
    Etage etage = Etage::singles;
    Technique plafond = Technique::seulCandidat;  // --max-rule's
    bool note = false;                            // --grade
    bool stats = false;
    std::optional<Chemin> chemin;  // --road or --sweeps; else routeDe chooses
    bool debug = false;
    int fils = 0;  // 0: filsParDefaut()
    std::vector<const char*> fichiers;
};

bool lireFils(const char* texte, int& fils) {
    const std::string_view mot = texte;
    const auto [fin, erreur] = std::from_chars(mot.data(), mot.data() + mot.size(), fils);
    return erreur == std::errc() && fin == mot.data() + mot.size() && fils >= 1 && fils <= kFilsMax;
}

// --road's argument; false once a bad one is reported.
bool lireChemin(const char* argument, Options& options) {
    const auto nom = std::find(kNomsDesChemins.begin(), kNomsDesChemins.end(), argument);
    if (nom == kNomsDesChemins.end()) {
        sudoku::signalerDe(kProgramme, std::string("--road takes lanes, fast or sweeps, not '") +
                                           argument + "' (see --help)");
        return false;
    }
    options.chemin = static_cast<Chemin>(nom - kNomsDesChemins.begin());
    if (options.chemin == Chemin::voies && !sudoku::voiesDisponibles()) {
        sudoku::signalerDe(kProgramme, "--road=lanes needs AVX2, which this processor lacks");
        return false;
    }
    return true;
}

// Takes one of the program's own options; false once a bad one is reported.
bool prendreOption(int code, const char* argument, Options& options) {
    switch (code) {
    case 's': options.filtre = Filtre::resolues; return true;
    case 'u': options.filtre = Filtre::nonResolues; return true;
    case kOptionStats: options.stats = true; return true;
    case kOptionBalayages: options.chemin = Chemin::balayages; return true;
    case kOptionRoute: return lireChemin(argument, options);
    case kOptionDebug: options.debug = true; return true;
    case kOptionNote: options.note = true; return true;
    case kOptionRegles:
        if (!sudoku::lireNom(argument, options.etage)) {
            sudoku::signalerDe(kProgramme, sudoku::refusDEtage("--rules", argument));
            return false;
        }
        return true;
    case kOptionPlafond:
        if (!sudoku::lireNom(argument, options.plafond)) {
            sudoku::signalerDe(kProgramme, sudoku::refusDeRegle("--max-rule", argument));
            return false;
        }
        options.filtre = Filtre::plafond;
        return true;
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
        option{"road", required_argument, nullptr, kOptionRoute},
        option{"sweeps", no_argument, nullptr, kOptionBalayages},
        option{"debug", no_argument, nullptr, kOptionDebug},
        option{"rules", required_argument, nullptr, kOptionRegles},
        option{"grade", no_argument, nullptr, kOptionNote},
        option{"max-rule", required_argument, nullptr, kOptionPlafond},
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
// Tasks: a lot, and what closing it gives.

struct Tache {
    std::string nom;  // the input, as messages show it
    Lot lot;
    long nbLignes = 0;  // the lines of the lot, counted as they are done
    std::string sortie;
    Mauvaises mauvaises;  // the bad lines, the first of them to be told
    std::string erreurs;  // a message that stands instead of them
    Statistiques stats;
    bool echecFichier = false;  // `erreurs` says that the input could not be read
    bool entiere = false;       // the lot is the whole of its input
};

// The one place where the road to the two rules' end is chosen: the lanes
// where the processor has them, else the fast road (a narrower form of the
// lanes is slower than it), each giving way to the sweeps where it cannot
// vouch for its end; or the road that --road forces, the sweeps alone to
// hold the others against.
Chemin routeDe(const Options& options) {
    return options.chemin.value_or(sudoku::voiesDisponibles() ? Chemin::voies : Chemin::rapide);
}

void fermerLeBloc(Chemin chemin, std::span<Grille> grilles, std::span<FinDeFermeture> fins) {
    switch (chemin) {
    case Chemin::voies: sudoku::fermerEnVoies(grilles, fins); return;
    case Chemin::rapide: sudoku::fermerChacune(sudoku::fermerVite, grilles, fins); return;
    case Chemin::balayages: break;
    }
    sudoku::fermerChacune(sudoku::fermerParLesBalayages, grilles, fins);
}

// The ladder's rules that the closing uses past the two.
std::span<const Technique> reglesDe(const Options& options) {
    return options.filtre == Filtre::plafond ? sudoku::reglesJusqua(options.plafond)
                                             : sudoku::reglesDe(options.etage);
}

// Whether the grade is wanted (--stats counts it): it costs the sweeps
// again on the puzzles that the fast road closes, so the plain run goes
// without it.
bool aClasser(const Options& options) {
    return options.note || options.stats || options.filtre == Filtre::plafond;
}

// Whether the input line of a puzzle closed to `fin` passes the filter.
bool passe(const Options& options, const FinClassee& fin, bool resolue) {
    switch (options.filtre) {
    case Filtre::resolues: return resolue;
    case Filtre::nonResolues: return !resolue;
    case Filtre::plafond: return resolue && fin.plusDure <= options.plafond;
    case Filtre::aucun: break;
    }
    return false;
}

// Ends the line begun in `sortie` with `finDeLigne`, with --grade after a
// tab and the grade.
void finirLigne(const Options& options, const FinClassee& fin, std::string_view finDeLigne,
                std::string& sortie) {
    if (options.note) {
        sortie += '\t';
        sortie += sudoku::noteDe(fin);
    }
    sortie += finDeLigne;
}

// Goes on from the road's end `deux` of one puzzle and writes its line, or
// its input line when it passes the filter.
void traiterPuzzle(Grille& grille, const FinDeFermeture& deux, std::string_view ligne,
                   std::string_view reste, const Options& options, Tache& tache) {
    // The grade needs the puzzle as it was, read again: the road closed it.
    std::optional<Grille> depart;
    if (aClasser(options)) {
        lireLignePuzzle(ligne, depart.emplace());
    }
    const FinClassee fin =
        sudoku::poursuivreEtClasser(reglesDe(options), depart ? &*depart : nullptr, deux, grille);
    const sudoku::Issue issue = sudoku::issueDe(fin.nbOuvertes, fin.contradictoire);
    const bool resolue = issue == sudoku::Issue::resolue;
    compterPuzzle(tache.stats, fin.nbOuvertes, issue);
    if (resolue) {
        sudoku::compterPlusDure(tache.stats, fin.plusDure);
    }
    tache.stats.parLesBalayages += fin.parLesBalayages ? 1 : 0;
    if (options.filtre == Filtre::aucun) {
        ajouterLigneFermee(grille, fin.nbOuvertes, reste, tache.sortie);
        if (options.note) {
            tache.sortie.pop_back();  // the line end, which the grade goes before
            finirLigne(options, fin, "\n", tache.sortie);
        }
    } else if (passe(options, fin, resolue)) {
        // A CRLF line end stays one, after the grade.
        const bool cr = options.note && ligne.ends_with('\r');
        tache.sortie += ligne.substr(0, ligne.size() - (cr ? 1 : 0));
        finirLigne(options, fin, cr ? "\r\n" : "\n", tache.sortie);
    }
}

void noterMauvaise(Tache& tache, const LigneMauvaise& ligne) {
    sudoku::noterMauvaise(tache.mauvaises, ligne);
    ++tache.stats.mauvaises;
}

// One message for a whole input whose every line is bad for what it is
// as a whole, given to the wrong tool: the program's puzzle file of
// triples, or a puzzle drawn over its lines (a grid, nine lines of nine).
// Empty when it is not so: one bad line of a puzzle is told as it is.
std::string messageDeLEntiere(const Tache& tache) {
    if (!tache.entiere || tache.stats.puzzles != 0 || tache.stats.mauvaises == 0) {
        return {};
    }
    const sudoku::Reception recu = sudoku::recevoir(tache.lot.texte, 0);
    if (recu.sorte == sudoku::SorteTexte::triplets) {
        return sudoku::messageDe(
            kProgramme, tache.nom + ": it holds 'row column value' triples, the puzzle file that "
                                    "sudoku reads, not one puzzle a line: explain it with "
                                    "'sudoku-explain FILE'");
    }
    if (recu.sorte == sudoku::SorteTexte::partage && tache.stats.mauvaises > 1) {
        return sudoku::messageDe(
            kProgramme, tache.nom + ": its lines make one puzzle together, as people share it (a "
                                    "drawn grid, or nine lines of nine), not one puzzle a line: "
                                    "turn it into the puzzle file with 'sudoku-import', or "
                                    "explain it with 'sudoku-explain --grid'");
    }
    return {};
}

// A line passed through among the block's puzzles, after the first
// `avant` of them.
struct Passage {
    std::size_t avant = 0;
    std::string_view ligne;
};

// Puzzles read and waiting for the road, which closes them together, and
// the lines passed through among them: a comment before each puzzle does
// not leave the lanes with one puzzle each.
struct Bloc {
    // Left as they come: each is read before it is closed.
    std::unique_ptr<Grille[]> grilles = std::make_unique_for_overwrite<Grille[]>(kPuzzlesParBloc);
    std::vector<FinDeFermeture> fins = std::vector<FinDeFermeture>(kPuzzlesParBloc);
    std::vector<std::string_view> lignes = std::vector<std::string_view>(kPuzzlesParBloc);
    std::vector<std::string_view> restes = std::vector<std::string_view>(kPuzzlesParBloc);
    std::size_t nombre = 0;
    std::vector<Passage> passages;
};

// Closes the block's puzzles and writes its lines, in order.
void viderBloc(Bloc& bloc, const Options& options, Tache& tache) {
    const std::span grilles(bloc.grilles.get(), bloc.nombre);
    fermerLeBloc(routeDe(options), grilles, std::span(bloc.fins.data(), bloc.nombre));
    std::size_t i = 0;
    const auto puzzlesJusqua = [&](std::size_t fin) {
        for (; i < fin; ++i) {
            traiterPuzzle(grilles[i], bloc.fins[i], bloc.lignes[i], bloc.restes[i], options, tache);
        }
    };
    for (const Passage& passage : bloc.passages) {
        puzzlesJusqua(passage.avant);
        tache.sortie += passage.ligne;
        tache.sortie += '\n';
    }
    puzzlesJusqua(bloc.nombre);
    bloc.passages.clear();
    bloc.nombre = 0;
}

void traiterTache(Tache& tache, const Options& options) {
    const std::string_view texte = tache.lot.texte;
    tache.sortie.reserve(texte.size() + texte.size() / 4);
    const auto bloc = std::make_unique<Bloc>();
    tache.nbLignes =
        parcourirLignes(tache.lot, [&](long numero, std::string_view ligne, bool tropLongue) {
            if (tropLongue) {
                noterMauvaise(tache, {.numero = numero, .tropLongue = true});
                return;
            }
            const LignePuzzle lue = lireLignePuzzle(ligne, bloc->grilles[bloc->nombre]);
            switch (lue.sorte) {
            case SorteLigne::passage:
                bloc->passages.push_back({.avant = bloc->nombre, .ligne = ligne});
                break;
            case SorteLigne::mauvaise:
                noterMauvaise(tache, sudoku::ligneMauvaise(numero, lue, ligne));
                break;
            case SorteLigne::puzzle:
                bloc->lignes[bloc->nombre] = ligne;
                bloc->restes[bloc->nombre] = lue.reste;
                if (++bloc->nombre == kPuzzlesParBloc) {
                    viderBloc(*bloc, options, tache);
                }
                break;
            }
        });
    viderBloc(*bloc, options, tache);
    if (std::string message = messageDeLEntiere(tache); !message.empty()) {
        tache.erreurs = std::move(message);
        tache.mauvaises = {};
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
    std::size_t dites = 0;      // bad lines told, kMauvaisesDitesMax at most
    long autres = 0;            // bad lines past them, counted
};

// The bad lines of `tache` that the run still tells, the others counted.
std::string messagesATenir(Course& course, const Tache& tache) {
    Mauvaises dites;
    for (const LigneMauvaise& ligne : tache.mauvaises.dites) {
        if (course.dites < sudoku::kMauvaisesDitesMax) {
            dites.dites.push_back(ligne);
            ++course.dites;
        }
    }
    course.autres += tache.mauvaises.nombre - static_cast<long>(dites.dites.size());
    return sudoku::messagesDesMauvaises(tache.nom, dites) + tache.erreurs;
}

// Writes a finished task; false if the output failed.
bool rendreTache(Course& course, const Tache& tache) {
    if (const std::string messages = messagesATenir(course, tache); !messages.empty()) {
        sudoku::signaler(effacer(course.progres) + messages);
    }
    course.echecFichier = course.echecFichier || tache.echecFichier;
    ajouterStatistiques(course.stats, tache.stats);
    course.progres.lus += static_cast<long long>(tache.lot.texte.size());
    course.progres.lignes += tache.nbLignes;
    if (std::fwrite(tache.sortie.data(), 1, tache.sortie.size(), stdout) != tache.sortie.size()) {
        signalerErreur(kProgramme, "standard output");
        course.sortieFermee = true;
        return false;
    }
    sudoku::signaler(dessiner(course.progres, sudoku::Horloge::now()));
    return true;
}

// A task that carries only the message that `nom` could not be read, so
// that it comes out in input order among the others.
std::unique_ptr<Tache> tacheIllisible(const std::string& nom, int erreur) {
    auto tache = std::make_unique<Tache>();
    tache->erreurs = messageErreur(kProgramme, nom, erreur);
    tache->echecFichier = true;
    return tache;
}

// Cuts every input into lots, a task each; `soumettre(tache)` takes each, in order, and
// returns false to stop.
template <typename Soumettre> void couperEntrees(const Options& options, Soumettre&& soumettre) {
    for (const char* chemin : options.fichiers) {
        const Entree entree = ouvrirEntree(chemin);
        if (entree.flux == nullptr) {
            if (!soumettre(tacheIllisible(entree.nom, errno))) {
                return;
            }
            continue;
        }
        Decoupe decoupe;
        decoupe.flux = entree.flux;
        for (;;) {
            auto tache = std::make_unique<Tache>();
            tache->nom = entree.nom;
            if (!couperLot(decoupe, tache->lot)) {
                break;
            }
            tache->entiere = tache->lot.premiereLigne == 1 && decoupe.fin;
            if (!soumettre(std::move(tache))) {
                return;
            }
        }
        if (decoupe.erreur != 0 && !soumettre(tacheIllisible(entree.nom, decoupe.erreur))) {
            return;
        }
    }
}

// One worker a core but the one left to the thread that reads and writes:
// sharing a core with it, a worker would hold up the tasks behind its own.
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

    traiterDansLOrdre<Tache>(
        nbFils, [&](auto&& soumettre) { couperEntrees(course.options, soumettre); },
        [&](Tache& tache) { traiterTache(tache, course.options); },
        [&](const Tache& tache) { return rendreTache(course, tache); });
    sudoku::signaler(effacer(course.progres));
    if (!course.sortieFermee && std::fflush(stdout) != 0) {
        signalerErreur(kProgramme, "standard output");
        course.sortieFermee = true;
    }
    if (course.autres > 0) {
        sudoku::signaler(sudoku::messageDesAutres(kProgramme, course.autres));
    }
    if (course.options.stats) {
        sudoku::signaler(sudoku::resumeDe(
            course.stats,
            std::chrono::duration<double>(sudoku::Horloge::now() - course.progres.debut).count()));
    }
    if (course.options.debug) {
        const auto chemin = static_cast<std::size_t>(routeDe(course.options));
        sudoku::signalerDe(kProgramme, sudoku::routesDe(course.stats, kNomsDesChemins[chemin]));
    }
    if (course.echecFichier || course.sortieFermee) {
        return kEchecFichier;
    }
    return course.stats.mauvaises > 0 ? kEchecDonnees : kSucces;
}
