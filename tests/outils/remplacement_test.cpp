// How sudoku-import -o and sudoku-explain --html replace a file: whole or
// not at all, nothing left beside it whatever ends the program, its mode,
// owner and links kept, what cannot be replaced written into where it
// stands, and never one of the inputs.
#include "aide.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace sudoku;

namespace {

namespace fs = std::filesystem;
using aide::Dossier;
using aide::lancer;

using aide::kExplain;
using aide::kFacile;
using aide::kImport;

void poserEntree(const Dossier& dossier, const std::string& contenu) {
    aide::ecrireFichier(dossier.chemin / "puzzle.txt", contenu);
}

// Every name in `dossier`, hidden ones included, in order: what a test
// expects to find there, and nothing else.
std::vector<std::string> nomsDans(const Dossier& dossier) {
    std::vector<std::string> noms;
    for (const auto& entree : fs::directory_iterator(dossier.chemin)) {
        noms.push_back(entree.path().filename().string());
    }
    std::ranges::sort(noms);
    return noms;
}

// Sets environment variables for the programs that a test starts, and puts
// the old values back at the end of the scope.
struct Environnement {
    std::vector<std::pair<std::string, std::optional<std::string>>> avant;
    explicit Environnement(std::initializer_list<std::pair<const char*, std::string>> valeurs) {
        for (const auto& [nom, valeur] : valeurs) {
            const char* ancienne = std::getenv(nom);
            avant.emplace_back(nom, ancienne ? std::optional<std::string>(ancienne) : std::nullopt);
            setenv(nom, valeur.c_str(), 1);
        }
    }
    ~Environnement() {
        for (const auto& [nom, valeur] : avant) {
            if (valeur) {
                setenv(nom.c_str(), valeur->c_str(), 1);
            } else {
                unsetenv(nom.c_str());
            }
        }
    }
    Environnement(const Environnement&) = delete;
    Environnement& operator=(const Environnement&) = delete;
};

// The two ways of making the new file: unnamed (O_TMPFILE) where the file
// system allows it, as the test's own folder most likely does, or named
// where it does not, as the test's module makes it.
constexpr std::array kSansNom = {false, true};

// The programs that a test starts run through the test's module (see
// interruption.cpp): `signal` sent as the new file is made (0 for none),
// unnamed files refused when `nomme`. Only the companions' dynamic twins
// (SUDOKU_*_DYNAMIQUE) load it.
struct Module {
    Environnement environnement;
    Module(int signal, bool nomme)
        : environnement{{"LD_PRELOAD", SUDOKU_INTERRUPTION},
                        {"SUDOKU_SIGNAL", std::to_string(signal)},
                        {"SUDOKU_SANS_TMPFILE", nomme ? "1" : "0"},
                        // The test's library comes before a sanitizer's runtime.
                        {"ASAN_OPTIONS", std::string(std::getenv("ASAN_OPTIONS") != nullptr
                                                         ? std::getenv("ASAN_OPTIONS")
                                                         : "") +
                                             ":verify_asan_link_order=0"}} {}
};

const char* nomDeLaFacon(bool nomme) {
    return nomme ? "named" : "unnamed";
}

TEST(Remplacement, OutputFileIsReplacedWholeOnSuccessAndLeftAloneOnError) {
    const Dossier dossier;
    poserEntree(dossier, kFacile);
    aide::ecrireFichier(dossier.chemin / "trop.txt", kFacile + "9");
    aide::ecrireFichier(dossier.chemin / kNomFichier, "ancien\n");

    auto resultat = lancer(dossier, kImport + " -o sudoku_test6.txt trop.txt");
    EXPECT_EQ(resultat.statut, 2);
    EXPECT_EQ(aide::contenuDe(dossier.chemin / kNomFichier), "ancien\n");

    resultat = lancer(dossier, kImport + " -o sudoku_test6.txt puzzle.txt");
    EXPECT_EQ(resultat.statut, 0);
    EXPECT_EQ(resultat.sortie, "");
    EXPECT_EQ(aide::contenuDe(dossier.chemin / kNomFichier), aide::triplets(kFacile));

    // Nothing left beside it, and the mode of any new file.
    EXPECT_EQ(nomsDans(dossier), (std::vector<std::string>{"puzzle.txt", kNomFichier, "trop.txt"}));
    const mode_t masque = umask(0);
    umask(masque);
    struct stat etat {};
    ASSERT_EQ(stat((dossier.chemin / kNomFichier).c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0666 & ~masque);
}

// A write that fails keeps the old file and leaves nothing beside it; the
// file-size limit makes the write fail (its signal ignored, so that the
// write returns the error instead of ending the process).
TEST(Remplacement, AFailedWriteKeepsTheOldFileAndSaysSo) {
    const Dossier dossier;
    poserEntree(dossier, kFacile);
    aide::ecrireFichier(dossier.chemin / "sortie.txt", "ancien\n");
    // The limit would stop the messages too if they went to a file: a pipe
    // carries them, and the status, out of the limited shell.
    // The same whether the caller ignores the limit's signal or not.
    for (const char* signal : {"trap '' XFSZ; ", ""}) {
        const auto plein =
            lancer(dossier, std::string("( ulimit -f 0; ") + signal + kImport +
                                " -o sortie.txt puzzle.txt 2>&1; echo status $? ) | cat");
        EXPECT_EQ(plein.sortie, "sudoku-import: sortie.txt: File too large\nstatus 1\n") << signal;
        EXPECT_EQ(aide::contenuDe(dossier.chemin / "sortie.txt"), "ancien\n");
        EXPECT_EQ(nomsDans(dossier), (std::vector<std::string>{"puzzle.txt", "sortie.txt"}))
            << signal;
    }

    const auto disque = lancer(dossier, "( " + kImport + " puzzle.txt >/dev/full )");
    EXPECT_EQ(disque.statut, 1);
    EXPECT_EQ(disque.erreurs, "sudoku-import: standard output: No space left on device\n");

    fs::create_directory(dossier.chemin / "dossier");
    const auto dossierCible = lancer(dossier, kImport + " -o dossier puzzle.txt");
    EXPECT_EQ(dossierCible.statut, 1);
    EXPECT_EQ(dossierCible.erreurs,
              "sudoku-import: dossier: is a directory, not a file to write\n");
}

// A file replaced keeps its mode; a symbolic link stays one and the file it
// names gets the puzzle, even when that file does not exist yet; "-" is
// standard output.
TEST(Remplacement, ReplacingKeepsTheModeAndWritesThroughLinks) {
    const Dossier dossier;
    poserEntree(dossier, kFacile);
    for (const mode_t mode : {0600, 0444}) {
        aide::ecrireFichier(dossier.chemin / "p.txt", "ancien\n");
        fs::permissions(dossier.chemin / "p.txt", static_cast<fs::perms>(mode));
        EXPECT_EQ(lancer(dossier, kImport + " -o p.txt puzzle.txt").statut, 0);
        EXPECT_EQ(aide::contenuDe(dossier.chemin / "p.txt"), aide::triplets(kFacile));
        struct stat etat {};
        ASSERT_EQ(stat((dossier.chemin / "p.txt").c_str(), &etat), 0);
        EXPECT_EQ(etat.st_mode & 07777, mode);
    }
    fs::create_directory(dossier.chemin / "d");
    fs::create_symlink("d/cible.txt", dossier.chemin / "lien.txt");
    for (int fois = 0; fois < 2; ++fois) {
        EXPECT_EQ(lancer(dossier, kImport + " -o lien.txt puzzle.txt").statut, 0);
        EXPECT_TRUE(fs::is_symlink(dossier.chemin / "lien.txt"));
        EXPECT_EQ(aide::contenuDe(dossier.chemin / "d" / "cible.txt"), aide::triplets(kFacile));
    }
    const auto tiret = lancer(dossier, kImport + " -o - puzzle.txt");
    EXPECT_EQ(tiret.sortie, aide::triplets(kFacile));
    EXPECT_FALSE(fs::exists(dossier.chemin / "-"));
}

// The new file's name is short whatever the target's, so a name as long as
// a folder takes (255 bytes) is replaced as the shell's '>' writes it; the
// file of another owner keeps its owner and group where the process may
// give them (as root), both ways.
TEST(Remplacement, LongNamesAndOwnersBothWays) {
    constexpr std::size_t kNomMax = 255;
    constexpr uid_t kPersonne = 65534;  // nobody, nogroup
    for (const bool nomme : kSansNom) {
        const Module module(0, nomme);
        for (const std::size_t longueur : {kNomMax - 6, kNomMax}) {
            const Dossier dossier;
            const std::string nom(longueur, 'n');
            aide::ecrireFichier(dossier.chemin / nom, "ancien\n");
            const auto resultat = aide::executer(dossier, SUDOKU_IMPORT_DYNAMIQUE,
                                                 {"-o", (dossier.chemin / nom).string()}, kFacile);
            EXPECT_EQ(resultat.erreurs, "") << nomDeLaFacon(nomme) << ' ' << longueur;
            EXPECT_EQ(resultat.statut, 0) << nomDeLaFacon(nomme) << ' ' << longueur;
            EXPECT_EQ(aide::contenuDe(dossier.chemin / nom), aide::triplets(kFacile));
            EXPECT_EQ(nomsDans(dossier),
                      (std::vector<std::string>{".entree", ".erreurs", ".sortie", nom}));
        }
        const Dossier dossier;
        const fs::path cible = dossier.chemin / "p.txt";
        aide::ecrireFichier(cible, "ancien\n");
        if (chown(cible.c_str(), kPersonne, kPersonne) != 0 || chmod(cible.c_str(), 0640) != 0) {
            GTEST_SKIP() << "a file of another owner cannot be made here (" << std::strerror(errno)
                         << "); run as root for it";
        }
        EXPECT_EQ(aide::executer(dossier, SUDOKU_IMPORT_DYNAMIQUE, {"-o", cible.string()}, kFacile)
                      .statut,
                  0);
        struct stat etat {};
        ASSERT_EQ(stat(cible.c_str(), &etat), 0);
        EXPECT_EQ(etat.st_uid, kPersonne) << nomDeLaFacon(nomme);
        EXPECT_EQ(etat.st_gid, kPersonne) << nomDeLaFacon(nomme);
        EXPECT_EQ(etat.st_mode & 07777, 0640) << nomDeLaFacon(nomme);
        EXPECT_EQ(aide::contenuDe(cible), aide::triplets(kFacile));
    }
}

// A file of several hard links is written in place, so that every link
// sees the new puzzle: over from its start, cut to it.
TEST(Remplacement, AFileOfSeveralLinksIsWrittenInPlace) {
    const Dossier dossier;
    poserEntree(dossier, kFacile);
    std::string ancien;
    for (int ligne = 0; ligne < 100; ++ligne) {
        ancien += "ancien\n";
    }
    aide::ecrireFichier(dossier.chemin / "p.txt", ancien);
    fs::create_hard_link(dossier.chemin / "p.txt", dossier.chemin / "q.txt");
    struct stat avant {};
    ASSERT_EQ(stat((dossier.chemin / "p.txt").c_str(), &avant), 0);
    for (const char* commande : {" -o q.txt puzzle.txt", " -o p.txt puzzle.txt"}) {
        const auto resultat = lancer(dossier, kImport + commande);
        EXPECT_EQ(resultat.statut, 0) << commande;
        EXPECT_EQ(resultat.erreurs, "") << commande;
        for (const char* nom : {"p.txt", "q.txt"}) {
            EXPECT_EQ(aide::contenuDe(dossier.chemin / nom), aide::triplets(kFacile)) << nom;
            struct stat apres {};
            ASSERT_EQ(stat((dossier.chemin / nom).c_str(), &apres), 0);
            EXPECT_EQ(apres.st_ino, avant.st_ino) << nom;
            EXPECT_EQ(apres.st_nlink, 2U) << nom;
        }
        EXPECT_EQ(nomsDans(dossier), (std::vector<std::string>{"p.txt", "puzzle.txt", "q.txt"}));
    }
}

// The signals that end a program by default and can come from outside.
std::vector<int> signauxQuiTerminent() {
    return {SIGHUP,  SIGINT,  SIGQUIT, SIGABRT,   SIGPIPE, SIGALRM, SIGTERM,  SIGUSR1,
            SIGUSR2, SIGPOLL, SIGPROF, SIGVTALRM, SIGXCPU, SIGPWR,  SIGRTMIN, SIGRTMAX};
}

// No core file from the signals that dump one, while it lives.
struct SansCore {
    rlimit avant{};
    SansCore() {
        getrlimit(RLIMIT_CORE, &avant);
        const rlimit aucun{0, avant.rlim_max};
        setrlimit(RLIMIT_CORE, &aucun);
    }
    ~SansCore() { setrlimit(RLIMIT_CORE, &avant); }
    SansCore(const SansCore&) = delete;
    SansCore& operator=(const SansCore&) = delete;
};

// A signal that comes while the new file is being made removes it and
// leaves the old one, then ends the program as it would: every signal that
// ends a program, both ways, sent from within the write and the naming, so
// the moment is always the same. SIGKILL cannot wait: an unnamed file is
// what makes it leave nothing.
TEST(Remplacement, ASignalBeforeTheNewFileIsInPlaceLeavesTheOldOneAndNothingBeside) {
    const SansCore sansCore;
    std::vector<std::pair<int, bool>> cas;
    for (const int signal : signauxQuiTerminent()) {
        for (const bool nomme : kSansNom) {
            cas.emplace_back(signal, nomme);
        }
    }
    cas.emplace_back(SIGKILL, false);
    for (const auto& [signal, nomme] : cas) {
        const Module module(signal, nomme);
        const Dossier dossier;
        if (signal == SIGKILL) {
            const int sansNom = open(dossier.chemin.c_str(), O_TMPFILE | O_WRONLY, 0600);
            if (sansNom < 0) {
                GTEST_SKIP() << "no unnamed files in " << dossier.chemin << " ("
                             << std::strerror(errno) << ")";
            }
            close(sansNom);
        }
        const std::string cible = (dossier.chemin / "p.txt").string();
        for (const auto& [programme, arguments] :
             {std::pair{SUDOKU_IMPORT_DYNAMIQUE, std::vector<std::string>{"-o", cible}},
              {SUDOKU_EXPLAIN_DYNAMIQUE, {"--grid", "--html", cible}}}) {
            aide::ecrireFichier(cible, "ancien\n");
            const std::string quoi =
                std::string(programme) + ", " + strsignal(signal) + ", " + nomDeLaFacon(nomme);
            const auto resultat = aide::executer(dossier, programme, arguments, kFacile);
            EXPECT_EQ(resultat.signal, signal) << quoi;
            EXPECT_EQ(resultat.erreurs, "") << quoi;
            EXPECT_EQ(aide::contenuDe(cible), "ancien\n") << quoi;
            EXPECT_EQ(nomsDans(dossier),
                      (std::vector<std::string>{".entree", ".erreurs", ".sortie", "p.txt"}))
                << quoi;
        }
    }
}

// A name that leads to a file the caller has open, /dev/stdout, /dev/fd/N,
// /proc/self/fd/N or a link to one, is that open file: written through its
// descriptor where it stands and in its mode, as a shell's redirection
// writes it, never replaced by a new file; one deleted stays deleted.
TEST(Remplacement, ANameOfAnOpenFileIsWrittenThroughItsDescriptor) {
    const Dossier dossier;
    poserEntree(dossier, kFacile);
    const std::string page = lancer(dossier, kExplain + " --grid --html=- puzzle.txt").sortie;
    ASSERT_EQ(page.rfind("<!DOCTYPE html>", 0), 0U);
    const std::string avant = "previous\n";
    struct Cas {
        std::string commande;
        std::string attendu;  // in log.txt, or on standard output when there is none
        std::string erreurs;
        int statut = 0;
    };
    for (const Cas& cas : std::initializer_list<Cas>{
             {"echo previous >log.txt && " + kImport + " -o /dev/stdout puzzle.txt >>log.txt",
              avant + aide::triplets(kFacile), ""},
             {"(echo previous && " + kImport + " -o /dev/stdout puzzle.txt) >log.txt",
              avant + aide::triplets(kFacile), ""},
             {"echo previous >log.txt && " + kImport + " -o /dev/fd/7 puzzle.txt 7>>log.txt",
              avant + aide::triplets(kFacile), ""},
             {"echo previous >log.txt && " + kImport + " -o /proc/self/fd/7 puzzle.txt 7>>log.txt",
              avant + aide::triplets(kFacile), ""},
             {"echo previous >log.txt && ln -s /dev/stderr log.lien && " + kImport +
                  " -o log.lien puzzle.txt 2>>log.txt && rm log.lien",
              avant + aide::triplets(kFacile), ""},
             {"echo previous >log.txt && " + kExplain +
                  " --grid --html=/dev/stdout puzzle.txt >>log.txt",
              avant + page, "sudoku-explain: page written to /dev/stdout\n"},
             {"exec 7>gone.txt && rm gone.txt && " + kImport +
                  " -o /dev/fd/7 puzzle.txt && cat /dev/fd/7",
              aide::triplets(kFacile), ""},
             {kImport + " -o /dev/fd/9 puzzle.txt 9>&-", "",
              "sudoku-import: /dev/fd/9: Bad file descriptor\n", 1}}) {
        const auto resultat = lancer(dossier, "(" + cas.commande + ")");
        EXPECT_EQ(resultat.erreurs, cas.erreurs) << cas.commande;
        EXPECT_EQ(resultat.statut, cas.statut) << cas.commande;
        const bool journal = fs::exists(dossier.chemin / "log.txt");
        EXPECT_EQ(journal ? aide::contenuDe(dossier.chemin / "log.txt") : resultat.sortie,
                  cas.attendu)
            << cas.commande;
        fs::remove(dossier.chemin / "log.txt");
        EXPECT_EQ(nomsDans(dossier), std::vector<std::string>{"puzzle.txt"}) << cas.commande;
    }
}

// No page nor import is written over one of the inputs, whatever name
// reaches it: standard input, a link, a hard link, /dev/stdin; the
// explanation's input read by default, which '--html FILE' names as the
// page. Said, and nothing written.
TEST(Remplacement, NeverWritesOverAnInput) {
    const std::string partage = kFacile + "\n";
    const std::string ensemble = kFacile + " a\n" + kFacile + " b\n";
    struct Cas {
        std::string commande;
        std::string message;
    };
    for (const Cas& cas : std::initializer_list<Cas>{
             {kExplain + " --html sudoku_test6.txt",
              "sudoku-explain: sudoku_test6.txt: is also the input, left as it was\n"},
             {kExplain + " --grid --html=p.txt - <p.txt",
              "sudoku-explain: p.txt: is also the input, left as it was\n"},
             {kExplain + " --html=set.txt set.txt",
              "sudoku-explain: set.txt: is also the input, left as it was\n"},
             {kImport + " -o p.txt <p.txt",
              "sudoku-import: p.txt: is also the input, left as it was\n"},
             {kImport + " -o p.txt p.txt",
              "sudoku-import: p.txt: is also the input, left as it was\n"},
             {kImport + " -o lien.txt p.txt",
              "sudoku-import: lien.txt: is also the input, left as it was\n"},
             {kImport + " -o dur.txt - <p.txt",
              "sudoku-import: dur.txt: is also the input, left as it was\n"},
             {kImport + " -o /dev/stdin <p.txt",
              "sudoku-import: /dev/stdin: is also the input, left as it was\n"}}) {
        const Dossier dossier;
        aide::ecrireFichier(dossier.chemin / kNomFichier, aide::triplets(kFacile));
        aide::ecrireFichier(dossier.chemin / "p.txt", partage);
        aide::ecrireFichier(dossier.chemin / "set.txt", ensemble);
        fs::create_symlink("p.txt", dossier.chemin / "lien.txt");
        fs::create_hard_link(dossier.chemin / "p.txt", dossier.chemin / "dur.txt");
        const auto resultat = lancer(dossier, cas.commande);
        EXPECT_EQ(resultat.erreurs, cas.message) << cas.commande;
        EXPECT_EQ(resultat.statut, 1) << cas.commande;
        EXPECT_EQ(resultat.sortie, "") << cas.commande;
        EXPECT_EQ(aide::contenuDe(dossier.chemin / kNomFichier), aide::triplets(kFacile));
        EXPECT_EQ(aide::contenuDe(dossier.chemin / "p.txt"), partage) << cas.commande;
        EXPECT_EQ(aide::contenuDe(dossier.chemin / "set.txt"), ensemble) << cas.commande;
        EXPECT_EQ(nomsDans(dossier), (std::vector<std::string>{"dur.txt", "lien.txt", "p.txt",
                                                               "set.txt", kNomFichier}))
            << cas.commande;
    }
}

// What cannot be replaced by a rename, a FIFO or a device, is written into
// as a shell's '>' does, and stays what it is; its errors are its own.
TEST(Remplacement, FifosAndDevicesAreWrittenInPlace) {
    const Dossier dossier;
    poserEntree(dossier, kFacile);
    ASSERT_EQ(mkfifo((dossier.chemin / "tube").c_str(), 0600), 0);
    fs::create_symlink("tube", dossier.chemin / "lien");
    for (const char* nom : {"tube", "lien"}) {
        const auto resultat =
            lancer(dossier, "(cat tube >recu.txt & " + kImport + " -o " + nom +
                                " puzzle.txt; statut=$?; "
                                // A reader left waiting on no writer is let go.
                                "[ $statut -eq 0 ] && [ -p tube ] || kill $!; wait; exit $statut)");
        EXPECT_EQ(resultat.statut, 0) << nom;
        EXPECT_EQ(resultat.erreurs, "") << nom;
        EXPECT_EQ(aide::contenuDe(dossier.chemin / "recu.txt"), aide::triplets(kFacile)) << nom;
        EXPECT_TRUE(fs::is_fifo(dossier.chemin / "tube")) << nom;
        EXPECT_TRUE(fs::is_symlink(dossier.chemin / "lien")) << nom;
    }

    // The system's own devices are never touched: these are made here.
    constexpr unsigned kMemoire = 1;  // the major number of null, zero and full
    constexpr unsigned kNul = 3;
    constexpr unsigned kPlein = 7;
    if (mknod((dossier.chemin / "nul").c_str(), S_IFCHR | 0666, makedev(kMemoire, kNul)) != 0 ||
        mknod((dossier.chemin / "plein").c_str(), S_IFCHR | 0666, makedev(kMemoire, kPlein)) != 0) {
        GTEST_SKIP() << "devices cannot be made here (" << std::strerror(errno)
                     << "); run as root for them";
    }
    const auto nul = lancer(dossier, kImport + " -o nul puzzle.txt");
    EXPECT_EQ(nul.statut, 0);
    EXPECT_EQ(nul.erreurs, "");
    for (const std::string& commande :
         {kImport + " -o plein puzzle.txt", aide::kExplain + " --grid --html=plein puzzle.txt"}) {
        const auto plein = lancer(dossier, commande);
        EXPECT_EQ(plein.statut, 1) << commande;
        EXPECT_EQ(plein.erreurs.substr(plein.erreurs.find(':')),
                  ": plein: No space left on device\n")
            << commande;
    }
    EXPECT_TRUE(fs::is_character_file(dossier.chemin / "nul"));
    EXPECT_TRUE(fs::is_character_file(dossier.chemin / "plein"));
}

// A loop of links names no file: said, and the links left as they are.
TEST(Remplacement, ALoopOfLinksIsReportedAndLeft) {
    const Dossier dossier;
    poserEntree(dossier, kFacile);
    fs::create_symlink("b", dossier.chemin / "a");
    fs::create_symlink("a", dossier.chemin / "b");
    const auto resultat = lancer(dossier, kImport + " -o a puzzle.txt");
    EXPECT_EQ(resultat.statut, 1);
    EXPECT_EQ(resultat.erreurs, "sudoku-import: a: Too many levels of symbolic links\n");
    EXPECT_TRUE(fs::is_symlink(dossier.chemin / "a"));
    EXPECT_TRUE(fs::is_symlink(dossier.chemin / "b"));
    EXPECT_EQ(nomsDans(dossier), (std::vector<std::string>{"a", "b", "puzzle.txt"}));
}

}  // namespace
