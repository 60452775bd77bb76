// Arbitrary bytes as the puzzle file, through the whole run: reading, the
// table, the closing, and both grids and listings written to a sink.
#include "sudoku.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void verifier(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    // One sink for the whole session: what is written is not looked at.
    static std::FILE* const sortie = std::fopen("/dev/null", "w");
    // fmemopen wants a buffer of at least one byte; "r" reads `taille` of it.
    std::uint8_t vide = 0;
    std::FILE* entree =
        fmemopen(taille > 0 ? const_cast<std::uint8_t*>(donnees) : &vide, taille, "r");
    verifier(entree != nullptr);

    Grille grille;
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const EtatLecture etat = lireFlux(entree, grille);
    verifier(etat == EtatLecture::lue || etat == EtatLecture::rejetee);
    verifier(etat == EtatLecture::lue || grille == Grille{});

    ecrireGrille(kCote, grille, sortie);
    int nbOuvertes = initTab(kCote, grille, tab, ouvertes);
    ecrireCand(kCote, tab, nbOuvertes, ouvertes, sortie);
    const int debut = nbOuvertes;
    nbOuvertes = fermerGrille(kCote, nbOuvertes, grille, tab, ouvertes);
    verifier(nbOuvertes >= 0 && nbOuvertes <= debut);
    ecrireGrille(kCote, grille, sortie);
    ecrireCand(kCote, tab, nbOuvertes, ouvertes, sortie);

    std::fclose(entree);
    return 0;
}
