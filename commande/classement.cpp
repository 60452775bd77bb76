// The ladder behind the fast road: where it stops short of contradiction
// its grid is the sweeps' end, whose candidates are the grid's own
// (fermeture_rapide.cpp), so initTab hands the ladder what the sweeps would.
#include "classement.hpp"

#include "regles.hpp"

#include <algorithm>
#include <memory>

namespace sudoku {

namespace {

// The hardest of the two rules that the program's sweeps use on `grille`.
// Sweep by sweep, as fermerGrille goes, so that the first hidden single
// ends it: most puzzles need one early, and the sweeps past it could only
// repeat the answer.
Technique plusDureDesDeuxRegles(const Grille& grille) {
    Grille copie = grille;
    TabCandidats tab;
    CasesOuvertes ouvertes;
    int nbOuvertes = initTab(kCote, copie, tab, ouvertes);
    const auto journal = std::make_unique<Journal>();
    for (int avant = -1; nbOuvertes > 0 && nbOuvertes != avant;) {
        avant = nbOuvertes;
        journal->nbEtapes = 0;
        nbOuvertes = balayer(kCote, nbOuvertes, copie, tab, ouvertes, journal.get());
        const auto fin = journal->etapes.begin() + journal->nbEtapes;
        if (std::any_of(journal->etapes.begin(), fin,
                        [](const Etape& e) { return e.regle != Regle::seulCandidat; })) {
            return Technique::seulePlace;
        }
    }
    return Technique::seulCandidat;
}

}  // namespace

FinClassee fermerEtClasser(std::span<const Technique> regles, Route route, bool classer,
                           Grille& grille) {
    const Grille depart = grille;
    const FinDeFermeture deux = route(grille);
    return poursuivreEtClasser(regles, classer ? &depart : nullptr, deux, grille);
}

FinClassee poursuivreEtClasser(std::span<const Technique> regles, const Grille* depart,
                               const FinDeFermeture& deux, Grille& grille) {
    FinClassee fin{deux.nbOuvertes, deux.contradictoire, deux.parLesBalayages};
    if (deux.contradictoire) {
        return fin;
    }
    if (deux.nbOuvertes == 0) {
        fin.plusDure = depart != nullptr ? plusDureDesDeuxRegles(*depart) : fin.plusDure;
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
