// What a puzzle holds and what the closing does with it: its givens and
// their faults, the candidates before and after, the closing followed
// through its journal, and the verdict's kind.
#include "explication.hpp"

#include <cstdint>
#include <vector>

namespace sudoku {

namespace {

std::vector<Doublon> doublonsDe(const Grille& grille) {
    std::vector<Doublon> doublons;
    for (const Unite u : {Unite::ligne, Unite::colonne, Unite::boite}) {
        for (int k = 0; k < kCote; ++k) {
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
    }
    return doublons;
}

}  // namespace

void expliquer(const Grille& grille, Explication& e) {
    e.depart = grille;
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            const std::int32_t v = grille[r][c];
            e.donnees += v != 0 ? 1 : 0;
            if (v != 0 && !estChiffre(v)) {
                e.horsChiffres.push_back({r, c});
            }
        }
    }
    e.doublons = doublonsDe(grille);
    e.nbOuvertesAvant = initTab(kCote, grille, e.avant, e.ouvertes);
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            if (grille[r][c] == 0 && e.avant[r][c].nombre == 0) {
                e.sansCandidat.push_back({r, c});
            }
        }
    }
    e.fin = grille;
    e.apres = e.avant;
    e.nbOuvertesApres =
        fermerGrille(kCote, e.nbOuvertesAvant, e.fin, e.apres, e.ouvertes, &e.journal);
    for (int k = 0; k < e.nbOuvertesApres; ++k) {
        const Position p = e.ouvertes[k];
        if (e.apres[p.ligne][p.colonne].nombre == 0) {
            e.videes.push_back(p);
        }
    }
    e.issue = estContradictoire(e.fin, e.apres) ? Issue::contradictoire
              : e.nbOuvertesApres == 0          ? Issue::resolue
                                                : Issue::bloquee;
}

}  // namespace sudoku
