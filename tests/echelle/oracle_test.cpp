// The ladder held to the backtracking oracle: on the 17-clue puzzles, at
// every stage, no step removes the solution's digit or places another one,
// and no rule ranked before a step's finds anything there; a puzzle with no
// solution is never told solved; and the rank does not change the end.
#include "aide.hpp"
#include "echelle.hpp"
#include "solveur.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace sudoku;

// Every k-th puzzle by default; all of them in the long checks.
constexpr std::size_t kPasDEchantillon = 250;

std::vector<std::string> echantillon() {
    std::vector<std::string> tous = aide::puzzles17();
    if (aide::verificationComplete()) {
        return tous;
    }
    std::vector<std::string> choisis;
    for (std::size_t i = 0; i < tous.size(); i += kPasDEchantillon) {
        choisis.push_back(tous[i]);
    }
    return choisis;
}

struct Etat {
    Grille grille{};
    TabCandidats tab{};
    CasesOuvertes ouvertes{};
    int nbOuvertes = 0;
};

std::unique_ptr<Etat> etatDe(const Grille& grille) {
    auto etat = std::make_unique<Etat>();
    etat->grille = grille;
    etat->nbOuvertes = initTab(kCote, grille, etat->tab, etat->ouvertes);
    return etat;
}

// A closing of the journal done again by hand: the digit goes in and
// leaves the lists of the cell's units.
void refaire(const Etape& f, Etat& s) {
    s.grille[f.cellule.ligne][f.cellule.colonne] = f.valeur;
    s.tab[f.cellule.ligne][f.cellule.colonne] = Candidats{};
    for (int k = 0; k < kNbCases; ++k) {
        const Position p{k / kCote, k % kCote};
        const bool voit =
            p.ligne == f.cellule.ligne || p.colonne == f.cellule.colonne ||
            numeroBoite(p.ligne, p.colonne) == numeroBoite(f.cellule.ligne, f.cellule.colonne);
        Candidats& cand = s.tab[p.ligne][p.colonne];
        if (voit && (cand.masque >> f.valeur & 1U) != 0) {
            Pas seul;
            seul.nbRetraits = 1;
            seul.retraits[0] = {indiceDe(p), static_cast<Masque>(1U << f.valeur)};
            appliquer(seul, s.tab);
        }
    }
}

// The entry of `regles` that found a step of rule t (the chains are one).
std::size_t rangDans(std::span<const Technique> regles, Technique t) {
    const Technique entree = t >= Technique::chaineX ? Technique::chaineX : t;
    return static_cast<std::size_t>(std::find(regles.begin(), regles.end(), entree) -
                                    regles.begin());
}

bool memesRetraits(const Pas& a, const Pas& b) {
    return a.nbRetraits == b.nbRetraits &&
           std::equal(a.retraits.begin(), a.retraits.begin() + a.nbRetraits, b.retraits.begin(),
                      [](const Retrait& x, const Retrait& y) {
                          return x.cellule == y.cellule && x.chiffres == y.chiffres;
                      });
}

// Replays the closing of `depart` at `etage` step by step against the
// solution; returns the ladder's steps, for the counts.
void verifierEtage(Etage etage, const Grille& depart, const Grille& solution,
                   const std::string& nom) {
    const auto fin = etatDe(depart);
    const auto d = std::make_unique<Deroulement>();
    const FinDEchelle bout =
        fermerParEtage(etage, fin->grille, fin->tab, fin->ouvertes, fin->nbOuvertes, d.get());
    const std::span<const Technique> regles = reglesDe(etage);
    const auto s = etatDe(depart);
    const auto trouve = std::make_unique<Pas>();
    int fait = 0;
    const auto refaireJusqua = [&](int k) {
        for (; fait < k; ++fait) {
            const Etape& f = d->journal.etapes[fait];
            ASSERT_EQ(f.valeur, solution[f.cellule.ligne][f.cellule.colonne])
                << nom << " closing " << fait + 1;
            refaire(f, *s);
        }
    };
    for (std::size_t m = 0; m < d->marches.size(); ++m) {
        const Pas& pas = d->marches[m].pas;
        const std::string ou = nom + " step " + std::to_string(m + 1);
        refaireJusqua(d->marches[m].etapesAvant);
        for (int r = 0; r < kCote; ++r) {
            for (int c = 0; c < kCote; ++c) {
                if (s->grille[r][c] == 0) {
                    ASSERT_EQ(admetUnique(kCote, r, c, s->grille, s->tab), 0) << ou;
                }
            }
        }
        const std::size_t rang = rangDans(regles, pas.technique);
        ASSERT_LT(rang, regles.size()) << ou;
        for (std::size_t avant = 0; avant < rang; ++avant) {
            ASSERT_FALSE(chercher(regles[avant], s->grille, s->tab, *trouve))
                << ou << ": rule " << static_cast<int>(regles[avant]) << " ranks first";
        }
        ASSERT_TRUE(chercher(regles[rang], s->grille, s->tab, *trouve)) << ou;
        ASSERT_TRUE(memesRetraits(*trouve, pas)) << ou;
        ASSERT_GT(pas.nbRetraits, 0) << ou;
        for (int i = 0; i < pas.nbRetraits; ++i) {
            const Position p = positionDe(pas.retraits[i].cellule);
            ASSERT_EQ(pas.retraits[i].chiffres >> solution[p.ligne][p.colonne] & 1U, 0U)
                << ou << " removes the solution's digit from " << p.ligne << "," << p.colonne;
            ASSERT_EQ(s->tab[p.ligne][p.colonne].masque & pas.retraits[i].chiffres,
                      pas.retraits[i].chiffres)
                << ou << " removes what is not there";
        }
        appliquer(pas, s->tab);
    }
    refaireJusqua(d->journal.nbEtapes);
    EXPECT_FALSE(bout.contradictoire) << nom;
    EXPECT_EQ(s->grille, fin->grille) << nom;
    if (bout.nbOuvertes == 0) {
        EXPECT_EQ(fin->grille, solution) << nom;
    }
}

