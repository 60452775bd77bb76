// Runs the built sudoku-explain: its messages on rejected and unreadable
// files, its explanation of small puzzles worked out by hand, its pages and
// sets, and its command line. The replay of the 17-clue puzzles is in
// rejeu_test.cpp.
#include "aide.hpp"
#include "sudoku.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace sudoku;

namespace {

using aide::Dossier;
using aide::kSolution;
using aide::lancer;
using aide::retoucher;
using aide::triplets;

using aide::kExplain;

// The narrow no-break space that the page's French puts before ":".
const std::string kFine = "\u202f";

void poser(const Dossier& dossier, const std::string& contenu) {
    aide::ecrireFichier(dossier.chemin / "p.txt", contenu);
}

struct Rejet {
    const char* nom;
    std::string contenu;
    std::string message;  // after "p.txt:"
};

// The second line for a shared puzzle given as triples.
const std::string kPartage =
    "sudoku-explain: p.txt holds a puzzle as people share it (81 cells, a line or a drawn grid), "
    "not triples: read it with 'sudoku-explain --grid', or turn it into triples with "
    "'sudoku-import'";

// The second line for a text that is no shared puzzle either: its count of
// cells, then what is said of a typo.
std::string pasNonPlus(const std::string& trouvees, const std::string& intrus) {
    return "sudoku-explain: p.txt is no puzzle as people share it either: " + trouvees +
           ", a puzzle has 81 ('1' to '9' for givens, '.' or '0' for blanks)" + intrus;
}

void PrintTo(const Rejet& rejet, std::ostream* os) {
    *os << rejet.nom;
}

class Rejets : public testing::TestWithParam<Rejet> {};

TEST_P(Rejets, SayWhereAndWhyInCompilerForm) {
    const Dossier dossier;
    poser(dossier, GetParam().contenu);
    const auto resultat = lancer(dossier, kExplain + " p.txt");
    EXPECT_EQ(resultat.erreurs, std::string("p.txt:") + GetParam().message + "\n");
    EXPECT_EQ(resultat.sortie, "");
    EXPECT_EQ(resultat.statut, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Explain, Rejets,
    testing::Values(
        Rejet{"Lettre", "0 0 5\n0 1 x\n", "2:5: 'x' cannot start or continue a number"},
        Rejet{"Virgule", "0 0 5,0 1 3\n", "1:6: ',' cannot start or continue a number"},
        Rejet{"SigneApresChiffres", "0 0 5-3\n", "1:6: '-' cannot start or continue a number"},
        Rejet{"MarqueDOrdre",
              "\xEF\xBB\xBF"
              "0 0 1\n",
              "1:1: a UTF-8 byte-order mark cannot start or continue a number"},
        Rejet{"OctetNul", std::string("0 0 5\n\0", 7),
              "2:1: the byte 0x00 cannot start or continue a number"},
        Rejet{"SigneSeul", "0 0 - 5\n", "1:5: '-' is not followed by a digit"},
        Rejet{"SigneSeulEnFin", "0 0 5\n1 1 +", "2:5: '+' is not followed by a digit"},
        Rejet{"TropGrand", "0 0 2147483648\n", "1:5: number beyond the signed 32-bit range"},
        Rejet{"TropPetit", "0 0\t-2147483649", "1:5: number beyond the signed 32-bit range"},
        // Digits run into a letter start no triple: the text is told as a
        // shared puzzle too.
        Rejet{"TropGrandAvantUneLettre", "2147483648x",
              "1:1: number beyond the signed 32-bit range\n" +
                  pasNonPlus("found 10 cells", "; 'x' at line 1, column 11 is no cell")},
        Rejet{"LePlusPetitAvantUneLettre", "-2147483648x",
              "1:12: 'x' cannot start or continue a number\n" +
                  pasNonPlus("found 10 cells", "; 'x' at line 1, column 12 is no cell")},
        Rejet{"Apostrophe", "0 0 '", "1:5: the quote \"'\" cannot start or continue a number"},
        Rejet{"Suppression", "0 0 \x7F", "1:5: the byte 0x7F cannot start or continue a number"},
        Rejet{"LigneDe81Cases",
              "530070000600195000098000060800060003400803001700020006060000280000419005000080079\n",
              "1:1: number beyond the signed 32-bit range\n" + kPartage},
        Rejet{"GrilleDessinee",
              "5 3 . | . 7 . | . . .\n6 . . | 1 9 5 | . . .\n. 9 8 | . . . | . 6 .\n"
              "8 . . | . 6 . | . . 3\n4 . . | 8 . 3 | . . 1\n7 . . | . 2 . | . . 6\n"
              ". 6 . | . . . | 2 8 .\n. . . | 4 1 9 | . . 5\n. . . | . 8 . | . 7 9\n",
              "1:5: '.' cannot start or continue a number\n" + kPartage},
        Rejet{"Collection",
              "# deux\n530070000600195000098000060800060003400803001700020006060000280000419005000"
              "080079 a\n800000000003600000070090200050007000000045700000100030001000068008500010"
              "090000400 b\n",
              "1:1: '#' cannot start or continue a number\nsudoku-explain: p.txt holds a "
              "collection (2 puzzle lines), not triples: 'sudoku-explain --html PAGE FILE' makes "
              "one page for a set, and 'sudoku-batch' closes whole collections"},
        Rejet{"TripletCoupe", "0 0 5\n\n  1 1\n",
              "3:3: last triple cut short: it has 2 numbers, "
              "a triple has 3"},
        Rejet{"UnNombre", "7",
              "1:1: last triple cut short: it has 1 number, a triple has 3\n" +
                  pasNonPlus("found 1 cell", "")},
        Rejet{"LigneHors", "0 0 5\n9 0 1\n", "2:1: row 9 is outside 0 to 8"},
        Rejet{"ColonneHorsSansFinDeLigne", "0 0 5\n 0 -1 1", "2:4: column -1 is outside 0 to 8"},
        Rejet{"CaseRepetee", "0 0 5\n1 1 2\n\t0 0 5\n",
              "3:2: cell [0][0] listed again (first listed on line 1)"},
        Rejet{"CaseRepeteeSansFinDeLigne", "1 2 5\n0 0 1\n1 2 6",
              "3:1: cell [1][2] listed again (first listed on line 1)"}),
    [](const auto& rejet) { return std::string(rejet.param.nom); });

// The input is read once, so a pipe is told what it holds as a file is.
TEST(Explain, APipeIsToldWhatItHoldsAsAFileIs) {
    const Dossier dossier;
    poser(dossier, aide::kFacile + "\n");
    const auto resultat = lancer(dossier, "cat p.txt | " + kExplain + " -");
    EXPECT_EQ(resultat.erreurs,
              "standard input:1:1: number beyond the signed 32-bit range\n"
              "sudoku-explain: standard input holds a puzzle as people share it (81 cells, a line "
              "or a drawn grid), not triples: read it with 'sudoku-explain --grid', or turn it "
              "into triples with 'sudoku-import'\n");
    EXPECT_EQ(resultat.statut, 2);
}

TEST(Explain, UnreadableFilesGiveTheSystemsReasonAndStatus1) {
    const Dossier dossier;
    struct Cas {
        const char* arguments;
        const char* erreurs;
    };
    for (const Cas& cas :
         {// With no FILE named, the way to give one is said too.
          Cas{"",
              "sudoku-explain: sudoku_test6.txt: No such file or directory\nsudoku-explain: give "
              "the puzzle file to read as FILE, or - for standard input (see --help)\n"},
          Cas{" absent.txt", "sudoku-explain: absent.txt: No such file or directory\n"},
          Cas{" .", "sudoku-explain: .: Is a directory\n"},
          Cas{" --grid .", "sudoku-explain: .: Is a directory\n"}}) {
        const auto resultat = lancer(dossier, kExplain + cas.arguments);
        EXPECT_EQ(resultat.erreurs, cas.erreurs) << cas.arguments;
        EXPECT_EQ(resultat.sortie, "") << cas.arguments;
        EXPECT_EQ(resultat.statut, 1) << cas.arguments;
    }
}

const std::string kEntete =
    "Fermeture (lignes, colonnes et boîtes de 0 à 8, les boîtes de gauche à droite\n"
    "puis de haut en bas) :\n";

TEST(Explain, SingleCandidatesAreListedInClosingOrder) {
    const Dossier dossier;
    poser(dossier, triplets(retoucher(kSolution, {{0, 0, '0'}, {0, 1, '0'}, {4, 4, '0'}})));
    const auto resultat = lancer(dossier, kExplain + " --show=reading,steps,verdict p.txt");
    EXPECT_EQ(resultat.sortie, "Lecture de p.txt : 78 triplets, 78 données, 3 cases vides.\n"
                               "Cases ouvertes au départ : 3\n\n" +
                                   kEntete +
                                   "Passage 1\n"
                                   "   1. [0][0] = 5  seul candidat de la case\n"
                                   "   2. [0][1] = 3  seul candidat de la case\n"
                                   "   3. [4][4] = 5  seul candidat de la case\n"
                                   "3 cases fermées en 1 passage, 0 encore ouverte.\n\n"
                                   "Verdict : résolue par les deux règles.\n");
    EXPECT_EQ(resultat.erreurs, "");
    EXPECT_EQ(resultat.statut, 0);
}

TEST(Explain, DuplicatesAndAListEmptiedByTheClosingAreAContradiction) {
    // Row 3 and box 3 get a second 3; both blanks of row 0 can take only 5.
    const Dossier dossier;
    poser(dossier, triplets(retoucher(kSolution, {{0, 0, '0'}, {0, 1, '0'}, {3, 1, '3'}})));
    const auto resultat = lancer(dossier, kExplain + " -s reading,steps,verdict p.txt");
    EXPECT_EQ(resultat.sortie,
              "Lecture de p.txt : 79 triplets, 79 données, 2 cases vides.\n"
              "Le 3 est donné deux fois dans la ligne 3 : [3][1] et [3][8]\n"
              "Le 3 est donné deux fois dans la boîte 3 : [3][1] et [5][2]\n"
              "Cases ouvertes au départ : 2\n\n" +
                  kEntete +
                  "Passage 1\n"
                  "   1. [0][0] = 5  seul candidat de la case\n"
                  "        [0][1] n'a plus aucun candidat\n"
                  "Passage 2 : aucune case n'est forcée, les deux règles s'arrêtent là.\n"
                  "1 case fermée en 2 passages, 1 encore ouverte.\n\n"
                  "Verdict : contradictoire, case sans candidat [0][1], 3 en double en [3][1] "
                  "et [3][8], 3 en double en [3][1] et [5][2].\n");
    EXPECT_EQ(resultat.statut, 3);
}

// No digit is given twice: the closing alone empties the lists. In the
// second puzzle, [0][0] and [8][7] close first and leave [0][1] and [8][8]
// with nothing.
TEST(Explain, ListsEmptiedByTheClosingAloneAreAContradiction) {
    const Dossier dossier;
    poser(dossier, "0 2 1\n0 3 2\n0 4 3\n0 5 4\n0 6 6\n0 7 7\n0 8 8\n1 0 9\n3 1 9\n");
    const auto seule = lancer(dossier, kExplain + " --show=verdict p.txt");
    EXPECT_EQ(seule.sortie, "Verdict : contradictoire, case sans candidat [0][1].\n");
    EXPECT_EQ(seule.statut, 3);

    poser(
        dossier,
        retoucher(kSolution,
                  {{0, 0, '0'}, {0, 1, '0'}, {2, 8, '9'}, {3, 1, '3'}, {8, 7, '0'}, {8, 8, '0'}}));
    const auto deux = lancer(dossier, kExplain + " --grid --show=steps p.txt");
    EXPECT_EQ(deux.sortie,
              kEntete + "Passage 1\n"
                        "   1. [0][0] = 5  seul candidat de la case\n"
                        "        [0][1] n'a plus aucun candidat\n"
                        "   2. [8][7] = 7  seul candidat de la case\n"
                        "        [8][8] n'a plus aucun candidat\n"
                        "Passage 2 : aucune case n'est forcée, les deux règles s'arrêtent là.\n"
                        "2 cases fermées en 2 passages, 2 encore ouvertes.\n\n");
    EXPECT_EQ(deux.statut, 3);
}

// The pencil-mark grid whole: box borders above rows 0, 3 and 6, values
// centred (a spare space to the right), a five-character given whole, doubles starred, the mark of
// a cell without a candidate on its middle line, and a list of one.
TEST(Explain, ThePencilMarkGridAsText) {
    const Dossier dossier;
    poser(dossier,
          triplets(retoucher(kSolution,
                             {{0, 0, '0'}, {2, 8, '0'}, {4, 0, '5'}, {4, 4, '0'}, {8, 8, '0'}})) +
              "2 8 10\n4 4 -1234\n");
    const auto resultat = lancer(dossier, kExplain + " --show=before p.txt");
    const std::string bord =
        "+-----------------------+-----------------------+-----------------------+\n";
    const std::string vide =
        "|       :       :       |       :       :       |       :       :       |\n";
    EXPECT_EQ(resultat.sortie,
              "Grille de départ, avec les candidats de chaque case vide :\n" + bord + vide +
                  "|   !   :   3   :   4   |   6   :   7   :   8   |   9   :   1   :   2   |\n" +
                  vide + vide + vide +
                  "|   6   :   7   :   2   |   1   :   9   :   5   |   3   :   4   :   8   |\n" +
                  vide + vide + vide +
                  "|   1   :   9   :   8   |   3   :   4   :   2   |   5   :   6   :  10   |\n" +
                  vide + bord + vide +
                  "|   8   :  *5*  :   9   |   7   :   6   :   1   |   4   :   2   :   3   |\n" +
                  vide + vide + vide +
                  "|  *5*  :   2   :   6   |   8   : -1234 :   3   |   7   :   9   :   1   |\n" +
                  vide + vide + vide +
                  "|   7   :   1   :   3   |   9   :   2   :   4   |   8   :   5   :   6   |\n" +
                  vide + bord + vide +
                  "|   9   :   6   :   1   |   5   :   3   :   7   |   2   :   8   :   4   |\n" +
                  vide + vide + vide +
                  "|   2   :   8   :   7   |   4   :   1   :   9   |   6   :   3   :   5   |\n" +
                  vide + vide +
                  "|       :       :       |       :       :       |       :       : . . . |\n"
                  "|   3   :   4   :   5   |   2   :   8   :   6   |   1   :   7   : . . . |\n"
                  "|       :       :       |       :       :       |       :       : . . 9 |\n" +
                  bord +
                  "Légende : 5 donnée, (5) placée par les règles, *5* donnée en double,\n"
                  "          ! case sans candidat, . chiffre exclu.\n\n");
    EXPECT_EQ(resultat.statut, 3);
}

TEST(Explain, APairGivenTwiceInARowAndABoxIsNamedOnceInTheVerdict) {
    const Dossier dossier;
    poser(dossier, "0 0 5\n0 1 5\n");
    const auto resultat = lancer(dossier, kExplain + " --show=reading,verdict p.txt");
    EXPECT_EQ(resultat.sortie, "Lecture de p.txt : 2 triplets, 2 données, 79 cases vides.\n"
                               "Le 5 est donné deux fois dans la ligne 0 : [0][0] et [0][1]\n"
                               "Le 5 est donné deux fois dans la boîte 0 : [0][0] et [0][1]\n"
                               "Cases ouvertes au départ : 79\n\n"
                               "Verdict : contradictoire, 5 en double en [0][0] et [0][1].\n");
    EXPECT_EQ(resultat.statut, 3);
}

TEST(Explain, ABlankCellWithNoCandidateAtTheStartIsAContradiction) {
    // Row 0 lacks only 4, which column 0 holds; the 5 moved to [0][2]
    // repeats the one at [8][2].
    const Dossier dossier;
    poser(dossier, aide::cadre(retoucher(kSolution, {{0, 0, '.'}, {0, 2, '5'}})));
    const auto resultat = lancer(dossier, kExplain + " --grid --show reading,steps,verdict p.txt");
    EXPECT_EQ(resultat.sortie,
              "Lecture de p.txt : 81 cases, 80 données, 1 case vide.\n"
              "Le 5 est donné deux fois dans la colonne 2 : [0][2] et [8][2]\n"
              "Case vide sans candidat au départ : [0][0] (elle n'est pas comptée parmi les "
              "cases ouvertes)\n"
              "Cases ouvertes au départ : 0\n\n" +
                  kEntete +
                  "Aucune case ouverte : rien à fermer.\n\n"
                  "Verdict : contradictoire, case sans candidat [0][0], 5 en double en [0][2] "
                  "et [8][2].\n");
    EXPECT_EQ(resultat.statut, 3);
}

// Two cells without a candidate from the start, named in one list.
TEST(Explain, CellsWithoutACandidateAreListedInTheVerdict) {
    const Dossier dossier;
    poser(dossier, "..1234567\n.........\n.........\n8........\n9........\n.........\n"
                   ".8.......\n.9.......\n.........\n");
    const auto resultat = lancer(dossier, kExplain + " --grid --show=verdict p.txt");
    EXPECT_EQ(resultat.sortie, "Verdict : contradictoire, cases sans candidat [0][0], [0][1].\n");
    EXPECT_EQ(resultat.statut, 3);
}

TEST(Explain, ValuesOutsideTheDigitsAreNamedAndAStuckPuzzleSaysSo) {
    const Dossier dossier;
    poser(dossier, "0 0 10\n0 1 -3\n");
    const auto resultat = lancer(dossier, kExplain + " --show=reading,verdict p.txt");
    EXPECT_EQ(resultat.sortie,
              "Lecture de p.txt : 2 triplets, 2 données, 79 cases vides.\n"
              "Valeur hors de 1 à 9 en [0][0] : 10 (elle n'exclut aucun candidat)\n"
              "Valeur hors de 1 à 9 en [0][1] : -3 (elle n'exclut aucun candidat)\n"
              "Cases ouvertes au départ : 79\n\n"
              "Verdict : bloquée, 79 cases ouvertes : les deux règles ne suffisent pas ici.\n");
    EXPECT_EQ(resultat.statut, 0);
    // The page says it in a learner's words, cells counted from 1.
    const std::string pageLue = lancer(dossier, kExplain + " --html - p.txt").sortie;
    EXPECT_NE(pageLue.find("En ligne 1, colonne 2, la valeur -3 n’est pas un chiffre de 1 à 9" +
                           kFine + ": elle n’exclut aucun candidat."),
              std::string::npos);
    EXPECT_NE(pageLue.find(R"("verdict":"bloquée)" + kFine +
                           ": 79 cases restent vides, les deux règles ne suffisent pas ici."),
              std::string::npos);
}

TEST(Explain, ReadsStandardInputInEitherFormat) {
    const Dossier dossier;
    const std::string& facile = aide::kFacile;
    poser(dossier, facile);
    const auto grille = lancer(dossier, kExplain + " --grid - < p.txt");
    EXPECT_EQ(lancer(dossier, kExplain + " --grid < p.txt").sortie, grille.sortie);
    poser(dossier, triplets(facile));
    const auto triples = lancer(dossier, kExplain + " - < p.txt");
    const std::string lecture = "Lecture de l'entrée standard : ";
    EXPECT_EQ(grille.sortie.rfind(lecture + "81 cases, 30 données, 51 cases vides.\n", 0), 0U);
    EXPECT_EQ(triples.sortie.rfind(lecture + "30 triplets, 30 données, 51 cases vides.\n", 0), 0U);
    // Past the first line, the same explanation.
    EXPECT_EQ(grille.sortie.substr(grille.sortie.find('\n')),
              triples.sortie.substr(triples.sortie.find('\n')));
    EXPECT_TRUE(triples.sortie.ends_with("Verdict : résolue par les deux règles.\n"));
    EXPECT_EQ(grille.statut, 0);
    // The page names it in its own typesetting, in its title as in its reading.
    const std::string pageLue = lancer(dossier, kExplain + " --html - - < p.txt").sortie;
    EXPECT_NE(pageLue.find("<title>Sudoku expliqué&#8239;: l’entrée standard</title>"),
              std::string::npos);
    EXPECT_NE(pageLue.find("Lecture de l’entrée standard" + kFine + ": 30 cases données"),
              std::string::npos);
    EXPECT_EQ(triples.statut, 0);
}

// The page: where it went, said on standard error; a file name is data, so
// line breaks in it leave the reading list whole; nothing is left behind a
// write that fails or is interrupted.
// A class keeps one folder a puzzle, each file of the one name.
TEST(Explain, APageOfThePuzzleFileIsNamedByItsFolder) {
    const Dossier dossier;
    std::filesystem::create_directory(dossier.chemin / "lundi");
    aide::ecrireFichier(dossier.chemin / "lundi" / kNomFichier, "0 0 5\n");
    const auto page = lancer(dossier, "cd lundi && " + kExplain + " --html=-");
    EXPECT_NE(page.sortie.find(R"("nom":"lundi/sudoku_test6.txt")"), std::string::npos);
    EXPECT_NE(page.sortie.find(R"("Lecture de lundi/sudoku_test6.txt)"), std::string::npos);
    // Named, the file keeps the name it is given; the text is the report's.
    EXPECT_NE(lancer(dossier, "cd lundi && " + kExplain + " --html=- sudoku_test6.txt")
                  .sortie.find(R"("nom":"sudoku_test6.txt")"),
              std::string::npos);
    EXPECT_EQ(lancer(dossier, "cd lundi && " + kExplain + " --show=reading")
                  .sortie.rfind("Lecture de sudoku_test6.txt : 1 triplet", 0),
              0U);
}

TEST(Explain, ThePageSaysWhereItWentAndLeavesNothingBehind) {
    const Dossier dossier;
    const std::string nom = "a\nb\n\nc.txt";
    aide::ecrireFichier(dossier.chemin / nom, "0 0 5\n0 1 5\n");
    const auto ecrite = lancer(dossier, kExplain + " --html p.html 'a\nb\n\nc.txt'");
    EXPECT_EQ(ecrite.erreurs,
              "sudoku-explain: page written to " + (dossier.chemin / "p.html").string() + "\n");
    EXPECT_EQ(ecrite.statut, 3);
    const std::string page = aide::contenuDe(dossier.chemin / "p.html");
    EXPECT_NE(page.find(R"("lecture":["Lecture de a\u005cnb\u005cn\u005cnc.txt)" + kFine +
                        R"(: 2 cases données, 79 cases vides.","Le 5 est donné deux fois dans )"
                        R"(la ligne 1)" +
                        kFine +
                        R"(: ligne 1, colonne 1 et ligne 1, colonne 2.",)"
                        R"("Le 5 est donné deux fois dans la boîte 1)" +
                        kFine + R"(: ligne 1, colonne 1 et ligne 1, colonne 2."])"),
              std::string::npos);
    EXPECT_EQ(lancer(dossier, kExplain + " --show=reading 'a\nb\n\nc.txt'")
                  .sortie.rfind("Lecture de a\\nb\\n\\nc.txt : 2 triplets", 0),
              0U);

    // A file-size limit, then interrupts at random moments of the write:
    // the old page stays or the new one is whole, and nothing else is left.
    aide::ecrireFichier(dossier.chemin / "p.html", "ancien\n");
    const auto limite = lancer(dossier, "( ulimit -f 1; " + kExplain +
                                            " --html p.html 'a\nb\n\nc.txt' 2>&1; echo $? ) | cat");
    EXPECT_EQ(limite.sortie, "sudoku-explain: p.html: File too large\n1\n");
    EXPECT_EQ(aide::contenuDe(dossier.chemin / "p.html"), "ancien\n");
    lancer(dossier, "for k in $(seq 40); do " + kExplain +
                        " --html p.html 'a\nb\n\nc.txt' & sleep 0.00$((k % 8)); kill -INT $! "
                        "2>/dev/null; kill -TERM $! 2>/dev/null; wait; done");
    const std::string apres = aide::contenuDe(dossier.chemin / "p.html");
    EXPECT_TRUE(apres == "ancien\n" || apres == page);
    std::vector<std::string> fichiers;
    for (const auto& entree : std::filesystem::directory_iterator(dossier.chemin)) {
        fichiers.push_back(entree.path().filename().string());
    }
    std::sort(fichiers.begin(), fichiers.end());
    EXPECT_EQ(fichiers, (std::vector<std::string>{nom, "p.html"}));
}

