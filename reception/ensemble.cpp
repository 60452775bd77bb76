// A collection read as a set, its bad lines kept as records.
#include "ensemble.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace sudoku {

LigneMauvaise ligneMauvaise(long numero, const LignePuzzle& lue, std::string_view ligne) {
    LigneMauvaise mauvaise{numero, false, lue.cases, lue.fautif, false};
    // A wrong count has no faulty byte to look at. Otherwise `cases` serves as the byte offset of
    // the fault in `ligne`, and substr throws if it lies past the end.
    if (lue.fautif >= 0) {
        mauvaise.marque =
            ligne.substr(static_cast<std::size_t>(lue.cases)).starts_with(kMarqueUtf8);
    }
    return mauvaise;
}

void noterMauvaise(Mauvaises& mauvaises, const LigneMauvaise& ligne) {
    if (mauvaises.dites.size() < kMauvaisesDitesMax) {
        mauvaises.dites.push_back(ligne);
    }
    // Counted even when not kept: 150 bad lines leave 100 in `dites` and 150 in `nombre`.
    ++mauvaises.nombre;
}

Ensemble lireEnsemble(std::string_view texte, std::size_t garder) {
    Ensemble ensemble;
    parcourirLignesDe(texte, 1, [&](long numero, std::string_view ligne, bool tropLongue) {
        if (tropLongue) {
            noterMauvaise(ensemble.mauvaises, {.numero = numero, .tropLongue = true});
            return;
        }
        Grille grille{};
        const LignePuzzle lue = lireLignePuzzle(ligne, grille);
        switch (lue.sorte) {
        case SorteLigne::passage: return;
        case SorteLigne::puzzle:
            ++ensemble.nbPuzzles;
            // The count goes on past `garder`: with 100 to keep and 250 puzzle lines, `puzzles`
            // holds 100 and `nbPuzzles` is 250.
            if (ensemble.puzzles.size() < garder) {
                // `reste` is copied into a string of its own, so the kept puzzle does not lean on
                // `texte`.
                ensemble.puzzles.push_back({numero, grille, std::string(lue.reste)});
            }
            return;
        case SorteLigne::mauvaise:
            noterMauvaise(ensemble.mauvaises, ligneMauvaise(numero, lue, ligne));
        }
    });
    return ensemble;
}

}  // namespace sudoku