TEST(Echelle, ChaquePasTientDevantLaSolutionEtLeRang) {
    const std::vector<std::string> puzzles = echantillon();
    ASSERT_FALSE(puzzles.empty()) << "no 17-clue collection at " SUDOKU_PUZZLES17;
    for (const std::string& puzzle : puzzles) {
        const Grille depart = aide::grilleDe(puzzle);
        Grille solution{};
        ASSERT_EQ(reference::resoudre(depart, solution), 1) << puzzle;
        for (int e = 1; e < kNbEtages; ++e) {
            verifierEtage(static_cast<Etage>(e), depart, solution, puzzle);
            if (testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

// A wrong digit given in an empty cell leaves a 17-clue puzzle without a
// solution: the ladder may find the contradiction, never a solved grid.
TEST(Echelle, UnPuzzleSansSolutionNEstJamaisResolu) {
    int trouvees = 0;
    int essais = 0;
    for (const std::string& puzzle : echantillon()) {
        Grille depart = aide::grilleDe(puzzle);
        Grille solution{};
        ASSERT_EQ(reference::resoudre(depart, solution), 1) << puzzle;
        const auto s = etatDe(depart);
        // The first blank cell's first candidate that is not its digit.
        for (int k = 0; k < kNbCases; ++k) {
            const Candidats& cand = s->tab[k / kCote][k % kCote];
            const int juste = solution[k / kCote][k % kCote];
            const auto faux = std::find_if(cand.valeurs.begin(), cand.valeurs.begin() + cand.nombre,
                                           [&](int v) { return v != juste; });
            if (depart[k / kCote][k % kCote] == 0 && faux != cand.valeurs.begin() + cand.nombre) {
                depart[k / kCote][k % kCote] = *faux;
                break;
            }
        }
        Grille autre{};
        ASSERT_EQ(reference::resoudre(depart, autre), 0) << puzzle;
        const auto f = etatDe(depart);
        const FinDEchelle bout =
            fermerParEtage(Etage::chains, f->grille, f->tab, f->ouvertes, f->nbOuvertes);
        EXPECT_FALSE(bout.nbOuvertes == 0 && !bout.contradictoire) << puzzle;
        trouvees += bout.contradictoire ? 1 : 0;
        ++essais;
    }
    // Most of them show their contradiction on the way.
    EXPECT_GT(trouvees, essais / 2);
}

// With a given taken away a puzzle has many solutions, which no rule may
// assume away: a candidate removed is one that no solution holds, so the
// puzzle with it given has none.
TEST(Echelle, UnRetraitNeTouchePasAUnPuzzleAPlusieursSolutions) {
    constexpr std::size_t kUnSur = 5;  // of the sample: each removal costs a search
    const std::vector<std::string> puzzles = echantillon();
    int plusieurs = 0;
    int essayes = 0;
    for (std::size_t i = 0; i < puzzles.size(); i += kUnSur) {
        Grille depart = aide::grilleDe(puzzles[i]);
        // The first given goes.
        for (int k = 0; k < kNbCases; ++k) {
            if (depart[k / kCote][k % kCote] != 0) {
                depart[k / kCote][k % kCote] = 0;
                break;
            }
        }
        Grille solution{};
        plusieurs += reference::resoudre(depart, solution) > 1 ? 1 : 0;
        const auto s = etatDe(depart);
        const auto d = std::make_unique<Deroulement>();
        fermerParEtage(Etage::chains, s->grille, s->tab, s->ouvertes, s->nbOuvertes, d.get());
        for (const Marche& m : d->marches) {
            for (int r = 0; r < m.pas.nbRetraits; ++r) {
                const Position p = positionDe(m.pas.retraits[r].cellule);
                for (int v = 1; v <= kCote; ++v) {
                    if ((m.pas.retraits[r].chiffres >> v & 1U) == 0) {
                        continue;
                    }
                    Grille avec = depart;
                    avec[p.ligne][p.colonne] = v;
                    ++essayes;
                    ASSERT_EQ(reference::resoudre(avec, solution, 1), 0)
                        << puzzles[i] << ": " << v << " removed from " << p.ligne << ","
                        << p.colonne << " by rule " << static_cast<int>(m.pas.technique);
                }
            }
        }
    }
    EXPECT_GT(plusieurs, 0);
    EXPECT_GT(essayes, 0);
}

TEST(Echelle, LeRangNeChangePasLaFin) {
    const std::span<const Technique> regles = reglesDe(Etage::chains);
    const std::vector<Technique> envers(regles.rbegin(), regles.rend());
    for (const std::string& puzzle : echantillon()) {
        const Grille depart = aide::grilleDe(puzzle);
        const auto endroit = etatDe(depart);
        const auto revers = etatDe(depart);
        const FinDEchelle a = fermerParRegles(regles, endroit->grille, endroit->tab,
                                              endroit->ouvertes, endroit->nbOuvertes);
        const FinDEchelle b = fermerParRegles(envers, revers->grille, revers->tab, revers->ouvertes,
                                              revers->nbOuvertes);
        EXPECT_EQ(endroit->grille, revers->grille) << puzzle;
        EXPECT_EQ(a.nbOuvertes, b.nbOuvertes) << puzzle;
    }
}

}  // namespace
