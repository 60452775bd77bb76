// The data that a page draws, as JSON: each puzzle's start, candidates,
// steps and verdict, with the names of the cells and the units, the words
// of the steps' reasons and the reading in the page's notation
// (explication.hpp), so that the script has none of its own. The page carries it, and so does the
// engine built for the browser, which answers a puzzle entered there in the same form.
#pragma once

#include "ensemble.hpp"
#include "explication.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace sudoku {

// The most puzzles one page holds. Chromium prints every start grid of 100
// in 8 s, of 300 in 32 s and of 1,000 in 3.5 minutes (bench/README.md): a
// class's set is a few dozen, and a collection is sudoku-batch's work. The
// page keeps as many of the learner's own puzzles (the data's puzzlesMax).
inline constexpr long kPuzzlesParPageMax = 100;

// One puzzle of a page, under its own name.
struct PuzzleDePage {
    const Explication* explication = nullptr;
    std::string nom;
};

// The data of a page for `puzzles`, `nom` naming the whole.
std::string donneesJson(std::string_view nom, std::span<const PuzzleDePage> puzzles);

// The data for a set read from the collection `nom`, each puzzle explained
// under "Grille K (ligne N du fichier)" and its id, and whether one of them is
// contradictory.
struct DonneesDEnsemble {
    std::string json;
    bool contradiction = false;
};
DonneesDEnsemble donneesDEnsemble(std::string_view nom, std::span<const PuzzleLu> lus);

// `texte` as a JSON string, quotes included, safe inside a script element:
// no '<', '>', '&' or quote appears raw, and bytes that are not UTF-8 become
// U+FFFD.
std::string chaineJson(std::string_view texte);

// The length of the well-formed UTF-8 sequence starting at texte[i], or 0.
std::size_t sequenceUtf8(std::string_view texte, std::size_t i);

// Calls garder(sequence) on each well-formed UTF-8 sequence of `texte` and
// remplacer() for each byte that starts none.
template <typename Garder, typename Remplacer>
void parcourirUtf8(std::string_view texte, Garder&& garder, Remplacer&& remplacer) {
    for (std::size_t i = 0; i < texte.size();) {
        const std::size_t longueur = sequenceUtf8(texte, i);
        if (longueur == 0) {
            remplacer();
            ++i;
        } else {
            garder(texte.substr(i, longueur));
            i += longueur;
        }
    }
}

}  // namespace sudoku
