// Runs the built sudoku-import on puzzles as people share them.
#include "aide.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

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

TEST(Import, WrongNumberOfCellsIsRefusedWithTheCountFound) {
    for (const auto& [contenu, trouvees] :
         {std::pair{kFacile.substr(1), "80"}, {kFacile + "1", "82"}, {std::string("abc"), "0"}}) {
        const Dossier dossier;
        poserEntree(dossier, contenu);
        const auto resultat = lancer(dossier, kImport + " puzzle.txt");
        EXPECT_EQ(resultat.sortie, "");
        EXPECT_EQ(resultat.erreurs, "sudoku-import: puzzle.txt: found " + std::string(trouvees) +
                                        " cells, a puzzle has 81 ('1' to '9' for givens, '.' "
                                        "or '0' for blanks)\n");
        EXPECT_EQ(resultat.statut, 2);
    }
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
        EXPECT_EQ(resultat.sortie.rfind("usage: sudoku-import", 0) == 0, cas.statut == 0)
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
