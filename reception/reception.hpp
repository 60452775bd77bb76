// The reception of a text brought to any tool or to the page: what it is
// (the program's triples, one puzzle as people share it, a collection, or
// none of them), what it holds, and for none what is wrong and where. The
// words are in mots.hpp; every tool and the page render this record.
#pragma once

#include "ensemble.hpp"
#include "formats.hpp"
#include "lecteur.hpp"
#include "sudoku.hpp"

#include <cstddef>
#include <string_view>

namespace sudoku {

// The most a text may hold: a set for a page of the most puzzles with ids
// of any sensible length, far more than a puzzle file, and no more, so
// that memory stays bounded whatever is brought.
inline constexpr std::size_t kOctetsRecusMax = std::size_t{4} << 20;

enum class SorteTexte {
    triplets,    // the triples reader takes it (an empty text too): the puzzle file
    partage,     // one puzzle as people share it: 81 cells, a line or a drawn grid
    collection,  // two puzzle lines or more
    rien,        // none of them
    tropGrand,   // over kOctetsRecusMax, not read
};

// For a text that is none of them, the reader it looks made for, whose
// fault is the text's: the triples reader's, or the shared puzzle's count
// of cells.
enum class Diagnostic { triplets, cases };

struct Reception {
    SorteTexte sorte = SorteTexte::rien;
    Grille grille{};           // triplets, partage
    BilanLecture bilan;        // the triples reader's: its count, or why it refused the text
    LecturePartagee partagee;  // the shared reading: cells, puzzle lines, the first intrus
    Ensemble ensemble;         // collection: its first `garder` puzzles, its bad lines
    Diagnostic diagnostic = Diagnostic::triplets;  // rien
};

// Receives `texte`, keeping at most `garder` puzzles of a collection.
Reception recevoir(std::string_view texte, std::size_t garder);

// Where a text that is none of them goes wrong, lines and columns from 1;
// 0 for a count of cells with no byte to blame.
struct Endroit {
    long ligne = 0;
    long colonne = 0;
};
Endroit endroitDe(const Reception& recu);

}  // namespace sudoku
