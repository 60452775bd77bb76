// The wings and the chains, each on hand-set marks of a blank grid in which
// its pattern alone applies: the step it writes, field by field, and what
// it removes.
#include "aide.hpp"
#include "echelle.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

using namespace sudoku;

namespace {

// A cell's candidates as the fixtures list them: row, column, digits.
struct Marques {
    int ligne;
    int colonne;
    std::vector<int> chiffres;
};

// A table where every cell holds the digits of `fond` and the listed ones
// theirs besides. A background of three digits everywhere has no strong
// link, so that only the listed marks make chains.
TabCandidats tableDe(const std::vector<Marques>& marques, const std::vector<int>& fond) {
    TabCandidats tab{};
    for (auto& ligne : tab) {
        for (Candidats& cand : ligne) {
            cand = aide::listeDe(fond);
        }
    }
    for (const Marques& m : marques) {
        std::vector<int> chiffres = m.chiffres;
        chiffres.insert(chiffres.end(), fond.begin(), fond.end());
        std::sort(chiffres.begin(), chiffres.end());
        tab[m.ligne][m.colonne] = aide::listeDe(chiffres);
    }
    return tab;
}

std::string chiffresDe(Masque m) {
    std::string s;
    for (int v = 1; v <= kCote; ++v) {
        if ((m >> v & 1U) != 0) {
            s += static_cast<char>('0' + v);
        }
    }
    return s;
}

std::string caseDe(int k) {
    return "(" + std::to_string(k / kCote) + "," + std::to_string(k % kCote) + ")";
}

// A step as one line, cells as (row,column), so that a whole step is
// compared at once and a failure shows it.
std::string decrire(const Pas& pas) {
    std::string s = "forme " + std::to_string(static_cast<int>(pas.forme)) + " chiffres " +
                    chiffresDe(pas.chiffres) + " cases";
    for (int i = 0; i < pas.nbCases; ++i) {
        s += " " + caseDe(pas.cases[i]);
    }
    s += " unites";
    for (int i = 0; i < pas.nbUnites; ++i) {
        s += " " + std::to_string(pas.unites[i]);
    }
    s += " noeuds";
    for (int i = 0; i < pas.nbNoeuds; ++i) {
        s += " " + caseDe(pas.noeuds[i].cellule) + std::to_string(pas.noeuds[i].chiffre);
    }
    s += " retraits";
    for (int i = 0; i < pas.nbRetraits; ++i) {
        s += " " + caseDe(pas.retraits[i].cellule) + chiffresDe(pas.retraits[i].chiffres);
    }
    return s;
}

struct CasDeRegle {
    const char* nom;
    Technique cherchee;
    std::vector<Marques> marques;
    std::vector<int> fond;
    Technique trouvee;
    std::string attendu;  // decrire's line; empty when nothing is found
};

// Units: rows 0-8, columns 9-17, boxes 18-26.
// A background for the single-digit chains.
const std::vector<int> kFond = {7, 8, 9};

// {1,2} {2,3} {3,1}, each seeing the next: 1 leaves (4,0).
const std::vector<Marques> kChaineXY = {
    {0, 0, {1, 2}}, {0, 4, {2, 3}}, {4, 4, {1, 3}}, {4, 0, {1, 5}}};
const std::vector<Marques> kChaineAlternee = {
    {6, 6, {4, 7, 8}}, {6, 7, {4, 6, 9}}, {7, 8, {4, 5, 6}}};
const std::string kAlternee = "forme 0 chiffres 4 cases (6,6) (6,7) (7,8) unites noeuds (6,6)4 "
                              "(6,7)4 (6,7)6 (7,8)6 retraits (7,8)4";

std::vector<Marques> plus(std::vector<Marques> a, const std::vector<Marques>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const CasDeRegle kCas[] = {
    {"XYWingByRowAndColumn",
     Technique::xyWing,
     {{0, 0, {1, 2}}, {0, 4, {1, 3}}, {4, 0, {2, 3}}, {4, 4, {3, 5}}, {4, 8, {3, 6}}},
     {},
     Technique::xyWing,
     "forme 0 chiffres 3 cases (0,0) (0,4) (4,0) unites 0 9 noeuds retraits (4,4)3"},
    {"XYWingByBoxAndRow",
     Technique::xyWing,
     {{0, 0, {1, 2}}, {1, 1, {1, 3}}, {0, 6, {2, 3}}, {0, 2, {3, 4}}, {1, 7, {3, 9}}},
     {},
     Technique::xyWing,
     "forme 0 chiffres 3 cases (0,0) (0,6) (1,1) unites 0 18 noeuds retraits (0,2)3 (1,7)3"},
    {"XYWingWithNothingToRemove",
     Technique::xyWing,
     {{0, 0, {1, 2}}, {0, 4, {1, 3}}, {4, 0, {2, 3}}, {4, 8, {3, 6}}},
     {},
     Technique::xyWing,
     ""},
    {"XYZWingRemovesOnlyWhereAllThreeSee",
     Technique::xyzWing,
     {{0, 0, {1, 2, 3}}, {0, 4, {1, 3}}, {1, 1, {2, 3}}, {0, 2, {3, 7}}, {1, 4, {3, 8}}},
     {},
     Technique::xyzWing,
     "forme 0 chiffres 3 cases (0,0) (0,4) (1,1) unites 0 18 noeuds retraits (0,2)3"},
    {"XYZWingNeedsTwoPincers",
     Technique::xyzWing,
     {{0, 0, {1, 2, 3}}, {0, 4, {1, 3}}, {1, 1, {1, 3}}, {0, 2, {3, 7}}},
     {},
     Technique::xyzWing,
     ""},

    // Digit 1 in rows 0 and 4 twice, in columns 1 and 4 and box 1 three
    // times: (0,5)=(0,1)-(4,1)=(4,4).
    {"Skyscraper",
     Technique::chaineX,
     {{0, 1, {1}},
      {0, 5, {1}},
      {1, 3, {1}},
      {2, 4, {1}},
      {4, 1, {1}},
      {4, 4, {1}},
      {7, 4, {1}},
      {8, 1, {1}}},
     kFond,
     Technique::chaineX,
     "forme 1 chiffres 1 cases (0,5) (0,1) (4,1) (4,4) unites 0 4 noeuds (0,5)1 (0,1)1 (4,1)1 "
     "(4,4)1 retraits (2,4)1"},
    {"SkyscraperWithNothingToRemove",
     Technique::chaineX,
     {{0, 1, {1}}, {0, 5, {1}}, {1, 3, {1}}, {4, 1, {1}}, {4, 4, {1}}, {7, 4, {1}}, {8, 1, {1}}},
     kFond,
     Technique::chaineX,
     ""},
    // Row 0 and column 1, their ends (0,0) and (1,1) in box 0.
    {"TwoStringKite",
     Technique::chaineX,
     {{0, 0, {1}},
      {0, 6, {1}},
      {1, 1, {1}},
      {2, 2, {1}},
      {3, 6, {1}},
      {6, 1, {1}},
      {6, 4, {1}},
      {6, 6, {1}}},
     kFond,
     Technique::chaineX,
     "forme 2 chiffres 1 cases (0,6) (0,0) (1,1) (6,1) unites 0 10 noeuds (0,6)1 (0,0)1 (1,1)1 "
     "(6,1)1 retraits (6,6)1"},
    // Box 0 and column 7, linked along row 2.
    {"TurbotFish",
     Technique::chaineX,
     {{0, 0, {1}},
      {2, 2, {1}},
      {2, 5, {1}},
      {2, 7, {1}},
      {4, 0, {1}},
      {6, 0, {1}},
      {6, 4, {1}},
      {6, 7, {1}}},
     kFond,
     Technique::chaineX,
     "forme 3 chiffres 1 cases (0,0) (2,2) (2,7) (6,7) unites 18 16 noeuds (0,0)1 (2,2)1 (2,7)1 "
     "(6,7)1 retraits (6,0)1"},
    {"XYChain",
     Technique::chaineX,
     kChaineXY,
     {},
     Technique::chaineXY,
     "forme 0 chiffres 1 cases (0,0) (0,4) (4,4) unites noeuds (0,0)1 (0,0)2 (0,4)2 (0,4)3 "
     "(4,4)3 (4,4)1 retraits (4,0)1"},
    // 4 twice in row 6, 6 twice in box 8, linked in cell (6,7); the ends
    // see each other, so 4 leaves the other end's cell.
    {"AlternatingChain",
     Technique::chaineX,
     kChaineAlternee,
     {},
     Technique::chaineAlternee,
     kAlternee},
    // The XY-chain comes first in rank and from the first candidate, but
    // it is longer.
    {"ShortestChainFirst",
     Technique::chaineX,
     plus(kChaineXY, kChaineAlternee),
     {},
     Technique::chaineAlternee,
     kAlternee},
};

}  // namespace

TEST(Chaines, EachPatternAloneFoundWithWhatItRemoves) {
    const Grille vide{};
    for (const CasDeRegle& c : kCas) {
        SCOPED_TRACE(c.nom);
        const TabCandidats tab = tableDe(c.marques, c.fond);
        Pas pas;
        const bool trouve = chercher(c.cherchee, vide, tab, pas);
        ASSERT_EQ(trouve, !c.attendu.empty());
        if (trouve) {
            EXPECT_EQ(pas.technique, c.trouvee);
            EXPECT_EQ(decrire(pas), c.attendu);
        }
    }
}
