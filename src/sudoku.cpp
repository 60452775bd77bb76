#include "sudoku.hpp"

#include <algorithm>
#include <bit>
#include <bitset>
#include <charconv>
#include <cstddef>
#include <limits>
#include <memory>
#include <string_view>

namespace {

// ---------------------------------------------------------------------------
// Units: the row, the column and the box of a cell.

enum class Unite { ligne, colonne, boite };

// In the order the searches take them.
constexpr std::array kUnites = {Unite::ligne, Unite::colonne, Unite::boite};

constexpr Masque kTousChiffres = 0x3FE;  // bits 1 to 9

constexpr int origineBoite(int i) {
    return i - i % kCoteBoite;
}

// Calls visiter(i, j) on every cell of the given unit of (r, c): the first n
// cells of its row or column, or the nine cells of its box. Each unit has a
// loop of its own, which keeps the loops' branches predictable.
template <typename Visiteur> void parcourir(Unite u, int n, int r, int c, Visiteur&& visiter) {
    switch (u) {
    case Unite::ligne:
        for (int j = 0; j < n; ++j) {
            visiter(r, j);
        }
        return;
    case Unite::colonne:
        for (int i = 0; i < n; ++i) {
            visiter(i, c);
        }
        return;
    case Unite::boite:
        for (int i = origineBoite(r); i < origineBoite(r) + kCoteBoite; ++i) {
            for (int j = origineBoite(c); j < origineBoite(c) + kCoteBoite; ++j) {
                visiter(i, j);
            }
        }
        return;
    }
}

// A grid value outside 1 to 9 is no digit and stands for no candidate.
constexpr Masque bitDe(std::int32_t v) {
    return v >= 1 && v <= kCote ? static_cast<Masque>(1U << v) : Masque{0};
}

// The digits that the grid holds in the unit u of (r, c).
Masque chiffresDe(Unite u, int n, int r, int c, const Grille& grille) {
    Masque chiffres = 0;
    parcourir(u, n, r, c, [&](int i, int j) { chiffres |= bitDe(grille[i][j]); });
    return chiffres;
}

// The candidates of the blank cell (r, c) that no other blank cell of the
// unit u can take. Rather than test every cell for being (r, c), it counts
// each digit up to two over the unit's blank cells: a digit of the cell's
// own list occurs elsewhere when it is seen twice, or once if the scan does
// not reach (r, c) (a row or column cut short by the side length).
Masque seulsDansUnite(Unite u, int n, int r, int c, const Grille& grille, const TabCandidats& tab) {
    Masque une = 0;
    Masque deux = 0;
    parcourir(u, n, r, c, [&](int i, int j) {
        const auto m = static_cast<Masque>(tab[i][j].masque * (grille[i][j] == 0));
        deux |= une & m;
        une |= m;
    });
    const bool atteinte = u == Unite::boite || (u == Unite::ligne ? c < n : r < n);
    return tab[r][c].masque & static_cast<Masque>(~(atteinte ? deux : une));
}

Candidats depuisMasque(Masque masque) {
    Candidats cand;
    cand.masque = masque;
    for (Masque reste = masque; reste != 0; reste &= static_cast<Masque>(reste - 1)) {
        cand.valeurs[cand.nombre++] = std::countr_zero(reste);
    }
    return cand;
}

void retirerValeur(Candidats& cand, int v) {
    const Masque bit = bitDe(v);
    if ((cand.masque & bit) == 0) {
        return;
    }
    const auto debut = cand.valeurs.begin();
    cand.nombre = static_cast<int>(std::remove(debut, debut + cand.nombre, v) - debut);
    cand.masque &= static_cast<Masque>(~bit);
}

// Drops p from the first k entries, keeping the order. Returns the new count.
int retirerOuverte(CasesOuvertes& ouvertes, int k, Position p) {
    const auto fin = ouvertes.begin() + k;
    const auto trouvee = std::find(ouvertes.begin(), fin, p);
    if (trouvee == fin) {
        return k;
    }
    std::copy(trouvee + 1, fin, trouvee);
    return k - 1;
}

// ---------------------------------------------------------------------------
// Output: each line is composed in a small buffer and written in one call,
// every value as "%d " without the cost of parsing a format.

constexpr std::size_t kLongueurEntier = std::numeric_limits<std::int32_t>::digits10 + 2;

// The longest line: a grid row of nine widest values, its bars and newline.
constexpr std::size_t kLongueurLigne = 1 + kCote * (kLongueurEntier + 1) + kCote / kCoteBoite + 1;

struct Ligne {
    std::array<char, kLongueurLigne> texte;
    std::size_t taille = 0;
};

void ajouter(Ligne& ligne, std::string_view morceau) {
    std::copy(morceau.begin(), morceau.end(), ligne.texte.begin() + ligne.taille);
    ligne.taille += morceau.size();
}

void ajouterEntier(Ligne& ligne, std::int32_t v) {
    char* debut = ligne.texte.data() + ligne.taille;
    ligne.taille = static_cast<std::size_t>(std::to_chars(debut, debut + kLongueurEntier, v).ptr -
                                            ligne.texte.data());
}

void ajouterValeur(Ligne& ligne, std::int32_t v) {
    ajouterEntier(ligne, v);
    ajouter(ligne, " ");
}

// Ends the line and writes it.
void ecrireLigne(Ligne& ligne, std::FILE* sortie) {
    ajouter(ligne, "\n");
    std::fwrite(ligne.texte.data(), 1, ligne.taille, sortie);
}

void ecrireTirets(std::size_t largeur, std::FILE* sortie) {
    Ligne ligne;
    std::fill_n(ligne.texte.begin(), largeur, '-');
    ligne.taille = largeur;
    ecrireLigne(ligne, sortie);
}

// ---------------------------------------------------------------------------
// Reading: a stream of optionally signed decimal int32 triples (row, column,
// value), read byte by byte so that memory stays bounded and a byte that
// cannot belong to a number stops the read at once.

constexpr bool estBlanc(unsigned char octet) {
    return octet == ' ' || octet == '\t' || octet == '\n' || octet == '\r' || octet == '\v' ||
           octet == '\f';
}

constexpr bool estChiffre(unsigned char octet) {
    return octet >= '0' && octet <= '9';
}

// The magnitude of INT32_MIN: the largest that a number may reach.
constexpr std::int64_t kPlusGrandeValeur =
    std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;

struct Lecteur {
    enum class Etape { entreNombres, apresSigne, dansChiffres };
    Etape etape = Etape::entreNombres;
    bool negatif = false;
    std::int64_t valeur = 0;  // magnitude of the number being read
    std::array<std::int32_t, 3> triplet{};
    int lus = 0;  // numbers of `triplet` already read
    std::bitset<kNbCases> listees;
};

constexpr bool dansGrille(std::int32_t i) {
    return i >= 0 && i < kCote;
}

// Places a complete triple; false if it names no cell or a cell already listed.
bool placerTriplet(Lecteur& lecteur, Grille& grille) {
    const auto [r, c, v] = lecteur.triplet;
    if (!dansGrille(r) || !dansGrille(c)) {
        return false;
    }
    const int indice = r * kCote + c;
    if (lecteur.listees.test(indice)) {
        return false;
    }
    lecteur.listees.set(indice);
    grille[r][c] = v;
    return true;
}

bool terminerNombre(Lecteur& lecteur, Grille& grille) {
    const std::int64_t valeur = lecteur.negatif ? -lecteur.valeur : lecteur.valeur;
    if (valeur > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    lecteur.triplet[lecteur.lus++] = static_cast<std::int32_t>(valeur);
    lecteur.etape = Lecteur::Etape::entreNombres;
    lecteur.negatif = false;
    if (lecteur.lus < 3) {
        return true;
    }
    lecteur.lus = 0;
    return placerTriplet(lecteur, grille);
}

// Takes one byte; false if the file is to be rejected.
bool lireOctet(Lecteur& lecteur, unsigned char octet, Grille& grille) {
    using Etape = Lecteur::Etape;
    if (estChiffre(octet)) {
        if (lecteur.etape != Etape::dansChiffres) {
            lecteur.etape = Etape::dansChiffres;
            lecteur.valeur = 0;
        }
        lecteur.valeur = lecteur.valeur * 10 + (octet - '0');
        return lecteur.valeur <= kPlusGrandeValeur;
    }
    if (estBlanc(octet)) {
        switch (lecteur.etape) {
        case Etape::entreNombres: return true;
        case Etape::apresSigne: return false;
        case Etape::dansChiffres: return terminerNombre(lecteur, grille);
        }
    }
    if ((octet == '+' || octet == '-') && lecteur.etape == Etape::entreNombres) {
        lecteur.etape = Etape::apresSigne;
        lecteur.negatif = octet == '-';
        return true;
    }
    return false;
}

// The end of the file ends the last number; a triple cut short is rejected.
bool finirLecture(Lecteur& lecteur, Grille& grille) {
    switch (lecteur.etape) {
    case Lecteur::Etape::entreNombres: break;
    case Lecteur::Etape::apresSigne: return false;
    case Lecteur::Etape::dansChiffres:
        if (!terminerNombre(lecteur, grille)) {
            return false;
        }
        break;
    }
    return lecteur.lus == 0;
}

void viderGrille(Grille& grille) {
    for (auto& ligne : grille) {
        ligne.fill(0);
    }
}

struct FermerFichier {
    void operator()(std::FILE* flux) const { std::fclose(flux); }
};
using Fichier = std::unique_ptr<std::FILE, FermerFichier>;

constexpr std::size_t kTailleBloc = 1 << 14;

}  // namespace

EtatLecture lireFlux(std::FILE* flux, Grille& grille) {
    viderGrille(grille);
    Lecteur lecteur;
    std::array<unsigned char, kTailleBloc> bloc;
    std::size_t lus = 0;
    while ((lus = std::fread(bloc.data(), 1, bloc.size(), flux)) > 0) {
        for (std::size_t i = 0; i < lus; ++i) {
            if (!lireOctet(lecteur, bloc[i], grille)) {
                viderGrille(grille);
                return EtatLecture::rejetee;
            }
        }
    }
    if (std::ferror(flux) != 0) {
        viderGrille(grille);
        return EtatLecture::illisible;
    }
    if (!finirLecture(lecteur, grille)) {
        viderGrille(grille);
        return EtatLecture::rejetee;
    }
    return EtatLecture::lue;
}

EtatLecture lireGrille(int /*n*/, Grille& grille) {
    const Fichier fichier{std::fopen(kNomFichier, "r")};
    if (!fichier) {
        viderGrille(grille);
        return EtatLecture::illisible;
    }
    return lireFlux(fichier.get(), grille);
}

void ecrireGrille(int n, const Grille& grille, std::FILE* sortie) {
    for (int i = 0; i < n; ++i) {
        Ligne ligne;
        ajouter(ligne, "|");
        for (int j = 0; j < n; ++j) {
            ajouterValeur(ligne, grille[i][j]);
            if (j % kCoteBoite == kCoteBoite - 1) {
                ajouter(ligne, "|");
            }
        }
        // The dash line is as wide as the row above it, newline aside.
        const std::size_t largeur = ligne.taille;
        ecrireLigne(ligne, sortie);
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
        boites[k] = chiffresDe(Unite::boite, n, k / kCoteBoite * kCoteBoite,
                               k % kCoteBoite * kCoteBoite, grille);
    }
    for (auto& ligne : tab) {
        ligne.fill(Candidats{});
    }
    int nbOuvertes = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (grille[r][c] != 0) {
                continue;
            }
            const int boite = r / kCoteBoite * kCoteBoite + c / kCoteBoite;
            const Masque pris = lignes[r] | colonnes[c] | boites[boite];
            tab[r][c] = depuisMasque(kTousChiffres & static_cast<Masque>(~pris));
            if (tab[r][c].nombre > 0) {
                ouvertes[nbOuvertes++] = {r, c};
            }
        }
    }
    return nbOuvertes;
}

