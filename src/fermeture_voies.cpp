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
// two of the last round's placements (or two givens) put a digit twice in
// a unit, a unit neither holds nor has a place for some digit, a blank
// cell has no candidate, or a cell is forced to two digits, which no
// placement can honour. A lane that none of these stops ends in the state
// that fermeture_rapide.cpp accepts. Its candidates are the grid's own:
// every placement leaves the blank cells of its units before the next
// count. No unit holds a digit twice (3): a placement is a candidate of its
// cell, which no unit of the cell held when the round began, so only two
// placements of one round can clash, and the check sees them. And F's own
// round, which placed nothing, checked on F itself that every blank cell
// has a candidate (1) and every digit that a unit lacks a place in it (2).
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
#include <utility>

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
constexpr std::uint16_t kChiffres = 0x3FE;  // bits 1 to 9
// Bit 0 of a cell's lane says that the cell is blank: its candidates are
// the other bits. Then x & (x - 1) is a blank cell's candidates and 0 for
// a filled one, and the lowest bit's place is the grid's value, 0 or the
// digit.
constexpr std::uint16_t kOuverte = 1;
constexpr int kBitsParVoie = 2;  // in a byte mask of the lanes

using Voie = std::array<std::uint16_t, kNbVoies>;

struct alignas(32) Voies {
    std::array<Voie, kNbCases> cases{};          // kOuverte and the candidates, or the digit
    std::array<Voie, kNbCases> posees{};         // the last round's placements, a new lane's givens
    std::array<std::size_t, kNbVoies> grille{};  // the grid each lane closes
};

// The cells of each unit, and the units of each cell.
constexpr auto kCasesDesUnites = [] {
    std::array<std::array<std::uint8_t, kCote>, kNbUnites> cases{};
    for (int k = 0; k < kNbCases; ++k) {
        const int r = k / kCote;
        const int c = k % kCote;
        const int dansBoite = r % kCoteBoite * kCoteBoite + c % kCoteBoite;
        cases[indiceUnite(Unite::ligne, r, c)][c] = static_cast<std::uint8_t>(k);
        cases[indiceUnite(Unite::colonne, r, c)][r] = static_cast<std::uint8_t>(k);
        cases[indiceUnite(Unite::boite, r, c)][dansBoite] = static_cast<std::uint8_t>(k);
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

// A register for each unit: a plain array, since std::array would drop the
// vector type's alignment.
using ParUnite = Registre[kNbUnites];

SUDOKU_AVX2 Registre lire(const Voie& voie) {
    return _mm256_load_si256(reinterpret_cast<const Registre*>(voie.data()));
}

SUDOKU_AVX2 void ecrire(Voie& voie, Registre x) {
    _mm256_store_si256(reinterpret_cast<Registre*>(voie.data()), x);
}

SUDOKU_AVX2 Registre ou3(const ParUnite& parUnite, const std::array<std::uint8_t, 3>& unites) {
    return _mm256_or_si256(_mm256_or_si256(parUnite[unites[0]], parUnite[unites[1]]),
                           parUnite[unites[2]]);
}

// x & (x - 1): x without its lowest bit.
SUDOKU_AVX2 Registre sansLePlusBas(Registre x) {
    return _mm256_and_si256(x, _mm256_add_epi16(x, _mm256_set1_epi16(-1)));
}

SUDOKU_AVX2 std::uint32_t masqueDe(Registre x) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(x));
}

// The lanes of a round, as byte masks (kBitsParVoie a lane).
struct Bilan {
    std::uint32_t placees = 0;   // the round placed something
    std::uint32_t fautives = 0;  // a check failed: the sweeps close the puzzle
};

// The last round's placements leave the blank cells of their units, and
// the cells they filled keep only them; a digit placed twice in a unit
// shows as a sum that carries, which the OR does not. Returns the lanes
// where none was.
SUDOKU_AVX2 Registre retirerLesPosees(Voies& v) {
    const Registre zero = _mm256_setzero_si256();
    ParUnite prises;
    Registre saines = _mm256_cmpeq_epi16(zero, zero);
#pragma GCC unroll 27
    for (int u = 0; u < kNbUnites; ++u) {
        Registre ou = zero;
        Registre somme = zero;
#pragma GCC unroll 9
        for (const std::uint8_t k : kCasesDesUnites[u]) {
            const Registre p = lire(v.posees[k]);
            ou = _mm256_or_si256(ou, p);
            somme = _mm256_add_epi16(somme, p);
        }
        saines = _mm256_and_si256(saines, _mm256_cmpeq_epi16(ou, somme));
        prises[u] = ou;
    }
#pragma GCC unroll 81
    for (int k = 0; k < kNbCases; ++k) {
        const Registre p = lire(v.posees[k]);
        const Registre reste =
            _mm256_andnot_si256(ou3(prises, kUnitesDesCases[k]), lire(v.cases[k]));
        ecrire(v.cases[k], _mm256_blendv_epi8(reste, p, _mm256_cmpgt_epi16(p, zero)));
    }
    return saines;
}

