// Fish: a digit whose places in n parallel lines lie in n crossing lines
// fills those crossing lines from the n, and leaves the rest of them.
#include "crayon.hpp"

namespace sudoku::echelle {

namespace {

constexpr int kTailleMin = 2;  // the smallest fish, an X-wing
constexpr std::array kPoissons = {Technique::xWing, Technique::swordfish, Technique::jellyfish};

// The units numbered from `premiere` at the ranks `rangs`, as one set and
// onto the step's units.
Cases reunir(int premiere, unsigned rangs) {
    Cases cases;
    for (; rangs != 0; rangs &= rangs - 1) {
        cases = cases | kEnsemblesDesUnites[premiere + std::countr_zero(rangs)];
    }
    return cases;
}

void noterUnites(Pas& pas, int premiere, unsigned rangs) {
    for (; rangs != 0; rangs &= rangs - 1) {
        pas.unites[pas.nbUnites++] = static_cast<std::uint8_t>(premiere + std::countr_zero(rangs));
    }
}

}  // namespace

// Digits in order; for each, rows as base lines over columns, then columns
// over rows; the base lines those where the digit has 2 to `taille` places.
bool chercherPoisson(int taille, const Crayon& crayon, Pas& pas) {
    const Technique t = kPoissons[taille - kTailleMin];
    for (int v = 1; v <= kCote; ++v) {
        for (const int base : {0, kCote}) {
            const int travers = kCote - base;
            std::array<std::uint16_t, kCote> places{};
            for (int i = 0; i < kCote; ++i) {
                places[i] = crayon.places[base + i][v];
            }
            const auto retirerDesCouvertures = [&](unsigned lignes, unsigned couvertures) {
                const Cases dansLesLignes = reunir(base, lignes);
                const Cases hors =
                    (crayon.cellulesDe[v] & reunir(travers, couvertures)).sauf(dansLesLignes);
                if (hors.vide()) {
                    return false;
                }
                commencer(pas, t);
                pourChaque(hors, [&](int k) { retirer(pas, k, bitDe(v)); });
                pas.chiffres = bitDe(v);
                pourChaque(crayon.cellulesDe[v] & dansLesLignes,
                           [&](int k) { pas.cases[pas.nbCases++] = static_cast<IndiceCase>(k); });
                noterUnites(pas, base, lignes);
                noterUnites(pas, travers, couvertures);
                return true;
            };
            if (combiner(taille, elementsEntre(places, kTailleMin, taille), places,
                         retirerDesCouvertures)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace sudoku::echelle
