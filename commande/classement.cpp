// The ladder behind the fast road: where it stops short of contradiction
// its grid is the sweeps' end, whose candidates are the grid's own
// (fermeture_rapide.cpp), so initTab hands the ladder what the sweeps would.
#include "classement.hpp"

#include "regles.hpp"

namespace sudoku {

namespace {

// The hardest of the two rules that the program's sweeps use on `grille`.
Technique plusDureDesDeuxRegles(const Grille& grille) {
    Grille copie = grille;
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const int nbOuvertes = initTab(kCote, copie, tab, ouvertes);
    return fermerParRegles({}, copie, tab, ouvertes, nbOuvertes).plusDure;
}

}  // namespace

FinClassee fermerEtClasser(std::span<const Technique> regles, Route route, bool classer,
                           Grille& grille) {
    const Grille depart = grille;
    const FinDeFermeture deux = route(grille);
    FinClassee fin{deux.nbOuvertes, deux.contradictoire, deux.parLesBalayages};
    if (deux.contradictoire) {
        return fin;
    }
    if (deux.nbOuvertes == 0) {
        fin.plusDure = classer ? plusDureDesDeuxRegles(depart) : fin.plusDure;
        return fin;
    }
    if (regles.empty()) {
        return fin;
    }
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const int nbOuvertes = initTab(kCote, grille, tab, ouvertes);
    const FinDEchelle echelle = fermerParRegles(regles, grille, tab, ouvertes, nbOuvertes);
    fin.nbOuvertes = echelle.nbOuvertes;
    fin.contradictoire = echelle.contradictoire;
    fin.plusDure = echelle.plusDure;
    return fin;
}

std::string_view noteDe(const FinClassee& fin) {
    if (fin.contradictoire) {
        return "contradictory";
    }
    return fin.nbOuvertes > 0 ? "open" : nomDe(fin.plusDure);
}

}  // namespace sudoku
