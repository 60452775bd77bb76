// Sixteen puzzles closed at once, one in each 16-bit lane of the AVX2
// registers, and why each lane ends where the program's sweeps do.
//
// The lanes. A cell's lane holds, as bits, its candidates while it is
// blank and its digit once filled; the cell's register holds that cell of
// sixteen puzzles. A round takes the last round's placements (a new lane's
// givens) out of their units' blank cells, counts each unit's digits, and
// places at once every blank cell forced in the state at the round's
// start: a cell with one candidate, or with a candidate that no other cell
// of one of its units has (nor holds). A lane whose round places nothing
// is at a fixpoint F: its grid is written back and the lane takes the next
// puzzle.
//
// The checks. Each round sends a lane to the sweeps, from its start, when
// two of its placements (or two givens) put a digit twice in a unit, a
// unit neither holds nor has a place for some digit, a blank cell has no
// candidate, or a cell is forced to two digits. What none of these stops is
// then, at F, the state that fermeture_rapide.cpp accepts: every blank cell
// has a candidate (1), every digit that a unit lacks has a place in it (2),
// no unit holds a digit twice (3), and it is a fixpoint of the two rules
// whose candidates are the grid's own, since every placement leaves the
// blank cells of its units.
//
// Why F is the sweeps' end S. The argument at the top of
// fermeture_rapide.cpp asks only this of a road: each of its placements is
// forced in a state that holds only the road's placements so far, and it
// ends in such an F. Here every placement of a round is forced in the state
// at the round's start, which holds only the earlier rounds' placements:
// so F is S, with the same candidates, its blank cells the sweeps' open
// count, and not contradictory. The differential tests hold this against
// the sweeps on every 17-clue puzzle, on random and contradictory grids,
// and in a fuzz target.
#include "fermeture_voies.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace sudoku {

namespace {

#if defined(__x86_64__)

// Every function that touches the registers is built for AVX2 alone, so
// that the rest of the program runs on any x86-64.
#define SUDOKU_AVX2 __attribute__((target("avx2")))

constexpr int kNbVoies = 16;
constexpr int kNbUnites = 3 * kCote;
constexpr std::uint16_t kTousLesChiffres = 0x3FE;  // bits 1 to 9
constexpr std::uint16_t kVide = 0xFFFF;
constexpr int kBitsParVoie = 2;  // in a byte mask of the lanes

using Voie = std::array<std::uint16_t, kNbVoies>;

struct alignas(32) Voies {
    std::array<Voie, kNbCases> cases{};          // candidates while blank, the digit once filled
    std::array<Voie, kNbCases> ouvertes{};       // kVide where the cell is blank
    std::array<Voie, kNbCases> posees{};         // the last round's placements, a new lane's givens
    std::array<std::size_t, kNbVoies> grille{};  // the grid each lane closes
};

// The cells of each unit, and the units of each cell.
constexpr auto kCasesDesUnites = [] {
    std::array<std::array<std::uint8_t, kCote>, kNbUnites> cases{};
    for (int k = 0; k < kNbCases; ++k) {
        const int r = k / kCote;
        const int c = k % kCote;
        const int b = numeroBoite(r, c);
        const int dansBoite = r % kCoteBoite * kCoteBoite + c % kCoteBoite;
        cases[r][c] = static_cast<std::uint8_t>(k);
        cases[kCote + c][r] = static_cast<std::uint8_t>(k);
        cases[2 * kCote + b][dansBoite] = static_cast<std::uint8_t>(k);
    }
    return cases;
}();

constexpr auto kUnitesDesCases = [] {
    std::array<std::array<std::uint8_t, 3>, kNbCases> unites{};
    for (int k = 0; k < kNbCases; ++k) {
        const int r = k / kCote;
        const int c = k % kCote;
        unites[k] = {static_cast<std::uint8_t>(indiceUnite(Unite::ligne, r, c)),
                     static_cast<std::uint8_t>(indiceUnite(Unite::colonne, r, c)),
                     static_cast<std::uint8_t>(indiceUnite(Unite::boite, r, c))};
    }
    return unites;
}();

using Registre = __m256i;

SUDOKU_AVX2 Registre lire(const Voie& voie) {
    return _mm256_load_si256(reinterpret_cast<const Registre*>(voie.data()));
}

SUDOKU_AVX2 void ecrire(Voie& voie, Registre x) {
    _mm256_store_si256(reinterpret_cast<Registre*>(voie.data()), x);
}

// A register for each unit: a plain array, since std::array would drop the
// vector type's alignment.
using ParUnite = Registre[kNbUnites];

SUDOKU_AVX2 Registre ou3(const ParUnite& parUnite, const std::array<std::uint8_t, 3>& unites) {
    return _mm256_or_si256(_mm256_or_si256(parUnite[unites[0]], parUnite[unites[1]]),
                           parUnite[unites[2]]);
}

// Where x has at most one bit: x & (x - 1) is 0.
SUDOKU_AVX2 Registre auPlusUn(Registre x) {
    const Registre moinsUn = _mm256_sub_epi16(x, _mm256_set1_epi16(1));
    return _mm256_cmpeq_epi16(_mm256_and_si256(x, moinsUn), _mm256_setzero_si256());
}

SUDOKU_AVX2 std::uint32_t masqueDe(Registre x) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(x));
}

