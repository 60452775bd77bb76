// Arbitrary grids straight into the table and the closing, with the
// invariants that must hold after every run checked one by one, the
// batch's fast road held to the same end on every grid of digits, its
// lanes on every grid the input holds in one block, and the ladder's whole
// climb on them.
#include "echelle.hpp"
#include "fermeture_rapide.hpp"
#include "fermeture_voies.hpp"
#include "sudoku.hpp"
#include "verifier.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

using namespace sudoku;

namespace {

// Mostly blanks and digits, sometimes a value that is no digit at all.
constexpr std::int32_t kEtranges[] = {-1,
                                      10,
                                      11,
                                      99,
                                      -9,
                                      255,
                                      65536,
                                      std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max()};

std::int32_t valeurDe(std::uint8_t octet) {
    constexpr int kBlancs = 128;
    constexpr int kChiffres = kBlancs + 9 * 12;
    if (octet < kBlancs) {
        return 0;
    }
    if (octet < kChiffres) {
        return 1 + (octet - kBlancs) % kCote;
    }
    return kEtranges[(octet - kChiffres) % std::size(kEtranges)];
}

bool contient(const Candidats& cand, int v) {
    for (int k = 0; k < cand.nombre; ++k) {
        if (cand.valeurs[k] == v) {
            return true;
        }
    }
    return false;
}

bool partageUnite(int r, int c, int i, int j) {
    return r == i || c == j ||
           (r / kCoteBoite == i / kCoteBoite && c / kCoteBoite == j / kCoteBoite);
}

void verifierListe(const Candidats& cand, const Candidats& initiale) {
    verifier(cand.nombre >= 0 && cand.nombre <= kCote);
    Masque masque = 0;
    for (int k = 0; k < cand.nombre; ++k) {
        const int v = cand.valeurs[k];
        verifier(v >= 1 && v <= kCote);
        verifier(k == 0 || cand.valeurs[k - 1] < v);
        verifier(contient(initiale, v));
        masque = static_cast<Masque>(masque | 1U << v);
    }
    verifier(masque == cand.masque);
}

// The grid of the input's bytes from `debut` on, values that are no digit
// blanked when `chiffres` (the batch's roads and the ladder take digits
// only).
Grille grilleDe(const std::uint8_t* donnees, std::size_t taille, std::size_t debut, bool chiffres) {
    Grille grille{};
    for (std::size_t i = 0; i < kNbCases && debut + i < taille; ++i) {
        const std::int32_t v = valeurDe(donnees[debut + i]);
        grille[i / kCote][i % kCote] = !chiffres || estChiffre(v) ? v : 0;
    }
    return grille;
}

// Whether a road's end, `fermee` and `fin`, is the sweeps' from `depart`:
// grid, open count and contradiction.
bool finExacte(const Grille& depart, const Grille& fermee, const FinDeFermeture& fin) {
    Grille exacte = depart;
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const int reste =
        fermerGrille(kCote, initTab(kCote, exacte, tab, ouvertes), exacte, tab, ouvertes);
    return fermee == exacte && fin.nbOuvertes == reste &&
           fin.contradictoire == estContradictoire(exacte, tab);
}

// The lanes on every grid that the input holds, 81 bytes each, in one
// block, so that lanes are refilled and left empty.
void verifierVoies(const std::uint8_t* donnees, std::size_t taille) {
    if (!voiesDisponibles()) {
        return;
    }
    std::vector<Grille> grilles;
    for (std::size_t debut = 0; debut < taille; debut += kNbCases) {
        grilles.push_back(grilleDe(donnees, taille, debut, true));
    }
    std::vector<Grille> closes = grilles;
    std::vector<FinDeFermeture> fins(grilles.size());
    fermerEnVoies(closes, fins);
    for (std::size_t i = 0; i < grilles.size(); ++i) {
        verifier(finExacte(grilles[i], closes[i], fins[i]));
    }
}

// The ladder up to its last stage on a grid of digits: each step names
// blank cells and removes digits they hold, no list gains a digit, the
// givens stay, and a grid told solved is one, each unit holding 1 to 9.
void verifierEchelle(const Grille& chiffres) {
    Grille grille = chiffres;
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const int debut = initTab(kCote, grille, tab, ouvertes);
    const TabCandidats initiale = tab;
    auto d = std::make_unique<Deroulement>();
    const FinDEchelle fin = fermerParEtage(Etage::chains, grille, tab, ouvertes, debut, d.get());
    verifier(fin.nbOuvertes >= 0 && fin.nbOuvertes <= debut);
    for (const Marche& m : d->marches) {
        const Pas& pas = m.pas;
        verifier(pas.nbRetraits > 0 && pas.nbCases <= kNbCases && pas.nbNoeuds % 2 == 0);
        for (int i = 0; i < pas.nbRetraits; ++i) {
            const Position p = positionDe(pas.retraits[i].cellule);
            verifier(chiffres[p.ligne][p.colonne] == 0 && pas.retraits[i].chiffres != 0);
            verifier((pas.retraits[i].chiffres & ~initiale[p.ligne][p.colonne].masque) == 0);
            verifier(i == 0 || pas.retraits[i - 1].cellule < pas.retraits[i].cellule);
        }
        verifier(m.etapesAvant <= d->journal.nbEtapes && m.balayage <= d->journal.balayages);
    }
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            verifier(chiffres[r][c] == 0 || grille[r][c] == chiffres[r][c]);
            verifier((tab[r][c].masque & ~initiale[r][c].masque) == 0);
        }
    }
    if (fin.nbOuvertes > 0 || fin.contradictoire) {
        return;
    }
    for (const Unite u : {Unite::ligne, Unite::colonne, Unite::boite}) {
        for (int k = 0; k < kCote; ++k) {
            Masque vus = 0;
            for (const Position p : casesDeLUnite(u, k)) {
                vus = static_cast<Masque>(vus | 1U << grille[p.ligne][p.colonne]);
            }
            verifier(vus == 0x3FE);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    Grille grille = grilleDe(donnees, taille, 0, false);
    const Grille donnee = grille;
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const int debut = initTab(kCote, grille, tab, ouvertes);
    const TabCandidats initiale = tab;

    // Sweep by hand to count the sweeps; fermerGrille must agree.
    Grille grilleBis = grille;
    TabCandidats tabBis = tab;
    CasesOuvertes ouvertesBis = ouvertes;
    Journal journal;
    const int resteBis = fermerGrille(kCote, debut, grilleBis, tabBis, ouvertesBis, &journal);
    int reste = debut;
    int balayages = 0;
    while (reste > 0) {
        const int avant = reste;
        reste = balayer(kCote, reste, grille, tab, ouvertes);
        ++balayages;
        if (reste == avant) {
            break;
        }
    }
    verifier(reste == resteBis && grille == grilleBis);
    verifier(balayages <= debut);
    // The journal tells every closing, in the sweep that made it.
    verifier(journal.balayages == balayages && journal.nbEtapes == debut - reste);
    for (int k = 0; k < journal.nbEtapes; ++k) {
        const Etape& f = journal.etapes[k];
        verifier(grille[f.cellule.ligne][f.cellule.colonne] == f.valeur);
        verifier(f.balayage >= 1 && f.balayage <= balayages);
        verifier(k == 0 || journal.etapes[k - 1].balayage <= f.balayage);
        for (int v = 0; v < f.nbVidees; ++v) {
            const Position p = f.videes[v];
            verifier(partageUnite(f.cellule.ligne, f.cellule.colonne, p.ligne, p.colonne));
            verifier(tab[p.ligne][p.colonne].nombre == 0);
        }
    }

    // The open list: row-major, no repeats, blank cells only, `reste` long.
    verifier(reste >= 0 && reste <= debut);
    for (int k = 0; k < reste; ++k) {
        const Position p = ouvertes[k];
        verifier(p == ouvertesBis[k]);
        verifier(grille[p.ligne][p.colonne] == 0);
        verifier(k == 0 || ouvertes[k - 1].ligne * kCote + ouvertes[k - 1].colonne <
                               p.ligne * kCote + p.colonne);
    }
    int fermees = 0;
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            verifierListe(tab[r][c], initiale[r][c]);
            if (grille[r][c] != 0) {
                verifier(tab[r][c].nombre == 0);
            }
            if (grille[r][c] == donnee[r][c]) {
                continue;
            }
            // Closed: once blank and open, now filled from its first list.
            ++fermees;
            const int v = grille[r][c];
            verifier(donnee[r][c] == 0 && contient(initiale[r][c], v));
            for (int k = 0; k < reste; ++k) {
                verifier(!(ouvertes[k] == Position{r, c}));
            }
            for (int i = 0; i < kCote; ++i) {
                for (int j = 0; j < kCote; ++j) {
                    verifier(!partageUnite(r, c, i, j) || !contient(tab[i][j], v));
                }
            }
        }
    }
    verifier(fermees == debut - reste);

    const Grille enChiffres = grilleDe(donnees, taille, 0, true);
    Grille fermee = enChiffres;
    const FinDeFermeture fin = fermerVite(fermee);
    verifier(finExacte(enChiffres, fermee, fin));
    verifierVoies(donnees, taille);
    verifierEchelle(enChiffres);
    return 0;
}
