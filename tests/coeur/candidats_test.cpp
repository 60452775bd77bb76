// The candidate test, the candidate table and its open list, and their
// listing.
#include "aide.hpp"
#include "sudoku.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

using namespace sudoku;

namespace {

using aide::grilleDe;
using aide::retoucher;
using aide::valeursDe;

// Parentheses matter here: with braces the string would hold two characters instead of a row of
// '0' blanks, one per cell.
const std::string kVide(kNbCases, '0');
const std::vector<int> kTous = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// One call of estCandidat: digit v tried in cell (r, c) with side length n, expecting 1 when
// accepted and 0 when refused. The cases fill it by position, so the field order must hold.
struct CasCandidat {
    int v, r, c, n;
    int attendu;
};

// All but one of the cases try the blank cell (0,2), which sees the 4 at (0,5) along its row, the
// 7 at (6,2) down its column and the 9 at (1,1) in its box. With n = 3 the row scan covers columns
// 0 to 2 and misses the 4, so 4 is accepted; with n = 1 the 9 is still found although it lies in
// row 1.
TEST(EstCandidat, ColumnRowAndBoxRuleOutADigit) {
    Grille grille =
        grilleDe(retoucher(kVide, {{0, 5, '4'}, {6, 2, '7'}, {1, 1, '9'}, {4, 4, '1'}}));
    grille[2][0] = 12;  // no digit: rules nothing out
    const CasCandidat cas[] = {
        {4, 0, 2, kCote, 0},  // in the row
        {7, 0, 2, kCote, 0},  // in the column
        {9, 0, 2, kCote, 0},  // in the box
        {1, 0, 2, kCote, 1},  // only elsewhere in the grid
        {3, 0, 2, kCote, 1},  // nowhere
        {2, 4, 4, kCote, 0},  // the cell is filled
        {4, 0, 2, 3, 1},      // the row scan stops at the side length
        {9, 0, 2, 1, 0},      // the box is scanned whole whatever the side length
    };
    for (const auto& [v, r, c, n, attendu] : cas) {
        EXPECT_EQ(estCandidat(v, r, c, n, grille), attendu) << v << " at " << r << "," << c;
    }
}

// Lists must hold exactly what estCandidat accepts, in order, with the mask
// in step; the open list every cell with a candidate, in row-major order.
void verifierTable(const Grille& grille, const TabCandidats& tab, int nbOuvertes,
                   const CasesOuvertes& ouvertes) {
    std::vector<Position> attendues;
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            std::vector<int> acceptes;
            for (int v = 1; v <= kCote; ++v) {
                // A filled cell refuses every digit, so its expected list is empty; the table must
                // therefore hold an empty list there too.
                if (estCandidat(v, r, c, kCote, grille) == 1) {
                    acceptes.push_back(v);
                }
            }
            EXPECT_EQ(valeursDe(tab[r][c]), acceptes) << r << "," << c;
            EXPECT_EQ(tab[r][c].masque, aide::masqueDe(acceptes)) << r << "," << c;
            // A blank cell that no digit fits is left out of the open list just as a filled one
            // is.
            if (!acceptes.empty()) {
                attendues.push_back({r, c});
            }
        }
    }
    // Only the first nbOuvertes entries count; what lies beyond them is not compared. The count
    // must lie between 0 and the array's size, or the end iterator is out of range.
    EXPECT_EQ(std::vector<Position>(ouvertes.begin(), ouvertes.begin() + nbOuvertes), attendues);
}

// nbOuvertes is written by hand, so the count is checked without relying on estCandidat, from
// which verifierTable draws its expectations.
struct CasTable {
    const char* nom;
    Grille grille;
    int nbOuvertes;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CasTable& cas, std::ostream* os) {
    *os << cas.nom;
}

class InitTab : public testing::TestWithParam<CasTable> {};

TEST_P(InitTab, ListsWhatEstCandidatAccepts) {
    const CasTable& cas = GetParam();
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const int nbOuvertes = initTab(kCote, cas.grille, tab, ouvertes);
    // A wrong count does not stop the test: verifierTable still runs and shows which cells differ.
    EXPECT_EQ(nbOuvertes, cas.nbOuvertes);
    verifierTable(cas.grille, tab, nbOuvertes, ouvertes);
}