// The lanes of a round, as byte masks (kBitsParVoie a lane).
struct Bilan {
    std::uint32_t placees = 0;   // the round placed something
    std::uint32_t fautives = 0;  // a check failed: the sweeps close the puzzle
};

// The last round's placements leave the blank cells of their units; a
// digit placed twice in a unit shows as a sum that carries, which the OR
// does not. Returns the lanes where none did.
SUDOKU_AVX2 Registre retirerLesPosees(Voies& v) {
    ParUnite prises;
    Registre saines = _mm256_set1_epi16(static_cast<short>(kVide));
    for (int u = 0; u < kNbUnites; ++u) {
        Registre ou = _mm256_setzero_si256();
        Registre somme = _mm256_setzero_si256();
        for (const std::uint8_t k : kCasesDesUnites[u]) {
            const Registre p = lire(v.posees[k]);
            ou = _mm256_or_si256(ou, p);
            somme = _mm256_add_epi16(somme, p);
        }
        saines = _mm256_and_si256(saines, _mm256_cmpeq_epi16(ou, somme));
        prises[u] = ou;
    }
    for (int k = 0; k < kNbCases; ++k) {
        const Registre retirees =
            _mm256_and_si256(ou3(prises, kUnitesDesCases[k]), lire(v.ouvertes[k]));
        ecrire(v.cases[k], _mm256_andnot_si256(retirees, lire(v.cases[k])));
    }
    return saines;
}

// One round over every lane.
SUDOKU_AVX2 Bilan tour(Voies& v) {
    const Registre zero = _mm256_setzero_si256();
    Registre saines = retirerLesPosees(v);
    // Each unit's digits seen once, among its candidates and its digits.
    ParUnite seules;
    const Registre tous = _mm256_set1_epi16(static_cast<short>(kTousLesChiffres));
    for (int u = 0; u < kNbUnites; ++u) {
        Registre un = zero;
        Registre deux = zero;
        for (const std::uint8_t k : kCasesDesUnites[u]) {
            const Registre x = lire(v.cases[k]);
            deux = _mm256_or_si256(deux, _mm256_and_si256(un, x));
            un = _mm256_or_si256(un, x);
        }
        saines = _mm256_and_si256(saines, _mm256_cmpeq_epi16(un, tous));
        seules[u] = _mm256_andnot_si256(deux, un);
    }
    Registre fautes = zero;
    Registre placees = zero;
    for (int k = 0; k < kNbCases; ++k) {
        const Registre x = lire(v.cases[k]);
        const Registre o = lire(v.ouvertes[k]);
        const Registre candidats = _mm256_and_si256(x, o);
        const Registre cachee = _mm256_and_si256(candidats, ou3(seules, kUnitesDesCases[k]));
        const Registre forcee =
            _mm256_or_si256(cachee, _mm256_and_si256(candidats, auPlusUn(candidats)));
        saines = _mm256_and_si256(saines, auPlusUn(forcee));
        fautes = _mm256_or_si256(fautes, _mm256_cmpeq_epi16(x, zero));
        placees = _mm256_or_si256(placees, forcee);
        const Registre libre = _mm256_cmpeq_epi16(forcee, zero);
        ecrire(v.cases[k], _mm256_or_si256(_mm256_and_si256(x, libre), forcee));
        ecrire(v.ouvertes[k], _mm256_and_si256(o, libre));
        ecrire(v.posees[k], forcee);
    }
    return {~masqueDe(_mm256_cmpeq_epi16(placees, zero)), masqueDe(fautes) | ~masqueDe(saines)};
}

