// The units of the grid as the library scans them: the row, the column
// and the box of a cell, the one numbering of the boxes, and the table that
// turns a set of digits into a list. Private to the library's files.
#pragma once

#include "sudoku.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

namespace sudoku {

// The constants below are each file's own rather than inline: GCC then
// folds the loops over them, where it reads an inline array from memory,
// which cost the closing 1 % of its instructions.

// In the order the searches take them.
[[maybe_unused]] constexpr std::array kUnites = {Unite::ligne, Unite::colonne, Unite::boite};

constexpr Masque kTousChiffres = 0x3FE;  // bits 1 to 9

// The first row or column of the box band that holds row or column i.
constexpr int origineBoite(int i) {
    return i - i % kCoteBoite;
}

// The top left cell of box b.
constexpr Position coinDeBoite(int b) {
    return {b / kCoteBoite * kCoteBoite, b % kCoteBoite * kCoteBoite};
}

// A cell of unit u number k (row k, column k or box k) from which to scan it.
constexpr Position celluleDe(Unite u, int k) {
    return u == Unite::boite ? coinDeBoite(k) : Position{k, k};
}

// The side length as the program passes it, known when compiling: the scans
// get fixed trip counts, and every cell is inside its row's and column's.
using CotePlein = std::integral_constant<int, kCote>;

// Calls visiter(i, j) on every cell of the given unit of (r, c): the first n
// cells of its row or column, or the nine cells of its box. Each unit has a
// loop of its own, which keeps the loops' branches predictable.
// `n` is an int, or CotePlein where the side length is known to be 9.
template <typename Cote, typename Visiteur>
void parcourir(Unite u, Cote n, int r, int c, Visiteur&& visiter) {
    switch (u) {
    case Unite::ligne:
        for (int j = 0; j < n; ++j) {
            visiter(r, j);
        }
        return;
    case Unite::colonne:
        for (int i = 0; i < n; ++i) {
            visiter(i, c);
        }
        return;
    case Unite::boite:
        for (int i = origineBoite(r); i < origineBoite(r) + kCoteBoite; ++i) {
            for (int j = origineBoite(c); j < origineBoite(c) + kCoteBoite; ++j) {
                visiter(i, j);
            }
        }
        return;
    }
}

// A grid value outside 1 to 9 is no digit and stands for no candidate.
constexpr Masque bitDe(std::int32_t v) {
    return estChiffre(v) ? static_cast<Masque>(1U << v) : Masque{0};
}

// Whether the scan of unit u of (r, c) covers (r, c) itself: not when the
// side length cuts its row or column short.
template <typename Cote> constexpr bool atteinte(Unite u, Cote n, int r, int c) {
    if constexpr (std::is_same_v<Cote, CotePlein>) {
        return true;
    } else {
        return u == Unite::boite || (u == Unite::ligne ? c < n : r < n);
    }
}

// The list of every set of digits, worked out when compiling: writing a
// list is then a copy, with no branch and no chain from digit to digit.
struct Liste {
    std::array<std::uint8_t, kCote> valeurs{};
    std::uint8_t nombre = 0;
};

constexpr int kNbEnsemblesChiffres = 1 << kCote;

[[maybe_unused]] constexpr std::array<Liste, kNbEnsemblesChiffres> kListes = [] {
    std::array<Liste, kNbEnsemblesChiffres> listes{};
    for (int chiffres = 0; chiffres < kNbEnsemblesChiffres; ++chiffres) {
        for (int v = 1; v <= kCote; ++v) {
            if ((chiffres >> (v - 1) & 1) != 0) {
                listes[chiffres].valeurs[listes[chiffres].nombre++] = static_cast<std::uint8_t>(v);
            }
        }
    }
    return listes;
}();

// Writes the list of the digits of `masque` into `cand`, in place: a list
// built aside and copied in would be read back, in wide loads, before its
// narrow stores had landed.
inline void ecrireListe(Masque masque, Candidats& cand) {
    const Liste& liste = kListes[masque >> 1 & (kNbEnsemblesChiffres - 1)];
    std::copy(liste.valeurs.begin(), liste.valeurs.end(), cand.valeurs.begin());
    cand.nombre = liste.nombre;
    cand.masque = masque;
}

}  // namespace sudoku