// Any value but 0 fills its cell, even one that is no digit, so these two leave 81 - 2 = 79 open
// cells.
Grille horsChiffres() {
    Grille grille{};
    grille[2][2] = 12;
    grille[3][3] = -1;
    return grille;
}

// CaseSansCandidat expects 71: 81 cells less nine givens, less (0,0), whose row holds 1 to 8 and
// whose column holds the 9. The last argument turns each nom into a test name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Grilles, InitTab,
                         testing::Values(CasTable{"Vide", Grille{}, 81},
                                         CasTable{"Pleine", grilleDe(aide::kSolution), 0},
                                         // (0,0) sees all nine digits: blank but never open
                                         CasTable{"CaseSansCandidat",
                                                  grilleDe(retoucher(kVide, {{0, 1, '1'},
                                                                             {0, 2, '2'},
                                                                             {0, 3, '3'},
                                                                             {0, 4, '4'},
                                                                             {0, 5, '5'},
                                                                             {0, 6, '6'},
                                                                             {0, 7, '7'},
                                                                             {0, 8, '8'},
                                                                             {4, 0, '9'}})),
                                                  71},
                                         CasTable{"ValeursHorsChiffres", horsChiffres(), 79},
                                         CasTable{
                                             "Facile",
                                             grilleDe("53007000060019500009800006080006000340080300"
                                                      "1700020006060000280000419005000080079"),
                                             51}),
                         [](const auto& cas) { return std::string(cas.param.nom); });

TEST(InitTab, AllZeroGridGivesEveryDigitEverywhere) {
    TabCandidats tab;
    CasesOuvertes ouvertes;
    // Fatal on purpose: the loop below reads all 81 entries, which mean something only if that
    // many were filled.
    ASSERT_EQ(initTab(kCote, Grille{}, tab, ouvertes), kNbCases);
    for (int i = 0; i < kNbCases; ++i) {
        // Row-major order: entry 10 is row 1, column 1.
        EXPECT_EQ(ouvertes[i], (Position{i / kCote, i % kCote}));
        EXPECT_EQ(valeursDe(tab[i / kCote][i % kCote]), kTous);
    }
}

std::string listage(const TabCandidats& tab, int nbOuvertes, const CasesOuvertes& ouvertes) {
    return aide::capturer([&](std::FILE* f) { ecrireCand(kCote, tab, nbOuvertes, ouvertes, f); });
}

TEST(EcrireCand, OneLinePerOpenCellEachValueFollowedByASpace) {
    // Each blanked corner is the only gap in its box, so its one candidate is the solution's
    // digit. The corners are given with (8,8) before (8,0), yet the listing follows the row-major
    // open list.
    const Grille grille =
        grilleDe(retoucher(aide::kSolution, {{0, 0, '0'}, {0, 8, '0'}, {8, 8, '0'}, {8, 0, '0'}}));
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const int nbOuvertes = initTab(kCote, grille, tab, ouvertes);
    EXPECT_EQ(listage(tab, nbOuvertes, ouvertes), "Candidats de la case [0][0]: 5 \n"
                                                  "Candidats de la case [0][8]: 2 \n"
                                                  "Candidats de la case [8][0]: 3 \n"
                                                  "Candidats de la case [8][8]: 9 \n");
    // The count alone bounds the listing: the open list still holds four cells, but none is
    // printed.
    EXPECT_EQ(listage(tab, 0, ouvertes), "");

    tab[0][8] = Candidats{};  // emptied since the build: the prefix alone
    // The grid is unchanged, so 1 3 7 can only come from the table: the listing prints the stored
    // lists and does not work them out again.
    tab[8][0] = aide::liste({1, 3, 7});
    EXPECT_EQ(listage(tab, nbOuvertes, ouvertes), "Candidats de la case [0][0]: 5 \n"
                                                  "Candidats de la case [0][8]: \n"
                                                  "Candidats de la case [8][0]: 1 3 7 \n"
                                                  "Candidats de la case [8][8]: 9 \n");
}

}  // namespace