// Puts grid g into lane l: its givens as placed, to leave their units at
// the next round.
void remplir(Voies& v, int l, std::size_t g, const Grille& grille) {
    const auto voie = static_cast<std::size_t>(l);
    v.grille[voie] = g;
    for (int k = 0; k < kNbCases; ++k) {
        const std::int32_t valeur = grille[k / kCote][k % kCote];
        const auto bit = static_cast<std::uint16_t>(1U << valeur);
        v.cases[k][voie] = valeur == 0 ? kTousLesChiffres : bit;
        v.ouvertes[k][voie] = valeur == 0 ? kVide : 0;
        v.posees[k][voie] = valeur == 0 ? 0 : bit;
    }
}

// The end of lane l, written into its grid.
FinDeFermeture rendre(const Voies& v, int l, Grille& grille) {
    const auto voie = static_cast<std::size_t>(l);
    int nbOuvertes = 0;
    for (int k = 0; k < kNbCases; ++k) {
        const bool ouverte = v.ouvertes[k][voie] != 0;
        nbOuvertes += ouverte ? 1 : 0;
        grille[k / kCote][k % kCote] = ouverte ? 0 : std::countr_zero(v.cases[k][voie]);
    }
    return {nbOuvertes, false, false};
}

SUDOKU_AVX2 void fermerAvx2(std::span<Grille> grilles, std::span<FinDeFermeture> fins) {
    Voies v;
    std::size_t suivante = 0;
    std::uint32_t actives = 0;  // one bit a lane
    for (int l = 0; l < kNbVoies && suivante < grilles.size(); ++l, ++suivante) {
        remplir(v, l, suivante, grilles[suivante]);
        actives |= 1U << l;
    }
    while (actives != 0) {
        const Bilan bilan = tour(v);
        for (std::uint32_t bits = actives; bits != 0; bits &= bits - 1) {
            const int l = std::countr_zero(bits);
            const std::uint32_t octets = bilan.fautives | ~bilan.placees;
            if ((octets >> (kBitsParVoie * l) & 1U) == 0) {
                continue;
            }
            const std::size_t g = v.grille[static_cast<std::size_t>(l)];
            const bool fautive = (bilan.fautives >> (kBitsParVoie * l) & 1U) != 0;
            fins[g] = fautive ? fermerParLesBalayages(grilles[g]) : rendre(v, l, grilles[g]);
            if (suivante < grilles.size()) {
                remplir(v, l, suivante, grilles[suivante]);
                ++suivante;
            } else {
                actives &= ~(1U << l);
            }
        }
    }
}

#endif

// Where the lanes are not available.
void fermerUneAUne(std::span<Grille> grilles, std::span<FinDeFermeture> fins) {
    for (std::size_t i = 0; i < grilles.size(); ++i) {
        fins[i] = fermerVite(grilles[i]);
    }
}

}  // namespace

bool voiesDisponibles() {
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

void fermerEnVoies(std::span<Grille> grilles, std::span<FinDeFermeture> fins) {
#if defined(__x86_64__)
    if (voiesDisponibles()) {
        fermerAvx2(grilles, fins);
        return;
    }
#endif
    fermerUneAUne(grilles, fins);
}

}  // namespace sudoku
