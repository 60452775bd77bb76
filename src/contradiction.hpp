// What makes a puzzle contradictory, and what the two rules make of it at
// the end of its closing: the one place where a verdict is worked out, for
// every tool and the page.
#pragma once

#include "sudoku.hpp"

#include <vector>

namespace sudoku {

// A digit given twice in one unit: unit `numero` (0 to 8) of kind `unite`.
struct Doublon {
    int chiffre = 0;
    Unite unite = Unite::ligne;
    int numero = 0;
    Position premiere;
    Position seconde;
};

// The causes of a contradiction as a puzzle stands: each pair of cells of
// one unit that hold the same digit (rows, then columns, then boxes, each
// 0 to 8, the pairs in the unit's order), and each blank cell without a
// candidate, in row-major order. A puzzle is contradictory when either is
// not empty (estContradictoire).
struct Contradiction {
    std::vector<Doublon> doublons;
    std::vector<Position> sansCandidat;
};

Contradiction contradictionDe(const Grille& grille, const TabCandidats& tab);

inline bool estContradictoire(const Contradiction& contradiction) {
    return !contradiction.doublons.empty() || !contradiction.sansCandidat.empty();
}

// What the two rules made of a puzzle: contradictory, whatever is left
// open; else solved when no cell is, else stuck.
enum class Issue { resolue, bloquee, contradictoire };

constexpr Issue issueDe(int nbOuvertes, bool contradictoire) {
    if (contradictoire) {
        return Issue::contradictoire;
    }
    return nbOuvertes == 0 ? Issue::resolue : Issue::bloquee;
}

}  // namespace sudoku
