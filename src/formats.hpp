// The shared formats: a puzzle as people pass it around, one line of 81
// cells, nine lines of nine, or a grid drawn with bars and dashes.
#pragma once

#include "sudoku.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace sudoku {

// The value of a cell character: 1 to 9 for a given, 0 for a blank ('0' or
// '.'), -1 for a character that is no cell.
constexpr int valeurCase(int octet) {
    if (octet >= '1' && octet <= '9') {
        return octet - '0';
    }
    return octet == '0' || octet == '.' ? 0 : -1;
}

// A byte that is no cell standing among the cells of its line, or just
// after the last of them, a typo most likely; lines and columns count from
// 1, columns in bytes.
struct Intrus {
    long ligne = 0;  // 0: none
    long colonne = 0;
    char octet = 0;
};

// What lirePartage found.
struct LecturePartagee {
    long cases = 0;    // characters that valeurCase takes; 81 for a collection line
    long puzzles = 0;  // lines that a collection would take as puzzles
    Intrus intrus;     // the first one
};

// Reads a shared puzzle from `texte` into `grille`: the text's one
// collection line (see lireLignePuzzle), id and all, when it holds exactly
// one; else its first 81 cells in row-major order, every other character
// ignored. `grille` is cleared first. A puzzle is read only when `puzzles`
// is at most 1 and `cases` is 81.
LecturePartagee lirePartage(std::string_view texte, Grille& grille);

// ---------------------------------------------------------------------------
// Collections: one puzzle a line, its 81 cells first, then optionally
// whitespace and anything else (an id, a rating), which is kept.

// A UTF-8 byte-order mark, which some editors put at the start of a file:
// no part of an input's first line, for every reader of shared puzzles.
inline constexpr std::string_view kMarqueUtf8 = "\xEF\xBB\xBF";

constexpr std::string_view sansMarque(std::string_view premiereLigne) {
    return premiereLigne.starts_with(kMarqueUtf8) ? premiereLigne.substr(kMarqueUtf8.size())
                                                  : premiereLigne;
}

// Lines longer than this are refused rather than held in memory; the line
// end, LF or CRLF, is not counted.
inline constexpr std::size_t kLongueurLigneMax = std::size_t{1} << 16;

// Whether a line, or the start of one, without its '\n' is past the limit.
constexpr bool ligneTropLongue(std::string_view ligne) {
    return ligne.size() - (ligne.ends_with('\r') ? 1 : 0) > kLongueurLigneMax;
}

// Calls f(numero, ligne, tropLongue) on each line of `texte`, numbered from
// `premiere`, without its '\n' and, for the text's first line, without a
// byte-order mark; a last line without a line end is a line all the same.
// Returns the number of lines.
template <typename F> long parcourirLignesDe(std::string_view texte, long premiere, F&& f) {
    long numero = premiere;
    for (std::size_t debut = 0; debut < texte.size(); ++numero) {
        std::size_t fin = texte.find('\n', debut);
        fin = fin == std::string_view::npos ? texte.size() : fin;
        const std::string_view ligne = texte.substr(debut, fin - debut);
        debut = fin + 1;
        f(numero, numero == 1 ? sansMarque(ligne) : ligne, ligneTropLongue(ligne));
    }
    return numero - premiere;
}

enum class SorteLigne {
    puzzle,    // 81 cells, read into the grid
    passage,   // empty, only whitespace, or a '#' comment: passed through untouched
    mauvaise,  // no puzzle: see `cases` and `fautif`
};

struct LignePuzzle {
    SorteLigne sorte = SorteLigne::passage;
    std::string_view reste;  // puzzle: what follows the cells and the whitespace
    long cases = 0;          // mauvaise: the cells found before the fault
    int fautif = -1;         // mauvaise: the byte that is no cell, or -1 for a count
};

// Reads one line, without its line end (a final '\r' is ignored), into
// `grille` when it holds a puzzle.
LignePuzzle lireLignePuzzle(std::string_view ligne, Grille& grille);

// Appends the line that sudoku-batch gives for a closed puzzle: the 81
// cells of `grille`, whose values are 0 to 9, as a collection line starts
// ('1' to '9', '.' for a blank), a tab, `nbOuvertes` (0 to 81), a tab,
// `reste` and the line end.
void ajouterLigneFermee(const Grille& grille, int nbOuvertes, std::string_view reste,
                        std::string& sortie);

// ---------------------------------------------------------------------------
// The program's puzzle file.

// The givens of `grille`, whose values are 0 to 9, as the triples that the
// program reads: "row column value\n" each, in row-major order.
std::string tripletsDe(const Grille& grille);

}  // namespace sudoku
