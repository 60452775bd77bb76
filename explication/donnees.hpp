// The data that a page draws, as JSON: the contract between the C++ and
// the page's script, which has no words or rules of its own. The page
// carries it whole; the engine built for the browser answers a puzzle
// entered there with its puzzles only, the rest being the page's.
//
// The page's data:
// {"nom": the whole's name,
//  "boites": [81 box numbers, cell 9r + c],
//  "case": a cell's name with "@" for its row then its column, counted
//  from 1, "unites": [a row's, a column's and a box's name with "@" for
//  its number from 1], both in the page's notation (explication.hpp); a
//  unit is numbered as indiceUnite does, rows 0-8, columns 9-17, boxes
//  18-26,
//  "raisons": {"seulCandidat", "seulePlace"}, a step's reason with "@" for
//  the digit then the unit, "mots": {"passage", "aucuneForcee", "videe",
//  "echelle"}, a sweep's heading, what follows one that forces nothing,
//  the line of an emptied list with "@" for the cell, the ladder's line,
//  "regles": {"rule number": [name, what it says]},
//  "puzzlesMax": the most puzzles a page holds,
//  "puzzles": [{"nom", "depart": [81 values], "avant": [81 candidate
//    masks, bit d for digit d], "etapes": [[sweep, cell, digit, unit or -1
//    for a single candidate, [cells whose list lost the digit], and
//    [cells whose list it emptied] when there are some], ...],
//    "balayages": the sweeps, "doublons": [[digit, unit, cell, cell], ...],
//    "lecture": [the reading's lines], "verdict", "court": the verdict in
//    a few words, "sorte": "resolue", "bloquee" or "contradictoire",
//    and past the two rules "echelle": {"etapes", "marches": [[the sweep
//    it follows, the rule's number, the step's sentence past its name,
//    which starts it, its first hint,
//    [the pattern's cells], [its units], [[cell, mask removed], ...],
//    [the chain's candidates, cell * 10 + digit], and the step's name
//    where it is not its rule's], ...], "balayages", "verdict", "court",
//    "sorte"}}, ...]}
// The engine's answer: {"puzzles": [as above]}, with for a set
// "mauvaises": its bad lines' count; or, for a text that holds no
// puzzle, {"erreur", "ligne", "colonne"}.
#pragma once

#include "ensemble.hpp"
#include "explication.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The data of a page for `puzzles`, `nom` naming the whole. The part
// that is the same for every page is written here, once a page.
std::string donneesJson(std::string_view nom, std::span<const PuzzleDePage> puzzles);

// Appends "puzzles": [...] for `puzzles` to `json`: the engine's answer
// with its braces, the page's data after the rest.
void ajouterPuzzles(std::string& json, std::span<const PuzzleDePage> puzzles);

// Where a set's lines come from: a file the tool read, or a text brought
// to the page (pasted, dropped or opened), whose lines are lines of that
// text and of no file the page knows.
enum class Provenance { fichier, texte };

// A set read from the collection `nom`, each puzzle explained up to
// `etage` under "Grille K (ligne N du fichier)", or "(ligne N)" for a
// text, and its id, and whether one of them is contradictory. The puzzles point into the
// explanations, and these name their reading after `lectures`: filled in place, never copied.
struct EnsembleExplique {
    std::vector<Explication> explications;
    std::vector<std::string> lectures;
    std::vector<PuzzleDePage> puzzles;
    bool contradiction = false;
};
void expliquerEnsemble(std::string_view nom, std::span<const PuzzleLu> lus, Etage etage,
                       Provenance provenance, EnsembleExplique& ensemble);

// Appends `n` to `json` in decimal, written in place.
void ajouterNombre(std::string& json, std::int64_t n);

// Appends `texte` to `json` as a JSON string, quotes included, safe
// inside a script element: no '<', '>', '&' or quote appears raw, and
// bytes that are not UTF-8 become U+FFFD.
void ajouterChaineJson(std::string& json, std::string_view texte);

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
