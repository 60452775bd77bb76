// The closing's end state by a faster road, for whoever needs only the end
// (sudoku-batch): the argument that it is the program's own end is at the
// top of fermeture_rapide.cpp.
#pragma once

#include "sudoku.hpp"

namespace sudoku {

// What the closing leaves besides the grid.
struct FinDeFermeture {
    int nbOuvertes = 0;            // as fermerGrille returns it after initTab
    bool contradictoire = false;   // as estContradictoire tells it of the end
    bool parLesBalayages = false;  // the sweeps closed it, not the fast road
};

// Closes `grille`, whose values are 0 to 9, to the grid that initTab and
// fermerGrille at side length 9 leave, with the same open count; where it
// cannot prove that it got there, it runs them.
FinDeFermeture fermerVite(Grille& grille);

// The same by initTab and the sweeps alone: the road that
// fermerVite gives way to, and the one to hold it against.
FinDeFermeture fermerParLesBalayages(Grille& grille);

}  // namespace sudoku