// A set that a page saved carries that page's names as ids: each puzzle
// keeps its own id, and the names do not nest.
TEST(Explain, ASavedSetKeepsEachPuzzlesOwnIdNotThePagesName) {
    const Dossier dossier;
    const std::string& facile = aide::kFacile;
    poser(dossier, facile + " Grille 1 (ligne 2 du fichier)" + kFine + ": facile\n" + facile +
                       " Grille 7 (ligne 9)\n" + facile + " Grille de Paul\n");
    const auto page = lancer(dossier, kExplain + " --html=- p.txt");
    for (const std::string& nom : {"Grille 1 (ligne 1 du fichier)" + kFine + ": facile",
                                   std::string("Grille 2 (ligne 2 du fichier)"),
                                   "Grille 3 (ligne 3 du fichier)" + kFine + ": Grille de Paul"}) {
        EXPECT_NE(page.sortie.find("\"nom\":\"" + nom + "\""), std::string::npos) << nom;
    }
}

// A collection makes one page for the set; its status tells of the worst
// puzzle. One puzzle line, or a grid of nine lines, is a page for one.
TEST(Explain, ACollectionMakesOnePageForTheSet) {
    const Dossier dossier;
    const std::string& facile = aide::kFacile;
    const std::string contradictoire = retoucher(kSolution, {{0, 0, '0'}, {0, 1, '0'}});
    poser(dossier,
          "# deux\n" + facile + " premiere\n" + retoucher(contradictoire, {{3, 1, '3'}}) + "\n");
    const auto ensemble = lancer(dossier, kExplain + " --html - p.txt");
    EXPECT_EQ(ensemble.statut, 3);
    EXPECT_EQ(ensemble.erreurs, "");
    EXPECT_NE(ensemble.sortie.find(R"x("nom":"Grille 1 (ligne 2 du fichier))x" + kFine +
                                   R"x(: premiere")x"),
              std::string::npos);
    EXPECT_NE(ensemble.sortie.find(R"x("nom":"Grille 2 (ligne 3 du fichier)")x"),
              std::string::npos);
    EXPECT_NE(ensemble.sortie.find(R"("Lecture de p.txt, ligne 3 du fichier)" + kFine +
                                   R"(: 79 cases données, )"),
              std::string::npos);
    // A name with a line break is escaped once, as in a single puzzle's page.
    aide::ecrireFichier(dossier.chemin / "a\nb.txt", aide::contenuDe(dossier.chemin / "p.txt"));
    EXPECT_NE(lancer(dossier, kExplain + " --html - 'a\nb.txt'")
                  .sortie.find(R"("Lecture de a\u005cnb.txt, ligne 2 du fichier)" + kFine),
              std::string::npos);
    for (const std::string& seul : {facile + "\n", aide::cadre(facile)}) {
        poser(dossier, seul);
        const auto un = lancer(dossier, kExplain + " --grid --html - p.txt");
        EXPECT_EQ(un.statut, 0);
        EXPECT_EQ(un.sortie.find("Grille 1"), std::string::npos);
        EXPECT_NE(un.sortie.find(R"("Lecture de p.txt)" + kFine + R"(: 30 cases données)"),
                  std::string::npos);
    }
}

