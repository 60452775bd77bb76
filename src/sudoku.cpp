#include "sudoku.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstddef>
#include <limits>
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

// Removes v from the list; true if it was there.
bool retirerValeur(Candidats& cand, int v) {
    const Masque bit = bitDe(v);
    if ((cand.masque & bit) == 0) {
        return false;
    }
    const auto debut = cand.valeurs.begin();
    cand.nombre = static_cast<int>(std::remove(debut, debut + cand.nombre, v) - debut);
    cand.masque &= static_cast<Masque>(~bit);
    return true;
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

// A place in the input, counted from 1.
struct Endroit {
    long ligne = 1;
    long colonne = 1;
};

struct Lecteur {
    enum class Etape { entreNombres, apresSigne, dansChiffres };
    Etape etape = Etape::entreNombres;
    bool negatif = false;
    std::int64_t valeur = 0;  // magnitude of the number being read
    std::array<std::int32_t, 3> triplet{};
    std::array<Endroit, 3> debuts{};  // where each number of `triplet` starts
    int lus = 0;                      // numbers of `triplet` already read
    Endroit ici;                      // the byte being read
    // The line on which each cell was listed; 0 for a cell not listed yet.
    std::array<long, kNbCases> listees{};
    BilanLecture bilan;
};

// Records the fault at `ou`; returns false so that callers can stop at once.
bool rejeter(Lecteur& lecteur, Faute faute, Endroit ou) {
    lecteur.bilan.faute = faute;
    lecteur.bilan.ligne = ou.ligne;
    lecteur.bilan.colonne = ou.colonne;
    return false;
}

constexpr bool dansGrille(std::int32_t i) {
    return i >= 0 && i < kCote;
}

// Places a complete triple; false if it names no cell or a cell already listed.
bool placerTriplet(Lecteur& lecteur, Grille& grille) {
    const auto [r, c, v] = lecteur.triplet;
    BilanLecture& bilan = lecteur.bilan;
    if (!dansGrille(r)) {
        bilan.valeur = r;
        return rejeter(lecteur, Faute::ligneHors, lecteur.debuts[0]);
    }
    if (!dansGrille(c)) {
        bilan.valeur = c;
        return rejeter(lecteur, Faute::colonneHors, lecteur.debuts[1]);
    }
    const int indice = r * kCote + c;
    if (lecteur.listees[indice] != 0) {
        bilan.cellule = {r, c};
        bilan.premiereLigne = lecteur.listees[indice];
        return rejeter(lecteur, Faute::caseRepetee, lecteur.debuts[0]);
    }
    lecteur.listees[indice] = lecteur.debuts[0].ligne;
    grille[r][c] = v;
    ++bilan.triplets;
    return true;
}

bool terminerNombre(Lecteur& lecteur, Grille& grille) {
    const std::int64_t valeur = lecteur.negatif ? -lecteur.valeur : lecteur.valeur;
    if (valeur > std::numeric_limits<std::int32_t>::max()) {
        return rejeter(lecteur, Faute::tropGrand, lecteur.debuts[lecteur.lus]);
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

bool rejeterOctet(Lecteur& lecteur, Faute faute, unsigned char octet, Endroit ou) {
    lecteur.bilan.octet = octet;
    return rejeter(lecteur, faute, ou);
}

// Takes the byte at `lecteur.ici`; false if the file is to be rejected.
bool lireOctet(Lecteur& lecteur, unsigned char octet, Grille& grille) {
    using Etape = Lecteur::Etape;
    if (estChiffre(octet)) {
        if (lecteur.etape == Etape::entreNombres) {
            lecteur.debuts[lecteur.lus] = lecteur.ici;
        }
        if (lecteur.etape != Etape::dansChiffres) {
            lecteur.etape = Etape::dansChiffres;
            lecteur.valeur = 0;
        }
        lecteur.valeur = lecteur.valeur * 10 + (octet - '0');
        return lecteur.valeur <= kPlusGrandeValeur ||
               rejeter(lecteur, Faute::tropGrand, lecteur.debuts[lecteur.lus]);
    }
    if (estBlanc(octet)) {
        switch (lecteur.etape) {
        case Etape::entreNombres: return true;
        case Etape::apresSigne:
            return rejeterOctet(lecteur, Faute::signeSeul, lecteur.negatif ? '-' : '+',
                                lecteur.debuts[lecteur.lus]);
        case Etape::dansChiffres: return terminerNombre(lecteur, grille);
        }
    }
    if ((octet == '+' || octet == '-') && lecteur.etape == Etape::entreNombres) {
        lecteur.etape = Etape::apresSigne;
        lecteur.negatif = octet == '-';
        lecteur.debuts[lecteur.lus] = lecteur.ici;
        return true;
    }
    return rejeterOctet(lecteur, Faute::caractere, octet, lecteur.ici);
}

// Moves `ici` past the byte just read.
void avancer(Endroit& ici, unsigned char octet) {
    if (octet == '\n') {
        ++ici.ligne;
        ici.colonne = 1;
    } else {
        ++ici.colonne;
    }
}

// The end of the file ends the last number; a triple cut short is rejected.
bool finirLecture(Lecteur& lecteur, Grille& grille) {
    switch (lecteur.etape) {
    case Lecteur::Etape::entreNombres: break;
    case Lecteur::Etape::apresSigne:
        return rejeterOctet(lecteur, Faute::signeSeul, lecteur.negatif ? '-' : '+',
                            lecteur.debuts[lecteur.lus]);
    case Lecteur::Etape::dansChiffres:
        if (!terminerNombre(lecteur, grille)) {
            return false;
        }
        break;
    }
    if (lecteur.lus != 0) {
        lecteur.bilan.nombres = lecteur.lus;
        return rejeter(lecteur, Faute::tripletCoupe, lecteur.debuts[0]);
    }
    return true;
}

void viderGrille(Grille& grille) {
    for (auto& ligne : grille) {
        ligne.fill(0);
    }
}

constexpr std::size_t kTailleBloc = 1 << 14;

EtatLecture lireTout(std::FILE* flux, Grille& grille, Lecteur& lecteur) {
    viderGrille(grille);
    std::array<unsigned char, kTailleBloc> bloc;
    std::size_t lus = 0;
    while ((lus = std::fread(bloc.data(), 1, bloc.size(), flux)) > 0) {
        for (std::size_t i = 0; i < lus; ++i) {
            if (!lireOctet(lecteur, bloc[i], grille)) {
                return EtatLecture::rejetee;
            }
            avancer(lecteur.ici, bloc[i]);
        }
    }
    if (std::ferror(flux) != 0) {
        return EtatLecture::illisible;
    }
    return finirLecture(lecteur, grille) ? EtatLecture::lue : EtatLecture::rejetee;
}

}  // namespace

EtatLecture lireFlux(std::FILE* flux, Grille& grille, BilanLecture* bilan) {
    Lecteur lecteur;
    const EtatLecture etat = lireTout(flux, grille, lecteur);
    if (etat != EtatLecture::lue) {
        viderGrille(grille);
    }
    if (bilan != nullptr) {
        *bilan = lecteur.bilan;
    }
    return etat;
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

namespace {

// A forced value and the rule that forced it; valeur 0 if none.
struct Forcage {
    int valeur = 0;
    Regle regle = Regle::seulCandidat;
};

constexpr Regle regleDe(Unite u) {
    switch (u) {
    case Unite::ligne: return Regle::ligne;
    case Unite::colonne: return Regle::colonne;
    case Unite::boite: return Regle::boite;
    }
    return Regle::boite;
}

Forcage forcer(int n, int r, int c, const Grille& grille, const TabCandidats& tab) {
    if (grille[r][c] != 0) {
        return {};
    }
    const Candidats& cand = tab[r][c];
    if (cand.nombre == 1) {
        return {cand.valeurs[0], Regle::seulCandidat};
    }
    for (const Unite u : kUnites) {
        const Masque seuls = seulsDansUnite(u, n, r, c, grille, tab);
        if (seuls != 0) {
            // Lists are ascending, so the lowest bit is the first value found.
            return {std::countr_zero(seuls), regleDe(u)};
        }
    }
    return {};
}

// Removes v from every list of the row, column and box of (r, c).
void eliminer(int n, int r, int c, int v, TabCandidats& tab) {
    for (const Unite u : kUnites) {
        parcourir(u, n, r, c, [&](int i, int j) { retirerValeur(tab[i][j], v); });
    }
}

// The same, noting in `note` each list that it empties. A box shares cells
// with the row and the column: only the first removal of v empties a list,
// so each is noted once.
void eliminerNotee(int n, int r, int c, int v, TabCandidats& tab, Fermeture& note) {
    for (const Unite u : kUnites) {
        parcourir(u, n, r, c, [&](int i, int j) {
            if (retirerValeur(tab[i][j], v) && tab[i][j].nombre == 0 &&
                note.nbVidees < kNbVoisins) {
                note.videes[note.nbVidees++] = {i, j};
            }
        });
    }
}

// Closes (r, c) with its forced value, if any, and notes the closing in
// `note` when there is one. Returns the new open count.
int fermerNotee(int n, int r, int c, int nbOuvertes, Grille& grille, TabCandidats& tab,
                CasesOuvertes& ouvertes, Fermeture* note) {
    const Forcage forcage = forcer(n, r, c, grille, tab);
    const int v = forcage.valeur;
    if (v == 0) {
        return nbOuvertes;
    }
    grille[r][c] = v;
    tab[r][c] = Candidats{};
    nbOuvertes = retirerOuverte(ouvertes, nbOuvertes, {r, c});
    if (note == nullptr) {
        eliminer(n, r, c, v, tab);
    } else {
        *note = Fermeture{.cellule = {r, c}, .valeur = v, .regle = forcage.regle};
        eliminerNotee(n, r, c, v, tab, *note);
    }
    return nbOuvertes;
}

}  // namespace

int admetUnique(int n, int r, int c, const Grille& grille, const TabCandidats& tab) {
    return forcer(n, r, c, grille, tab).valeur;
}

int fermerCase(int n, int r, int c, int nbOuvertes, Grille& grille, TabCandidats& tab,
               CasesOuvertes& ouvertes) {
    return fermerNotee(n, r, c, nbOuvertes, grille, tab, ouvertes, nullptr);
}

int balayer(int n, int nbOuvertes, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes,
            Journal* journal) {
    if (journal != nullptr) {
        ++journal->balayages;
    }
    int i = 0;
    while (i < nbOuvertes) {
        const Position p = ouvertes[i];
        Fermeture* note = journal != nullptr && journal->nombre < kNbCases
                              ? &journal->fermetures[journal->nombre]
                              : nullptr;
        const int reste =
            fermerNotee(n, p.ligne, p.colonne, nbOuvertes, grille, tab, ouvertes, note);
        // A closing slides the next entry into place i: examine it next.
        if (reste == nbOuvertes) {
            ++i;
        } else if (note != nullptr) {
            note->balayage = journal->balayages;
            ++journal->nombre;
        }
        nbOuvertes = reste;
    }
    return nbOuvertes;
}

int fermerGrille(int n, int nbOuvertes, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes,
                 Journal* journal) {
    while (nbOuvertes > 0) {
        const int debut = nbOuvertes;
        nbOuvertes = balayer(n, nbOuvertes, grille, tab, ouvertes, journal);
        if (nbOuvertes == debut) {
            break;
        }
    }
    return nbOuvertes;
}
