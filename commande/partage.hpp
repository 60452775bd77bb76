// A puzzle as people share it, read for the one-puzzle companions, with
// every wrong input pointed to the tool that reads it.
#pragma once

#include "entree.hpp"
#include "sudoku.hpp"

namespace sudoku {

// Reads a shared-format puzzle from `entree` into `grille` (lirePartage).
// Reports a read error, several puzzle lines or a wrong number of cells
// itself; returns kSucces, kEchecFichier or kEchecDonnees.
int lirePuzzlePartage(const char* programme, const Entree& entree, Grille& grille);

}  // namespace sudoku
