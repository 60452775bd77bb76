// A collection's puzzle closed with some of the ladder's rules, by the fast
// road to the two rules' end first, and graded by the hardest rule it
// needed, as sudoku-batch gives them.
#pragma once

#include "echelle.hpp"
#include "fermeture_rapide.hpp"
#include "sudoku.hpp"

#include <span>
#include <string_view>

namespace sudoku {

// What the closing leaves besides the grid.
struct FinClassee {
    int nbOuvertes = 0;
    bool contradictoire = false;
    bool parLesBalayages = false;                  // the road gave way to the sweeps
    Technique plusDure = Technique::seulCandidat;  // see fermerEtClasser
};

// The road to the two rules' end: fermerVite, or fermerParLesBalayages.
using Route = FinDeFermeture (*)(Grille&);

// Closes `grille`, whose values are 0 to 9, to the end that initTab and
// fermerParRegles(regles) reach from it: the two rules by `route`, then,
// where cells stay open and nothing contradicts, the ladder from the grid
// they leave, whose candidates are then initTab's. With `classer`, a
// puzzle closed completely has the grade of that closing in `plusDure`:
// the fast road does not say which of the two rules it used, so a puzzle
// that it closes is swept again, up to the first hidden single. Unless
// closed, `plusDure` says nothing.
FinClassee fermerEtClasser(std::span<const Technique> regles, Route route, bool classer,
                           Grille& grille);

// The same from `deux`, the end that a road to the two rules' end gave
// `grille`, for whoever closes many grids by the road at once
// (fermeture_voies.hpp) before going on with each; `depart`, the grid
// before the road, is given for the grade (`classer`), else null.
FinClassee poursuivreEtClasser(std::span<const Technique> regles, const Grille* depart,
                               const FinDeFermeture& deux, Grille& grille);

// The grade as sudoku-batch --grade writes it: "contradictory", "open"
// when cells stay open, else the English name of the hardest rule.
std::string_view noteDe(const FinClassee& fin);

}  // namespace sudoku
