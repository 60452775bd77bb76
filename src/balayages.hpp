// The sweeps' entries, for the closing operations of sudoku.cpp;
// its design is told at the top of balayages.cpp.
#pragma once

#include "sudoku.hpp"

namespace sudoku::balayages {

// The value that the rules force on the blank cell (r, c), as admetUnique.
int valeurForcee(int n, int r, int c, const Grille& grille, const TabCandidats& tab);

// Closes (r, c) with v, forced on it, as the face's fermerCase does. Returns the new count.
int fermerCase(int n, int r, int c, int v, int nbOuvertes, Grille& grille, TabCandidats& tab,
               CasesOuvertes& ouvertes);

// One sweep, as balayer.
int balayer(int n, int nbOuvertes, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes,
            Journal* journal);

// Sweeps over at least one open cell until nothing changes, as fermerGrille,
// the journal's reset aside.
int fermer(int n, int nbOuvertes, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes,
           Journal* journal);

}  // namespace sudoku::balayages
