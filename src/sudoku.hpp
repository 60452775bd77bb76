// Types and operations of the 9 x 9 Sudoku closer: reading the puzzle file,
// printing the grid, the candidate table and the closing of forced cells.
//
// Every operation works on records that the caller owns and keeps nothing
// between calls. The side length `n` (always 9 from the program, 0 to 9 in
// any case) bounds the row and column scans; the box side is always 3.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

namespace sudoku {

inline constexpr int kCote = 9;       // cells in a row, a column and a box
inline constexpr int kCoteBoite = 3;  // side of a box
inline constexpr int kNbCases = kCote * kCote;
inline constexpr char kNomFichier[] = "sudoku_test6.txt";

// [row][column], 0 is blank; any other value is filled, as read.
using Grille = std::array<std::array<std::int32_t, kCote>, kCote>;

// Set of digits 1 to 9: bit v stands for digit v.
using Masque = std::uint16_t;

// One cell's candidates. The first `nombre` entries of `valeurs` are the
// candidates in strictly ascending order; `masque` holds the same digits as
// bits so that a unit's digits combine in one OR. The operations below keep
// the two in step. An empty list (`nombre` 0) is a cell with no block.
struct Candidats {
    int nombre = 0;
    std::array<int, kCote> valeurs{};
    Masque masque = 0;
};

using TabCandidats = std::array<std::array<Candidats, kCote>, kCote>;

struct Position {
    int ligne = 0;
    int colonne = 0;

    bool operator==(const Position&) const = default;
};

// The open cells in row-major order; only the first "open count" entries
// are meaningful, and the count lives with the caller.
using CasesOuvertes = std::array<Position, kNbCases>;

// Outcome of reading the puzzle file; the values are the program's exit
// statuses.
enum class EtatLecture : int {
    lue = 0,        // read and placed (an empty file is a puzzle with no givens)
    illisible = 1,  // could not be opened or read
    rejetee = 2,    // not a list of triples naming each cell at most once
};

// Clears `grille` and fills it from the file `kNomFichier` in the working
// directory. A file that cannot be read or is rejected leaves the grid all
// zero. `n` is not consulted: the reader always covers all 81 cells.
EtatLecture lireGrille(int n, Grille& grille);

// Prints the first n rows and columns framed by bars, with a dash line as
// wide as the row above it under every third row.
void ecrireGrille(int n, const Grille& grille, std::FILE* sortie = stdout);

// 1 if digit v may go in the blank cell (r, c): no cell of its column or
// row (first n cells) nor of its box holds v; else 0.
int estCandidat(int v, int r, int c, int n, const Grille& grille);

// Fills every cell's list with the digits that estCandidat accepts and
// lists the cells with at least one candidate. Returns the open count.
int initTab(int n, const Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes);

// Prints one line per open cell: its coordinates and its candidates.
void ecrireCand(int n, const TabCandidats& tab, int nbOuvertes, const CasesOuvertes& ouvertes,
                std::FILE* sortie = stdout);

// The value forced on the blank cell (r, c): its only candidate, else the
// first of its candidates that no other blank cell of its row, else its
// column, else its box can take; 0 if none is forced.
int admetUnique(int n, int r, int c, const Grille& grille, const TabCandidats& tab);

// Closes (r, c) if admetUnique forces a value: writes it, empties the cell's
// list, drops the cell from the open list and removes the value from every
// list of its row, column and box. Returns the new open count.
int fermerCase(int n, int r, int c, int nbOuvertes, Grille& grille, TabCandidats& tab,
               CasesOuvertes& ouvertes);

// Whether the puzzle cannot be solved as it stands, after initTab or any
// closing: a digit (1 to 9) twice in a row, a column or a box, or a blank
// cell without a candidate, the causes that contradictionDe lists. The closing never places a digit
// twice, so a puzzle is contradictory after it exactly when it was at the start or a cell's list
// emptied on the way.
bool estContradictoire(const Grille& grille, const TabCandidats& tab);

// Whether a grid value is a digit, 1 to 9.
constexpr bool estChiffre(std::int32_t v) {
    return v >= 1 && v <= kCote;
}

// The units of a cell. Rows, columns and boxes are each numbered 0 to 8,
// the boxes left to right, then top down.
enum class Unite { ligne, colonne, boite };

constexpr int numeroBoite(int r, int c) {
    return r / kCoteBoite * kCoteBoite + c / kCoteBoite;
}

// The units of the grid numbered in one run: 0 to 8 are the rows, 9 to 17
// the columns, 18 to 26 the boxes.
constexpr int indiceUnite(Unite u, int r, int c) {
    switch (u) {
    case Unite::ligne: return r;
    case Unite::colonne: return kCote + c;
    case Unite::boite: break;
    }
    return 2 * kCote + numeroBoite(r, c);
}

// The nine cells of unit number k, in row-major order.
std::array<Position, kCote> casesDeLUnite(Unite u, int k);

// The rule that forced a value; the units in the order they are searched.
enum class Regle { seulCandidat, ligne, colonne, boite };

// The unit that a hidden single was found in (not seulCandidat).
constexpr Unite uniteDeRegle(Regle regle) {
    return regle == Regle::ligne     ? Unite::ligne
           : regle == Regle::colonne ? Unite::colonne
                                     : Unite::boite;
}

// The cells that share a unit with a cell, itself aside.
inline constexpr int kNbVoisins = 2 * (kCote - 1) + (kCoteBoite - 1) * (kCoteBoite - 1);

// One step of the closing, a cell closed as the sweeps saw it: the cell,
// its value, the rule, the cells whose list lost the value, in the order of
// the row, the column and the box, and among them those whose list it
// emptied.
struct Etape {
    int balayage = 0;  // 1 for the first sweep
    Position cellule;
    int valeur = 0;
    Regle regle = Regle::seulCandidat;
    int nbRetirees = 0;
    std::array<Position, kNbVoisins> retirees{};
    int nbVidees = 0;
    std::array<Position, kNbVoisins> videes{};
};

// Where the sweeps tell what they do, for whoever wants to follow them.
// There are never more steps than cells.
struct Journal {
    int balayages = 0;  // sweeps run, the last one included
    int nbEtapes = 0;   // steps recorded
    std::array<Etape, kNbCases> etapes{};
};

// One pass of fermerCase over the open list in order; a closing takes
// effect at once for the cells examined after it. Returns the new count.
// Each closing is recorded in `journal` when one is given.
int balayer(int n, int nbOuvertes, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes,
            Journal* journal = nullptr);

// Sweeps until a sweep closes nothing or no cell is open. Returns the
// number of cells still open. Each sweep and closing is recorded in
// `journal` when one is given, which starts afresh: a journal reused tells
// only the last run.
int fermerGrille(int n, int nbOuvertes, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes,
                 Journal* journal = nullptr);

}  // namespace sudoku
