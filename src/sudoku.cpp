// The face of the library: the printer, the candidate table, the
// contradiction check and the closing operations, which enter the sweeps
// of balayages.cpp. The reader is lecteur.cpp.
#include "sudoku.hpp"

#include "contradiction.hpp"

#include "balayages.hpp"
#include "unites.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>

namespace sudoku {

namespace {

// The digits that the grid holds in the unit u of (r, c).
Masque chiffresDe(Unite u, int n, int r, int c, const Grille& grille) {
    Masque chiffres = 0;
    parcourir(u, n, r, c, [&](int i, int j) { chiffres |= bitDe(grille[i][j]); });
    return chiffres;
}

// Output: each line is composed in a small buffer and written in one call,
// every value as "%d " without the cost of parsing a format.

constexpr std::size_t kLongueurEntier = std::numeric_limits<std::int32_t>::digits10 + 2;

// The longest line: a grid row of nine widest values, its bars and newline.
constexpr std::size_t kLongueurTampon = 1 + kCote * (kLongueurEntier + 1) + kCote / kCoteBoite + 1;

struct Tampon {
    std::array<char, kLongueurTampon> texte;
    std::size_t taille = 0;
};

void ajouter(Tampon& tampon, std::string_view morceau) {
    std::copy(morceau.begin(), morceau.end(), tampon.texte.begin() + tampon.taille);
    tampon.taille += morceau.size();
}

void ajouterEntier(Tampon& tampon, std::int32_t v) {
    char* debut = tampon.texte.data() + tampon.taille;
    tampon.taille = static_cast<std::size_t>(std::to_chars(debut, debut + kLongueurEntier, v).ptr -
                                             tampon.texte.data());
}

void ajouterValeur(Tampon& tampon, std::int32_t v) {
    ajouterEntier(tampon, v);
    ajouter(tampon, " ");
}

// Ends the line and writes it.
void ecrireTampon(Tampon& tampon, std::FILE* sortie) {
    ajouter(tampon, "\n");
    std::fwrite(tampon.texte.data(), 1, tampon.taille, sortie);
}

void ecrireTirets(std::size_t largeur, std::FILE* sortie) {
    Tampon tampon;
    std::fill_n(tampon.texte.begin(), largeur, '-');
    tampon.taille = largeur;
    ecrireTampon(tampon, sortie);
}

}  // namespace

void ecrireGrille(int n, const Grille& grille, std::FILE* sortie) {
    for (int i = 0; i < n; ++i) {
        Tampon tampon;
        ajouter(tampon, "|");
        for (int j = 0; j < n; ++j) {
            ajouterValeur(tampon, grille[i][j]);
            if (j % kCoteBoite == kCoteBoite - 1) {
                ajouter(tampon, "|");
            }
        }
        // The dash line is as wide as the row above it, newline aside.
        const std::size_t largeur = tampon.taille;
        ecrireTampon(tampon, sortie);
        if (i % kCoteBoite == kCoteBoite - 1) {
            ecrireTirets(largeur, sortie);
        }
    }
}

int estCandidat(int v, int r, int c, int n, const Grille& grille) {
    if (grille[r][c] != 0) {
        return 0;
    }
    bool pris = false;
    for (const Unite u : kUnites) {
        parcourir(u, n, r, c, [&](int i, int j) { pris = pris || grille[i][j] == v; });
    }
    return pris ? 0 : 1;
}

int initTab(int n, const Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes) {
    // Each unit's digits once, rather than a scan per cell and digit.
    std::array<Masque, kCote> lignes{};
    std::array<Masque, kCote> colonnes{};
    std::array<Masque, kCote> boites{};
    for (int k = 0; k < kCote; ++k) {
        lignes[k] = chiffresDe(Unite::ligne, n, k, 0, grille);
        colonnes[k] = chiffresDe(Unite::colonne, n, 0, k, grille);
        const Position coin = coinDeBoite(k);
        boites[k] = chiffresDe(Unite::boite, n, coin.ligne, coin.colonne, grille);
    }
    // Cells past the side length keep no list.
    if (n < kCote) {
        for (auto& ligne : tab) {
            ligne.fill(Candidats{});
        }
    }
    // Givens and blanks come in no pattern a predictor could follow: every
    // cell is worked out, a filled one to an empty list, and the open list
    // moves on only past a cell with candidates.
    int nbOuvertes = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int boite = numeroBoite(r, c);
            const Masque pris = lignes[r] | colonnes[c] | boites[boite];
            const Masque libres = grille[r][c] == 0 ? kTousChiffres : Masque{0};
            ecrireListe(libres & static_cast<Masque>(~pris), tab[r][c]);
            ouvertes[nbOuvertes] = {r, c};
            nbOuvertes += static_cast<int>(tab[r][c].nombre > 0);
        }
    }
    return nbOuvertes;
}

void ecrireCand(int /*n*/, const TabCandidats& tab, int nbOuvertes, const CasesOuvertes& ouvertes,
                std::FILE* sortie) {
    for (int i = 0; i < nbOuvertes; ++i) {
        const Position p = ouvertes[i];
        Tampon tampon;
        ajouter(tampon, "Candidats de la case [");
        ajouterEntier(tampon, p.ligne);
        ajouter(tampon, "][");
        ajouterEntier(tampon, p.colonne);
        ajouter(tampon, "]: ");
        const Candidats& cand = tab[p.ligne][p.colonne];
        for (int k = 0; k < cand.nombre; ++k) {
            ajouterValeur(tampon, cand.valeurs[k]);
        }
        ecrireTampon(tampon, sortie);
    }
}

std::array<Position, kCote> casesDeLUnite(Unite u, int k) {
    std::array<Position, kCote> cases{};
    std::size_t i = 0;
    const Position p = celluleDe(u, k);
    parcourir(u, CotePlein{}, p.ligne, p.colonne, [&](int r, int c) { cases.at(i++) = {r, c}; });
    return cases;
}

bool estContradictoire(const Grille& grille, const TabCandidats& tab) {
    return estContradictoire(contradictionDe(grille, tab));
}

int admetUnique(int n, int r, int c, const Grille& grille, const TabCandidats& tab) {
    return grille[r][c] != 0 ? 0 : balayages::valeurForcee(n, r, c, grille, tab);
}

int fermerCase(int n, int r, int c, int nbOuvertes, Grille& grille, TabCandidats& tab,
               CasesOuvertes& ouvertes) {
    const int v = admetUnique(n, r, c, grille, tab);
    return v == 0 ? nbOuvertes
                  : balayages::fermerCase(n, r, c, v, nbOuvertes, grille, tab, ouvertes);
}

int balayer(int n, int nbOuvertes, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes,
            Journal* journal) {
    return balayages::balayer(n, nbOuvertes, grille, tab, ouvertes, journal);
}

int fermerGrille(int n, int nbOuvertes, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes,
                 Journal* journal) {
    if (journal != nullptr) {
        journal->balayages = 0;
        journal->nbEtapes = 0;
    }
    return nbOuvertes == 0 ? 0 : balayages::fermer(n, nbOuvertes, grille, tab, ouvertes, journal);
}

}  // namespace sudoku
