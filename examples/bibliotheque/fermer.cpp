// Closes one puzzle line with the library's two rules and prints the open
// counts before and after: a program of someone else's, built against the
// installed package.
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
    std::printf("%d open cells, %d after the closing\n", avant, apres);
    return 0;
}
