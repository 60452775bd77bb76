// Where a box meets a row or a column: a digit held to the meeting in one
// of the two leaves the rest of the other.
#include "crayon.hpp"

namespace sudoku::echelle {

namespace {

// The ranks of a box's rows (or of a line's boxes: three in a row), and
// those of its columns.
constexpr std::array<unsigned, kCoteBoite> kTiers = {0x007, 0x038, 0x1C0};
constexpr std::array<unsigned, kCoteBoite> kColonnesDeBoite = {0x049, 0x092, 0x124};

// Whether `places` lie within the ranks `tiers`.
constexpr bool dans(unsigned places, unsigned tiers) {
    return (places & ~tiers) == 0;
}

// Digit v's places in unit `source` all lie in unit `cible` too: the step
// that takes v from the rest of `cible`, when it holds v there.
bool retirerHors(Technique t, const Crayon& crayon, int v, int source, int cible, Pas& pas) {
    const Cases hors =
        (crayon.cellulesDe[v] & kEnsemblesDesUnites[cible]).sauf(kEnsemblesDesUnites[source]);
    if (hors.vide()) {
        return false;
    }
    commencer(pas, t);
    pourChaque(hors, [&](int k) { retirer(pas, k, bitDe(v)); });
    pas.chiffres = bitDe(v);
    noterCases(pas, source, crayon.places[source][v]);
    pas.unites[pas.nbUnites++] = static_cast<std::uint8_t>(source);
    pas.unites[pas.nbUnites++] = static_cast<std::uint8_t>(cible);
    return true;
}

}  // namespace

// Boxes in order, digits in order, the row before the column (a digit of
// one place in the box points along both).
bool chercherPointage(const Crayon& crayon, Pas& pas) {
    for (int b = 0; b < kCote; ++b) {
        const int boite = 2 * kCote + b;
        const int premiereLigne = b / kCoteBoite * kCoteBoite;
        const int premiereColonne = b % kCoteBoite * kCoteBoite;
        for (int v = 1; v <= kCote; ++v) {
            const unsigned places = crayon.places[boite][v];
            if (places == 0) {
                continue;
            }
            const int premiere = std::countr_zero(places);
            const int ligne = premiere / kCoteBoite;
            const int colonne = premiere % kCoteBoite;
            if ((dans(places, kTiers[ligne]) &&
                 retirerHors(Technique::pointage, crayon, v, boite, premiereLigne + ligne, pas)) ||
                (dans(places, kColonnesDeBoite[colonne]) &&
                 retirerHors(Technique::pointage, crayon, v, boite,
                             kCote + premiereColonne + colonne, pas))) {
                return true;
            }
        }
    }
    return false;
}

// Rows then columns, digits in order.
bool chercherReduction(const Crayon& crayon, Pas& pas) {
    for (int u = 0; u < 2 * kCote; ++u) {
        const bool enLigne = u < kCote;
        const int i = u % kCote;
        for (int v = 1; v <= kCote; ++v) {
            const unsigned places = crayon.places[u][v];
            if (places == 0) {
                continue;
            }
            const int t = std::countr_zero(places) / kCoteBoite;
            const int boite = 2 * kCote + (enLigne ? numeroBoite(i, t * kCoteBoite)
                                                   : numeroBoite(t * kCoteBoite, i));
            if (dans(places, kTiers[t]) &&
                retirerHors(Technique::reductionLigneBoite, crayon, v, u, boite, pas)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace sudoku::echelle
