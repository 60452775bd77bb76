// Runs the built sudoku-import on puzzles as people share them.
#include "aide.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

using namespace sudoku;

namespace {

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
