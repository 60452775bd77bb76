// A collection read whole as a set, one puzzle a line, for a page: its
// puzzles, and its bad lines kept as records, the first few to be told and
// the rest counted, so that memory stays bounded whatever the text holds.
#pragma once

#include "formats.hpp"
#include "sudoku.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sudoku {

// A line that holds no puzzle, as its reason is told.
struct LigneMauvaise {
    long numero = 0;
    bool tropLongue = false;  // past kLongueurLigneMax, not read
    long cases = 0;           // else the cells before the fault
    int fautif = -1;          // the byte that is no cell, or -1 for a wrong count
    bool marque = false;      // that byte starts a UTF-8 byte-order mark
};

// The bad line `ligne`, as lireLignePuzzle read it.
LigneMauvaise ligneMauvaise(long numero, const LignePuzzle& lue, std::string_view ligne);

// A text's bad lines: as compilers do, past the first few the rest are
// counted, not told.
inline constexpr std::size_t kMauvaisesDitesMax = 100;

struct Mauvaises {
    std::vector<LigneMauvaise> dites;  // the first kMauvaisesDitesMax
    long nombre = 0;                   // all of them
};

void noterMauvaise(Mauvaises& mauvaises, const LigneMauvaise& ligne);

// A puzzle line of a collection.
struct PuzzleLu {
    long numero = 0;
    Grille grille{};
    std::string reste;  // what follows the cells: an id, a rating
};

// A text is a collection when two of its lines or more are puzzle lines;
// its other lines are bad or passed through.
inline constexpr long kPuzzlesDUneCollection = 2;

struct Ensemble {
    std::vector<PuzzleLu> puzzles;  // the first of them, as many as asked for
    long nbPuzzles = 0;             // all of them
    Mauvaises mauvaises;
};

// Reads `texte` as a collection and keeps its first `garder` puzzles.
Ensemble lireEnsemble(std::string_view texte, std::size_t garder);

}  // namespace sudoku
