// sudoku-batch: closes whole collections with the program's two rules, one
// puzzle a line, on every core, with the output in input order.
//
//   sudoku-batch [OPTION]... [FILE]...
//
// The input is read in blocks and cut into lots of whole lines; the lots go
// to the workers and come back to be written in their order, with at most a
// few lots per worker in flight, so memory stays bounded whatever the input.
#include "commande.hpp"
#include "formats.hpp"
#include "options.hpp"
#include "sudoku.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using sudoku::analyserOptions;
using sudoku::CasesOuvertes;
using sudoku::decrireOctet;
using sudoku::Entree;
using sudoku::estContradictoire;
using sudoku::fermerGrille;
using sudoku::Grille;
using sudoku::initTab;
using sudoku::kContinuer;
using sudoku::kCote;
using sudoku::kEchecDonnees;
using sudoku::kEchecFichier;
using sudoku::kFinDesOptions;
using sudoku::kFormatNombreCases;
using sudoku::kLongueurLigneMax;
using sudoku::kNbCases;
using sudoku::kOptionAide;
using sudoku::kOptionVersionLongue;
using sudoku::kSucces;
using sudoku::LignePuzzle;
using sudoku::ligneTropLongue;
using sudoku::lireLignePuzzle;
using sudoku::messageErreur;
using sudoku::ouvrirEntree;
using sudoku::signalerErreur;
using sudoku::SorteLigne;
using sudoku::TabCandidats;

