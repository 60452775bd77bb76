// Runs the built program in a fresh folder and compares everything it
// writes, and its exit status, with the report worked out by hand.
#include "aide.hpp"
#include "sudoku.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace sudoku;

namespace {

namespace fs = std::filesystem;
using aide::cadre;
using aide::kSolution;
using aide::retoucher;
using aide::triplets;

using aide::Resultat;

// `preparer` is given the path of the puzzle file in a fresh folder.
template <typename Preparer> Resultat executer(Preparer&& preparer) {
    // The folder has to outlive the run, since the program looks for the puzzle file in it; it is
    // held until the result has been built.
    const aide::Dossier dossier;
    preparer(dossier.chemin / kNomFichier);
    // The quotes keep a program path with spaces as one shell word; the macro must be a string
    // literal for the three pieces to join.
    return aide::lancer(dossier, "'" SUDOKU_PROGRAMME "'");
}

Resultat executerSur(const std::string& contenu) {
    return executer([&](const fs::path& fichier) { aide::ecrireFichier(fichier, contenu); });
}

// Both candidate lists are passed as ready-made text, empty when no cell is open, so the fixed
// wording and blank lines are written down only once.
std::string rapport(const std::string& grille, int nbOuvertes, const std::string& candidats,
                    const std::string& grilleFermee, int nbRestantes,
                    const std::string& candidatsRestants) {
    std::string texte = "\n";
    texte += grille;
    texte += "\nNombre de cases ouvertes: " + std::to_string(nbOuvertes);
    texte += "\n\nCandidats pour chaque case ouverte: \n\n";
    texte += candidats;
    texte += "\nMaintenant, on ferme la grille et on met a jour le sudoku: \n\n";
    texte += grilleFermee;
    texte += "\nNombre de cases qui restent ouvertes: " + std::to_string(nbRestantes);
    texte += "\n\n";
    texte += candidatsRestants;
    texte += "\n";
    return texte;
}

// `valeurs` carries its own trailing space, as in "6 7 "; an empty one leaves the line ending in
// "]: ".
std::string ligne(int r, int c, const std::string& valeurs) {
    return "Candidats de la case [" + std::to_string(r) + "][" + std::to_string(c) +
           "]: " + valeurs + "\n";
}

// All nine digits for every cell but `sauf`, in row-major order.
std::string toutOuvert(std::vector<Position> sauf = {}) {
    std::string texte;
    for (int i = 0; i < kNbCases; ++i) {
        // Row and column from the running index: 13 gives row 1, column 4.
        const Position p{i / kCote, i % kCote};
        if (std::find(sauf.begin(), sauf.end(), p) == sauf.end()) {
            texte += ligne(p.ligne, p.colonne, "1 2 3 4 5 6 7 8 9 ");
        }
    }
    return texte;
}

// Must stay above kRapportVide, which is built from it: globals of one source file are initialised
// in the order they are defined.
const std::string kZeros(kNbCases, '0');
const std::string kRapportVide =
    rapport(cadre(kZeros), 81, toutOuvert(), cadre(kZeros), 81, toutOuvert());

// EXPECT rather than ASSERT, so one failing run shows the output, the error text and the status
// together.
void verifier(const Resultat& obtenu, const std::string& sortie, int statut) {
    EXPECT_EQ(obtenu.sortie, sortie);
    EXPECT_EQ(obtenu.erreurs, "");
    EXPECT_EQ(obtenu.statut, statut);
}

TEST(Programme, MissingFileGivesTheEmptyReportAndStatus1) {
    // Nothing is created, so the program finds no file at all.
    verifier(executer([](const fs::path&) {}), kRapportVide, 1);
}

TEST(Programme, DirectoryInPlaceOfTheFileGivesTheEmptyReportAndStatus1) {
    verifier(executer([](const fs::path& f) { fs::create_directory(f); }), kRapportVide, 1);
}

TEST(Programme, RejectedFileGivesTheEmptyReportAndStatus2) {
    verifier(executerSur("0 0 5\n0 1 x\n"), kRapportVide, 2);
    // Repeating a cell is enough for rejection, even with the same value.
    verifier(executerSur("0 0 5\n0 0 5\n"), kRapportVide, 2);
}

TEST(Programme, DanglingLinkIsUnreadable) {
    // The link is created although its target does not exist; only opening it fails.
    verifier(executer([](const fs::path& f) { fs::create_symlink("absent.txt", f); }), kRapportVide,
             1);
}

// An endless stream of zero bytes is rejected at its first byte.
TEST(Programme, LinkToDevZeroIsRejectedAtOnce) {
    verifier(executer([](const fs::path& f) { fs::create_symlink("/dev/zero", f); }), kRapportVide,
             2);
}

// Written a block at a time: `blocs` copies of `bloc`, then `fin`.
void ecrireRepete(const fs::path& fichier, const std::string& bloc, int blocs,
                  const std::string& fin) {
    // The stream is flushed and closed on return, so the whole file is in place before the program
    // starts.
    std::ofstream flux(fichier, std::ios::binary);
    for (int i = 0; i < blocs; ++i) {
        flux << bloc;
    }
    flux << fin;
}

TEST(Programme, TensOfMegabytesOfWhitespaceAreReadToTheEnd) {
    const std::string grille = cadre(kSolution);
    const Resultat obtenu = executer([&](const fs::path& f) {
        // 32 blocks of 1,048,578 bytes put 33,554,496 bytes of whitespace ahead of the first
        // triple.
        ecrireRepete(f, std::string(1 << 20, ' ') + "\n\t", 32, triplets(kSolution));
    });
    verifier(obtenu, rapport(grille, 0, "", grille, 0, ""), 0);
}

TEST(Programme, OneCellListedMillionsOfTimesIsRejected) {
    verifier(executer([](const fs::path& f) { ecrireRepete(f, "4 4 5\n", 2'000'000, ""); }),
             kRapportVide, 2);
}

// A report that cannot be written is a failure, not a success.
TEST(Programme, ReportThatCannotBeWrittenGivesStatus1) {
    const aide::Dossier dossier;
    aide::ecrireFichier(dossier.chemin / kNomFichier, triplets(kSolution));
    // Every write to /dev/full fails for lack of space. Inside the parentheses the redirection
    // belongs to the program, and one added after them would not replace it. The report is lost,
    // so only the error text and the status are checked.
    const Resultat obtenu = aide::lancer(dossier, "( '" SUDOKU_PROGRAMME "' >/dev/full )");
    EXPECT_EQ(obtenu.erreurs, "");
    EXPECT_EQ(obtenu.statut, 1);
}

TEST(Programme, EmptyFileIsAPuzzleWithNoGivens) {
    // Same report as for an unreadable or rejected file; only status 0 tells them apart.
    verifier(executerSur(""), kRapportVide, 0);
}

TEST(Programme, FullGridHasNothingOpen) {
    const std::string grille = cadre(kSolution);
    verifier(executerSur(triplets(kSolution)), rapport(grille, 0, "", grille, 0, ""), 0);
}

TEST(Programme, SingleCandidatesCloseEverything) {
    // Row 0 and its box lack both 5 and 3, but column 0 still holds its 3 and column 1 its 5, so
    // each blank keeps a single candidate.
    const std::string puzzle = retoucher(kSolution, {{0, 0, '0'}, {0, 1, '0'}, {4, 4, '0'}});
    verifier(executerSur(triplets(puzzle)),
             rapport(cadre(puzzle), 3, ligne(0, 0, "5 ") + ligne(0, 1, "3 ") + ligne(4, 4, "5 "),
                     cadre(kSolution), 0, ""),
             0);
}

TEST(Programme, AContradictionLeavesACellOpenWithNoCandidate) {
    // Both blanks of row 0 can take only 5.
    const std::string puzzle = retoucher(kSolution, {{0, 0, '0'}, {0, 1, '0'}, {3, 1, '3'}});
    // The 3 put at [3][1] replaces the 5 of column 1, so [0][1] loses 3 and gains 5. Closing
    // [0][0] with 5 then leaves [0][1] nothing. The puzzle is still accepted, and the status stays
    // 0.
    verifier(executerSur(triplets(puzzle)),
             rapport(cadre(puzzle), 2, ligne(0, 0, "5 ") + ligne(0, 1, "5 "),
                     cadre(retoucher(puzzle, {{0, 0, '5'}})), 1, ligne(0, 1, "")),
             0);
}

TEST(Programme, ARectangleOfTwoDigitsStaysOpen) {
    // The four blanks share two rows, two columns and two boxes, and 6 and 7 can be swapped among
    // them. Every blank has two candidates and each digit two places in each unit, so nothing is
    // forced and the second half of the report repeats the first.
    const std::string puzzle =
        retoucher(kSolution, {{0, 3, '0'}, {0, 4, '0'}, {3, 3, '0'}, {3, 4, '0'}});
    const std::string ouvertes =
        ligne(0, 3, "6 7 ") + ligne(0, 4, "6 7 ") + ligne(3, 3, "6 7 ") + ligne(3, 4, "6 7 ");
    verifier(executerSur(triplets(puzzle)),
             rapport(cadre(puzzle), 4, ouvertes, cadre(puzzle), 4, ouvertes), 0);
}

TEST(Programme, ValuesOutsideTheDigitsArePrintedAsReadAndRuleNothingOut) {
    const std::string zeros = "|0 0 0 |0 0 0 |0 0 0 |\n";
    const std::string tirets = std::string(22, '-') + "\n";
    // A rule is as long as the row just above it: 22 for a row of single digits, 31 here because
    // 2147483647 is nine characters longer than 0.
    const std::string grille = "|10 -3 0 |0 0 0 |0 0 0 |\n" + zeros +
                               "|0 0 2147483647 |0 0 0 |0 0 0 |\n" + std::string(31, '-') + "\n" +
                               zeros + zeros + zeros + tirets + zeros + zeros + zeros + tirets;
    // Only a 0 counts as open, so the three cells given leave 78, each still with all nine digits.
    const std::string ouvertes = toutOuvert({{0, 0}, {0, 1}, {2, 2}});
    verifier(executerSur("0 0 10\n0 1 -3\n2 2 2147483647\n"),
             rapport(grille, 78, ouvertes, grille, 78, ouvertes), 0);
}

TEST(Programme, BundledExampleIsSolvedByTheTwoRules) {
    const std::string& puzzle = aide::kFacile;
    const std::string solution =
        "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
    // The example is copied under the name the program looks for, leaving the bundled file
    // untouched.
    const Resultat obtenu = executer([](const fs::path& f) {
        fs::copy_file(fs::path(SUDOKU_EXEMPLES) / "facile" / kNomFichier, f);
    });
    // The listing in between is checked against the candidate test elsewhere.
    std::string debut = "\n";
    debut += cadre(puzzle);
    debut += "\nNombre de cases ouvertes: 51\n\nCandidats pour chaque case ouverte: \n\n";
    std::string fin = "\nMaintenant, on ferme la grille et on met a jour le sudoku: \n\n";
    fin += cadre(solution);
    // The run of line ends is the blank line after the count, an empty candidate list, then the
    // report's last line end.
    fin += "\nNombre de cases qui restent ouvertes: 0\n\n\n";
    EXPECT_EQ(obtenu.sortie.substr(0, debut.size()), debut);
    // Stops here if the output is too short: the unsigned subtraction below would wrap round and
    // substr would throw.
    ASSERT_GE(obtenu.sortie.size(), fin.size());
    EXPECT_EQ(obtenu.sortie.substr(obtenu.sortie.size() - fin.size()), fin);
    EXPECT_EQ(obtenu.statut, 0);
}

}  // namespace
