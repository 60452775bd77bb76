// The wings: a pivot cell and two pincers of two candidates that see it,
// the three holding three digits between them so that one digit, z, is
// true in a pincer whatever the pivot holds. z leaves every cell that sees
// both pincers (and the pivot, when the pivot holds z too).
#include "crayon.hpp"

#include <bit>

namespace sudoku::echelle {

namespace {

// The unit that cells a and b, which see each other, share: the row first,
// then the column, then the box.
std::uint8_t uniteCommune(int a, int b) {
    for (const std::uint8_t u : kUnitesDesCases[a]) {
        if (kEnsemblesDesUnites[u].contient(b)) {
            return u;
        }
    }
    return kUnitesDesCases[a][0];
}

// Whether pincers a and b make a wing with pivot p: an XY-wing {x,y},
// {x,z}, {y,z} when the pivot holds two digits, an XYZ-wing {x,y,z},
// {x,z}, {y,z} when it holds three.
bool formentUneAile(Masque p, Masque a, Masque b) {
    if (a == b || std::popcount(static_cast<unsigned>(p | a | b)) != 3) {
        return false;
    }
    if (std::popcount(static_cast<unsigned>(p)) == 2) {
        return a != p && b != p;
    }
    return (a | b) == p;
}

// The first wing whose pivot holds `taillePivot` digits, pivots in
// row-major order, then pincers by cell order.
bool chercherAile(int taillePivot, Technique t, const Crayon& crayon, Pas& pas) {
    for (int p = 0; p < kNbCases; ++p) {
        const Masque mp = crayon.cases[p];
        if (std::popcount(static_cast<unsigned>(mp)) != taillePivot) {
            continue;
        }
        std::array<int, kNbVoisins> pinces{};
        int nbPinces = 0;
        pourChaque(kVoisins[p], [&](int k) {
            const Masque mk = crayon.cases[k];
            if (std::popcount(static_cast<unsigned>(mk)) == 2 && (mk & mp) != 0) {
                pinces[nbPinces++] = k;
            }
        });
        for (int i = 0; i < nbPinces; ++i) {
            for (int j = i + 1; j < nbPinces; ++j) {
                const int a = pinces[i];
                const int b = pinces[j];
                if (!formentUneAile(mp, crayon.cases[a], crayon.cases[b])) {
                    continue;
                }
                const auto z = static_cast<Masque>(crayon.cases[a] & crayon.cases[b]);
                const int chiffre = std::countr_zero(static_cast<unsigned>(z));
                Cases cibles = kVoisins[a] & kVoisins[b] & crayon.cellulesDe[chiffre];
                if ((mp & z) != 0) {
                    cibles = cibles & kVoisins[p];
                }
                if (cibles.vide()) {
                    continue;
                }
                commencer(pas, t);
                pas.chiffres = z;
                pas.cases[0] = static_cast<IndiceCase>(p);
                pas.cases[1] = static_cast<IndiceCase>(a);
                pas.cases[2] = static_cast<IndiceCase>(b);
                pas.nbCases = 3;
                pas.unites[0] = uniteCommune(p, a);
                pas.unites[1] = uniteCommune(p, b);
                pas.nbUnites = 2;
                pourChaque(cibles, [&](int k) { retirer(pas, k, z); });
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool chercherXYWing(const Crayon& crayon, Pas& pas) {
    return chercherAile(2, Technique::xyWing, crayon, pas);
}

bool chercherXYZWing(const Crayon& crayon, Pas& pas) {
    return chercherAile(3, Technique::xyzWing, crayon, pas);
}

}  // namespace sudoku::echelle
