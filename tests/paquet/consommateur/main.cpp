// Closes the bundled easy puzzle through the installed library and prints
// the open counts before and after: "51 0".
#include "formats.hpp"
#include "sudoku.hpp"

#include <cstdio>

int main() {
    Grille grille{};
    const LignePuzzle lue = lireLignePuzzle(
        "530070000600195000098000060800060003400803001700020006060000280000419005000080079",
        grille);
    if (lue.sorte != SorteLigne::puzzle) {
        return 1;
    }
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const int avant = initTab(kCote, grille, tab, ouvertes);
    std::printf("%d %d\n", avant, fermerGrille(kCote, avant, grille, tab, ouvertes));
    return 0;
}
