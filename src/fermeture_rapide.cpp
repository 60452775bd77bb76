// The fast road to the closing's end, and why it ends where the program's
// sweeps do.
//
// The rules. The sweeps keep, for each blank cell, the digits that no cell
// of its row, column or box holds: the candidates of the grid as it stands.
// A cell is forced to v when v is its only candidate, or when no other
// blank cell of one of its units has v as a candidate. The sweeps stop at
// a fixpoint: a whole sweep in which nothing is forced.
//
// The road. Here each digit has the set of cells where it may still go, as
// bits, and the two rules are looked for all over the grid at once; a
// forced cell is placed as soon as it is found, so the order differs from
// the sweeps'. This ends in a fixpoint F too, and F is accepted only when
//   (1) every blank cell has a candidate,
//   (2) every digit that a unit lacks has a candidate cell in it, and
//   (3) no unit holds a digit twice (a placement that would is refused);
// otherwise the sweeps are run instead, from the start.
//
// Why F is then the sweeps' end S. Every placement made by either road is
// forced in a state that holds only placements of the road so far.
// - S is within F: say the sweeps' state so far is within F and they place
//   v at c. If v was c's only candidate, every other digit is in a unit of
//   c, so F, holding those, holds v at c or breaks (3) or leaves c blank
//   without a candidate (1) or with the single candidate v (not a
//   fixpoint). If c was v's only place in a unit U, F cannot hold v
//   elsewhere in U (that cell saw v in a unit of its own: (3)); if F left
//   c blank or gave it another digit, v would have no place in U, against
//   (2), or one place, against F being a fixpoint.
// - F is within S: say this road's state so far is within S (so within F)
//   and it places v at c, forced in a state T within S. If S left c blank,
//   v is still a candidate of c in S (a unit of c holding v in S would hold
//   it in F beside c: (3)), and what forced v in T forces it in S, whose
//   candidates are fewer: S would not be a fixpoint.
// So the grids are the same, and with them the candidates. By (1) no blank
// cell was ever without a candidate, so the sweeps' open list held every
// blank cell and their open count is F's blank cells; and F is not
// contradictory. The differential tests hold this against the sweeps on
// every 17-clue puzzle, on random grids and in a fuzz target.
#include "fermeture_rapide.hpp"

#include "unites.hpp"

#include <array>
#include <bit>
#include <cstdint>

namespace sudoku {

namespace {

// A band is three rows of the grid, 27 cells: row i of the band at bits 9i
// to 9i + 8, column c at bit c of each.
using Bande = std::uint32_t;
constexpr int kNbBandes = kCote / kCoteBoite;
constexpr int kLargeurBande = kCote * kCoteBoite;
constexpr Bande kRang = (1U << kCote) - 1;
constexpr Bande kColonne = 1U | 1U << kCote | 1U << (2 * kCote);
constexpr Bande kCarre = 0x7U * kColonne;  // the box at columns 0 to 2

using ParBande = std::array<Bande, kNbBandes>;

// Units 0 to 8 of one kind, as bits: all rows, all columns or all boxes.
constexpr std::uint16_t kNeufUnites = (1U << kCote) - 1;

struct Plateau {
    Grille grille{};
    ParBande vides{};  // the blank cells
    // [b][v]: the blank cells of band b where v may go; a band's digits side
    // by side, so that a placement clears its cell from all in a few steps.
    std::array<std::array<Bande, kCote + 1>, kNbBandes> places{};
    // [v]: the rows, columns and boxes that hold v, as bits 0 to 8.
    std::array<std::uint16_t, kCote + 1> lignes{};
    std::array<std::uint16_t, kCote + 1> colonnes{};
    std::array<std::uint16_t, kCote + 1> boites{};
    bool refus = false;  // a placement would have put a digit twice in a unit
};

constexpr bool estSeul(Bande m) {
    return m != 0 && (m & (m - 1)) == 0;
}

// Places v at bit p of band b, forced there; refuses a digit twice in a unit.
void placer(Plateau& t, int b, int p, int v) {
    const int r = kCoteBoite * b + p / kCote;
    const int c = p % kCote;
    const int x = numeroBoite(r, c);
    const Bande bit = 1U << p;
    if ((t.vides[b] & bit) == 0 || (t.lignes[v] >> r & 1U) != 0 || (t.colonnes[v] >> c & 1U) != 0 ||
        (t.boites[v] >> x & 1U) != 0) {
        // Filled meanwhile with v by the other rule, or a conflict.
        t.refus = t.refus || t.grille[r][c] != v;
        return;
    }
    t.grille[r][c] = v;
    t.vides[b] &= ~bit;
    for (Bande& places : t.places[b]) {
        places &= ~bit;
    }
    t.places[b][v] &= ~(kRang << (p / kCote * kCote) | kCarre << (c / kCoteBoite * kCoteBoite));
    for (auto& bande : t.places) {
        bande[v] &= ~(kColonne << c);
    }
    t.lignes[v] = static_cast<std::uint16_t>(t.lignes[v] | 1U << r);
    t.colonnes[v] = static_cast<std::uint16_t>(t.colonnes[v] | 1U << c);
    t.boites[v] = static_cast<std::uint16_t>(t.boites[v] | 1U << x);
}

// The givens and the candidates; false if a unit holds a digit twice.
bool poser(const Grille& grille, Plateau& t) {
    for (int b = 0; b < kNbBandes; ++b) {
        t.vides[b] = (1U << kLargeurBande) - 1;
        for (int v = 1; v <= kCote; ++v) {
            t.places[b][v] = t.vides[b];
        }
    }
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            if (grille[r][c] != 0) {
                placer(t, r / kCoteBoite, r % kCoteBoite * kCote + c, grille[r][c]);
            }
        }
    }
    return !t.refus;
}

