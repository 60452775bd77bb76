// The run: read the puzzle, show it, list the candidates, close every forced
// cell and show what is left. Exit status: 0 when the puzzle file was read,
// 1 when it or the report could not be read or written, 2 when the file was
// rejected. The report on standard output is the same in every case.
#include "sudoku.hpp"

#include <array>
#include <cstdio>

using sudoku::CasesOuvertes;
using sudoku::ecrireCand;
using sudoku::ecrireGrille;
using sudoku::EtatLecture;
using sudoku::fermerGrille;
using sudoku::Grille;
using sudoku::initTab;
using sudoku::kCote;
using sudoku::lireGrille;
using sudoku::TabCandidats;

namespace {

// Larger than the longest report (every value a ten-digit negative), so that
// the whole report leaves in one write.
constexpr std::size_t kTailleTampon = 1 << 15;

}  // namespace

int main() {
    std::array<char, kTailleTampon> tampon;
    std::setvbuf(stdout, tampon.data(), _IOFBF, tampon.size());

    Grille grille;
    TabCandidats tab;
    CasesOuvertes ouvertes;

    const EtatLecture etat = lireGrille(kCote, grille);
    std::fputs("\n", stdout);
    ecrireGrille(kCote, grille);
    std::fputs("\n", stdout);

    int nbOuvertes = initTab(kCote, grille, tab, ouvertes);
    std::printf("Nombre de cases ouvertes: %d\n", nbOuvertes);
    std::fputs("\n", stdout);
    std::fputs("Candidats pour chaque case ouverte: \n", stdout);
    std::fputs("\n", stdout);
    ecrireCand(kCote, tab, nbOuvertes, ouvertes);
    std::fputs("\n", stdout);

    std::fputs("Maintenant, on ferme la grille et on met a jour le sudoku: \n", stdout);
    nbOuvertes = fermerGrille(kCote, nbOuvertes, grille, tab, ouvertes);
    std::fputs("\n", stdout);
    ecrireGrille(kCote, grille);
    std::fputs("\n", stdout);
    std::printf("Nombre de cases qui restent ouvertes: %d\n", nbOuvertes);
    std::fputs("\n", stdout);
    ecrireCand(kCote, tab, nbOuvertes, ouvertes);
    std::fputs("\n", stdout);

    // Closing stdout is what tells whether the report really went out, and
    // it lets go of the buffer before the buffer goes out of scope.
    if (std::fclose(stdout) != 0) {
        return static_cast<int>(EtatLecture::illisible);
    }
    return static_cast<int>(etat);
}
