// The closing: the forced value, one cell closed, a sweep, the sweeps to
// the end, and the journal of their steps.
#include "aide.hpp"
#include "sudoku.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using namespace sudoku;

namespace {

using aide::liste;
using aide::valeursDe;

// Every cell blank and open with all nine digits: nothing is forced until a
// test narrows some lists.
struct Etat {
    Grille grille{};
    TabCandidats tab;
    CasesOuvertes ouvertes;
    int nbOuvertes = initTab(kCote, grille, tab, ouvertes);
};

bool memeUnite(int r, int c, int i, int j) {
    return r == i || c == j || (r / 3 == i / 3 && c / 3 == j / 3);
}

// The other cells of the row, column or box of (r, c).
enum class Sorte { ligne, colonne, boite };
std::vector<Position> autres(Sorte sorte, int r, int c) {
    std::vector<Position> cases;
    for (int i = 0; i < kCote; ++i) {
        for (int j = 0; j < kCote; ++j) {
            const bool dedans = sorte == Sorte::ligne     ? i == r
                                : sorte == Sorte::colonne ? j == c
                                                          : i / 3 == r / 3 && j / 3 == c / 3;
            if (dedans && (i != r || j != c)) {
                cases.push_back({i, j});
            }
        }
    }
    return cases;
}

void sansChiffres(Etat& etat, const std::vector<Position>& cases,
                  const std::vector<int>& chiffres) {
    std::vector<int> reste;
    for (int v = 1; v <= kCote; ++v) {
        if (std::find(chiffres.begin(), chiffres.end(), v) == chiffres.end()) {
            reste.push_back(v);
        }
    }
    for (const Position p : cases) {
        etat.tab[p.ligne][p.colonne] = aide::listeDe(reste);
    }
}

struct Retrait {
    Sorte sorte;
    std::vector<int> chiffres;
};

struct CasForce {
    const char* nom;
    Candidats liste;
    std::vector<Retrait> retraits;   // digits taken from the other cells of a unit
    std::vector<Position> remplies;  // filled in the grid, with a stale full list
    int attendu;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CasForce& cas, std::ostream* os) {
    *os << cas.nom;
}

class AdmetUnique : public testing::TestWithParam<CasForce> {};

TEST_P(AdmetUnique, AppliesTheRulesInOrder) {
    const CasForce& cas = GetParam();
    constexpr int r = 4;
    constexpr int c = 3;
    Etat etat;
    for (const Retrait& retrait : cas.retraits) {
        sansChiffres(etat, autres(retrait.sorte, r, c), retrait.chiffres);
    }
    for (const Position p : cas.remplies) {
        etat.grille[p.ligne][p.colonne] = 1;
        etat.tab[p.ligne][p.colonne] = liste({1, 2, 3, 4, 5, 6, 7, 8, 9});
    }
    etat.tab[r][c] = cas.liste;
    const Grille grille = etat.grille;
    const TabCandidats tab = etat.tab;
    EXPECT_EQ(admetUnique(kCote, r, c, etat.grille, etat.tab), cas.attendu);
    EXPECT_EQ(etat.grille, grille);
    for (int i = 0; i < kNbCases; ++i) {
        EXPECT_EQ(valeursDe(etat.tab[i / 9][i % 9]), valeursDe(tab[i / 9][i % 9]));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Regles, AdmetUnique,
    testing::Values(
        CasForce{"SeulCandidat", liste({4}), {}, {}, 4},
        CasForce{"LigneAvantColonne",
                 liste({2, 7}),
                 {{Sorte::ligne, {2}}, {Sorte::colonne, {7}}},
                 {},
                 2},
        CasForce{"ColonneAvantBoite",
                 liste({2, 7}),
                 {{Sorte::boite, {2}}, {Sorte::colonne, {7}}},
                 {},
                 7},
        CasForce{"OrdreDeLaListe", liste({2, 7}), {{Sorte::ligne, {2, 7}}}, {}, 2},
        CasForce{"TrouveeParLaBoite", liste({3, 5, 8}), {{Sorte::boite, {8}}}, {}, 8},
        CasForce{"RienNEstForce", liste({3, 5, 8}), {}, {}, 0},
        CasForce{"ListeVide", Candidats{}, {{Sorte::ligne, {1, 2, 3, 4, 5, 6, 7, 8, 9}}}, {}, 0},
        // (4,7) is filled: the 2 left in its list does not count
        CasForce{"CasesRempliesIgnorees", liste({2, 7}), {{Sorte::ligne, {2}}}, {{4, 7}}, 2},
        CasForce{"CaseRemplie", liste({4}), {}, {{4, 3}}, 0}),
    [](const auto& cas) { return std::string(cas.param.nom); });

TEST(AdmetUnique, NothingIsForcedInAnEmptyGrid) {
    const Etat etat;
    for (int i = 0; i < kNbCases; ++i) {
        EXPECT_EQ(admetUnique(kCote, i / kCote, i % kCote, etat.grille, etat.tab), 0);
    }
}

TEST(FermerCase, ClosingUpdatesGridListsAndOpenListAndNothingElse) {
    Etat etat;
    etat.grille = aide::grilleDe(aide::kFacile);
    etat.nbOuvertes = initTab(kCote, etat.grille, etat.tab, etat.ouvertes);
    // Close the first forced cell that is not the first in the list.
    int indice = 1;
    while (admetUnique(kCote, etat.ouvertes[indice].ligne, etat.ouvertes[indice].colonne,
                       etat.grille, etat.tab) == 0) {
        ++indice;
    }
    const auto [r, c] = etat.ouvertes[indice];
    const int v = admetUnique(kCote, r, c, etat.grille, etat.tab);
    const Etat avant = etat;

    EXPECT_EQ(fermerCase(kCote, r, c, etat.nbOuvertes, etat.grille, etat.tab, etat.ouvertes),
              avant.nbOuvertes - 1);
    EXPECT_EQ(etat.grille[r][c], v);
    EXPECT_EQ(etat.tab[r][c].nombre, 0);
    std::vector<Position> restantes(avant.ouvertes.begin(),
                                    avant.ouvertes.begin() + avant.nbOuvertes);
    restantes.erase(restantes.begin() + indice);
    EXPECT_EQ(
        std::vector<Position>(etat.ouvertes.begin(), etat.ouvertes.begin() + avant.nbOuvertes - 1),
        restantes);
    for (int i = 0; i < kCote; ++i) {
        for (int j = 0; j < kCote; ++j) {
            if (i == r && j == c) {
                continue;
            }
            std::vector<int> attendues = valeursDe(avant.tab[i][j]);
            if (memeUnite(r, c, i, j)) {
                std::erase(attendues, v);
            }
            EXPECT_EQ(valeursDe(etat.tab[i][j]), attendues) << i << "," << j;
            EXPECT_EQ(etat.tab[i][j].masque, aide::masqueDe(attendues));
            EXPECT_EQ(etat.grille[i][j], avant.grille[i][j]);
        }
    }
}

TEST(FermerCase, NothingChangesWhenNothingIsForced) {
    Etat etat;
    EXPECT_EQ(fermerCase(kCote, 2, 2, etat.nbOuvertes, etat.grille, etat.tab, etat.ouvertes), 81);
    EXPECT_EQ(etat.grille, Grille{});
    EXPECT_EQ(valeursDe(etat.tab[2][2]), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Balayer, TheEntryThatSlidesIntoAClosedCellsPlaceIsExaminedNext) {
    Etat etat;
    etat.tab[0][0] = liste({1});
    etat.tab[0][1] = liste({2});
    EXPECT_EQ(balayer(kCote, etat.nbOuvertes, etat.grille, etat.tab, etat.ouvertes), 79);
    EXPECT_EQ(etat.grille[0][0], 1);
    EXPECT_EQ(etat.grille[0][1], 2);
}

TEST(Balayer, ACellExaminedEarlierWaitsForTheNextSweep) {
    Etat etat;
    etat.tab[0][0] = liste({1, 2});
    etat.tab[0][1] = liste({2});
    EXPECT_EQ(balayer(kCote, etat.nbOuvertes, etat.grille, etat.tab, etat.ouvertes), 80);
    EXPECT_EQ(etat.grille[0][0], 0);
    EXPECT_EQ(valeursDe(etat.tab[0][0]), std::vector<int>{1});

    EXPECT_EQ(fermerGrille(kCote, 80, etat.grille, etat.tab, etat.ouvertes), 79);
    EXPECT_EQ(etat.grille[0][0], 1);
    EXPECT_EQ(etat.ouvertes[0], (Position{0, 2}));
}

TEST(FermerGrille, ZeroOpenCellsTouchesNothing) {
    Etat etat;
    etat.tab[0][0] = liste({4});
    EXPECT_EQ(fermerGrille(kCote, 0, etat.grille, etat.tab, etat.ouvertes), 0);
    EXPECT_EQ(etat.grille, Grille{});
}

TEST(FermerGrille, AnEmptyGridStaysWhollyOpen) {
    Etat etat;
    EXPECT_EQ(fermerGrille(kCote, etat.nbOuvertes, etat.grille, etat.tab, etat.ouvertes), 81);
    EXPECT_EQ(etat.grille, Grille{});
}

TEST(FermerGrille, ACellWhoseListEmptiesStaysOpen) {
    // (0,0) and (0,1) can each take only 5: the first to close leaves the
    // other with nothing.
    Etat etat;
    etat.grille =
        aide::grilleDe(aide::retoucher(aide::kSolution, {{0, 0, '0'}, {0, 1, '0'}, {3, 1, '3'}}));
    etat.nbOuvertes = initTab(kCote, etat.grille, etat.tab, etat.ouvertes);
    ASSERT_EQ(etat.nbOuvertes, 2);
    EXPECT_EQ(fermerGrille(kCote, etat.nbOuvertes, etat.grille, etat.tab, etat.ouvertes), 1);
    EXPECT_EQ(etat.grille[0][0], 5);
    EXPECT_EQ(etat.grille[0][1], 0);
    EXPECT_EQ(etat.ouvertes[0], (Position{0, 1}));
    EXPECT_EQ(etat.tab[0][1].nombre, 0);
}

TEST(FermerGrille, SolvesTheKnownShareOfSeventeenCluePuzzles) {
    const std::vector<std::string> puzzles = aide::puzzles17();
    EXIGER_PUZZLES17(puzzles);
    int resolus = 0;
    for (const std::string& puzzle : puzzles) {
        Etat etat;
        etat.grille = aide::grilleDe(puzzle);
        etat.nbOuvertes = initTab(kCote, etat.grille, etat.tab, etat.ouvertes);
        resolus += fermerGrille(kCote, etat.nbOuvertes, etat.grille, etat.tab, etat.ouvertes) == 0;
    }
    EXPECT_EQ(puzzles.size(), 49151U);
    EXPECT_EQ(resolus, 21905);
}

}  // namespace

namespace {

// At a side length of 8 the row scan stops before column 8: only the first
// eight cells' lists count against a hidden single.
TEST(AdmetUnique, ASideLengthBelowNineBoundsTheRowScan) {
    const Grille grille{};
    TabCandidats tab{};
    tab[0][8] = liste({1, 2});
    tab[0][0] = liste({1});
    EXPECT_EQ(admetUnique(8, 0, 8, grille, tab), 2);
    EXPECT_EQ(admetUnique(kCote, 0, 8, grille, tab), 2);
    tab[0][0] = liste({2});
    EXPECT_EQ(admetUnique(8, 0, 8, grille, tab), 1);
}

// A sweep at a side length of 8 over an open cell outside the 8 x 8 area
// (a table built at 9) places what admetUnique says of that cell: here the
// 2 of [0][8], which no other cell of the first eight columns can take.
TEST(FermerGrille, ASweepBelowNineForcesWhatAdmetUniqueForcesOutsideTheArea) {
    Grille grille{};
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const int nbOuvertes = initTab(kCote, grille, tab, ouvertes);
    for (int c = 0; c < 8; ++c) {
        tab[0][c] = liste({1, 3, 4, 5, 6, 7, 8, 9});
    }
    tab[0][8] = liste({1, 2});
    const int attendu = admetUnique(8, 0, 8, grille, tab);
    ASSERT_EQ(attendu, 2);
    Journal journal;
    fermerGrille(8, nbOuvertes, grille, tab, ouvertes, &journal);
    ASSERT_GE(journal.nbEtapes, 1);
    EXPECT_EQ(journal.etapes[0].cellule, (Position{0, 8}));
    EXPECT_EQ(grille[0][8], attendu);
}

// At a side length of 8 the scans are walked one by one, so a cell in both
// the row and the box of a closing is reached twice: its emptied list is
// noted once.
TEST(FermerGrille, AListEmptiedAtASideLengthOf8IsNotedOnce) {
    Grille grille{};
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const int nbOuvertes = initTab(8, grille, tab, ouvertes);
    tab[0][0] = liste({1});
    tab[0][1] = liste({1});
    Journal journal;
    fermerGrille(8, nbOuvertes, grille, tab, ouvertes, &journal);
    ASSERT_GE(journal.nbEtapes, 1);
    const Etape& premiere = journal.etapes[0];
    EXPECT_EQ(premiere.cellule, (Position{0, 0}));
    ASSERT_EQ(premiere.nbVidees, 1);
    EXPECT_EQ(premiere.videes[0], (Position{0, 1}));
}

// A filled cell's stale list counts against no hidden single, in a sweep as
// in admetUnique: only [0][0] may take 2 in row 0.
TEST(Balayer, OnlyBlankCellsListsCount) {
    for (const int n : {8, kCote}) {
        Grille grille{};
        grille[0][1] = 9;
        TabCandidats tab;
        CasesOuvertes ouvertes;
        const int nbOuvertes = initTab(n, grille, tab, ouvertes);
        for (int c = 2; c < kCote; ++c) {
            tab[0][c] = liste({1, 3, 4, 5, 6, 7, 8, 9});
        }
        tab[0][0] = liste({1, 2});
        tab[0][1] = liste({2});
        EXPECT_EQ(admetUnique(n, 0, 0, grille, tab), 2) << n;
        Journal journal;
        balayer(n, nbOuvertes, grille, tab, ouvertes, &journal);
        EXPECT_EQ(grille[0][0], 2) << n;
        ASSERT_GE(journal.nbEtapes, 1) << n;
        EXPECT_EQ(journal.etapes[0].regle, Regle::ligne) << n;
    }
}

// A full journal takes no more notes, and the closing goes on without them.
TEST(Balayer, AFullJournalIsNeverWrittenPast) {
    struct Garde {
        Journal journal;
        std::array<int, 256> apres{};
    };
    Garde garde;
    garde.journal.nbEtapes = kNbCases;
    Grille grille = aide::grilleDe(aide::kFacile);
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const int nbOuvertes = initTab(kCote, grille, tab, ouvertes);
    EXPECT_LT(balayer(kCote, nbOuvertes, grille, tab, ouvertes, &garde.journal), nbOuvertes);
    EXPECT_EQ(garde.journal.nbEtapes, kNbCases);
    EXPECT_EQ(garde.apres, (std::array<int, 256>{}));
}

// Each closing names the lists that lost its value, in the order of the row,
// the column and the box, and among them the emptied ones: replayed from the
// start lists, they give the closed grid's lists.
TEST(FermerGrille, TheJournalNamesTheListsEachClosingTookItsValueFrom) {
    const std::vector<std::string> puzzles = aide::puzzles17();
    EXIGER_PUZZLES17(puzzles);
    for (std::size_t i = 0; i < puzzles.size(); i += 97) {
        Grille grille = aide::grilleDe(puzzles[i]);
        TabCandidats tab;
        CasesOuvertes ouvertes;
        const int nbOuvertes = initTab(kCote, grille, tab, ouvertes);
        TabCandidats rejoue = tab;
        Journal journal;
        fermerGrille(kCote, nbOuvertes, grille, tab, ouvertes, &journal);
        for (int k = 0; k < journal.nbEtapes; ++k) {
            const Etape& f = journal.etapes[k];
            const auto bit = static_cast<Masque>(1U << f.valeur);
            std::vector<Position> attendues;
            std::vector<Position> videes;
            for (const Sorte sorte : {Sorte::ligne, Sorte::colonne, Sorte::boite}) {
                for (const Position p : autres(sorte, f.cellule.ligne, f.cellule.colonne)) {
                    Candidats& cand = rejoue[p.ligne][p.colonne];
                    if ((cand.masque & bit) != 0) {
                        cand.masque = static_cast<Masque>(cand.masque & ~bit);
                        attendues.push_back(p);
                        if (cand.masque == 0) {
                            videes.push_back(p);
                        }
                    }
                }
            }
            rejoue[f.cellule.ligne][f.cellule.colonne].masque = 0;
            ASSERT_EQ(std::vector<Position>(f.retirees.begin(), f.retirees.begin() + f.nbRetirees),
                      attendues)
                << "puzzle " << i << ", closing " << k;
            ASSERT_EQ(std::vector<Position>(f.videes.begin(), f.videes.begin() + f.nbVidees),
                      videes)
                << "puzzle " << i << ", closing " << k;
        }
        for (int r = 0; r < kCote; ++r) {
            for (int c = 0; c < kCote; ++c) {
                EXPECT_EQ(rejoue[r][c].masque, tab[r][c].masque) << "puzzle " << i;
            }
        }
    }
}

// A journal given to a second run tells only that run.
TEST(FermerGrille, AJournalReusedStartsAfresh) {
    const auto fermer = [](std::string_view cases, Journal& journal) {
        Grille grille = aide::grilleDe(cases);
        TabCandidats tab;
        CasesOuvertes ouvertes;
        return fermerGrille(kCote, initTab(kCote, grille, tab, ouvertes), grille, tab, ouvertes,
                            &journal);
    };
    const std::string& facile = aide::kFacile;
    const char* presque =
        "53467891267219534819834256785976142342685379171392485696153728428741963534528617.";
    Journal seul;
    fermer(presque, seul);
    ASSERT_EQ(seul.nbEtapes, 1);
    Journal reutilise;
    EXPECT_EQ(fermer(facile, reutilise), 0);
    EXPECT_EQ(reutilise.nbEtapes, 51);
    fermer(presque, reutilise);
    EXPECT_EQ(reutilise.nbEtapes, seul.nbEtapes);
    EXPECT_EQ(reutilise.balayages, seul.balayages);
    EXPECT_EQ(reutilise.etapes[0].cellule, (Position{8, 8}));
}

}  // namespace
