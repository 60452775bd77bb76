// Closes one puzzle line with the library's two rules, then with the whole
// ladder of rules past them, and prints the open counts: a program of
// someone else's, built against the installed package.
#include <sudoku/echelle.hpp>
#include <sudoku/formats.hpp>
#include <sudoku/sudoku.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    sudoku::Grille grille{};
    if (argc != 2 || sudoku::lireLignePuzzle(argv[1], grille).sorte != sudoku::SorteLigne::puzzle) {
        std::fputs("usage: fermer PUZZLE (81 cells: '1' to '9', '.' or '0' for blanks)\n", stderr);
        return 2;
    }
    sudoku::TabCandidats tab;
    sudoku::CasesOuvertes ouvertes;
    const int avant = sudoku::initTab(sudoku::kCote, grille, tab, ouvertes);
    const int apres = sudoku::fermerGrille(sudoku::kCote, avant, grille, tab, ouvertes);
    const sudoku::FinDEchelle fin =
        sudoku::fermerParEtage(sudoku::Etage::chains, grille, tab, ouvertes, apres);
    std::printf("%d open cells, %d after the closing, %d with the ladder\n", avant, apres,
                fin.nbOuvertes);
    return 0;
}
