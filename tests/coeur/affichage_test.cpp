// The printed grid: frame, bars and dash lines, wide values and the side
// length.
#include "aide.hpp"
#include "sudoku.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace sudoku;

namespace {

std::string ecrite(const Grille& grille, int n = kCote) {
    return aide::capturer([&](std::FILE* f) { ecrireGrille(n, grille, f); });
}

const std::string kZeros = "|0 0 0 |0 0 0 |0 0 0 |\n";
const std::string kTirets22 = "----------------------\n";

TEST(EcrireGrille, AllZeroGridIsNineRowsAndThreeDashLines) {
    const std::string bande = kZeros + kZeros + kZeros + kTirets22;
    EXPECT_EQ(ecrite(Grille{}), bande + bande + bande);
}

TEST(EcrireGrille, SingleDigitsKeepEveryLine22Wide) {
    EXPECT_EQ(ecrite(aide::grilleDe(aide::kSolution)), "|5 3 4 |6 7 8 |9 1 2 |\n"
                                                       "|6 7 2 |1 9 5 |3 4 8 |\n"
                                                       "|1 9 8 |3 4 2 |5 6 7 |\n" +
                                                           kTirets22 +
                                                           "|8 5 9 |7 6 1 |4 2 3 |\n"
                                                           "|4 2 6 |8 5 3 |7 9 1 |\n"
                                                           "|7 1 3 |9 2 4 |8 5 6 |\n" +
                                                           kTirets22 +
                                                           "|9 6 1 |5 3 7 |2 8 4 |\n"
                                                           "|2 8 7 |4 1 9 |6 3 5 |\n"
                                                           "|3 4 5 |2 8 6 |1 7 9 |\n" +
                                                           kTirets22);
}

// A wide value widens its own row, and the dash line only under the third
// row of a band.
TEST(EcrireGrille, WideValuesWidenTheirRowAndTheDashLineOfTheirBand) {
    Grille grille{};
    grille[1][0] = 10;               // middle of band 0: its dash line stays 22
    grille[2][4] = -7;               // last row of band 0
    grille[8][8] = -2147483647 - 1;  // last row of band 2
    const std::string attendu = kZeros + "|10 0 0 |0 0 0 |0 0 0 |\n" + "|0 0 0 |0 -7 0 |0 0 0 |\n" +
                                std::string(23, '-') + "\n" + kZeros + kZeros + kZeros + kTirets22 +
                                kZeros + kZeros + "|0 0 0 |0 0 0 |0 0 -2147483648 |\n" +
                                std::string(32, '-') + "\n";
    EXPECT_EQ(ecrite(grille), attendu);
}

TEST(EcrireGrille, SideLengthBoundsRowsAndColumns) {
    Grille grille = aide::grilleDe(aide::kSolution);
    EXPECT_EQ(ecrite(grille, 4), "|5 3 4 |6 \n|6 7 2 |1 \n|1 9 8 |3 \n----------\n|8 5 9 |7 \n");
    EXPECT_EQ(ecrite(grille, 0), "");
}

}  // namespace
