// Subsets in a unit: n cells that hold only n digits between them (naked),
// or n digits that have only n places between them (hidden).
#include "crayon.hpp"

namespace sudoku::echelle {

namespace {

constexpr int kTailleMin = 2;  // the smallest subset, a pair
constexpr std::array kNus = {Technique::paireNue, Technique::tripletNu, Technique::quadrupletNu};
constexpr std::array kCaches = {Technique::paireCachee, Technique::tripletCache,
                                Technique::quadrupletCache};

// The step's pattern: the subset's digits, its cells in unit u (by rank).
void noterSousEnsemble(Pas& pas, int u, unsigned rangs, Masque chiffres) {
    pas.chiffres = chiffres;
    noterCases(pas, u, rangs);
    pas.unites[pas.nbUnites++] = static_cast<std::uint8_t>(u);
}

}  // namespace

// Units in order; in each, the cells of 2 to `taille` candidates.
bool chercherNu(int taille, const Crayon& crayon, Pas& pas) {
    const Technique t = kNus[taille - kTailleMin];
    for (int u = 0; u < kNbUnites; ++u) {
        std::array<std::uint16_t, kCote> candidats{};
        for (int i = 0; i < kCote; ++i) {
            candidats[i] = crayon.cases[kCasesDesUnites[u][i]];
        }
        const auto retirerDesAutres = [&](unsigned rangs, unsigned reunion) {
            const auto chiffres = static_cast<Masque>(reunion);
            commencer(pas, t);
            for (int i = 0; i < kCote; ++i) {
                if ((rangs >> i & 1U) == 0) {
                    retirer(pas, kCasesDesUnites[u][i], candidats[i] & chiffres);
                }
            }
            if (pas.nbRetraits == 0) {
                return false;
            }
            noterSousEnsemble(pas, u, rangs, chiffres);
            return true;
        };
        if (combiner(taille, elementsEntre(candidats, kTailleMin, taille), candidats,
                     retirerDesAutres)) {
            return true;
        }
    }
    return false;
}

// Units in order; in each, the digits of 1 to `taille` places (digit v the
// element v - 1).
bool chercherCache(int taille, const Crayon& crayon, Pas& pas) {
    const Technique t = kCaches[taille - kTailleMin];
    for (int u = 0; u < kNbUnites; ++u) {
        std::array<std::uint16_t, kCote> places{};
        for (int v = 1; v <= kCote; ++v) {
            places[v - 1] = crayon.places[u][v];
        }
        const auto retirerLesAutres = [&](unsigned elements, unsigned rangs) {
            const auto chiffres = static_cast<Masque>(elements << 1);
            commencer(pas, t);
            for (unsigned r = rangs; r != 0; r &= r - 1) {
                const int k = kCasesDesUnites[u][std::countr_zero(r)];
                retirer(pas, k, static_cast<Masque>(crayon.cases[k] & ~chiffres));
            }
            if (pas.nbRetraits == 0) {
                return false;
            }
            noterSousEnsemble(pas, u, rangs, chiffres);
            return true;
        };
        if (combiner(taille, elementsEntre(places, 1, taille), places, retirerLesAutres)) {
            return true;
        }
    }
    return false;
}

}  // namespace sudoku::echelle
