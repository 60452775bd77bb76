// The reader of the puzzle file, with what it saw: the triples placed and,
// for a rejected file, where and why it stopped, for whoever explains it.
// lireGrille, in sudoku.hpp, reads the fixed file with it.
#pragma once

#include "sudoku.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace sudoku {

// Why a file was rejected.
enum class Faute {
    aucune,
    caractere,     // a byte that cannot start or continue a number
    signeSeul,     // a sign not followed by a digit
    tropGrand,     // a number beyond the signed 32-bit range
    tripletCoupe,  // the last triple has fewer than three numbers
    ligneHors,     // a row outside 0 to 8
    colonneHors,   // a column outside 0 to 8
    caseRepetee,   // a cell listed a second time
};

// What a read saw: the triples placed and, for a rejected file, where and
// why it stopped. Lines and columns count from 1, columns in bytes; the
// place is always a byte of the input: the fault itself, or the start of
// the number or triple at fault.
struct BilanLecture {
    int triplets = 0;  // complete triples placed
    Faute faute = Faute::aucune;
    long ligne = 0;
    long colonne = 0;
    std::size_t decalage = 0;  // the same place, in bytes from the start
    unsigned char octet = 0;   // caractere, signeSeul: the byte at fault
    int nombres = 0;           // tripletCoupe: numbers in the last triple
    std::int32_t valeur = 0;   // ligneHors, colonneHors: the number read
    Position cellule;          // caseRepetee: the cell
    long premiereLigne = 0;    // caseRepetee: the line that listed it first
};

// Reads the triples of an open stream, which stays the caller's, as
// lireGrille reads its file; fills `bilan` when one is given.
EtatLecture lireFlux(std::FILE* flux, Grille& grille, BilanLecture* bilan = nullptr);

// Reads the triples of `texte`, a whole input, as lireFlux reads a stream.
EtatLecture lireTexte(std::string_view texte, Grille& grille, BilanLecture* bilan = nullptr);

}  // namespace sudoku
