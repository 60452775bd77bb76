// The workshop's engine: what the page asks of the library when a person
// brings a puzzle, answered as the page's data has its puzzles. Built to
// WebAssembly for the page (moteur.cpp exports it), and natively for the
// tests that hold the two builds to each other.
#pragma once

#include <string>
#include <string_view>

namespace sudoku {

// Reads `texte` as the tools read it, a puzzle file of triples, a puzzle
// as people share it (a line of 81 cells, a collection line with its id, a
// drawn grid) or a collection of them, one a line, and explains it under
// the name `nom`: {"puzzles"} as the page's data has them (donnees.hpp),
// with for a set the count of its bad lines ("mauvaises"); or {"erreur":
// reason, "ligne": L, "colonne": C}, in French, with the place of the
// fault in `texte` (0 where there is none).
std::string expliquerTexte(std::string_view nom, std::string_view texte);

}  // namespace sudoku