void ecrireCand(int /*n*/, const TabCandidats& tab, int nbOuvertes, const CasesOuvertes& ouvertes,
                std::FILE* sortie) {
    for (int i = 0; i < nbOuvertes; ++i) {
        const Position p = ouvertes[i];
        Ligne ligne;
        ajouter(ligne, "Candidats de la case [");
        ajouterEntier(ligne, p.ligne);
        ajouter(ligne, "][");
        ajouterEntier(ligne, p.colonne);
        ajouter(ligne, "]: ");
        const Candidats& cand = tab[p.ligne][p.colonne];
        for (int k = 0; k < cand.nombre; ++k) {
            ajouterValeur(ligne, cand.valeurs[k]);
        }
        ecrireLigne(ligne, sortie);
    }
}

int admetUnique(int n, int r, int c, const Grille& grille, const TabCandidats& tab) {
    if (grille[r][c] != 0) {
        return 0;
    }
    const Candidats& cand = tab[r][c];
    if (cand.nombre == 1) {
        return cand.valeurs[0];
    }
    for (const Unite u : kUnites) {
        const Masque seuls = seulsDansUnite(u, n, r, c, grille, tab);
        if (seuls != 0) {
            // Lists are ascending, so the lowest bit is the first value found.
            return std::countr_zero(seuls);
        }
    }
    return 0;
}

