// The ladder's steps in words: a step of each kind of pattern told in the
// text's notation and in the page's, and every rule named and explained.
#include "explication.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

using namespace sudoku;

namespace {

// U+202F, the narrow no-break space that the page's notation puts before ':' and ';'. The text's
// notation has an ordinary space there, so each page sentence is pieced together around this
// constant.
const std::string kFine = "\u202f";

// Digit v takes bit v, so bit 0 stays clear: {3, 7} gives 8 + 128 = 136.
Masque chiffres(std::initializer_list<int> liste) {
    Masque m = 0;
    for (const int v : liste) {
        m = static_cast<Masque>(m | 1U << v);
    }
    return m;
}

// One step with the two sentences expected of it. `rapport` counts rows and columns from 0, as in
// [2][1]; `page` counts them from 1, as in L3C2.
struct Cas {
    const char* nom;
    Pas pas;
    std::string rapport;
    std::string page;
};

// Builds a step by hand, so that the wording is tested without any solver. Cells are numbered row
// * 9 + column: 22 is [2][4]. Units are numbered rows first (0 to 8), then columns (9 to 17), then
// boxes (18 to 26): {18, 10} is box 0 and column 1.
Pas pasDe(Technique t, Masque m, std::initializer_list<int> cases,
          std::initializer_list<int> unites, std::initializer_list<std::pair<int, Masque>> retraits,
          std::initializer_list<Noeud> noeuds = {}) {
    Pas pas;
    pas.technique = t;
    pas.chiffres = m;
    for (const int k : cases) {
        // The count is also the place to write, so the order of the list is kept, and the
        // sentences depend on it: the XY-wing's pivot is the first cell. No bound is checked: a
        // list must fit the array of Pas.
        pas.cases[pas.nbCases++] = static_cast<IndiceCase>(k);
    }
    for (const int u : unites) {
        pas.unites[pas.nbUnites++] = static_cast<std::uint8_t>(u);
    }
    // Each removal pairs a cell with the mask of the digits it loses, so two cells of one step may
    // lose different digits.
    for (const auto& [k, r] : retraits) {
        pas.retraits[pas.nbRetraits++] = {static_cast<IndiceCase>(k), r};
    }
    // A node is a cell and a digit. The same cell may come twice in a row with two digits, as {0,
    // 3}, {0, 8}, which reads 3[0][0]=8[0][0].
    for (const Noeud& n : noeuds) {
        pas.noeuds[pas.nbNoeuds++] = n;
    }
    return pas;
}

TEST(Marches, EachKindOfStepInBothNotations) {
    Pas cerfVolant = pasDe(Technique::chaineX, chiffres({4}), {1, 5, 32, 35}, {0, 13},
                           {{28, chiffres({4})}}, {{1, 4}, {5, 4}, {32, 4}, {35, 4}});
    // pasDe takes no shape, so it is set afterwards; the sentence shows it in brackets after
    // "chaîne X".
    cerfVolant.forme = Forme::cerfVolant;
    // To check a row by hand, divide each cell by 9: in the first one, 19 is [2][1], or L3C2, and
    // loses 3 and 7, while 23 is [2][5], or L3C6, and loses only 3.
    const Cas cas[] = {
        {"a naked pair in a row, cells of different losses",
         pasDe(Technique::paireNue, chiffres({3, 7}), {22, 26}, {2},
               {{19, chiffres({3, 7})}, {23, chiffres({3})}}),
         "paire nue {3,7} dans la ligne 2, colonnes 4 et 8 : 3 et 7 retirés de [2][1] ; 3 retiré "
         "de [2][5].",
         "paire nue {3,7} dans la ligne 3, colonnes 5 et 9" + kFine + ": 3 et 7 retirés de L3C2" +
             kFine + "; 3 retiré de L3C6."},
        {"a pointing triple",
         pasDe(Technique::pointage, chiffres({5}), {1, 10, 19}, {18, 10}, {{46, chiffres({5})}}),
         "triplet pointant du 5 dans la boîte 0 : ses places sont toutes dans la colonne 1 ; 5 "
         "retiré de [5][1].",
         "triplet pointant du 5 dans la boîte 1" + kFine +
             ": ses places sont toutes dans la colonne 2" + kFine + "; 5 retiré de L6C2."},
        {"a hidden pair in a column",
         pasDe(Technique::paireCachee, chiffres({1, 2}), {14, 68}, {14},
               {{14, chiffres({3, 5})}, {68, chiffres({5})}}),
         "paire cachée {1,2} dans la colonne 5, lignes 1 et 7 : seules places du 1 et du 2 ; 3 et "
         "5 retirés de [1][5] ; 5 retiré de [7][5].",
         "paire cachée {1,2} dans la colonne 6, lignes 2 et 8" + kFine +
             ": seules places du 1 et du 2" + kFine + "; 3 et 5 retirés de L2C6" + kFine +
             "; 5 retiré de L8C6."},
        {"an X-wing on columns",
         pasDe(Technique::xWing, chiffres({6}), {2, 7, 56, 61}, {11, 16, 0, 6},
               {{4, chiffres({6})}}),
         "X-wing du 6 : ses places dans les colonnes 2 et 7 sont toutes dans les lignes 0 et 6 ; 6 "
         "retiré de [0][4].",
         "X-wing du 6" + kFine +
             ": ses places dans les colonnes 3 et 8 sont toutes dans les lignes 1 et 7" + kFine +
             "; 6 retiré de L1C5."},
        {"an XY-wing",
         pasDe(Technique::xyWing, chiffres({8}), {10, 15, 18}, {1, 18}, {{24, chiffres({8})}}),
         "XY-wing du 8 : pivot [1][1], pinces [1][6] et [2][0] ; 8 retiré de [2][6].",
         "XY-wing du 8" + kFine + ": pivot L2C2, pinces L2C7 et L3C1" + kFine +
             "; 8 retiré de L3C7."},
        {"a named single-digit chain", cerfVolant,
         "chaîne X (cerf-volant) du 4 : [0][1]=[0][5]-[3][5]=[3][8] ; 4 retiré de [3][1].",
         "chaîne X (cerf-volant) du 4" + kFine + ": L1C2=L1C6−L4C6=L4C9" + kFine +
             "; 4 retiré de L4C2."},
        {"an alternating chain names each candidate's digit",
         pasDe(Technique::chaineAlternee, chiffres({3}), {0, 27, 37, 45}, {}, {{45, chiffres({3})}},
               {{0, 3}, {0, 8}, {27, 8}, {37, 8}, {37, 2}, {45, 2}}),
         "chaîne alternée : 3[0][0]=8[0][0]-8[3][0]=8[4][1]-2[4][1]=2[5][0] ; 3 retiré de [5][0].",
         "chaîne alternée" + kFine + ": 3 L1C1=8 L1C1−8 L4C1=8 L5C2−2 L5C2=2 L6C1" + kFine +
             "; 3 retiré de L6C1."},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(phraseDePas(c.pas), c.rapport) << c.nom;
        EXPECT_EQ(phraseDePas(c.pas, Notation::page), c.page) << c.nom;
        // The page's data leaves the name out of the sentence it starts.
        EXPECT_EQ(c.page.rfind(nomDePas(c.pas), 0), 0U) << c.nom;
    }
}

TEST(Marches, EveryRuleHasItsNameAndOneSentenceAndEachHintSaysWhereToLook) {
    // Every value from 0 up is cast to a Technique, so the enumerators must follow each other
    // without a gap up to kNbTechniques.
    for (int t = 0; t < kNbTechniques; ++t) {
        const auto technique = static_cast<Technique>(t);
        EXPECT_FALSE(nomDeTechnique(technique).empty()) << t;
        const std::string_view definition = definitionDe(technique);
        // Fatal, unlike the other checks, because back() on an empty view is undefined.
        ASSERT_FALSE(definition.empty()) << t;
        EXPECT_EQ(definition.back(), '.') << t;
        // The final period has no space after it, so only a second sentence can match.
        EXPECT_EQ(definition.find(". "), std::string_view::npos) << "one sentence: " << definition;
        // The page says "name: definition", one colon to a sentence.
        EXPECT_EQ(definition.find(':'), std::string_view::npos) << definition;
    }
    // No removals are given: a hint tells the pattern and its unit, and not what the step takes
    // away.
    const Pas paire = pasDe(Technique::paireNue, chiffres({3, 7}), {22, 26}, {2}, {});
    EXPECT_EQ(indiceDePas(paire, Notation::page), "Cherchez une paire nue dans la ligne 3.");
    // This hint needs no cells either: it names the digit 6 and leaves the four units out.
    const Pas xWing = pasDe(Technique::xWing, chiffres({6}), {}, {11, 16, 0, 6}, {});
    EXPECT_EQ(indiceDePas(xWing, Notation::page), "Cherchez un X-wing du 6.");
}

}  // namespace
