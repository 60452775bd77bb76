// The shared formats of the library: a collection's line and a puzzle as
// people share it.
#include "aide.hpp"
#include "formats.hpp"
#include "sudoku.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

using namespace sudoku;

namespace {

using aide::kFacile;

// The line format on its own, where the tool's output cannot show it.
TEST(Batch, LineReaderTellsPuzzlesCommentsAndFaults) {
    Grille grille{};
    LignePuzzle lue = lireLignePuzzle(kFacile + " \t id 7\r", grille);
    EXPECT_EQ(lue.sorte, SorteLigne::puzzle);
    EXPECT_EQ(lue.reste, "id 7");
    EXPECT_EQ(grille, aide::grilleDe(kFacile));
    for (const std::string_view ligne : {"", "# x", "   ", "\r"}) {
        EXPECT_EQ(lireLignePuzzle(ligne, grille).sorte, SorteLigne::passage) << ligne;
    }
    lue = lireLignePuzzle(kFacile.substr(0, 10) + " 1", grille);
    EXPECT_EQ(lue.sorte, SorteLigne::mauvaise);
    EXPECT_EQ(lue.cases, 10);
    EXPECT_EQ(lue.fautif, -1);
    // A carriage return inside a line is whitespace like any other.
    lue = lireLignePuzzle(kFacile + "\r id\r", grille);
    EXPECT_EQ(lue.sorte, SorteLigne::puzzle);
    EXPECT_EQ(lue.reste, "id");
    // The cells before a fault are counted exactly, the '.' included.
    lue = lireLignePuzzle(std::string(81, '.') + "x", grille);
    EXPECT_EQ(lue.cases, 81);
    EXPECT_EQ(lue.fautif, 'x');
    lue = lireLignePuzzle(kFacile + ".", grille);
    EXPECT_EQ(lue.cases, 82);
}

// The shared reader starts from a clear grid and keeps the first 81 cells
// only, however many there are.
TEST(Batch, SharedReaderClearsTheGridAndKeepsTheFirst81Cells) {
    for (const auto& [texte, cases] :
         {std::pair<std::string, long>{kFacile + "9.9", 84}, {kFacile.substr(0, 40), 40}}) {
        Grille grille;
        for (auto& rang : grille) {
            rang.fill(7);
        }
        EXPECT_EQ(sudoku::lirePartage(texte, grille).cases, cases);
        EXPECT_EQ(grille, aide::grilleDe(
                              kFacile.substr(0, static_cast<std::size_t>(std::min(cases, 81L)))));
    }
}

}  // namespace