// One round over every lane.
SUDOKU_AVX2 Bilan tour(Voies& v) {
    const Registre zero = _mm256_setzero_si256();
    Registre saines = retirerLesPosees(v);
    // Each unit's digits seen once, among its candidates and its digits;
    // and the digits that every unit has, which are all of them unless a
    // unit lacks a place for one.
    ParUnite seules;
    const Registre ouverte = _mm256_set1_epi16(kOuverte);
    Registre communs = _mm256_set1_epi16(kChiffres);
#pragma GCC unroll 27
    for (int u = 0; u < kNbUnites; ++u) {
        Registre un = zero;
        Registre deux = zero;
#pragma GCC unroll 9
        for (const std::uint8_t k : kCasesDesUnites[u]) {
            const Registre x = lire(v.cases[k]);
            deux = _mm256_or_si256(deux, _mm256_and_si256(un, x));
            un = _mm256_or_si256(un, x);
        }
        communs = _mm256_and_si256(communs, un);
        seules[u] = _mm256_andnot_si256(deux, un);
    }
    saines = _mm256_and_si256(saines, _mm256_cmpeq_epi16(communs, _mm256_set1_epi16(kChiffres)));
    Registre vides = zero;    // blank cells without a candidate
    Registre doubles = zero;  // cells forced to two digits
    Registre placees = zero;
#pragma GCC unroll 81
    for (int k = 0; k < kNbCases; ++k) {
        const Registre x = lire(v.cases[k]);
        const Registre candidats = sansLePlusBas(x);
        const Registre cachee = _mm256_and_si256(candidats, ou3(seules, kUnitesDesCases[k]));
        const Registre seul = _mm256_cmpeq_epi16(sansLePlusBas(candidats), zero);
        // Down to one candidate, the cell holds any hidden single too.
        const Registre forcee = _mm256_blendv_epi8(cachee, candidats, seul);
        doubles = _mm256_or_si256(doubles, sansLePlusBas(cachee));
        vides = _mm256_or_si256(vides, _mm256_cmpeq_epi16(x, ouverte));
        placees = _mm256_or_si256(placees, forcee);
        ecrire(v.posees[k], forcee);
    }
    const std::uint32_t fautives =
        masqueDe(vides) | ~masqueDe(saines) | ~masqueDe(_mm256_cmpeq_epi16(doubles, zero));
    return {~masqueDe(_mm256_cmpeq_epi16(placees, zero)), fautives};
}

// Lane l of cells k to k + 7 from eight 16-bit values in the low half of
// each 32-bit lane of x.
template <int... I>
SUDOKU_AVX2 void poserHuit(std::array<Voie, kNbCases>& cellules, std::size_t voie, int k,
                           Registre x, std::integer_sequence<int, I...> /*quatre*/) {
    const __m128i bas = _mm256_castsi256_si128(x);
    const __m128i haut = _mm256_extracti128_si256(x, 1);
    ((cellules[k + I][voie] = static_cast<std::uint16_t>(_mm_extract_epi16(bas, 2 * I))), ...);
    ((cellules[k + 4 + I][voie] = static_cast<std::uint16_t>(_mm_extract_epi16(haut, 2 * I))), ...);
}

// Puts grid g into lane l, eight cells at a time: a blank cell's lane is
// kOuverte and every digit, a given's its digit, which it places, to leave
// its units at the next round.
SUDOKU_AVX2 void remplir(Voies& v, int l, std::size_t g, const Grille& grille) {
    constexpr int kParRegistre = 8;
    const auto voie = static_cast<std::size_t>(l);
    v.grille[voie] = g;
    const auto* entree = reinterpret_cast<const char*>(grille.data());
    const Registre un = _mm256_set1_epi32(1);
    const Registre chiffres = _mm256_set1_epi32(kChiffres);
    for (int k = 0; k + kParRegistre <= kNbCases; k += kParRegistre) {
        const Registre valeurs = _mm256_loadu_si256(
            reinterpret_cast<const Registre*>(entree + k * sizeof(std::int32_t)));
        const Registre bit = _mm256_sllv_epi32(un, valeurs);
        const Registre vide = _mm256_cmpeq_epi32(valeurs, _mm256_setzero_si256());
        const auto quatre = std::make_integer_sequence<int, kParRegistre / 2>();
        poserHuit(v.cases, voie, k, _mm256_or_si256(bit, _mm256_and_si256(vide, chiffres)), quatre);
        poserHuit(v.posees, voie, k, _mm256_andnot_si256(vide, bit), quatre);
    }
    const std::int32_t derniere = grille[kCote - 1][kCote - 1];
    const auto bit = static_cast<std::uint16_t>(1U << derniere);
    v.cases[kNbCases - 1][voie] = derniere == 0 ? kOuverte | kChiffres : bit;
    v.posees[kNbCases - 1][voie] = derniere == 0 ? 0 : bit;
}

