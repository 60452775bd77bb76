// The real operations against their plain reference form: same table, same
// open list, same closing, on real puzzles and on random grids; and the
// batch's fast road and its lanes against the real closing.
#include "aide.hpp"
#include "fermeture_rapide.hpp"
#include "fermeture_voies.hpp"
#include "reference.hpp"
#include "sudoku.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace sudoku;

namespace {

using aide::valeursDe;

struct Etat {
    Grille grille{};
    TabCandidats tab{};
    CasesOuvertes ouvertes{};
    int nbOuvertes = 0;
};

Etat depuis(const Grille& grille) {
    Etat etat;
    etat.grille = grille;
    return etat;
}

// Compares what both forms hold; stops at the first difference.
::testing::AssertionResult pareils(const Etat& reel, const Etat& attendu) {
    if (reel.nbOuvertes != attendu.nbOuvertes) {
        return ::testing::AssertionFailure()
               << "open count " << reel.nbOuvertes << " instead of " << attendu.nbOuvertes;
    }
    if (reel.grille != attendu.grille) {
        return ::testing::AssertionFailure() << "grids differ";
    }
    for (int k = 0; k < attendu.nbOuvertes; ++k) {
        if (!(reel.ouvertes[k] == attendu.ouvertes[k])) {
            return ::testing::AssertionFailure() << "open list differs at entry " << k;
        }
    }
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            if (valeursDe(reel.tab[r][c]) != valeursDe(attendu.tab[r][c])) {
                return ::testing::AssertionFailure() << "lists differ at " << r << "," << c;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// `n` is the side length given to every operation.
::testing::AssertionResult memeFermeture(const Grille& grille, int n = kCote) {
    Etat reel = depuis(grille);
    Etat attendu = depuis(grille);
    reel.nbOuvertes = initTab(n, reel.grille, reel.tab, reel.ouvertes);
    attendu.nbOuvertes = reference::initTab(n, attendu.grille, attendu.tab, attendu.ouvertes);
    if (auto resultat = pareils(reel, attendu); !resultat) {
        return resultat << " after the table build";
    }
    reel.nbOuvertes = fermerGrille(n, reel.nbOuvertes, reel.grille, reel.tab, reel.ouvertes);
    attendu.nbOuvertes = reference::fermerGrille(n, attendu.nbOuvertes, attendu.grille, attendu.tab,
                                                 attendu.ouvertes);
    if (auto resultat = pareils(reel, attendu); !resultat) {
        return resultat << " after the closing";
    }
    return ::testing::AssertionSuccess();
}

TEST(Differentiel, SeventeenCluePuzzles) {
    const std::vector<std::string> puzzles = aide::puzzles17();
    EXIGER_PUZZLES17(puzzles);
    // A fixed sample by default; all of them when the long checks are asked for.
    const std::size_t pas = aide::verificationComplete() ? 1 : 29;
    for (std::size_t i = 0; i < puzzles.size(); i += pas) {
        ASSERT_TRUE(memeFermeture(aide::grilleDe(puzzles[i]))) << puzzles[i];
    }
}

// Random densities and digits, contradictions included, and now and then a
// value that is no digit.
Grille grilleAuHasard(std::mt19937& hasard) {
    std::uniform_real_distribution<double> tirage(0.0, 1.0);
    std::uniform_int_distribution<int> chiffre(1, kCote);
    const double densite = tirage(hasard) * 0.7;
    Grille grille{};
    for (auto& ligne : grille) {
        for (auto& valeur : ligne) {
            const double x = tirage(hasard);
            valeur = x < densite ? chiffre(hasard) : x < densite + 0.01 ? -chiffre(hasard) : 0;
        }
    }
    return grille;
}

// Each thread draws its own grids from its own seed.
TEST(Differentiel, RandomGrids) {
    const int essais = aide::verificationComplete() ? 4'000'000 : 20'000;
    const int fils = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    std::mutex verrou;
    std::vector<std::string> echecs;
    std::vector<std::thread> travail;
    travail.reserve(static_cast<std::size_t>(fils));
    for (int t = 0; t < fils; ++t) {
        travail.emplace_back([&, t] {
            std::mt19937 hasard(20261222 + t);
            for (int essai = t; essai < essais; essai += fils) {
                const Grille grille = grilleAuHasard(hasard);
                if (const auto resultat = memeFermeture(grille); !resultat) {
                    const std::lock_guard garde(verrou);
                    echecs.push_back("grid " + std::to_string(essai) + ": " + resultat.message());
                    return;
                }
            }
        });
    }
    for (std::thread& fil : travail) {
        fil.join();
    }
    EXPECT_TRUE(echecs.empty()) << echecs.front();
}

// The closing's end as the program reaches it: initTab, the sweeps and
// estContradictoire.
struct FinExacte {
    Grille grille;
    int nbOuvertes = 0;
    bool contradictoire = false;
};

FinExacte finExacte(const Grille& grille) {
    FinExacte fin{grille};
    TabCandidats tab;
    CasesOuvertes ouvertes;
    fin.nbOuvertes =
        fermerGrille(kCote, initTab(kCote, fin.grille, tab, ouvertes), fin.grille, tab, ouvertes);
    fin.contradictoire = estContradictoire(fin.grille, tab);
    return fin;
}

// A road's end against the sweeps': grid, open count, contradiction.
::testing::AssertionResult memeFin(const Grille& grille, const FinDeFermeture& fin,
                                   const FinExacte& exacte) {
    if (grille != exacte.grille) {
        return ::testing::AssertionFailure() << "grids differ";
    }
    if (fin.nbOuvertes != exacte.nbOuvertes || fin.contradictoire != exacte.contradictoire) {
        return ::testing::AssertionFailure()
               << "open count " << fin.nbOuvertes << " for " << exacte.nbOuvertes
               << ", contradictory " << fin.contradictoire;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult memeFin(const Grille& grille) {
    Grille rapide = grille;
    const FinDeFermeture fin = fermerVite(rapide);
    return memeFin(rapide, fin, finExacte(grille));
}

// The lanes close a whole block at once, refilling each lane as its puzzle
// ends: each grid's end against the sweeps', the i-th grid first.
::testing::AssertionResult memesFinsEnVoies(const std::vector<Grille>& grilles) {
    std::vector<Grille> closes = grilles;
    std::vector<FinDeFermeture> fins(grilles.size());
    fermerEnVoies(closes, fins);
    for (std::size_t i = 0; i < grilles.size(); ++i) {
        if (auto resultat = memeFin(closes[i], fins[i], finExacte(grilles[i])); !resultat) {
            return resultat << " for grid " << i << " of the block";
        }
    }
    return ::testing::AssertionSuccess();
}

// A solved grid with its digits, rows within bands and columns within
// stacks shuffled, then a random share of its cells blanked: puzzles that
// have a solution, closed, stuck or anywhere between.
Grille puzzleAuHasard(std::mt19937& hasard) {
    std::array<int, kCote + 1> chiffres{};
    std::iota(chiffres.begin(), chiffres.end(), 0);
    std::shuffle(chiffres.begin() + 1, chiffres.end(), hasard);
    std::array<int, kCote> lignes{};
    std::array<int, kCote> colonnes{};
    std::iota(lignes.begin(), lignes.end(), 0);
    std::iota(colonnes.begin(), colonnes.end(), 0);
    for (int bande = 0; bande < kCote; bande += kCoteBoite) {
        std::shuffle(lignes.begin() + bande, lignes.begin() + bande + kCoteBoite, hasard);
        std::shuffle(colonnes.begin() + bande, colonnes.begin() + bande + kCoteBoite, hasard);
    }
    std::uniform_real_distribution<double> tirage(0.0, 1.0);
    const double vides = 0.3 + 0.6 * tirage(hasard);
    const Grille solution = aide::grilleDe(aide::kSolution);
    Grille grille{};
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            grille[r][c] = tirage(hasard) < vides ? 0 : chiffres[solution[lignes[r]][colonnes[c]]];
        }
    }
    return grille;
}

// A puzzle with a solution whose givens were then changed, each to a digit
// that no unit of its cell holds: no digit is twice in a unit, yet the
// rules run into a contradiction, often in the middle of a closing.
Grille puzzleFausse(std::mt19937& hasard) {
    Grille grille = puzzleAuHasard(hasard);
    std::uniform_int_distribution<int> tirageCase(0, kNbCases - 1);
    std::uniform_int_distribution<int> tirageChiffre(1, kCote);
    for (int k = 0; k < 3; ++k) {
        const int r = tirageCase(hasard) / kCote;
        const int c = tirageCase(hasard) % kCote;
        const int v = tirageChiffre(hasard);
        const int donne = grille[r][c];
        grille[r][c] = 0;
        grille[r][c] = donne != 0 && estCandidat(v, r, c, kCote, grille) != 0 ? v : donne;
    }
    return grille;
}

// Puzzles with a solution, puzzles made wrong, and random grids,
// contradictions included (values that are no digit, which a collection
// cannot hold, blanked).
std::vector<Grille> grillesAuHasard(int nombre, std::mt19937& hasard) {
    const std::array familles = {puzzleAuHasard, puzzleFausse, grilleAuHasard};
    std::vector<Grille> grilles;
    grilles.reserve(static_cast<std::size_t>(nombre));
    for (int essai = 0; essai < nombre; ++essai) {
        Grille& grille = grilles.emplace_back(
            familles[static_cast<std::size_t>(essai) % familles.size()](hasard));
        for (auto& rang : grille) {
            for (auto& v : rang) {
                v = std::max(v, 0);
            }
        }
    }
    return grilles;
}

TEST(Differentiel, TheFastRoadEndsWhereTheSweepsDo) {
    const std::vector<std::string> puzzles = aide::puzzles17();
    EXIGER_PUZZLES17(puzzles);
    for (const std::string& puzzle : puzzles) {
        ASSERT_TRUE(memeFin(aide::grilleDe(puzzle))) << puzzle;
    }
    const int essais = aide::verificationComplete() ? 3'000'000 : 30'000;
    std::mt19937 hasard(20261222);
    const std::vector<Grille> grilles = grillesAuHasard(essais, hasard);
    for (std::size_t essai = 0; essai < grilles.size(); ++essai) {
        ASSERT_TRUE(memeFin(grilles[essai])) << "grid " << essai;
    }
}

// The lanes on every 17-clue puzzle with the long checks, a sample by
// default; then blocks of puzzles with a solution, puzzles made wrong
// (which contradict only in the middle of the closing) and random grids,
// of sizes that leave lanes empty at the start and at the end.
TEST(Differentiel, TheLanesEndWhereTheSweepsDo) {
    if (!voiesDisponibles()) {
        GTEST_SKIP() << "this processor has no AVX2 for the lanes";
    }
    const std::vector<std::string> puzzles = aide::puzzles17();
    EXIGER_PUZZLES17(puzzles);
    const std::size_t pas = aide::verificationComplete() ? 1 : 7;
    std::vector<Grille> grilles;
    for (std::size_t i = 0; i < puzzles.size(); i += pas) {
        grilles.push_back(aide::grilleDe(puzzles[i]));
    }
    // A blank cell with no candidate at the start (row 0 holds 1 to 5,
    // column 8 holds 6 to 9), where every unit still has a place for each
    // digit it lacks and nothing is forced: only that check sees it.
    const std::string sansCandidat = "12345...." + std::string(std::size_t{2} * kCote, '.') +
                                     "........6" + "........7" + "........8" + "........9" +
                                     std::string(std::size_t{2} * kCote, '.');
    grilles.push_back(aide::grilleDe(sansCandidat));
    ASSERT_TRUE(memesFinsEnVoies(grilles));
    std::mt19937 hasard(20261225);
    const int blocs = aide::verificationComplete() ? 30'000 : 300;
    std::uniform_int_distribution<int> taille(0, 100);
    for (int bloc = 0; bloc < blocs; ++bloc) {
        ASSERT_TRUE(memesFinsEnVoies(grillesAuHasard(taille(hasard), hasard))) << "block " << bloc;
    }
}

// A side length below 9 cuts the row and column scans short, in the table,
// the hidden-single counts and the eliminations alike; the boxes stay whole.
TEST(Differentiel, SideLengthsBelowNine) {
    std::mt19937 hasard(9);
    for (int n = 0; n < kCote; ++n) {
        for (int essai = 0; essai < 3000; ++essai) {
            ASSERT_TRUE(memeFermeture(grilleAuHasard(hasard), n))
                << "side " << n << ", grid " << essai;
        }
    }
}

// The sweeps take the open list in the caller's order, whatever it is: an
// entry named twice is examined twice, and a closing drops one of them.
TEST(Differentiel, OpenListsInAnyOrder) {
    using Remaniement = void (*)(CasesOuvertes&, int&);
    const std::vector<std::pair<const char*, Remaniement>> remaniements = {
        {"reversed", [](CasesOuvertes& o, int& k) { std::reverse(o.begin(), o.begin() + k); }},
        {"first entry again at the end",
         [](CasesOuvertes& o, int& k) {
             if (k > 0 && k < kNbCases) {
                 o[k] = o[0];
                 ++k;
             }
         }},
    };
    std::mt19937 hasard(17);
    for (const auto& [nom, remanier] : remaniements) {
        for (int essai = 0; essai < 2000; ++essai) {
            Etat reel = depuis(grilleAuHasard(hasard));
            reel.nbOuvertes = initTab(kCote, reel.grille, reel.tab, reel.ouvertes);
            remanier(reel.ouvertes, reel.nbOuvertes);
            Etat attendu = reel;
            reel.nbOuvertes =
                fermerGrille(kCote, reel.nbOuvertes, reel.grille, reel.tab, reel.ouvertes);
            attendu.nbOuvertes = reference::fermerGrille(kCote, attendu.nbOuvertes, attendu.grille,
                                                         attendu.tab, attendu.ouvertes);
            ASSERT_TRUE(pareils(reel, attendu)) << nom << ", grid " << essai;
        }
    }
}

// Each closing in the order of the sweeps, not only the end result.
TEST(Differentiel, EveryClosingOfTheBundledHardPuzzle) {
    const Grille grille = aide::grilleDe(
        "800000000003600000070090200050007000000045700000100030001000068008500010090000400");
    Etat reel = depuis(grille);
    Etat attendu = depuis(grille);
    reel.nbOuvertes = initTab(kCote, reel.grille, reel.tab, reel.ouvertes);
    attendu.nbOuvertes = reference::initTab(kCote, attendu.grille, attendu.tab, attendu.ouvertes);
    for (int i = 0; i < reel.nbOuvertes; ++i) {
        const auto [r, c] = reel.ouvertes[i];
        EXPECT_EQ(admetUnique(kCote, r, c, reel.grille, reel.tab),
                  reference::admetUnique(kCote, r, c, attendu.grille, attendu.tab));
    }
}

}  // namespace
