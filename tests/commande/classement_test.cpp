// The batch's road through a stage: the fast road to the two rules' end,
// then the ladder from initTab of the grid it leaves, ends where the
// ladder does from the puzzle itself, grade included.
#include "aide.hpp"
#include "classement.hpp"
#include "echelle.hpp"
#include "regles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sudoku;

namespace {

// The ladder's closing from initTab of the puzzle, as the explanation takes it.
struct Attendue {
    Grille grille;
    FinDEchelle fin;
};

Attendue fermerDepuisLeDebut(Etage etage, Grille grille) {
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const int nbOuvertes = initTab(kCote, grille, tab, ouvertes);
    const FinDEchelle fin = fermerParEtage(etage, grille, tab, ouvertes, nbOuvertes);
    return {grille, fin};
}

::testing::AssertionResult memeFin(Etage etage, Route route, const Grille& puzzle) {
    const Attendue attendue = fermerDepuisLeDebut(etage, puzzle);
    Grille grille = puzzle;
    const FinClassee fin = fermerEtClasser(reglesDe(etage), route, true, grille);
    if (grille != attendue.grille || fin.nbOuvertes != attendue.fin.nbOuvertes ||
        fin.contradictoire != attendue.fin.contradictoire) {
        return ::testing::AssertionFailure() << "at " << nomDe(etage) << ": " << fin.nbOuvertes
                                             << " open, not " << attendue.fin.nbOuvertes;
    }
    const bool fermee = fin.nbOuvertes == 0 && !fin.contradictoire;
    if (fermee && fin.plusDure != attendue.fin.plusDure) {
        return ::testing::AssertionFailure()
               << "at " << nomDe(etage) << ": graded " << nomDe(fin.plusDure) << ", not "
               << nomDe(attendue.fin.plusDure);
    }
    return ::testing::AssertionSuccess();
}

TEST(Classement, LaRouteRapidePuisLEchelleFinissentOuLEchelleSeule) {
    const std::vector<std::string> puzzles = aide::puzzles17();
    EXIGER_PUZZLES17(puzzles);
    // A fixed sample by default; all of them when the long checks are asked for.
    const std::size_t pas = aide::verificationComplete() ? 1 : 97;
    for (std::size_t i = 0; i < puzzles.size(); i += pas) {
        for (int e = 0; e < kNbEtages; ++e) {
            ASSERT_TRUE(memeFin(static_cast<Etage>(e), fermerVite, aide::grilleDe(puzzles[i])))
                << puzzles[i];
        }
    }
}

// The same from the sweeps (--sweeps), on a puzzle that the two rules
// close, one they leave open and one they find contradictory (a digit
// twice in row 0).
TEST(Classement, LesBalayagesFinissentDeMeme) {
    const std::vector<Grille> puzzles = {
        aide::grilleDe(aide::kFacile),
        aide::grilleDe(
            "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4.."),
        aide::grilleDe("55" + std::string(kNbCases - 2, '0')),
    };
    for (const Grille& puzzle : puzzles) {
        for (int e = 0; e < kNbEtages; ++e) {
            EXPECT_TRUE(memeFin(static_cast<Etage>(e), fermerVite, puzzle));
            EXPECT_TRUE(memeFin(static_cast<Etage>(e), fermerParLesBalayages, puzzle));
        }
    }
}

}  // namespace