// The end of lane l, written into its grid, eight cells at a time: a
// cell's lane is gathered with the next one's (the last cell's with the
// lanes that follow it in Voies), whose half is then dropped. A filled
// cell's digit is the exponent of its bit as a float; a blank cell's value
// is 0.
SUDOKU_AVX2 FinDeFermeture rendre(const Voies& v, int l, Grille& grille) {
    constexpr int kParRegistre = 8;
    constexpr int kExposant = 23;
    constexpr int kBiais = 127;
    const auto* base = reinterpret_cast<const int*>(v.cases[0].data() + l);
    const Registre pas = _mm256_setr_epi32(0, 8, 16, 24, 32, 40, 48, 56);
    const Registre bas = _mm256_set1_epi32(0xFFFF);
    const Registre ouverte = _mm256_set1_epi32(kOuverte);
    Registre ouvertes = _mm256_setzero_si256();
    auto* sortie = reinterpret_cast<char*>(grille.data());
    for (int k = 0; k + kParRegistre <= kNbCases; k += kParRegistre) {
        const Registre indices = _mm256_add_epi32(pas, _mm256_set1_epi32(k * kNbVoies / 2));
        const Registre x = _mm256_and_si256(_mm256_i32gather_epi32(base, indices, 4), bas);
        const Registre o = _mm256_and_si256(x, ouverte);
        const Registre exposant = _mm256_sub_epi32(
            _mm256_srli_epi32(_mm256_castps_si256(_mm256_cvtepi32_ps(x)), kExposant),
            _mm256_set1_epi32(kBiais));
        const Registre valeur =
            _mm256_and_si256(exposant, _mm256_cmpeq_epi32(o, _mm256_setzero_si256()));
        _mm256_storeu_si256(reinterpret_cast<Registre*>(sortie + k * sizeof(std::int32_t)), valeur);
        ouvertes = _mm256_add_epi32(ouvertes, o);
    }
    std::array<std::int32_t, kParRegistre> parts{};
    _mm256_storeu_si256(reinterpret_cast<Registre*>(parts.data()), ouvertes);
    const std::uint16_t derniere = v.cases[kNbCases - 1][static_cast<std::size_t>(l)];
    grille[kCote - 1][kCote - 1] = std::countr_zero(derniere);
    int nbOuvertes = derniere & kOuverte;
    for (const std::int32_t n : parts) {
        nbOuvertes += n;
    }
    return {nbOuvertes, false, false};
}

SUDOKU_AVX2 void fermerAvx2(std::span<Grille> grilles, std::span<FinDeFermeture> fins) {
    Voies v;
    std::size_t suivante = 0;
    std::uint32_t actives = 0;  // the low bit of each lane's, as Bilan's
    for (int l = 0; l < kNbVoies && suivante < grilles.size(); ++l, ++suivante) {
        remplir(v, l, suivante, grilles[suivante]);
        actives |= 1U << (kBitsParVoie * l);
    }
    while (actives != 0) {
        const Bilan bilan = tour(v);
        for (std::uint32_t bits = actives & (bilan.fautives | ~bilan.placees); bits != 0;
             bits &= bits - 1) {
            const int bit = std::countr_zero(bits);
            const int l = bit / kBitsParVoie;
            const std::size_t g = v.grille[static_cast<std::size_t>(l)];
            const bool fautive = (bilan.fautives >> bit & 1U) != 0;
            fins[g] = fautive ? fermerParLesBalayages(grilles[g]) : rendre(v, l, grilles[g]);
            if (suivante < grilles.size()) {
                remplir(v, l, suivante, grilles[suivante]);
                ++suivante;
            } else {
                actives &= ~(1U << bit);
            }
        }
    }
}

#endif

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
    fermerChacune(fermerVite, grilles, fins);
}

void fermerChacune(FinDeFermeture (*route)(Grille&), std::span<Grille> grilles,
                   std::span<FinDeFermeture> fins) {
    for (std::size_t i = 0; i < grilles.size(); ++i) {
        fins[i] = route(grilles[i]);
    }
}

}  // namespace sudoku