// Cells with one candidate left; true if one was placed.
bool placerSeulsCandidats(Plateau& t) {
    bool place = false;
    for (int b = 0; b < kNbBandes; ++b) {
        Bande une = 0;
        Bande deux = 0;
        for (int v = 1; v <= kCote; ++v) {
            deux |= une & t.places[b][v];
            une |= t.places[b][v];
        }
        for (Bande seuls = une & ~deux; seuls != 0; seuls &= seuls - 1) {
            const int p = std::countr_zero(seuls);
            for (int v = 1; v <= kCote; ++v) {
                // A placement since may have taken the candidate: then the
                // cell has none, which the end's checks see.
                if ((t.places[b][v] >> p & 1U) != 0) {
                    placer(t, b, p, v);
                    place = true;
                    break;
                }
            }
        }
    }
    return place;
}

constexpr std::size_t kNbUnitesTrouvees = std::size_t{3} * kCote;
constexpr int kBitsDePlace = 5;  // a bit of a band, 0 to 26

// Digits with one place left in a row, a box or a column; true if one was
// placed. Each digit's places are read once and what they force is placed
// after: forced in that state, which the argument above allows.
bool placerSeulesPlaces(Plateau& t) {
    bool place = false;
    for (int v = 1; v <= kCote; ++v) {
        if (t.lignes[v] == kNeufUnites) {
            continue;  // placed in every row: nowhere left to go
        }
        const ParBande m = {t.places[0][v], t.places[1][v], t.places[2][v]};
        // At most one a row, a box and a column: band << kBitsDePlace | bit.
        std::array<std::uint8_t, kNbUnitesTrouvees> trouvees{};
        std::size_t nombre = 0;
        const auto trouver = [&](int b, Bande seule) {
            trouvees[nombre++] =
                static_cast<std::uint8_t>(b << kBitsDePlace | std::countr_zero(seule));
        };
        Bande une = 0;  // the columns where v may go, once and twice
        Bande deux = 0;
        for (int b = 0; b < kNbBandes; ++b) {
            for (int i = 0; i < kCoteBoite; ++i) {
                const Bande rang = m[b] >> (kCote * i) & kRang;
                if (estSeul(rang)) {
                    trouver(b, rang << (kCote * i));
                }
                deux |= une & rang;
                une |= rang;
                const Bande carre = m[b] & kCarre << (kCoteBoite * i);
                if (estSeul(carre)) {
                    trouver(b, carre);
                }
            }
        }
        for (Bande seules = une & ~deux; seules != 0; seules &= seules - 1) {
            const Bande colonne = kColonne << std::countr_zero(seules);
            for (int b = 0; b < kNbBandes; ++b) {
                if ((m[b] & colonne) != 0) {
                    trouver(b, m[b] & colonne);
                    break;
                }
            }
        }
        for (std::size_t k = 0; k < nombre; ++k) {
            placer(t, trouvees[k] >> kBitsDePlace, trouvees[k] & ((1 << kBitsDePlace) - 1), v);
        }
        place = place || nombre > 0;
    }
    return place;
}

// Conditions (1) and (2) of the argument above, on the fixpoint.
bool finAcceptee(const Plateau& t) {
    for (int b = 0; b < kNbBandes; ++b) {
        Bande couvertes = 0;
        for (int v = 1; v <= kCote; ++v) {
            couvertes |= t.places[b][v];
        }
        if ((t.vides[b] & ~couvertes) != 0) {
            return false;
        }
    }
    for (int v = 1; v <= kCote; ++v) {
        std::uint16_t lignes = 0;
        std::uint16_t colonnes = 0;
        std::uint16_t boites = 0;
        for (int b = 0; b < kNbBandes; ++b) {
            for (int i = 0; i < kCoteBoite; ++i) {
                const Bande rang = t.places[b][v] >> (kCote * i) & kRang;
                lignes = static_cast<std::uint16_t>(lignes | (rang != 0 ? 1U : 0U)
                                                                 << (kCoteBoite * b + i));
                colonnes = static_cast<std::uint16_t>(colonnes | rang);
                const bool carre = (t.places[b][v] & kCarre << (kCoteBoite * i)) != 0;
                boites =
                    static_cast<std::uint16_t>(boites | (carre ? 1U : 0U) << (kCoteBoite * b + i));
            }
        }
        if ((lignes | t.lignes[v]) != kNeufUnites || (colonnes | t.colonnes[v]) != kNeufUnites ||
            (boites | t.boites[v]) != kNeufUnites) {
            return false;
        }
    }
    return true;
}

// The program's own closing, for what the fast road cannot vouch for.
FinDeFermeture fermerExactement(Grille& grille) {
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const int debut = initTab(kCote, grille, tab, ouvertes);
    const int ouvertesApres = fermerGrille(kCote, debut, grille, tab, ouvertes);
    return {ouvertesApres, estContradictoire(grille, tab)};
}

}  // namespace

FinDeFermeture fermerVite(Grille& grille) {
    Plateau t;
    if (!poser(grille, t)) {
        return fermerExactement(grille);
    }
    // The cheap rule first: the units are searched only once no cell is
    // down to one candidate.
    while (!t.refus && (placerSeulsCandidats(t) || placerSeulesPlaces(t))) {
    }
    if (t.refus || !finAcceptee(t)) {
        return fermerExactement(grille);
    }
    grille = t.grille;
    int ouvertes = 0;
    for (const Bande bande : t.vides) {
        ouvertes += std::popcount(bande);
    }
    return {ouvertes, false};
}

}  // namespace sudoku
