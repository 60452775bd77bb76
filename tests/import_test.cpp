// Runs the built sudoku-import on puzzles as people share them.
#include "aide.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <utility>
#include <vector>

using namespace sudoku;

namespace {

namespace fs = std::filesystem;
using aide::Dossier;
using aide::lancer;

using aide::kFacile;

void poserEntree(const Dossier& dossier, const std::string& contenu) {
    aide::ecrireFichier(dossier.chemin / "puzzle.txt", contenu);
}

using aide::kImport;

struct Forme {
    const char* nom;
    std::string texte;
};

void PrintTo(const Forme& forme, std::ostream* os) {
    *os << forme.nom;
}

class Formes : public testing::TestWithParam<Forme> {};

TEST_P(Formes, GiveTheTriplesOfTheGivensInRowMajorOrder) {
    const Dossier dossier;
    poserEntree(dossier, GetParam().texte);
    const auto resultat = lancer(dossier, kImport + " puzzle.txt");
    EXPECT_EQ(resultat.sortie, aide::triplets(kFacile));
    EXPECT_EQ(resultat.erreurs, "");
    EXPECT_EQ(resultat.statut, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Partagees, Formes,
    testing::Values(
        Forme{"UneLigneAvecZeros", kFacile + "\n"},
        Forme{"UneLigneAvecPoints",
              "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"},
        Forme{"NeufLignes", "530070000\n600195000\n098000060\n800060003\n400803001\n"
                            "700020006\n060000280\n000419005\n000080079\n"},
        Forme{"GrilleDessinee", "+-------+-------+-------+\n"
                                "| 5 3 . | . 7 . | . . . |\n"
                                "| 6 . . | 1 9 5 | . . . |\n"
                                "| . 9 8 | . . . | . 6 . |\n"
                                "+-------+-------+-------+\n"
                                "| 8 . . | . 6 . | . . 3 |\n"
                                "| 4 . . | 8 . 3 | . . 1 |\n"
                                "| 7 . . | . 2 . | . . 6 |\n"
                                "+-------+-------+-------+\n"
                                "| . 6 . | . . . | 2 8 . |\n"
                                "| . . . | 4 1 9 | . . 5 |\n"
                                "| . . . | . 8 . | . 7 9 |\n"
                                "+-------+-------+-------+\n"},
        // The program's own framed grid reads back as the same puzzle.
        Forme{"GrilleDuProgramme", aide::cadre(kFacile)},
        // A collection line, as sudoku-batch takes it: digits after the
        // cells belong to its id, and comments around it are no cells.
        Forme{"LigneDeCollection", "# 17 clues, from #12\n" + kFacile + "\tfacile 12 1.5\r\n\n"}),
    [](const auto& forme) { return std::string(forme.param.nom); });

TEST(Import, ReadsStandardInputWhenNoInputOrDashIsGiven) {
    const Dossier dossier;
    poserEntree(dossier, kFacile);
    for (const char* commande : {" < puzzle.txt", " - < puzzle.txt"}) {
        const auto resultat = lancer(dossier, kImport + commande);
        EXPECT_EQ(resultat.sortie, aide::triplets(kFacile)) << commande;
        EXPECT_EQ(resultat.statut, 0) << commande;
    }
}

TEST(Import, SeveralPuzzlesAreCountedAndSentToTheBatchTool) {
    const Dossier dossier;
    poserEntree(dossier, kFacile + " a\n# b\n" + kFacile + " b\n" + kFacile + "\n");
    const auto resultat = lancer(dossier, kImport + " puzzle.txt");
    EXPECT_EQ(resultat.sortie, "");
    EXPECT_EQ(resultat.erreurs, "sudoku-import: puzzle.txt: found 3 puzzle lines, but this takes "
                                "one puzzle (sudoku-batch closes whole collections)\n");
    EXPECT_EQ(resultat.statut, 2);
}

// A character that is no cell among the cells, a typo most likely, is named
// with its place; separators and what stands outside the cells are not.
TEST(Import, WrongNumberOfCellsIsRefusedWithTheCountFound) {
    const std::string tapee = kFacile.substr(0, 40) + "x" + kFacile.substr(41);
    for (const auto& [contenu, trouvees] :
         {std::pair{kFacile.substr(1), std::string("80")},
          {kFacile + "1", "82"},
          {"abc", "0"},
          {"# no cell here\n" + tapee + "\n", "80; 'x' at line 2, column 41 is no cell"},
          {"|x 5 3 | 1,2;3 |\n", "5"},
          // Past 64 KiB a line is no collection line, so the digits in its
          // id are cells.
          {kFacile + " id " + std::string(70'000, 'x') + " 12\n", "83"}}) {
        const Dossier dossier;
        poserEntree(dossier, contenu);
        const auto resultat = lancer(dossier, kImport + " puzzle.txt");
        EXPECT_EQ(resultat.sortie, "");
        // The count, the rule, then what is said of a typo.
        const std::size_t pointVirgule = std::min(trouvees.find(';'), trouvees.size());
        std::string attendu = "sudoku-import: puzzle.txt: found ";
        attendu += trouvees.substr(0, pointVirgule);
        attendu += " cells, a puzzle has 81 ('1' to '9' for givens, '.' or '0' for blanks)";
        attendu += trouvees.substr(pointVirgule);
        EXPECT_EQ(resultat.erreurs, attendu + "\n");
        EXPECT_EQ(resultat.statut, 2);
    }
}

// The program's own puzzle file is no shared puzzle, even when its digits
// happen to count 81: both readers of shared puzzles send it to the tools
// that read it as it is.
TEST(Import, APuzzleFileOfTriplesIsSentToTheToolsThatReadIt) {
    std::string vingtSept;  // 27 triples of single digits: 81 digits
    std::string deuxParLigne;
    for (int k = 0; k < 27; ++k) {
        const std::string triplet =
            std::to_string(k / kCote) + " " + std::to_string(k % kCote) + " 5";
        vingtSept += triplet + "\n";
        deuxParLigne += triplet + (k % 2 == 0 ? " " : "\n");
    }
    std::string surUneLigne = aide::triplets(kFacile);
    std::replace(surUneLigne.begin(), surUneLigne.end(), '\n', ' ');
    for (const std::string& contenu :
         {vingtSept, deuxParLigne, surUneLigne, std::string("\n0 0 5\n 8 8 -12 \n\n"),
          aide::triplets(kFacile)}) {
        for (const std::string& programme : {kImport, aide::kExplain + " --grid"}) {
            const Dossier dossier;
            poserEntree(dossier, contenu);
            const auto resultat = lancer(dossier, programme + " puzzle.txt");
            const std::string nom = programme == kImport ? "sudoku-import" : "sudoku-explain";
            EXPECT_EQ(resultat.erreurs,
                      nom + ": puzzle.txt holds 'row column value' triples, not a puzzle as "
                            "people share it: sudoku reads it as it is (as sudoku_test6.txt), "
                            "and 'sudoku-explain FILE' explains it\n");
            EXPECT_EQ(resultat.sortie, "");
            EXPECT_EQ(resultat.statut, 2);
        }
    }
    // Nine lines of three blocks are no triples: a row is one digit.
    const Dossier dossier;
    std::string blocs;
    for (std::size_t debut = 0; debut < kFacile.size(); debut += kCote) {
        blocs += kFacile.substr(debut, 3) + " " + kFacile.substr(debut + 3, 3) + " " +
                 kFacile.substr(debut + 6, 3) + "\n";
    }
    poserEntree(dossier, blocs);
    EXPECT_EQ(lancer(dossier, kImport + " puzzle.txt").sortie, aide::triplets(kFacile));
    // Triples that sudoku refuses are told where, as sudoku-explain tells it.
    poserEntree(dossier, "\xEF\xBB\xBF" + aide::triplets(kFacile));
    const auto marque = lancer(dossier, kImport + " puzzle.txt");
    EXPECT_EQ(marque.erreurs,
              "puzzle.txt:1:1: a UTF-8 byte-order mark cannot start or continue a number\n");
    EXPECT_EQ(marque.statut, 2);
}

TEST(Import, OutputFileIsReplacedWholeOnSuccessAndLeftAloneOnError) {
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
    int fichiers = 0;
    for ([[maybe_unused]] const auto& entree : fs::directory_iterator(dossier.chemin)) {
        ++fichiers;
    }
    EXPECT_EQ(fichiers, 3);
    const mode_t masque = umask(0);
    umask(masque);
    struct stat etat {};
    ASSERT_EQ(stat((dossier.chemin / kNomFichier).c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0666 & ~masque);
}

TEST(Import, UsageAndFileErrors) {
    const Dossier dossier;
    struct Cas {
        const char* arguments;
        int statut;
        const char* debutErreurs;
    };
    for (const Cas& cas : {Cas{" --help", 0, ""}, Cas{" -h", 0, ""},
                           Cas{" -x", 2, "sudoku-import: unknown option '-x'"},
                           Cas{" -o", 2, "sudoku-import: option '-o' needs an argument"},
                           Cas{" a b", 2, "sudoku-import: more than one INPUT ('b'; see --help)\n"},
                           Cas{" absent.txt", 1, "sudoku-import: absent.txt: No such file"},
                           Cas{" .", 1, "sudoku-import: .: Is a directory"}}) {
        const auto resultat = lancer(dossier, kImport + cas.arguments);
        EXPECT_EQ(resultat.statut, cas.statut) << cas.arguments;
        EXPECT_EQ(resultat.erreurs.rfind(cas.debutErreurs, 0), 0U) << resultat.erreurs;
        EXPECT_EQ(resultat.sortie.rfind("Usage: sudoku-import", 0) == 0, cas.statut == 0)
            << cas.arguments;
    }
}

// From a shared line to the program's report, as the README shows it.
TEST(Import, RoundTripThroughTheProgram) {
    const Dossier dossier;
    poserEntree(dossier, kFacile);
    const auto resultat =
        lancer(dossier, kImport + " -o sudoku_test6.txt puzzle.txt && '" SUDOKU_PROGRAMME "'");
    EXPECT_EQ(resultat.sortie.substr(0, 1 + aide::cadre(kFacile).size()),
              "\n" + aide::cadre(kFacile));
    EXPECT_EQ(resultat.statut, 0);
}

}  // namespace

namespace {

// A write that fails keeps the old file and leaves nothing beside it; the
// file-size limit makes the write fail (its signal ignored, so that the
// write returns the error instead of ending the process).
TEST(Import, AFailedWriteKeepsTheOldFileAndSaysSo) {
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
        int fichiers = 0;
        for ([[maybe_unused]] const auto& entree : fs::directory_iterator(dossier.chemin)) {
            ++fichiers;
        }
        EXPECT_EQ(fichiers, 2) << signal;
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
TEST(Import, ReplacingKeepsTheModeAndWritesThroughLinks) {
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

// The usual GNU forms of the options.
TEST(Import, OptionsInTheGnuForms) {
    const Dossier dossier;
    poserEntree(dossier, kFacile);
    for (const char* commande :
         {" -oa.txt puzzle.txt", " --output=a.txt puzzle.txt", " --output a.txt -- puzzle.txt",
          " -o b.txt -o a.txt puzzle.txt"}) {
        std::filesystem::remove(dossier.chemin / "a.txt");
        const auto resultat = lancer(dossier, kImport + commande);
        EXPECT_EQ(resultat.statut, 0) << commande;
        EXPECT_EQ(aide::contenuDe(dossier.chemin / "a.txt"), aide::triplets(kFacile)) << commande;
    }
    EXPECT_EQ(lancer(dossier, kImport + " --version").sortie.rfind("sudoku-import (sudoku) ", 0),
              0U);
    EXPECT_NE(lancer(dossier, kImport + " --help").sortie.find("the last one counts"),
              std::string::npos);
}

}  // namespace

namespace {

// The files of `dossier` whose names start with `debut`.
int fichiersCommencantPar(const Dossier& dossier, std::string_view debut) {
    int fichiers = 0;
    for (const auto& entree : fs::directory_iterator(dossier.chemin)) {
        fichiers += entree.path().filename().string().starts_with(debut) ? 1 : 0;
    }
    return fichiers;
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

// An interrupt that comes while the new file is being made removes it and
// leaves the old one, then ends the program as the signal would: the signal
// is sent from within the write itself, so the moment is always the same.
TEST(Import, AnInterruptBeforeTheNewFileIsInPlaceLeavesTheOldOne) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const Environnement environnement{
            {"LD_PRELOAD", SUDOKU_INTERRUPTION},
            {"SUDOKU_SIGNAL", std::to_string(signal)},
            // The test's library comes before a sanitizer's runtime.
            {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"}};
        const Dossier dossier;
        const std::string cible = (dossier.chemin / "p.txt").string();
        for (const auto& [programme, arguments] :
             {std::pair{SUDOKU_IMPORT, std::vector<std::string>{"-o", cible}},
              {SUDOKU_EXPLAIN, {"--grid", "--html", cible}}}) {
            aide::ecrireFichier(cible, "ancien\n");
            const auto resultat = aide::executer(dossier, programme, arguments, kFacile);
            EXPECT_EQ(resultat.signal, signal) << programme;
            EXPECT_EQ(resultat.erreurs, "") << programme;
            EXPECT_EQ(aide::contenuDe(dossier.chemin / "p.txt"), "ancien\n") << programme;
            EXPECT_EQ(fichiersCommencantPar(dossier, "p.txt"), 1) << programme;
        }
    }
}

// What cannot be replaced by a rename, a FIFO or a device, is written into
// as a shell's '>' does, and stays what it is; its errors are its own.
TEST(Import, FifosAndDevicesAreWrittenInPlace) {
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
TEST(Import, ALoopOfLinksIsReportedAndLeft) {
    const Dossier dossier;
    poserEntree(dossier, kFacile);
    fs::create_symlink("b", dossier.chemin / "a");
    fs::create_symlink("a", dossier.chemin / "b");
    const auto resultat = lancer(dossier, kImport + " -o a puzzle.txt");
    EXPECT_EQ(resultat.statut, 1);
    EXPECT_EQ(resultat.erreurs, "sudoku-import: a: Too many levels of symbolic links\n");
    EXPECT_TRUE(fs::is_symlink(dossier.chemin / "a"));
    EXPECT_TRUE(fs::is_symlink(dossier.chemin / "b"));
    EXPECT_EQ(fichiersCommencantPar(dossier, "a"), 1);
}

}  // namespace
