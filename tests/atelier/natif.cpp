// The workshop's engine built natively, for the test that holds its
// WebAssembly build to it: each text of standard input, the texts ended
// by NUL bytes, explained under the name given as the argument, one
// answer a line.
#include "atelier.hpp"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const std::string nom = argc > 1 ? argv[1] : "";
    std::string texte;
    while (std::getline(std::cin, texte, '\0')) {
        const std::string reponse = sudoku::expliquerTexte(nom, texte) + "\n";
        std::fwrite(reponse.data(), 1, reponse.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
