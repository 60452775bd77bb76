// The pencil marks as the ladder's rules read them: every cell's
// candidates as a mask, and every unit's places of each digit as a set of
// its nine cells, with the tables of which cells make which unit and see
// which cells. Private to the ladder's files.
#pragma once

#include "echelle.hpp"

#include <array>
#include <bit>
#include <cstdint>

namespace sudoku::echelle {

inline constexpr int kNbUnites = 3 * kCote;
inline constexpr Masque kTousLesChiffres = 0x3FE;  // bits 1 to 9

// A set of cells, cell k at bit k % 64 of word k / 64.
struct Cases {
    std::array<std::uint64_t, 2> mots{};

    constexpr bool contient(int k) const { return (mots[k >> 6] >> (k & 63) & 1U) != 0; }
    constexpr void ajouter(int k) { mots[k >> 6] |= std::uint64_t{1} << (k & 63); }
    constexpr void oter(int k) { mots[k >> 6] &= ~(std::uint64_t{1} << (k & 63)); }
    constexpr bool vide() const { return (mots[0] | mots[1]) == 0; }
    constexpr int nombre() const { return std::popcount(mots[0]) + std::popcount(mots[1]); }
    constexpr Cases operator&(const Cases& o) const {
        return {{mots[0] & o.mots[0], mots[1] & o.mots[1]}};
    }
    constexpr Cases operator|(const Cases& o) const {
        return {{mots[0] | o.mots[0], mots[1] | o.mots[1]}};
    }
    constexpr Cases sauf(const Cases& o) const {
        return {{mots[0] & ~o.mots[0], mots[1] & ~o.mots[1]}};
    }
    constexpr bool operator==(const Cases&) const = default;
};

// Calls visiter(k) on each cell of `cases`, in row-major order.
template <typename Visiteur> constexpr void pourChaque(Cases cases, Visiteur&& visiter) {
    for (int m = 0; m < 2; ++m) {
        for (std::uint64_t mot = cases.mots[m]; mot != 0; mot &= mot - 1) {
            visiter(m * 64 + std::countr_zero(mot));
        }
    }
}

// The cells of each unit, numbered as indiceUnite does, in row-major order.
inline constexpr std::array<std::array<IndiceCase, kCote>, kNbUnites> kCasesDesUnites = [] {
    std::array<std::array<IndiceCase, kCote>, kNbUnites> cases{};
    for (int k = 0; k < kNbCases; ++k) {
        const int r = k / kCote;
        const int c = k % kCote;
        const int b = numeroBoite(r, c);
        const int dansBoite = r % kCoteBoite * kCoteBoite + c % kCoteBoite;
        cases[r][c] = static_cast<IndiceCase>(k);
        cases[kCote + c][r] = static_cast<IndiceCase>(k);
        cases[2 * kCote + b][dansBoite] = static_cast<IndiceCase>(k);
    }
    return cases;
}();

// The same as sets.
inline constexpr std::array<Cases, kNbUnites> kEnsemblesDesUnites = [] {
    std::array<Cases, kNbUnites> ensembles{};
    for (int u = 0; u < kNbUnites; ++u) {
        for (const IndiceCase k : kCasesDesUnites[u]) {
            ensembles[u].ajouter(k);
        }
    }
    return ensembles;
}();

// The row, the column and the box of each cell, as unit numbers.
inline constexpr std::array<std::array<std::uint8_t, 3>, kNbCases> kUnitesDesCases = [] {
    std::array<std::array<std::uint8_t, 3>, kNbCases> unites{};
    for (int k = 0; k < kNbCases; ++k) {
        unites[k] = {static_cast<std::uint8_t>(k / kCote),
                     static_cast<std::uint8_t>(kCote + k % kCote),
                     static_cast<std::uint8_t>(2 * kCote + numeroBoite(k / kCote, k % kCote))};
    }
    return unites;
}();

// The cells that share a unit with each cell, itself aside.
inline constexpr std::array<Cases, kNbCases> kVoisins = [] {
    std::array<Cases, kNbCases> voisins{};
    for (int k = 0; k < kNbCases; ++k) {
        for (const std::uint8_t u : kUnitesDesCases[k]) {
            voisins[k] = voisins[k] | kEnsemblesDesUnites[u];
        }
        voisins[k].oter(k);
    }
    return voisins;
}();

constexpr bool seVoient(int a, int b) {
    return kVoisins[a].contient(b);
}

// The place of cell k in unit u (0 to 8), as the bits of `places` count.
constexpr int rangDans(int u, int k) {
    if (u < kCote) {
        return k % kCote;
    }
    if (u < 2 * kCote) {
        return k / kCote;
    }
    return k / kCote % kCoteBoite * kCoteBoite + k % kCoteBoite;
}

// The candidates of the blank cells, and each unit's places of each digit
// (bit i for the unit's i-th cell); a filled cell has none.
struct Crayon {
    std::array<Masque, kNbCases> cases{};
    std::array<std::array<std::uint16_t, kCote + 1>, kNbUnites> places{};
    std::array<Cases, kCote + 1> cellulesDe{};  // where each digit can go
};

Crayon crayonDe(const Grille& grille, const TabCandidats& tab);

// Adds to `pas` the removal of `chiffres` from cell k, keeping what is
// there: the cells come in row-major order when they are added so.
void retirer(Pas& pas, int k, Masque chiffres);

// Orders a step's removals by cell and merges those of one cell.
void rangerRetraits(Pas& pas);

// Clears the parts of `pas` that a rule fills, and names its rule.
void commencer(Pas& pas, Technique t);

// The bit of digit v in a mask.
constexpr Masque bitDe(int v) {
    return static_cast<Masque>(1U << v);
}

// Appends to the step's cells those of unit u at the ranks `rangs`, in the
// unit's order, which is row-major.
inline void noterCases(Pas& pas, int u, unsigned rangs) {
    for (; rangs != 0; rangs &= rangs - 1) {
        pas.cases[pas.nbCases++] = kCasesDesUnites[u][std::countr_zero(rangs)];
    }
}

// How many bits a mask of ten bits at most holds (a cell's digits, a
// unit's places): std::popcount is a library call where the target has no
// instruction for it, and the rules count at every turn.
inline constexpr std::array<std::uint8_t, 1U << (kCote + 1)> kNombresDeBits = [] {
    std::array<std::uint8_t, 1U << (kCote + 1)> nombres{};
    for (unsigned m = 1; m < nombres.size(); ++m) {
        nombres[m] = static_cast<std::uint8_t>(nombres[m >> 1] + (m & 1U));
    }
    return nombres;
}();

constexpr int nombreDeBits(unsigned masque) {
    return kNombresDeBits[masque];
}

// The elements whose traits hold from `moins` to `plus` bits.
inline unsigned elementsEntre(const std::array<std::uint16_t, kCote>& traits, int moins, int plus) {
    unsigned elements = 0;
    for (int i = 0; i < kCote; ++i) {
        const int n = nombreDeBits(traits[i]);
        if (n >= moins && n <= plus) {
            elements |= 1U << i;
        }
    }
    return elements;
}

// combiner's descent: `reste` more elements to choose among `restants`.
template <typename Essai>
bool combinerDepuis(int taille, int reste, unsigned restants, unsigned choisis, unsigned reunion,
                    const std::array<std::uint16_t, kCote>& traits, Essai& essayer) {
    if (reste == 0) {
        return nombreDeBits(reunion) == taille && essayer(choisis, reunion);
    }
    for (unsigned r = restants; nombreDeBits(r) >= reste; r &= r - 1) {
        const int i = std::countr_zero(r);
        const unsigned avec = reunion | traits[i];
        if (nombreDeBits(avec) <= taille &&
            combinerDepuis(taille, reste - 1, r & (r - 1), choisis | 1U << i, avec, traits,
                           essayer)) {
            return true;
        }
    }
    return false;
}

// The search of subsets and fish: among the elements (bits 0 to 8 of
// `elements`), each with its trait (a set of bits), the sets of `taille`
// elements whose traits together hold exactly `taille` bits. Calls
// essayer(choisis, reunion) on each, the lowest first element first, then
// the lowest second, and so on, until it returns true; returns whether it
// did. A start whose traits already hold too many bits goes no further.
template <typename Essai>
bool combiner(int taille, unsigned elements, const std::array<std::uint16_t, kCote>& traits,
              Essai&& essayer) {
    return combinerDepuis(taille, taille, elements, 0U, 0U, traits, essayer);
}

// The rules, each over the marks; true when it wrote a step that removes
// something.
bool chercherPointage(const Crayon& crayon, Pas& pas);
bool chercherReduction(const Crayon& crayon, Pas& pas);
bool chercherNu(int taille, const Crayon& crayon, Pas& pas);       // naked pair, triple, quad
bool chercherCache(int taille, const Crayon& crayon, Pas& pas);    // hidden pair, triple, quad
bool chercherPoisson(int taille, const Crayon& crayon, Pas& pas);  // X-wing, swordfish, jellyfish
bool chercherXYWing(const Crayon& crayon, Pas& pas);
bool chercherXYZWing(const Crayon& crayon, Pas& pas);
bool chercherChaine(const Crayon& crayon, Pas& pas);

}  // namespace sudoku::echelle