int fermerCase(int n, int r, int c, int nbOuvertes, Grille& grille, TabCandidats& tab,
               CasesOuvertes& ouvertes) {
    const int v = admetUnique(n, r, c, grille, tab);
    if (v == 0) {
        return nbOuvertes;
    }
    grille[r][c] = v;
    tab[r][c] = Candidats{};
    nbOuvertes = retirerOuverte(ouvertes, nbOuvertes, {r, c});
    for (const Unite u : kUnites) {
        parcourir(u, n, r, c, [&](int i, int j) { retirerValeur(tab[i][j], v); });
    }
    return nbOuvertes;
}

int balayer(int n, int nbOuvertes, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes) {
    int i = 0;
    while (i < nbOuvertes) {
        const Position p = ouvertes[i];
        const int reste = fermerCase(n, p.ligne, p.colonne, nbOuvertes, grille, tab, ouvertes);
        // A closing slides the next entry into place i: examine it next.
        if (reste == nbOuvertes) {
            ++i;
        }
        nbOuvertes = reste;
    }
    return nbOuvertes;
}

int fermerGrille(int n, int nbOuvertes, Grille& grille, TabCandidats& tab,
                 CasesOuvertes& ouvertes) {
    while (nbOuvertes > 0) {
        const int debut = nbOuvertes;
        nbOuvertes = balayer(n, nbOuvertes, grille, tab, ouvertes);
        if (nbOuvertes == debut) {
            break;
        }
    }
    return nbOuvertes;
}