// Two puzzle lines or more make a set, whatever its first line holds: a
// bad line is reported and skipped, as sudoku-batch does, and the others
// still make the page.
TEST(Explain, ASetIsTwoPuzzleLinesWhateverItsFirstLine) {
    const Dossier dossier;
    const std::string deux = aide::kFacile + " a\n" + aide::kFacile + " b\n";
    for (const auto& [debut, erreurs] :
         {std::pair{std::string("123\n"), std::string("p.txt:1: found 3 cells, a puzzle has 81 "
                                                      "('1' to '9' for givens, '.' or '0' for "
                                                      "blanks)\n")},
          {std::string("\xEF\xBB\xBF# une marque d'ordre\n"), std::string()}}) {
        poser(dossier, debut + deux);
        const auto ensemble = lancer(dossier, kExplain + " --html - p.txt");
        EXPECT_EQ(ensemble.statut, erreurs.empty() ? 0 : 2);
        EXPECT_EQ(ensemble.erreurs, erreurs);
        EXPECT_NE(
            ensemble.sortie.find(R"x("nom":"Grille 2 (ligne 3 du fichier))x" + kFine + R"x(: b")x"),
            std::string::npos);
    }
}

// A page for more puzzles than a browser prints well is refused, with the
// way to cut a set, and memory stays bounded whatever the input's size.
TEST(Explain, ASetPastTheLimitIsRefused) {
    const Dossier dossier;
    std::string cent;
    for (int k = 0; k < 100; ++k) {
        cent += aide::kFacile + "\n";
    }
    poser(dossier, cent);
    EXPECT_EQ(lancer(dossier, kExplain + " --html p.html p.txt").statut, 0);
    const std::string conseil = ", but a page holds one puzzle or a set of at most 100: cut a set "
                                "out (say with 'head -n 30'), or close whole collections with "
                                "'sudoku-batch'\n";
    poser(dossier, cent + "# et une de plus\n" + aide::kFacile + "\n");
    const auto trop = lancer(dossier, kExplain + " --html q.html p.txt");
    EXPECT_EQ(trop.statut, 2);
    EXPECT_EQ(trop.erreurs, "sudoku-explain: p.txt: 101 puzzles" + conseil);
    EXPECT_FALSE(std::filesystem::exists(dossier.chemin / "q.html"));
    // 4 MiB of comments and a byte more: not read beyond that.
    const auto enorme = lancer(dossier, "(yes '#' | head -c 4194305; echo; cat p.txt) | " +
                                            kExplain + " --html q.html -");
    EXPECT_EQ(enorme.statut, 2);
    EXPECT_EQ(enorme.erreurs, "sudoku-explain: standard input: more than 4 MiB" + conseil);
}

