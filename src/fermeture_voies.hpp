// The closing's end for many puzzles side by side, one a vector lane, for
// whoever closes collections (sudoku-batch): the argument that it is the
// program's own end is at the top of fermeture_voies.cpp.
#pragma once

#include "fermeture_rapide.hpp"
#include "sudoku.hpp"

#include <span>

namespace sudoku {

// Whether this processor runs the lanes: AVX2, on x86-64 only.
bool voiesDisponibles();

// Closes each grid of `grilles`, whose values are 0 to 9, to the end that
// fermerVite gives it, that end in the same place of `fins` (as long as
// `grilles`); a lane that cannot vouch for its end leaves the grid to
// fermerParLesBalayages. Where the lanes are not available, fermerVite
// closes each grid.
void fermerEnVoies(std::span<Grille> grilles, std::span<FinDeFermeture> fins);

// Closes each grid of `grilles` by `route` in turn, its end in the same
// place of `fins`: a road of one grid at a time over a block.
void fermerChacune(FinDeFermeture (*route)(Grille&), std::span<Grille> grilles,
                   std::span<FinDeFermeture> fins);

}  // namespace sudoku
