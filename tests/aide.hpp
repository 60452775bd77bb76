// Helpers shared by the tests: grids from 81-character strings, candidate
// lists from digits, and capturing what an operation writes.
#pragma once

#include "sudoku.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace aide {

// A solved grid, used as the base of several fixtures.
inline constexpr std::string_view kSolution = "534678912"
                                              "672195348"
                                              "198342567"
                                              "859761423"
                                              "426853791"
                                              "713924856"
                                              "961537284"
                                              "287419635"
                                              "345286179";

// 81 characters, row-major, '0' or '.' for a blank.
inline Grille grilleDe(std::string_view cases) {
    Grille grille{};
    for (int i = 0; i < kNbCases && i < static_cast<int>(cases.size()); ++i) {
        const char ch = cases[static_cast<std::size_t>(i)];
        grille[i / kCote][i % kCote] = ch == '.' ? 0 : ch - '0';
    }
    return grille;
}

// `base` with the listed cells replaced: {row, column, new character}.
struct Retouche {
    int ligne;
    int colonne;
    char valeur;
};
inline std::string retoucher(std::string_view base, std::initializer_list<Retouche> retouches) {
    std::string cases(base);
    for (const Retouche& r : retouches) {
        cases[static_cast<std::size_t>(r.ligne * kCote + r.colonne)] = r.valeur;
    }
    return cases;
}

inline Masque masqueDe(const std::vector<int>& valeurs) {
    Masque masque = 0;
    for (const int v : valeurs) {
        masque = static_cast<Masque>(masque | 1U << v);
    }
    return masque;
}

// A list holding `valeurs`, which must be ascending digits.
inline Candidats listeDe(const std::vector<int>& valeurs) {
    Candidats cand;
    for (const int v : valeurs) {
        cand.valeurs[cand.nombre++] = v;
    }
    cand.masque = masqueDe(valeurs);
    return cand;
}

inline Candidats liste(std::initializer_list<int> valeurs) {
    return listeDe(valeurs);
}

inline std::vector<int> valeursDe(const Candidats& cand) {
    return {cand.valeurs.begin(), cand.valeurs.begin() + cand.nombre};
}

// What `ecrire` writes to the stream it is given.
template <typename Ecrire> std::string capturer(Ecrire&& ecrire) {
    char* texte = nullptr;
    std::size_t taille = 0;
    std::FILE* flux = open_memstream(&texte, &taille);
    ecrire(flux);
    std::fclose(flux);
    std::string resultat(texte, taille);
    std::free(texte);
    return resultat;
}

// The framed grid as the rules give it, for single-digit values only.
inline std::string cadre(std::string_view cases) {
    std::string texte;
    for (int i = 0; i < kCote; ++i) {
        texte += '|';
        for (int j = 0; j < kCote; ++j) {
            texte += cases[static_cast<std::size_t>(i * kCote + j)] == '.'
                         ? '0'
                         : cases[static_cast<std::size_t>(i * kCote + j)];
            texte += j % 3 == 2 ? " |" : " ";
        }
        texte += '\n';
        if (i % 3 == 2) {
            texte += std::string(22, '-') + '\n';
        }
    }
    return texte;
}

// The 17-clue puzzles, 81 digits a line; empty where the file is absent.
inline std::vector<std::string> puzzles17() {
    std::vector<std::string> puzzles;
    std::ifstream fichier(SUDOKU_PUZZLES17);
    for (std::string ligne; std::getline(fichier, ligne);) {
        if (ligne.size() >= kNbCases) {
            puzzles.push_back(ligne.substr(0, kNbCases));
        }
    }
    return puzzles;
}

#define SAUTER_SANS_PUZZLES17(puzzles)                                                             \
    if ((puzzles).empty())                                                                         \
    GTEST_SKIP() << "no 17-clue puzzles at " SUDOKU_PUZZLES17                                      \
                    " (set the CMake cache variable SUDOKU_PUZZLES17 to the file)"

}  // namespace aide
