// The shared formats: a puzzle as people pass it around, one line of 81
// cells, nine lines of nine, or a grid drawn with bars and dashes.
#pragma once

#include "sudoku.hpp"

#include <cstdio>

// The value of a cell character: 1 to 9 for a given, 0 for a blank ('0' or
// '.'), -1 for a character that is no cell.
constexpr int valeurCase(int octet) {
    if (octet >= '1' && octet <= '9') {
        return octet - '0';
    }
    return octet == '0' || octet == '.' ? 0 : -1;
}

// Reads the cells of `flux` into `grille` in row-major order, every other
// character ignored; returns how many cells there were, those past the
// 81st counted but not kept. `grille` is cleared first.
long lireCases(std::FILE* flux, Grille& grille);

// The message for a puzzle without exactly 81 cells, with "%ld" for the
// count found.
inline constexpr char kFormatNombreCases[] =
    "found %ld cells, a puzzle has 81 ('1' to '9' for givens, '.' or '0' for blanks)";
