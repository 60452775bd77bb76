// Depth first, on the fewest ways first (a cell's digits or a digit's
// places in a unit), over masks of what each row, column and box holds.
#include "solveur.hpp"

#include <array>
#include <bit>

namespace reference {

namespace {

using sudoku::Grille;
using sudoku::kCote;
using sudoku::kNbCases;
using sudoku::numeroBoite;

// Counts a grid's solutions by backtracking. resoudre loads the givens into an Etat, then chercher
// asks choisir for the narrowest branch, places each choice with poser, recurses and undoes it.
// One Etat serves the whole search, so each placement must be undone before the next is tried. In
// the masks bit v stands for digit v, so bits 1 to 9 are used and bit 0 stays clear.
constexpr unsigned kChiffres = 0x3FE;

// Bit v of a unit's mask is set exactly while v stands in that unit; poser keeps the three masks
// in step with the grid.
struct Etat {
    Grille grille{};
    std::array<unsigned, kCote> lignes{};
    std::array<unsigned, kCote> colonnes{};
    std::array<unsigned, kCote> boites{};
};

unsigned libres(const Etat& s, int r, int c) {
    return kChiffres & ~(s.lignes[r] | s.colonnes[c] | s.boites[numeroBoite(r, c)]);
}

// The masks are toggled, so a second call with the same arguments clears them again. It still
// writes v in the grid, which the caller must then blank. Placing a digit already in a unit would
// clear its bit, hence the need for v to be free.
void poser(Etat& s, int r, int c, int v) {
    s.grille[r][c] = v;
    s.lignes[r] ^= 1U << v;
    s.colonnes[c] ^= 1U << v;
    s.boites[numeroBoite(r, c)] ^= 1U << v;
}

// The branch with the fewest ways: a blank cell's digits, or a digit's
// places in a unit, whichever is smaller; a hidden single is then one way.
struct Choix {
    // One more than a cell can have digits, so the first blank cell met always replaces it.
    int nombre = kCote + 1;
    std::array<int, kCote> cases{};  // the cells, 9r + c
    std::array<int, kCote> chiffres{};
};

Choix choisir(const Etat& s) {
    Choix choix;
    // One way cannot be usefully bettered and none is a dead end, so both scans stop at either.
    for (int k = 0; k < kNbCases && choix.nombre > 1; ++k) {
        if (s.grille[k / kCote][k % kCote] != 0) {
            continue;
        }
        const unsigned m = libres(s, k / kCote, k % kCote);
        if (std::popcount(m) < choix.nombre) {
            choix.nombre = 0;
            // Each turn clears the lowest set bit: digits 2 and 4, mask 0x14, give 2, then 4.
            for (unsigned reste = m; reste != 0; reste &= reste - 1) {
                choix.cases[choix.nombre] = k;
                choix.chiffres[choix.nombre++] = std::countr_zero(reste);
            }
        }
    }
    for (int u = 0; u < 3 * kCote && choix.nombre > 1; ++u) {
        for (int v = 1; v <= kCote && choix.nombre > 1; ++v) {
            Choix places;
            places.nombre = 0;
            bool pose = false;
            for (int i = 0; i < kCote; ++i) {
                // Units run through rows, columns, then boxes. For u = 22 the box is 4, its corner
                // row 3, column 3, and i = 5 gives row 4, column 5.
                const int r = u < kCote ? u : u < 2 * kCote ? i : (u - 2 * kCote) / 3 * 3 + i / 3;
                const int c = u < kCote       ? i
                              : u < 2 * kCote ? u - kCote
                                              : (u - 2 * kCote) % 3 * 3 + i % 3;
                pose = pose || s.grille[r][c] == v;
                if (s.grille[r][c] == 0 && (libres(s, r, c) >> v & 1U) != 0) {
                    places.cases[places.nombre] = r * kCote + c;
                    places.chiffres[places.nombre++] = v;
                }
            }
            // A digit already placed has no places left either; without this test it would pass
            // for a dead end.
            if (!pose && places.nombre < choix.nombre) {
                choix = places;
            }
        }
    }
    return choix;
}

bool complete(const Etat& s) {
    for (const auto& ligne : s.grille) {
        for (const int v : ligne) {
            if (v == 0) {
                return false;
            }
        }
    }
    return true;
}

// With no way left the loop does not run, and the caller goes on to its next choice. On return the
// state is as it was on entry.
void chercher(Etat& s, Grille& solution, int jusqua, int& trouvees) {
    if (complete(s)) {
        if (trouvees++ == 0) {
            solution = s.grille;
        }
        return;
    }
    const Choix choix = choisir(s);
    for (int i = 0; i < choix.nombre && trouvees < jusqua; ++i) {
        const int r = choix.cases[i] / kCote;
        const int c = choix.cases[i] % kCote;
        poser(s, r, c, choix.chiffres[i]);
        chercher(s, solution, jusqua, trouvees);
        poser(s, r, c, choix.chiffres[i]);
        s.grille[r][c] = 0;
    }
}

}  // namespace

int resoudre(const Grille& grille, Grille& solution, int jusqua) {
    Etat s;
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            const int v = grille[r][c];
            if (v == 0) {
                continue;
            }
            // The range is tested first, since v is then used as a shift count. A second 5 in a
            // row finds bit 5 taken and ends here with 0.
            if (v < 1 || v > kCote || (libres(s, r, c) >> v & 1U) == 0) {
                return 0;
            }
            poser(s, r, c, v);
        }
    }
    int trouvees = 0;
    chercher(s, solution, jusqua, trouvees);
    return trouvees;
}

}  // namespace reference
