// The candidate test, the forced-value rule and the closing written as
// plainly as their definitions read: every scan done afresh, lists only,
// no digit masks. The tests hold the real operations to this form.
#pragma once

#include "sudoku.hpp"

namespace reference {

using sudoku::CasesOuvertes;
using sudoku::Grille;
using sudoku::TabCandidats;

int estCandidat(int v, int r, int c, int n, const Grille& grille);
int initTab(int n, const Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes);
int admetUnique(int n, int r, int c, const Grille& grille, const TabCandidats& tab);
int fermerCase(int n, int r, int c, int nbOuvertes, Grille& grille, TabCandidats& tab,
               CasesOuvertes& ouvertes);
int fermerGrille(int n, int nbOuvertes, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes);

}  // namespace reference
