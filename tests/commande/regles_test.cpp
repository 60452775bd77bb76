// The ladder's English names: each reads back to its stage or rule, nothing
// else reads, and a refusal lists every valid name.
#include "regles.hpp"

#include <gtest/gtest.h>

#include <string_view>

using namespace sudoku;

namespace {

TEST(Regles, ChaqueNomSeRelitEnSonEtageOuSaRegle) {
    for (int e = 0; e < kNbEtages; ++e) {
        Etage lu = Etage::singles;
        ASSERT_TRUE(lireNom(nomDe(static_cast<Etage>(e)), lu)) << e;
        EXPECT_EQ(static_cast<int>(lu), e);
    }
    for (int t = 0; t < kNbTechniques; ++t) {
        Technique lue = Technique::seulCandidat;
        ASSERT_TRUE(lireNom(nomDe(static_cast<Technique>(t)), lue)) << t;
        EXPECT_EQ(static_cast<int>(lue), t);
    }
    EXPECT_EQ(nomDe(Etage::fish), "fish");
    EXPECT_EQ(nomDe(Technique::reductionLigneBoite), "claiming");
    EXPECT_EQ(nomDe(Technique::chaineAlternee), "alternating-chain");
}

TEST(Regles, UnNomApprocheNeSeLitPas) {
    // Neither a start of a name, nor another case, nor a name of the other
    // table, nor a space around it.
    for (const std::string_view nom :
         {"", "single", "Singles", "singles ", "naked-pair", "chain"}) {
        Etage etage = Etage::wings;
        EXPECT_FALSE(lireNom(nom, etage)) << nom;
        EXPECT_EQ(etage, Etage::wings);
    }
    for (const std::string_view nom : {"", "naked", "X-wing", "subsets", "x_wing", "pair"}) {
        Technique t = Technique::jellyfish;
        EXPECT_FALSE(lireNom(nom, t)) << nom;
        EXPECT_EQ(t, Technique::jellyfish);
    }
}

TEST(Regles, LeRefusDitTousLesNoms) {
    EXPECT_EQ(refusDEtage("--rules", "pairs"),
              "--rules takes a stage among singles, intersections, subsets, fish, wings and "
              "chains, not 'pairs' (see --help)");
    EXPECT_EQ(refusDeRegle("--max-rule", "a\tb"),
              "--max-rule takes a rule among naked-single, hidden-single, pointing, claiming, "
              "naked-pair, x-wing, hidden-pair, naked-triple, swordfish, hidden-triple, xy-wing, "
              "xyz-wing, naked-quad, jellyfish, hidden-quad, x-chain, xy-chain and "
              "alternating-chain, not 'a\\tb' (see --help)");
}

}  // namespace
