// The explanation as one self-contained HTML page: the grid with its pencil
// marks, every step to walk through, and the verdict. It needs no network,
// file, font or script from elsewhere.
#pragma once

#include "donnees.hpp"
#include "ensemble.hpp"
#include "explication.hpp"

#include <span>
#include <string>
#include <string_view>

namespace sudoku {

// The whole page for `e`.
std::string pageExplication(const Explication& e);

// One page for several puzzles, with a list to pick from; `nom` names the
// whole (the collection's file).
std::string pageDesPuzzles(std::string_view nom, std::span<const PuzzleDePage> puzzles);

// The page that carries `donnees`, the data of donnees.hpp.
std::string pageDesDonnees(std::string_view nom, std::string_view donnees);

// The page for a set of puzzles read from the collection `nom`, each
// explained up to `etage` under "Grille K (ligne N du fichier)" and its id, and whether one of them
// is contradictory.
struct PageDEnsemble {
    std::string page;
    bool contradiction = false;
};
PageDEnsemble pageDEnsemble(std::string_view nom, std::span<const PuzzleLu> lus, Etage etage);

// `texte` made safe as HTML text or attribute value.
std::string echapperHtml(std::string_view texte);

}  // namespace sudoku
