#include "sudoku.hpp"

#include <algorithm>
#include <bit>
#include <bitset>
#include <charconv>
#include <cstddef>
#include <limits>
#include <memory>

namespace {

// ---------------------------------------------------------------------------
// Units: a row, a column or a box, as a rectangle of cells.

struct Unite {
    int ligne;
    int colonne;
    int hauteur;
    int largeur;
};

constexpr Masque kTousChiffres = 0x3FE;  // bits 1 to 9

constexpr int origineBoite(int i) {
    return i - i % kCoteBoite;
}

constexpr Unite ligneDe(int n, int r) {
    return {r, 0, 1, n};
}
constexpr Unite colonneDe(int n, int c) {
    return {0, c, n, 1};
}
constexpr Unite boiteDe(int r, int c) {
    return {origineBoite(r), origineBoite(c), kCoteBoite, kCoteBoite};
}

// The units of (r, c) in the order the searches take them.
constexpr std::array<Unite, 3> unitesDe(int n, int r, int c) {
    return {ligneDe(n, r), colonneDe(n, c), boiteDe(r, c)};
}

template <typename Visiteur> void parcourir(const Unite& u, Visiteur&& visiter) {
    for (int i = u.ligne; i < u.ligne + u.hauteur; ++i) {
        for (int j = u.colonne; j < u.colonne + u.largeur; ++j) {
            visiter(i, j);
        }
    }
}

// A grid value outside 1 to 9 is no digit and stands for no candidate.
constexpr Masque bitDe(std::int32_t v) {
    return v >= 1 && v <= kCote ? static_cast<Masque>(1U << v) : Masque{0};
}

// The digits that the grid holds in u.
Masque chiffresDe(const Unite& u, const Grille& grille) {
    Masque chiffres = 0;
    parcourir(u, [&](int i, int j) { chiffres |= bitDe(grille[i][j]); });
    return chiffres;
}

// The candidates that the other blank cells of u can take.
Masque candidatsAilleurs(const Unite& u, int r, int c, const Grille& grille,
                         const TabCandidats& tab) {
    Masque ailleurs = 0;
    parcourir(u, [&](int i, int j) {
        if ((i != r || j != c) && grille[i][j] == 0) {
            ailleurs |= tab[i][j].masque;
        }
    });
    return ailleurs;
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
    std::remove(cand.valeurs.begin(), cand.valeurs.begin() + cand.nombre, v);
    --cand.nombre;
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
// Output: every value is written as "%d ", without the cost of a format parse.

// Writes v in decimal. Returns the number of characters written.
std::size_t ecrireEntier(std::int32_t v, std::FILE* sortie) {
    std::array<char, std::numeric_limits<std::int32_t>::digits10 + 2> texte{};
    const char* fin = std::to_chars(texte.data(), texte.data() + texte.size(), v).ptr;
    const auto longueur = static_cast<std::size_t>(fin - texte.data());
    std::fwrite(texte.data(), 1, longueur, sortie);
    return longueur;
}

// Writes v as "%d ". Returns the number of characters written.
std::size_t ecrireValeur(std::int32_t v, std::FILE* sortie) {
    const std::size_t longueur = ecrireEntier(v, sortie);
    std::fputc(' ', sortie);
    return longueur + 1;
}

void ecrireTirets(std::size_t largeur, std::FILE* sortie) {
    for (std::size_t i = 0; i < largeur; ++i) {
        std::fputc('-', sortie);
    }
    std::fputc('\n', sortie);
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
        std::fputc('|', sortie);
        std::size_t largeur = 1;
        for (int j = 0; j < n; ++j) {
            largeur += ecrireValeur(grille[i][j], sortie);
            if (j % kCoteBoite == kCoteBoite - 1) {
                std::fputc('|', sortie);
                ++largeur;
            }
        }
        std::fputc('\n', sortie);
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
    for (const Unite& u : unitesDe(n, r, c)) {
        parcourir(u, [&](int i, int j) { pris = pris || grille[i][j] == v; });
    }
    return pris ? 0 : 1;
}

int initTab(int n, const Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes) {
    // Each unit's digits once, rather than a scan per cell and digit.
    std::array<Masque, kCote> lignes{};
    std::array<Masque, kCote> colonnes{};
    std::array<Masque, kCote> boites{};
    for (int k = 0; k < kCote; ++k) {
        lignes[k] = chiffresDe(ligneDe(n, k), grille);
        colonnes[k] = chiffresDe(colonneDe(n, k), grille);
        boites[k] =
            chiffresDe(boiteDe(k / kCoteBoite * kCoteBoite, k % kCoteBoite * kCoteBoite), grille);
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
        std::fputs("Candidats de la case [", sortie);
        ecrireEntier(p.ligne, sortie);
        std::fputs("][", sortie);
        ecrireEntier(p.colonne, sortie);
        std::fputs("]: ", sortie);
        const Candidats& cand = tab[p.ligne][p.colonne];
        for (int k = 0; k < cand.nombre; ++k) {
            ecrireValeur(cand.valeurs[k], sortie);
        }
        std::fputc('\n', sortie);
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
    for (const Unite& u : unitesDe(n, r, c)) {
        const auto seuls =
            static_cast<Masque>(cand.masque & ~candidatsAilleurs(u, r, c, grille, tab));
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
    for (const Unite& u : unitesDe(n, r, c)) {
        parcourir(u, [&](int i, int j) { retirerValeur(tab[i][j], v); });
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
