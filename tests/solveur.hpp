// A plain backtracking solver, the oracle that the ladder's every step is
// held to. It lives in the tests only: the programs never guess.
#pragma once

#include "sudoku.hpp"

namespace reference {

// How many solutions the grid has, counted up to `jusqua`; the first found
// is written to `solution`. Values outside 0 to 9, or a digit twice in a
// unit, leave none.
int resoudre(const sudoku::Grille& grille, sudoku::Grille& solution, int jusqua = 2);

}  // namespace reference