// A set's bad lines past the first hundred are counted, not told, so that
// memory stays bounded by bad lines too, however long the input's name.
TEST(Explain, PastAHundredBadLinesOfASetTheRestAreCounted) {
    const Dossier dossier;
    const std::string nom(240, 'n');
    std::string texte = aide::kFacile + " a\n" + aide::kFacile + " b\n";
    // Two million bad lines, under the 4 MiB that an input may hold.
    for (int i = 0; i < 2'000'000; ++i) {
        texte += "x\n";
    }
    aide::ecrireFichier(dossier.chemin / nom, texte);
    std::string attendu;
    for (int k = 3; k <= 102; ++k) {
        attendu += nom + ":" + std::to_string(k) +
                   ": 'x' is no cell ('1' to '9' givens, '.' or '0' blanks)\n";
    }
    attendu += "sudoku-explain: 1999900 more bad lines, not shown (the first 100 are)\n";
#if defined(__SANITIZE_ADDRESS__)
    const std::string plafond;
#else
    const std::string plafond = "ulimit -v 300000; ";  // far below what telling each would take
#endif
    const auto page = lancer(dossier, plafond + kExplain + " --html=- " + nom);
    EXPECT_EQ(page.erreurs, attendu);
    EXPECT_NE(page.sortie.find(R"("nom":"Grille 2 (ligne 2 du fichier))"), std::string::npos);
    EXPECT_EQ(page.statut, 2);
}

TEST(Explain, CommandLine) {
    const Dossier dossier;
    poser(dossier, "0 0 5\n");
    struct Cas {
        const char* arguments;
        int statut;
        const char* debutSortie;
        const char* erreurs;
    };
    for (const Cas& cas : {
             Cas{" --help", 0, "Usage: sudoku-explain [OPTION]... [FILE]\n", ""},
             Cas{" -h", 0, "Usage: sudoku-explain [OPTION]... [FILE]\n", ""},
             Cas{" --version", 0, "sudoku-explain (sudoku) ", ""},
             // The last --show counts.
             Cas{" -s steps --show=verdict p.txt", 0,
                 "Verdict : bloquée, 80 cases ouvertes : les deux règles ne suffisent pas ici.\n",
                 ""},
             Cas{" -x", 2, "", "sudoku-explain: unknown option '-x' (see --help)\n"},
             Cas{" --bogus", 2, "", "sudoku-explain: unknown option '--bogus' (see --help)\n"},
             Cas{" p.txt --show", 2, "",
                 "sudoku-explain: option '--show' needs an argument (see --help)\n"},
             Cas{" --show=verdict,foo", 2, "",
                 "sudoku-explain: --show takes parts among reading, before, steps, after and "
                 "verdict, not 'verdict,foo' (see --help)\n"},
             Cas{" --grid -x-", 2, "", "sudoku-explain: unknown option '-x' (see --help)\n"},
             // One given leaves every digit many places: no pattern of the ladder.
             Cas{" --rules=chains -s verdict p.txt", 0,
                 "Verdict : bloquée, 80 cases restent vides : aucune règle jusqu'à l'étage des "
                 "chaînes ne trouve plus rien.\n",
                 ""},
             Cas{" --rules=pairs p.txt", 2, "",
                 "sudoku-explain: --rules takes a stage among singles, intersections, subsets, "
                 "fish, wings and chains, not 'pairs' (see --help)\n"},
             // A page shows every part: --show beside --html is no choice.
             Cas{" --html=q.html --show=verdict p.txt", 2, "",
                 "sudoku-explain: --show picks parts of the text, but a page (--html) shows "
                 "them all (see --help)\n"},
             Cas{" p.txt q.txt", 2, "",
                 "sudoku-explain: more than one FILE ('q.txt'; see --help)\n"},
             Cas{" p.txt >/dev/full", 1, "",
                 "sudoku-explain: standard output: No space left on device\n"},
         }) {
        const auto resultat = lancer(dossier, "( " + kExplain + cas.arguments + " )");
        EXPECT_EQ(resultat.statut, cas.statut) << cas.arguments;
        EXPECT_EQ(resultat.sortie.rfind(cas.debutSortie, 0), 0U) << resultat.sortie;
        EXPECT_EQ(resultat.erreurs, cas.erreurs) << cas.arguments;
    }
}

}  // namespace

