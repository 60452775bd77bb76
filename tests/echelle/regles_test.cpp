// The ladder's rules of intersections, subsets and fish, each on a table
// of hand-set candidates over a blank grid, where it is the one instance
// of its rule or the first in the rule's scan; and a puzzle of the 17-clue
// set that needs one of them.
#include "aide.hpp"
#include "echelle.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

using namespace sudoku;

namespace {

// A cell and digits, written as read: {2, 5, "37"} is 3 and 7 in (2,5).
struct Marque {
    // Both count from 0, since tableDe indexes its table with them directly.
    int ligne;
    int colonne;
    // A view and not a copy: it stays valid because each Marque here is written with a string
    // literal, which lives as long as the program.
    std::string_view chiffres;
};

// Takes each character less '0', in the order written, so "137" gives 1, 3, 7. Nothing is sorted
// or checked: a character other than a digit would give a meaningless value.
std::vector<int> chiffresDe(std::string_view chiffres) {
    std::vector<int> valeurs;
    for (const char ch : chiffres) {
        valeurs.push_back(ch - '0');
    }
    return valeurs;
}

// Reads the digits as tableDe does, then sets bit v for digit v: "37" gives bits 3 and 7, that is
// 136. Expected masks and candidate lists are thus spelt alike in the cases.
Masque masqueDe(std::string_view chiffres) {
    return aide::masqueDe(chiffresDe(chiffres));
}

// The table of a blank grid in which only the listed cells have
// candidates.
TabCandidats tableDe(const std::vector<Marque>& marques) {
    // The braces matter: they leave each cell that no mark names with an empty candidate list.
    TabCandidats tab{};
    for (const Marque& m : marques) {
        // The list is assigned, not merged, so a cell listed twice would keep only its last
        // digits.
        tab[m.ligne][m.colonne] = aide::listeDe(chiffresDe(m.chiffres));
    }
    return tab;
}

using Retraits = std::vector<std::pair<int, Masque>>;

// Cells are numbered row by row, as the step holds them: (4,6) is 4 * 9 + 6 = 42.
int indice(int ligne, int colonne) {
    return ligne * kCote + colonne;
}

// One table of candidates and what the rule must make of it. A case where nothing is to be found
// stops at trouve and leaves the later members at their empty defaults, which the test then
// doesn't read.
struct CasDeRegle {
    const char* nom;
    Technique technique;
    std::vector<Marque> marques;
    bool trouve;
    // What the step holds when the rule finds one.
    std::string_view chiffres{};
    // Compared in order, so they must be listed as the rule writes them: by row, then by column,
    // in the cases below.
    std::vector<std::pair<int, int>> cases{};
    // Order counts here too: the units that prove the pattern come first, then those it removes
    // from. The X-wing on rows has 1, 6, 11, 16: rows 1 and 6, then columns 2 and 7, as 9 + 2 and
    // 9 + 7.
    std::vector<int> unites{};  // as indiceUnite numbers them
    // Only digits the cell really holds are listed: a naked pair of 3 and 7 takes just 3 from a
    // cell marked "35".
    std::vector<Marque> retraits{};
};

// Unit numbers: rows 0-8, columns 9-17, boxes 18-26.
const CasDeRegle kCasDeRegles[] = {
    {"pointing along a row, into boxes where 5 has two rows",
     Technique::pointage,
     {{0, 0, "15"}, {0, 1, "56"}, {0, 4, "59"}, {1, 3, "5"}, {0, 8, "5"}, {1, 7, "5"}},
     true,
     "5",
     {{0, 0}, {0, 1}},
     {18, 0},
     {{0, 4, "5"}, {0, 8, "5"}}},
    {"pointing along a column, from the centre box",
     Technique::pointage,
     {{3, 4, "7"}, {5, 4, "47"}, {0, 4, "27"}, {1, 3, "7"}, {8, 4, "7"}, {7, 5, "7"}},
     true,
     "7",
     {{3, 4}, {5, 4}},
     {22, 13},
     {{0, 4, "7"}, {8, 4, "7"}}},
    {"pointing with the line's rest free of the digit",
     Technique::pointage,
     {{0, 0, "5"}, {0, 1, "5"}, {1, 4, "5"}, {2, 5, "5"}},
     false},
    {"claiming from a row",
     Technique::reductionLigneBoite,
     {{4, 6, "3"}, {4, 8, "36"}, {3, 7, "13"}, {3, 1, "3"}},
     true,
     "3",
     {{4, 6}, {4, 8}},
     {4, 23},
     {{3, 7, "3"}}},
    // Every row and every column before the seventh holds 8 in two boxes.
    {"claiming from a column",
     Technique::reductionLigneBoite,
     {{3, 0, "8"},
      {3, 6, "8"},
      {4, 4, "8"},
      {4, 6, "8"},
      {5, 1, "8"},
      {5, 7, "28"},
      {7, 0, "8"},
      {7, 4, "8"},
      {8, 1, "8"},
      {8, 7, "8"}},
     true,
     "8",
     {{3, 6}, {4, 6}},
     {15, 23},
     {{5, 7, "8"}}},
    {"claiming with the box's rest free of the digit",
     Technique::reductionLigneBoite,
     {{0, 0, "3"}, {0, 2, "3"}, {4, 0, "3"}, {7, 2, "3"}},
     false},
    {"naked pair in a row; a cell of three candidates is no part of it",
     Technique::paireNue,
     {{2, 0, "137"}, {2, 1, "37"}, {2, 5, "37"}, {2, 8, "35"}},
     true,
     "37",
     {{2, 1}, {2, 5}},
     {2},
     {{2, 0, "37"}, {2, 8, "3"}}},
    {"naked pair in a box",
     Technique::paireNue,
     {{3, 3, "68"}, {4, 4, "68"}, {5, 5, "268"}},
     true,
     "68",
     {{3, 3}, {4, 4}},
     {22},
     {{5, 5, "68"}}},
    {"naked pair with the unit's rest free of its digits",
     Technique::paireNue,
     {{2, 0, "15"}, {2, 1, "37"}, {2, 5, "37"}},
     false},
    {"naked pairs in row 8 and in column 0: the row's first",
     Technique::paireNue,
     {{1, 0, "45"}, {4, 0, "45"}, {6, 0, "345"}, {8, 3, "12"}, {8, 6, "12"}, {8, 8, "125"}},
     true,
     "12",
     {{8, 3}, {8, 6}},
     {8},
     {{8, 8, "12"}}},
    {"naked triple in a column, no cell of it with all three",
     Technique::tripletNu,
     {{0, 4, "12"}, {3, 4, "23"}, {5, 4, "36"}, {7, 4, "13"}, {8, 4, "1249"}},
     true,
     "123",
     {{0, 4}, {3, 4}, {7, 4}},
     {13},
     {{5, 4, "3"}, {8, 4, "12"}}},
    {"naked quad in a box",
     Technique::quadrupletNu,
     {{6, 6, "12"}, {6, 7, "23"}, {7, 6, "34"}, {7, 7, "1567"}, {8, 6, "45"}, {8, 8, "14"}},
     true,
     "1234",
     {{6, 6}, {6, 7}, {7, 6}, {8, 8}},
     {26},
     {{7, 7, "1"}, {8, 6, "4"}}},
    {"hidden pair in a row",
     Technique::paireCachee,
     {{0, 0, "1289"}, {0, 2, "1468"}, {0, 4, "1289"}, {0, 5, "1289"}, {0, 7, "2469"}},
     true,
     "46",
     {{0, 2}, {0, 7}},
     {0},
     {{0, 2, "18"}, {0, 7, "29"}}},
    {"hidden pair whose cells hold nothing else",
     Technique::paireCachee,
     {{0, 0, "46"}, {0, 4, "46"}, {0, 8, "12"}},
     false},
    {"hidden triple in a column",
     Technique::tripletCache,
     {{0, 3, "1579"}, {2, 3, "2679"}, {4, 3, "58"}, {7, 3, "1568"}, {8, 3, "2467"}},
     true,
     "158",
     {{0, 3}, {4, 3}, {7, 3}},
     {12},
     {{0, 3, "79"}, {7, 3, "6"}}},
    {"hidden quad in a box",
     Technique::quadrupletCache,
     {{6, 6, "125"}, {6, 8, "23"}, {7, 7, "349"}, {8, 6, "14"}, {8, 8, "5789"}},
     true,
     "1234",
     {{6, 6}, {6, 8}, {7, 7}, {8, 6}},
     {26},
     {{6, 6, "5"}, {7, 7, "9"}}},
    {"X-wing on rows",
     Technique::xWing,
     {{1, 2, "4"}, {1, 7, "4"}, {3, 2, "4"}, {6, 2, "4"}, {6, 7, "4"}, {8, 7, "4"}},
     true,
     "4",
     {{1, 2}, {1, 7}, {6, 2}, {6, 7}},
     {1, 6, 11, 16},
     {{3, 2, "4"}, {8, 7, "4"}}},
    // The rows of three places are no X-wing's base.
    {"X-wing on columns",
     Technique::xWing,
     {{2, 0, "9"}, {2, 5, "9"}, {2, 8, "9"}, {4, 0, "9"}, {4, 3, "9"}, {4, 5, "9"}},
     true,
     "9",
     {{2, 0}, {2, 5}, {4, 0}, {4, 5}},
     {9, 14, 2, 4},
     {{2, 8, "9"}, {4, 3, "9"}}},
    {"X-wing whose columns hold the digit nowhere else",
     Technique::xWing,
     {{1, 2, "4"}, {1, 7, "4"}, {6, 2, "4"}, {6, 7, "4"}},
     false},
    {"swordfish on rows, two places a row",
     Technique::swordfish,
     {{0, 1, "2"},
      {0, 4, "2"},
      {2, 1, "2"},
      {4, 4, "2"},
      {4, 7, "2"},
      {6, 4, "2"},
      {8, 1, "2"},
      {8, 7, "2"}},
     true,
     "2",
     {{0, 1}, {0, 4}, {4, 4}, {4, 7}, {8, 1}, {8, 7}},
     {0, 4, 8, 10, 13, 16},
     {{2, 1, "2"}, {6, 4, "2"}}},
    // The rows over six columns make no jellyfish; the columns do.
    {"jellyfish on columns",
     Technique::jellyfish,
     {{1, 0, "6"},
      {1, 4, "6"},
      {1, 7, "6"},
      {3, 0, "6"},
      {3, 2, "6"},
      {5, 2, "6"},
      {5, 5, "6"},
      {8, 3, "6"},
      {8, 5, "6"},
      {8, 7, "6"}},
     true,
     "6",
     {{1, 0}, {1, 7}, {3, 0}, {3, 2}, {5, 2}, {5, 5}, {8, 5}, {8, 7}},
     {9, 11, 14, 16, 1, 3, 5, 8},
     {{1, 4, "6"}, {8, 3, "6"}}},
};

TEST(Regles, EachRuleFindsItsPatternAndRemovesExactlyWhatItProves) {
    // All zeros, so no placed digit interferes and the pattern comes from the candidate table
    // alone.
    const Grille vide{};
    for (const CasDeRegle& cas : kCasDeRegles) {
        SCOPED_TRACE(cas.nom);
        const TabCandidats tab = tableDe(cas.marques);
        // A new step for each case, so that no field left by an earlier one can make a comparison
        // pass.
        const auto pas = std::make_unique<Pas>();
        const bool trouve = chercher(cas.technique, vide, tab, *pas);
        // Not an assertion that ends the test: a case that fails is reported and the following
        // ones still run.
        EXPECT_EQ(trouve, cas.trouve);
        // The fields are worth comparing only when a step was both found and expected; after a
        // mismatch they would only add noise.
        if (!trouve || !cas.trouve) {
            continue;
        }
        EXPECT_EQ(pas->technique, cas.technique);
        EXPECT_EQ(pas->chiffres, masqueDe(cas.chiffres));
        std::vector<int> cases;
        for (const auto& [r, c] : cas.cases) {
            cases.push_back(indice(r, c));
        }
        // Only the first nbCases entries belong to the step, so the comparison stops there; the
        // units below are cut at nbUnites likewise.
        EXPECT_EQ(std::vector<int>(pas->cases.begin(), pas->cases.begin() + pas->nbCases), cases);
        EXPECT_EQ(std::vector<int>(pas->unites.begin(), pas->unites.begin() + pas->nbUnites),
                  cas.unites);
        // Removals become pairs of cell number and mask: {2, 8, "3"} is cell 26 with mask 8.
        // Comparing whole vectors also catches a removal too many, one missing or a different
        // order.
        Retraits attendus;
        for (const Marque& m : cas.retraits) {
            attendus.emplace_back(indice(m.ligne, m.colonne), masqueDe(m.chiffres));
        }
        Retraits retraits;
        for (int i = 0; i < pas->nbRetraits; ++i) {
            retraits.emplace_back(pas->retraits[i].cellule, pas->retraits[i].chiffres);
        }
        EXPECT_EQ(retraits, attendus);
    }
}

// Whether every unit holds each digit once and the givens stayed.
bool estSolutionDe(const Grille& grille, const Grille& donnee) {
    for (const Unite u : {Unite::ligne, Unite::colonne, Unite::boite}) {
        for (int k = 0; k < kCote; ++k) {
            Masque vus = 0;
            for (const Position p : casesDeLUnite(u, k)) {
                // A blank cell sets bit 0, which the expected mask lacks, and a repeated digit
                // leaves some other bit unset. Nine cells therefore match bits 1 to 9 only if each
                // digit is there once.
                vus = static_cast<Masque>(vus | 1U << grille[p.ligne][p.colonne]);
            }
            if (vus != masqueDe("123456789")) {
                return false;
            }
        }
    }
    // The units alone would accept a complete grid of another puzzle, so each given is compared as
    // well; zeros in donnee are blanks and bind nothing.
    for (int k = 0; k < kNbCases; ++k) {
        const int donne = donnee[k / kCote][k % kCote];
        if (donne != 0 && grille[k / kCote][k % kCote] != donne) {
            return false;
        }
    }
    return true;
}

// A 17-clue puzzle that the two rules and the intersections leave open,
// and whose one naked pair lets the singles finish.
TEST(Regles, TheSubsetsCloseAPuzzleThatTheIntersectionsLeaveOpen) {
    const Grille donnee = aide::grilleDe(
        "000000021700200000040060000000050830900008000100000000030000500000103000000900000");
    // Runs one stage from the original givens and leaves the resulting grid in the caller's
    // variable. The journal is optional: the calls that need only the count pass a null pointer.
    const auto fermer = [&](Etage etage, Grille& grille, Deroulement* d) {
        TabCandidats tab;
        CasesOuvertes ouvertes;
        // The closing fills the grid in place, so it is reset before each run; otherwise a stage
        // would start from the digits the previous one placed.
        grille = donnee;
        // Must follow the reset: the candidates and the open cells are derived from the grid, and
        // their count is handed on to the closing.
        const int nbOuvertes = initTab(kCote, grille, tab, ouvertes);
        return fermerParEtage(etage, grille, tab, ouvertes, nbOuvertes, d);
    };
    Grille grille;
    // These two runs show that the weaker stages really stop short, so the finish below is owed to
    // the subsets.
    EXPECT_GT(fermer(Etage::singles, grille, nullptr).nbOuvertes, 0);
    EXPECT_GT(fermer(Etage::intersections, grille, nullptr).nbOuvertes, 0);
    const auto d = std::make_unique<Deroulement>();
    const FinDEchelle fin = fermer(Etage::subsets, grille, d.get());
    EXPECT_EQ(fin.nbOuvertes, 0);
    EXPECT_FALSE(fin.contradictoire);
    EXPECT_EQ(fin.plusDure, Technique::paireNue);
    // Asserted, as the next line reads the first element. One entry is enough for a whole solve
    // because the digits placed go to the journal, not to marches.
    ASSERT_EQ(d->marches.size(), 1U);
    EXPECT_EQ(d->marches[0].pas.technique, Technique::paireNue);
    // No open cell left doesn't prove the digits right, so the grid is checked on its own, without
    // the ladder.
    EXPECT_TRUE(estSolutionDe(grille, donnee));
}

}  // namespace
