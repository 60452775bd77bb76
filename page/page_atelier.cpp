// Writes the workshop: a page with no puzzle in it, where a learner enters
// or pastes one, for the engine it carries to check and explain. Run by
// the build, which installs the page with the programs.
//   page_atelier PAGE
#include "fichier.hpp"
#include "page.hpp"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: page_atelier PAGE\n", stderr);
        return 2;
    }
    const std::string page = sudoku::pageDesPuzzles("l’atelier", {});
    const sudoku::Fichier fichier(std::fopen(argv[1], "wb"));
    const bool ecrite = fichier != nullptr &&
                        std::fwrite(page.data(), 1, page.size(), fichier.get()) == page.size() &&
                        std::fflush(fichier.get()) == 0;
    if (!ecrite) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
