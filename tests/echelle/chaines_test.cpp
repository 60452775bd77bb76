// The wings and the chains, each on hand-set marks of a blank grid in which
// its pattern alone applies: the step it writes, field by field, and what
// it removes.
#include "aide.hpp"
#include "echelle.hpp"

#include <gtest/gtest.h>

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

// A table where the listed cells hold their digits and every other cell
// none, so that only the listed marks make patterns.
TabCandidats tableDe(const std::vector<Marques>& marques) {
    TabCandidats tab{};
    for (const Marques& m : marques) {
        tab[m.ligne][m.colonne] = aide::listeDe(m.chiffres);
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
    Technique trouvee;
    std::string attendu;  // decrire's line; empty when nothing is found
};

// Units: rows 0-8, columns 9-17, boxes 18-26.
const CasDeRegle kCas[] = {
    {"XYWingByRowAndColumn",
     Technique::xyWing,
     {{0, 0, {1, 2}}, {0, 4, {1, 3}}, {4, 0, {2, 3}}, {4, 4, {3, 5}}, {4, 8, {3, 6}}},
     Technique::xyWing,
     "forme 0 chiffres 3 cases (0,0) (0,4) (4,0) unites 0 9 noeuds retraits (4,4)3"},
    {"XYWingByBoxAndRow",
     Technique::xyWing,
     {{0, 0, {1, 2}}, {1, 1, {1, 3}}, {0, 6, {2, 3}}, {0, 2, {3, 4}}, {1, 7, {3, 9}}},
     Technique::xyWing,
     "forme 0 chiffres 3 cases (0,0) (0,6) (1,1) unites 0 18 noeuds retraits (0,2)3 (1,7)3"},
    {"XYWingWithNothingToRemove",
     Technique::xyWing,
     {{0, 0, {1, 2}}, {0, 4, {1, 3}}, {4, 0, {2, 3}}, {4, 8, {3, 6}}},
     Technique::xyWing,
     ""},
    {"XYZWingRemovesOnlyWhereAllThreeSee",
     Technique::xyzWing,
     {{0, 0, {1, 2, 3}}, {0, 4, {1, 3}}, {1, 1, {2, 3}}, {0, 2, {3, 7}}, {1, 4, {3, 8}}},
     Technique::xyzWing,
     "forme 0 chiffres 3 cases (0,0) (0,4) (1,1) unites 0 18 noeuds retraits (0,2)3"},
    {"XYZWingNeedsTwoPincers",
     Technique::xyzWing,
     {{0, 0, {1, 2, 3}}, {0, 4, {1, 3}}, {1, 1, {1, 3}}, {0, 2, {3, 7}}},
     Technique::xyzWing,
     ""},
};

}  // namespace

TEST(Chaines, EachPatternAloneFoundWithWhatItRemoves) {
    const Grille vide{};
    for (const CasDeRegle& c : kCas) {
        SCOPED_TRACE(c.nom);
        const TabCandidats tab = tableDe(c.marques);
        Pas pas;
        const bool trouve = chercher(c.cherchee, vide, tab, pas);
        ASSERT_EQ(trouve, !c.attendu.empty());
        if (trouve) {
            EXPECT_EQ(pas.technique, c.trouvee);
            EXPECT_EQ(decrire(pas), c.attendu);
        }
    }
}