// The eighth 17-clue puzzle: the two rules stop with the 2 of box 0 left
// in column 2 only, which a pointing pair takes from the rest of the column.
TEST(Explain, TheLadderGoesOnWhereTheTwoRulesStopAndKeepsTheirSteps) {
    const std::vector<std::string> puzzles = aide::puzzles17();
    ASSERT_GE(puzzles.size(), 8U);
    const std::string& puzzle = puzzles[7];
    // Where the two rules leave the 2 of box 0, and of column 2.
    Grille grille = aide::grilleDe(puzzle);
    TabCandidats tab{};
    CasesOuvertes ouvertes{};
    fermerGrille(kCote, initTab(kCote, grille, tab, ouvertes), grille, tab, ouvertes);
    std::vector<int> colonnesDeLaBoite;
    std::string retirees;
    for (int k = 0; k < kNbCases; ++k) {
        const int r = k / kCote;
        const int c = k % kCote;
        if (grille[r][c] != 0 || (tab[r][c].masque >> 2 & 1U) == 0) {
            continue;
        }
        if (numeroBoite(r, c) == 0) {
            colonnesDeLaBoite.push_back(c);
        } else if (c == 2) {
            retirees += (retirees.empty() ? "[" : ", [") + std::to_string(r) + "][2]";
        }
    }
    ASSERT_EQ(colonnesDeLaBoite, (std::vector<int>{2, 2}));

    const Dossier dossier;
    poser(dossier, puzzle + "\n");
    const auto deux = lancer(dossier, kExplain + " --grid --show=steps p.txt");
    const auto echelle =
        lancer(dossier, kExplain + " --grid --rules=intersections --show=steps,verdict p.txt");
    const std::string fin = "aucune case n'est forcée, les deux règles s'arrêtent là.\n";
    const std::size_t bout = deux.sortie.find(fin);
    ASSERT_NE(bout, std::string::npos);
    const std::string leursPas = deux.sortie.substr(0, bout + fin.size());
    EXPECT_EQ(echelle.sortie.substr(0, leursPas.size()), leursPas);
    EXPECT_EQ(
        echelle.sortie.substr(leursPas.size())
            .rfind("Au-delà des deux règles : une règle de plus à la fois, la plus simple qui "
                   "trouve quelque chose, puis de nouveau les deux règles.\n"
                   "      paire pointante du 2 dans la boîte 0 : ses places sont toutes dans la "
                   "colonne 2 ; 2 retiré de " +
                       retirees + ".\n",
                   0),
        0U)
        << echelle.sortie;
    const std::string verdict = "Verdict : résolue jusqu'à l'étage des intersections ; la règle la "
                                "plus difficile : paire pointante.\n";
    EXPECT_EQ(echelle.sortie.substr(echelle.sortie.size() - verdict.size()), verdict);
    EXPECT_EQ(echelle.statut, 0);
}
