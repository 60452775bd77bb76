// The causes of a contradiction, found unit by unit.
#include "contradiction.hpp"

#include "unites.hpp"

#include <cstdint>
#include <vector>

namespace sudoku {

namespace {

// Whether unit k of kind u holds a digit twice: a mask a unit, so that the
// pairs are listed only where there is one.
bool aUnDoublon(const Grille& grille, Unite u, int k) {
    const Position p = celluleDe(u, k);
    Masque vus = 0;
    bool repete = false;
    parcourir(u, CotePlein{}, p.ligne, p.colonne, [&](int i, int j) {
        const Masque bit = bitDe(grille[i][j]);
        repete = repete || (vus & bit) != 0;
        vus |= bit;
    });
    return repete;
}

void ajouterDoublons(const Grille& grille, Unite u, int k, std::vector<Doublon>& doublons) {
    const auto cases = casesDeLUnite(u, k);
    for (int a = 0; a < kCote; ++a) {
        for (int b = a + 1; b < kCote; ++b) {
            const std::int32_t v = grille[cases[a].ligne][cases[a].colonne];
            if (estChiffre(v) && v == grille[cases[b].ligne][cases[b].colonne]) {
                doublons.push_back({v, u, k, cases[a], cases[b]});
            }
        }
    }
}

}  // namespace

Contradiction contradictionDe(const Grille& grille, const TabCandidats& tab) {
    Contradiction contradiction;
    for (const Unite u : kUnites) {
        for (int k = 0; k < kCote; ++k) {
            if (aUnDoublon(grille, u, k)) {
                ajouterDoublons(grille, u, k, contradiction.doublons);
            }
        }
    }
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            if (grille[r][c] == 0 && tab[r][c].nombre == 0) {
                contradiction.sansCandidat.push_back({r, c});
            }
        }
    }
    return contradiction;
}

}  // namespace sudoku