namespace {

constexpr const char* kProgramme = "sudoku-batch";

constexpr const char* kUsage =
    "usage: sudoku-batch [OPTION]... [FILE]...\n"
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
    "  -j, --jobs=N       use N threads (default: one per core)\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "When an option is given twice, the last one counts (--solved and\n"
    "--unsolved included). A bad line gets a message on standard error and is\n"
    "skipped. Exit status: 0 done, 1 an input could not be read or the output\n"
    "could not be written, 2 some line was bad or the command line was wrong.\n";

enum : int { kOptionStats = sudoku::kPremiereOptionLongue };

enum class Filtre { aucun, resolues, ouvertes };

constexpr int kFilsMax = 1024;

struct Options {
    Filtre filtre = Filtre::aucun;
    bool stats = false;
    int fils = 0;  // 0: one per core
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
    default:
        if (!lireFils(argument, options.fils)) {
            std::fprintf(stderr,
                         "%s: -j takes a whole number from 1 to %d, not '%s' (see --help)\n",
                         kProgramme, kFilsMax, argument);
            return false;
        }
        return true;
    }
}

// Parses the command line; returns kContinuer or the exit status.
int lireOptions(int argc, char** argv, Options& options) {
    static constexpr std::array kLongues = {option{"solved", no_argument, nullptr, 's'},
                                            option{"unsolved", no_argument, nullptr, 'u'},
                                            option{"stats", no_argument, nullptr, kOptionStats},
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

constexpr int kOuvertesMax = kNbCases;

// What a run saw, for --stats.
struct Bilan {
    long puzzles = 0;
    long resolues = 0;         // closed completely, and not contradictory
    long contradictoires = 0;  // see estContradictoire
    long mauvaises = 0;
    std::array<long, kOuvertesMax + 1> ouvertes{};  // puzzles by cells still open
};

void ajouterBilan(Bilan& total, const Bilan& part) {
    total.puzzles += part.puzzles;
    total.resolues += part.resolues;
    total.contradictoires += part.contradictoires;
    total.mauvaises += part.mauvaises;
    for (std::size_t k = 0; k < total.ouvertes.size(); ++k) {
        total.ouvertes[k] += part.ouvertes[k];
    }
}

struct Lot {
    std::string nom;                // the input, as messages show it
    long premiereLigne = 1;         // the number of the lot's first line
    std::string texte;              // whole lines, each ending in '\n'
    long nbLignes = 0;              // the lines of `texte`, counted as they are done
    std::vector<long> tropLongues;  // lines dropped for their length, empty in `texte`
    std::string sortie;
    std::string erreurs;
    Bilan bilan;
    bool echecFichier = false;  // `erreurs` says that the input could not be read
    bool fini = false;
};

constexpr char kChiffres[] = ".123456789";

// Closes one puzzle and writes its line, or its input line when it passes
// the filter.
void traiterPuzzle(Grille& grille, std::string_view ligne, std::string_view reste, Filtre filtre,
                   Lot& lot) {
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const int debut = initTab(kCote, grille, tab, ouvertes);
    const int reste0 = fermerGrille(kCote, debut, grille, tab, ouvertes);
    std::array<char, kNbCases> cases{};
    for (int k = 0; k < kNbCases; ++k) {
        cases[k] = kChiffres[grille[k / kCote][k % kCote]];
    }
    const bool contradiction = estContradictoire(grille, tab);
    const bool resolue = reste0 == 0 && !contradiction;
    ++lot.bilan.puzzles;
    lot.bilan.resolues += resolue ? 1 : 0;
    lot.bilan.contradictoires += contradiction ? 1 : 0;
    ++lot.bilan.ouvertes[reste0];
    switch (filtre) {
    case Filtre::aucun: {
        lot.sortie.append(cases.data(), cases.size());
        std::array<char, 8> nombre{};
        const auto fin = std::to_chars(nombre.data(), nombre.data() + nombre.size(), reste0).ptr;
        lot.sortie += '\t';
        lot.sortie.append(nombre.data(), fin);
        lot.sortie += '\t';
        lot.sortie += reste;
        lot.sortie += '\n';
        return;
    }
    case Filtre::resolues:
    case Filtre::ouvertes:
        if (resolue == (filtre == Filtre::resolues)) {
            lot.sortie += ligne;
            lot.sortie += '\n';
        }
        return;
    }
}

void signalerLigne(Lot& lot, long numero, const std::string& raison) {
    lot.erreurs += lot.nom + ":" + std::to_string(numero) + ": " + raison + "\n";
    ++lot.bilan.mauvaises;
}

// Why `ligne` is no puzzle, as lireLignePuzzle found it.
std::string raisonDeLigne(const LignePuzzle& lue, std::string_view ligne) {
    if (lue.fautif < 0) {
        std::array<char, 128> texte{};
        std::snprintf(texte.data(), texte.size(), kFormatNombreCases, lue.cases);
        return texte.data();
    }
    return decrireOctet(ligne.substr(static_cast<std::size_t>(lue.cases))) +
           " is no cell ('1' to '9' givens, '.' or '0' blanks)";
}

void traiterLot(Lot& lot, Filtre filtre) {
    lot.sortie.reserve(lot.texte.size() + lot.texte.size() / 4);
    auto tropLongue = lot.tropLongues.begin();
    long numero = lot.premiereLigne;
    for (std::size_t debut = 0; debut < lot.texte.size(); ++numero) {
        const std::size_t fin = lot.texte.find('\n', debut);
        const std::string_view ligne(lot.texte.data() + debut, fin - debut);
        debut = fin + 1;
        const bool laissee = tropLongue != lot.tropLongues.end() && *tropLongue == numero;
        if (laissee || ligneTropLongue(ligne)) {
            tropLongue += laissee ? 1 : 0;
            signalerLigne(lot, numero,
                          "line longer than " + std::to_string(kLongueurLigneMax) + " bytes");
            continue;
        }
        Grille grille;
        const LignePuzzle lue = lireLignePuzzle(ligne, grille);
        switch (lue.sorte) {
        case SorteLigne::passage:
            lot.sortie += ligne;
            lot.sortie += '\n';
            break;
        case SorteLigne::mauvaise: signalerLigne(lot, numero, raisonDeLigne(lue, ligne)); break;
        case SorteLigne::puzzle: traiterPuzzle(grille, ligne, lue.reste, filtre, lot); break;
        }
    }
    lot.nbLignes = numero - lot.premiereLigne;
}

// ---------------------------------------------------------------------------
// Reading the inputs into lots.

constexpr std::size_t kTailleBloc = std::size_t{1} << 18;
constexpr std::size_t kTailleLot = std::size_t{1} << 18;

// The input being read. The reader only appends blocks and counts line
// ends; the workers cut the lines.
struct Lecture {
    Entree entree;
    std::string suite;        // the unfinished line, for the next lot
    bool tropLongue = false;  // the line being read is past the limit: dropped
    long numero = 1;          // the number of the line being read
    bool fin = false;         // the input is done
    int erreur = 0;           // the errno of a failed read
};

// Appends one block of the input to the lot; false at the end of the input.
bool lireBloc(Lecture& lecture, Lot& lot) {
    std::string& texte = lot.texte;
    const std::size_t avant = texte.size();
    texte.resize(avant + kTailleBloc);
    const std::size_t lus = std::fread(texte.data() + avant, 1, kTailleBloc, lecture.entree.flux);
    texte.resize(avant + lus);
    if (lus == 0) {
        lecture.fin = true;
        lecture.erreur = std::ferror(lecture.entree.flux) != 0 ? errno : 0;
        return false;
    }
    if (lecture.tropLongue) {
        // Drop the rest of the overlong line; an empty line stands for it.
        const std::size_t saut = texte.find('\n', avant);
        texte.erase(avant, saut == std::string::npos ? lus : saut - avant);
        if (saut == std::string::npos) {
            return true;
        }
        lot.tropLongues.push_back(lecture.numero);
        lecture.tropLongue = false;
    }
    lecture.numero += static_cast<long>(
        std::count(texte.begin() + static_cast<std::ptrdiff_t>(avant), texte.end(), '\n'));
    // The unfinished line: dropped from here on if already past the limit.
    const std::size_t dernier = texte.rfind('\n');
    const std::size_t queue = dernier == std::string::npos ? 0 : dernier + 1;
    if (ligneTropLongue(std::string_view(texte).substr(queue))) {
        texte.erase(queue);
        lecture.tropLongue = true;
    }
    return true;
}

// Fills `lot` with whole lines from the input, up to about kTailleLot bytes;
// false when the input had nothing left.
bool remplirLot(Lecture& lecture, Lot& lot) {
    lot.nom = lecture.entree.nom;
    lot.texte = std::move(lecture.suite);
    lecture.suite.clear();
    lot.texte.reserve(kTailleLot + kTailleBloc);
    // The carried line has no line end yet: the count is still at it.
    lot.premiereLigne = lecture.numero;
    while (lot.texte.size() < kTailleLot && !lecture.fin && lireBloc(lecture, lot)) {
    }
    const std::size_t dernier = lot.texte.rfind('\n');
    const std::size_t queue = dernier == std::string::npos ? 0 : dernier + 1;
    if (!lecture.fin) {
        lecture.suite.assign(lot.texte, queue);
        lot.texte.erase(queue);
    } else if (queue < lot.texte.size() || lecture.tropLongue) {
        // A last line without a line end is a line all the same.
        if (lecture.tropLongue) {
            lot.tropLongues.push_back(lecture.numero);
            lecture.tropLongue = false;
        }
        lot.texte += '\n';
        ++lecture.numero;
    }
    return !lot.texte.empty();
}

// ---------------------------------------------------------------------------
// Progress on a terminal.

using Horloge = std::chrono::steady_clock;

struct Progres {
    bool actif = false;
    Horloge::time_point debut = Horloge::now();
    Horloge::time_point dernier{};
    long long taille = -1;  // bytes of all inputs, -1 if unknown
    long long lus = 0;
    long lignes = 0;
    bool dessine = false;
};

constexpr auto kAttente = std::chrono::milliseconds(500);
constexpr auto kIntervalle = std::chrono::milliseconds(100);

void dessiner(Progres& progres, bool force) {
    const auto maintenant = Horloge::now();
    if (!progres.actif || maintenant - progres.debut < kAttente ||
        (!force && maintenant - progres.dernier < kIntervalle)) {
        return;
    }
    progres.dernier = maintenant;
    const double secondes = std::chrono::duration<double>(maintenant - progres.debut).count();
    const double rythme = static_cast<double>(progres.lignes) / secondes;
    std::array<char, 160> texte{};
    int n = std::snprintf(texte.data(), texte.size(), "\r%ld lines, %.0f lines/s", progres.lignes,
                          rythme);
    if (progres.taille > 0) {
        const double part = static_cast<double>(progres.lus) / static_cast<double>(progres.taille);
        const double restant = part > 0 ? secondes * (1 - part) / part : 0;
        n += std::snprintf(texte.data() + n, texte.size() - static_cast<std::size_t>(n),
                           ", %3.0f%%, %ld:%02ld left", part * 100, static_cast<long>(restant) / 60,
                           static_cast<long>(restant) % 60);
    }
    std::fputs(texte.data(), stderr);
    std::fputs("\033[K", stderr);
    progres.dessine = true;
}

void effacer(Progres& progres) {
    if (progres.dessine) {
        std::fputs("\r\033[K", stderr);
        progres.dessine = false;
    }
}

// ---------------------------------------------------------------------------
// The workers.

struct Atelier {
    std::mutex verrou;
    std::condition_variable travail;  // a lot to do, or the end
    std::condition_variable rendu;    // a lot done
    std::deque<Lot*> aFaire;
    bool fin = false;
    Filtre filtre = Filtre::aucun;
};

void travailler(Atelier& atelier) {
    for (;;) {
        Lot* lot = nullptr;
        {
            std::unique_lock garde(atelier.verrou);
            atelier.travail.wait(garde, [&] { return atelier.fin || !atelier.aFaire.empty(); });
            if (atelier.aFaire.empty()) {
                return;
            }
            lot = atelier.aFaire.front();
            atelier.aFaire.pop_front();
        }
        traiterLot(*lot, atelier.filtre);
        {
            const std::lock_guard garde(atelier.verrou);
            lot->fini = true;
        }
        atelier.rendu.notify_all();
    }
}

// The state of a whole run.
struct Course {
    Options options;
    Bilan bilan;
    Progres progres;
    bool echecFichier = false;
    bool sortieFermee = false;  // the output failed: stop
};

// Writes a finished lot; false if the output failed.
bool rendreLot(Course& course, const Lot& lot) {
    if (!lot.erreurs.empty()) {
        effacer(course.progres);
        std::fputs(lot.erreurs.c_str(), stderr);
    }
    course.echecFichier = course.echecFichier || lot.echecFichier;
    ajouterBilan(course.bilan, lot.bilan);
    course.progres.lus += static_cast<long long>(lot.texte.size());
    course.progres.lignes += lot.nbLignes;
    if (std::fwrite(lot.sortie.data(), 1, lot.sortie.size(), stdout) != lot.sortie.size()) {
        signalerErreur(kProgramme, "standard output");
        course.sortieFermee = true;
        return false;
    }
    dessiner(course.progres, false);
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

// Reads every input; `lancer(lot)` takes each lot, in order.
template <typename Lancer> void lireEntrees(Course& course, Lancer&& lancer) {
    for (const char* chemin : course.options.fichiers) {
        auto lecture = std::make_unique<Lecture>();
        lecture->entree = ouvrirEntree(chemin);
        if (lecture->entree.flux == nullptr) {
            if (!lancer(lotIllisible(lecture->entree.nom, errno))) {
                return;
            }
            continue;
        }
        for (;;) {
            auto lot = std::make_unique<Lot>();
            if (!remplirLot(*lecture, *lot)) {
                break;
            }
            if (!lancer(std::move(lot))) {
                return;
            }
        }
        if (lecture->erreur != 0 && !lancer(lotIllisible(lecture->entree.nom, lecture->erreur))) {
            return;
        }
    }
}

void courirSeul(Course& course) {
    lireEntrees(course, [&](std::unique_ptr<Lot> lot) {
        traiterLot(*lot, course.options.filtre);
        return rendreLot(course, *lot);
    });
}

void courirEnParallele(Course& course, int nbFils) {
    Atelier atelier;
    atelier.filtre = course.options.filtre;
    std::vector<std::thread> fils;
    fils.reserve(static_cast<std::size_t>(nbFils));
    for (int i = 0; i < nbFils; ++i) {
        fils.emplace_back(travailler, std::ref(atelier));
    }
    // Lots in input order; a few per worker in flight bound the memory.
    std::deque<std::unique_ptr<Lot>> enCours;
    const std::size_t enVol = 2 * static_cast<std::size_t>(nbFils);
    const auto rendrePremier = [&] {
        Lot* premier = enCours.front().get();
        {
            std::unique_lock garde(atelier.verrou);
            atelier.rendu.wait(garde, [&] { return premier->fini; });
        }
        const bool ecrit = rendreLot(course, *premier);
        enCours.pop_front();
        return ecrit;
    };
    lireEntrees(course, [&](std::unique_ptr<Lot> lot) {
        {
            const std::lock_guard garde(atelier.verrou);
            atelier.aFaire.push_back(lot.get());
        }
        atelier.travail.notify_one();
        enCours.push_back(std::move(lot));
        return enCours.size() < enVol || rendrePremier();
    });
    while (!enCours.empty() && !course.sortieFermee) {
        rendrePremier();
    }
    {
        const std::lock_guard garde(atelier.verrou);
        atelier.fin = true;
        atelier.aFaire.clear();
    }
    atelier.travail.notify_all();
    for (std::thread& f : fils) {
        f.join();
    }
}

// The size of all inputs when every one is a regular file, else -1.
long long tailleDesEntrees(const Options& options) {
    long long total = 0;
    for (const char* chemin : options.fichiers) {
        struct stat etat {};
        const bool standard = std::string_view(chemin) == "-";
        if ((standard ? fstat(STDIN_FILENO, &etat) : stat(chemin, &etat)) != 0 ||
            !S_ISREG(etat.st_mode)) {
            return -1;
        }
        total += etat.st_size;
    }
    return total;
}

void ecrireStats(const Course& course) {
    const Bilan& b = course.bilan;
    const double secondes =
        std::chrono::duration<double>(Horloge::now() - course.progres.debut).count();
    const double part =
        b.puzzles > 0 ? 100.0 * static_cast<double>(b.resolues) / static_cast<double>(b.puzzles)
                      : 0.0;
    std::fprintf(stderr, "puzzles:           %ld\n", b.puzzles);
    std::fprintf(stderr, "closed completely: %ld (%.1f%%)\n", b.resolues, part);
    std::fprintf(stderr, "contradictory:     %ld\n", b.contradictoires);
    std::fprintf(stderr, "bad lines:         %ld\n", b.mauvaises);
    // Tens of open cells, the closed puzzles on their own.
    constexpr int kLargeurTranche = 10;
    constexpr int kTranches = kOuvertesMax / kLargeurTranche + 2;
    std::array<long, kTranches> tranches{};
    for (std::size_t k = 0; k < b.ouvertes.size(); ++k) {
        const std::size_t tranche = k == 0 ? 0 : 1 + k / kLargeurTranche;
        tranches[tranche] += b.ouvertes[k];
    }
    std::fputs("cells still open:\n", stderr);
    const long plusGrand = std::max(1L, *std::max_element(tranches.begin(), tranches.end()));
    constexpr long kLargeurBarre = 40;
    for (std::size_t t = 0; t < tranches.size(); ++t) {
        if (tranches[t] == 0) {
            continue;
        }
        const std::string etiquette =
            t == 0
                ? "0"
                : std::to_string(std::max<std::size_t>(1, (t - 1) * kLargeurTranche)) + "-" +
                      std::to_string(std::min<std::size_t>(t * kLargeurTranche - 1, kOuvertesMax));
        const long barre = std::max(1L, tranches[t] * kLargeurBarre / plusGrand);
        std::fprintf(stderr, "  %-6s %8ld %s\n", etiquette.c_str(), tranches[t],
                     std::string(static_cast<std::size_t>(barre), '#').c_str());
    }
    std::fprintf(stderr, "time:              %.2f s, %.0f puzzles/s\n", secondes,
                 secondes > 0 ? static_cast<double>(b.puzzles) / secondes : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    Course course;
    if (const int statut = lireOptions(argc, argv, course.options); statut != kContinuer) {
        return statut;
    }
    const int nbFils = course.options.fils > 0
                           ? course.options.fils
                           : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // On a terminal the results are the progress; a progress line there
    // would only get in their way.
    course.progres.actif = isatty(STDERR_FILENO) == 1 && isatty(STDOUT_FILENO) != 1;
    course.progres.taille = course.progres.actif ? tailleDesEntrees(course.options) : -1;

    if (nbFils == 1) {
        courirSeul(course);
    } else {
        courirEnParallele(course, nbFils);
    }
    effacer(course.progres);
    if (!course.sortieFermee && std::fflush(stdout) != 0) {
        signalerErreur(kProgramme, "standard output");
        course.sortieFermee = true;
    }
    if (course.options.stats) {
        ecrireStats(course);
    }
    if (course.echecFichier || course.sortieFermee) {
        return kEchecFichier;
    }
    return course.bilan.mauvaises > 0 ? kEchecDonnees : kSucces;
}
