// What a puzzle holds and what the closing does with it: its givens and
// their faults, the candidates before and after, the closing followed
// through its journal, and the verdict's kind.
#include "explication.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace sudoku {

namespace {

// The ladder's closing from the start: its first sweeps are the two rules'
// own, which tells them as today.
void expliquerLEchelle(const Grille& grille, Explication& e) {
    CasesOuvertes ouvertes{};
    e.echelle = true;
    e.finEchelle = grille;
    const int nbOuvertes = initTab(kCote, grille, e.apresEchelle, ouvertes);
    const FinDEchelle fin =
        fermerParEtage(e.etage, e.finEchelle, e.apresEchelle, ouvertes, nbOuvertes, &e.deroulement);
    e.nbOuvertesEchelle = fin.nbOuvertes;
    e.plusDure = fin.plusDure;
    for (const Position p : contradictionDe(e.finEchelle, e.apresEchelle).sansCandidat) {
        e.videesEchelle.push_back(p);
    }
    e.issueEchelle = issueDe(fin.nbOuvertes, fin.contradictoire);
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
    e.nbOuvertesAvant = initTab(kCote, grille, e.avant, e.ouvertes);
    Contradiction auDepart = contradictionDe(grille, e.avant);
    e.doublons = std::move(auDepart.doublons);
    e.sansCandidat = std::move(auDepart.sansCandidat);
    e.fin = grille;
    e.apres = e.avant;
    e.nbOuvertesApres =
        fermerGrille(kCote, e.nbOuvertesAvant, e.fin, e.apres, e.ouvertes, &e.journal);
    // The closing places no digit twice: what it adds to the causes are
    // the lists it emptied.
    const Contradiction aLaFin = contradictionDe(e.fin, e.apres);
    for (const Position p : aLaFin.sansCandidat) {
        if (std::find(e.sansCandidat.begin(), e.sansCandidat.end(), p) == e.sansCandidat.end()) {
            e.videes.push_back(p);
        }
    }
    e.issue = issueDe(e.nbOuvertesApres, estContradictoire(aLaFin));
    if (e.etage != Etage::singles && e.issue == Issue::bloquee) {
        expliquerLEchelle(grille, e);
    }
}

}  // namespace sudoku
