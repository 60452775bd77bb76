#include "sudoku.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstddef>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>

namespace sudoku {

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

// The side length as the program passes it, known when compiling: the scans
// get fixed trip counts, and every cell is inside its row's and column's.
using CotePlein = std::integral_constant<int, kCote>;

// Calls visiter(i, j) on every cell of the given unit of (r, c): the first n
// cells of its row or column, or the nine cells of its box. Each unit has a
// loop of its own, which keeps the loops' branches predictable.
// `n` is an int, or CotePlein where the side length is known to be 9.
template <typename Cote, typename Visiteur>
void parcourir(Unite u, Cote n, int r, int c, Visiteur&& visiter) {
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

// Whether the scan of unit u of (r, c) covers (r, c) itself: not when the
// side length cuts its row or column short.
template <typename Cote> constexpr bool atteinte(Unite u, Cote n, int r, int c) {
    if constexpr (std::is_same_v<Cote, CotePlein>) {
        return true;
    } else {
        return u == Unite::boite || (u == Unite::ligne ? c < n : r < n);
    }
}

// The list of every set of digits, worked out when compiling: writing a
// list is then a copy, with no branch and no chain from digit to digit.
struct Liste {
    std::array<std::uint8_t, kCote> valeurs{};
    std::uint8_t nombre = 0;
};

constexpr int kNbEnsemblesChiffres = 1 << kCote;

constexpr std::array<Liste, kNbEnsemblesChiffres> kListes = [] {
    std::array<Liste, kNbEnsemblesChiffres> listes{};
    for (int chiffres = 0; chiffres < kNbEnsemblesChiffres; ++chiffres) {
        for (int v = 1; v <= kCote; ++v) {
            if ((chiffres >> (v - 1) & 1) != 0) {
                listes[chiffres].valeurs[listes[chiffres].nombre++] = static_cast<std::uint8_t>(v);
            }
        }
    }
    return listes;
}();

// Writes the list of the digits of `masque` into `cand`, in place: a list
// built aside and copied in would be read back, in wide loads, before its
// narrow stores had landed.
void ecrireListe(Masque masque, Candidats& cand) {
    const Liste& liste = kListes[masque >> 1 & (kNbEnsemblesChiffres - 1)];
    std::copy(liste.valeurs.begin(), liste.valeurs.end(), cand.valeurs.begin());
    cand.nombre = liste.nombre;
    cand.masque = masque;
}

// Drops the first entry holding p from the first k entries, keeping the
// order. Returns the new count.
int retirerOuverte(CasesOuvertes& ouvertes, int k, Position p) {
    const auto fin = ouvertes.begin() + k;
    const auto trouvee = std::find(ouvertes.begin(), fin, p);
    if (trouvee == fin) {
        return k;
    }
    std::copy(trouvee + 1, fin, trouvee);
    return k - 1;
}

// Whether the first k entries are in strictly increasing row-major order,
// as the table build leaves them: then an entry is the only one holding
// its cell.
bool enOrdre(const CasesOuvertes& ouvertes, int k) {
    const auto rang = [](Position p) { return p.ligne * kCote + p.colonne; };
    return std::adjacent_find(ouvertes.begin(), ouvertes.begin() + k, [&](Position a, Position b) {
               return rang(a) >= rang(b);
           }) == ouvertes.begin() + k;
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

// The largest magnitude a number may reach: INT32_MAX, or that of INT32_MIN
// for a negative one. The sign comes first, so the digit that passes it is
// the fault, whatever follows.
constexpr std::int64_t kPlusGrandPositif = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kPlusGrandNegatif = kPlusGrandPositif + 1;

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
        return lecteur.valeur <= (lecteur.negatif ? kPlusGrandNegatif : kPlusGrandPositif) ||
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
            const int boite = r / kCoteBoite * kCoteBoite + c / kCoteBoite;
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

// ---------------------------------------------------------------------------
// The closing works on the lists as masks, cell (i, j) at index 9i + j: the
// masks hold everything the rules read, and they are small enough to scan
// a unit in a few instructions. A list is fully given by its mask, so the
// table is written back from the masks once the work is done.

using Masques = std::array<Masque, kNbCases>;

constexpr int indiceCase(int r, int c) {
    return r * kCote + c;
}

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

// What a unit's blank cells can take: the digits seen in at least one of
// their lists, and in at least two.
struct Compte {
    Masque une = 0;
    Masque deux = 0;
};

// The scan of unit u of (r, c); masque(i, j) gives a cell's list.
template <typename MasqueDe>
Compte compterUnite(Unite u, int n, int r, int c, const Grille& grille, MasqueDe&& masque) {
    Compte compte;
    parcourir(u, n, r, c, [&](int i, int j) {
        const auto m = static_cast<Masque>(masque(i, j) * (grille[i][j] == 0));
        compte.deux |= compte.une & m;
        compte.une |= m;
    });
    return compte;
}

// The digits that some other blank cell of the unit u of the blank cell
// (r, c) can take. Rather than test every cell for being (r, c), the count
// goes up to two: a digit occurs elsewhere when it is seen twice, or once
// if the scan does not reach (r, c). `Chiffres` is a Masque, or the spread
// form of the sweeps below.
template <typename Chiffres>
constexpr Chiffres ailleurs(Chiffres vusUneFois, Chiffres vusDeuxFois, bool atteinte) {
    return atteinte ? vusDeuxFois : vusUneFois;
}

// The two rules, in their order, on a blank cell's list m; ailleurs(u)
// gives the digits that other blank cells of its unit u can take. Digit v
// is bit kPas * v of m.
template <int kPas, typename Chiffres, typename Ailleurs>
Forcage forcer(Chiffres m, Ailleurs&& ailleursDans) {
    if (m != 0 && (m & (m - 1)) == 0) {
        return {std::countr_zero(m) / kPas, Regle::seulCandidat};
    }
    for (const Unite u : kUnites) {
        const auto seuls = static_cast<Chiffres>(m & ~ailleursDans(u));
        if (seuls != 0) {
            // Lists are ascending, so the lowest bit is the first value found.
            return {std::countr_zero(seuls) / kPas, regleDe(u)};
        }
    }
    return {};
}

// ---------------------------------------------------------------------------
// What the sweeps carry from one examination to the next: the masks, and for
// every unit how many of its blank cells can take each digit, so that an
// examination reads three counts instead of scanning three units.
//
// A unit's counts share one word, four bits a digit: digit v's count from
// bit 4v up (a unit has nine cells, so a count fits). The sweeps keep the
// lists of the blank cells in the same spread form, bit 4v for digit v, so
// that a closing takes a whole list from a unit's counts in one subtraction.

constexpr int kNbUnites = 3 * kCote;
constexpr int kPasEtale = 4;

using Etale = std::uint64_t;
static_assert(std::numeric_limits<Masque>::digits * kPasEtale <= std::numeric_limits<Etale>::digits,
              "four bits for every bit of a mask");
constexpr Etale kBasDesQuartets = 0x1111'1111'1111'1111;

// Bit v of m to bit 4v.
constexpr Etale etaler(Masque m) {
    Etale x = m;
    x = (x | x << 24) & 0x0000'00FF'0000'00FF;
    x = (x | x << 12) & 0x000F'000F'000F'000F;
    x = (x | x << 6) & 0x0303'0303'0303'0303;
    x = (x | x << 3) & kBasDesQuartets;
    return x;
}

constexpr Etale chiffreEtale(int v) {
    return Etale{1} << (kPasEtale * v);
}

// The digits counted at least twice. A count of two or more plus six
// reaches the top bit of its four, and no count carries past them.
constexpr Etale vusDeuxFois(Etale effectifs) {
    constexpr Etale kSix = 6 * kBasDesQuartets;
    constexpr Etale kHautDesQuartets = kBasDesQuartets << (kPasEtale - 1);
    return ((effectifs + kSix) & kHautDesQuartets) >> (kPasEtale - 1);
}

// The digits counted at least once.
constexpr Etale vusUneFois(Etale effectifs) {
    return (effectifs & kBasDesQuartets) | vusDeuxFois(effectifs);
}

// Units 0 to 8 are the rows, 9 to 17 the columns, 18 to 26 the boxes.
constexpr int indiceUnite(Unite u, int r, int c) {
    switch (u) {
    case Unite::ligne: return r;
    case Unite::colonne: return kCote + c;
    case Unite::boite: break;
    }
    return 2 * kCote + r / kCoteBoite * kCoteBoite + c / kCoteBoite;
}

// The units of each cell, in the order of kUnites.
constexpr std::array<std::array<std::uint8_t, kUnites.size()>, kNbCases> kUnitesDesCases = [] {
    std::array<std::array<std::uint8_t, kUnites.size()>, kNbCases> unites{};
    for (int k = 0; k < kNbCases; ++k) {
        for (std::size_t u = 0; u < kUnites.size(); ++u) {
            unites[k][u] = static_cast<std::uint8_t>(indiceUnite(kUnites[u], k / kCote, k % kCote));
        }
    }
    return unites;
}();

// The cells that share a unit with each cell, in the order of the row, the
// column and the box scans, each once.
constexpr std::array<std::array<std::uint8_t, kNbVoisins>, kNbCases> kVoisins = [] {
    std::array<std::array<std::uint8_t, kNbVoisins>, kNbCases> voisins{};
    for (int k = 0; k < kNbCases; ++k) {
        const int r = k / kCote;
        const int c = k % kCote;
        int nombre = 0;
        const auto ajouterVoisin = [&](int i, int j) {
            voisins[k][nombre++] = static_cast<std::uint8_t>(indiceCase(i, j));
        };
        for (int j = 0; j < kCote; ++j) {
            if (j != c) {
                ajouterVoisin(r, j);
            }
        }
        for (int i = 0; i < kCote; ++i) {
            if (i != r) {
                ajouterVoisin(i, c);
            }
        }
        for (int i = origineBoite(r); i < origineBoite(r) + kCoteBoite; ++i) {
            for (int j = origineBoite(c); j < origineBoite(c) + kCoteBoite; ++j) {
                if (i != r && j != c) {
                    ajouterVoisin(i, j);
                }
            }
        }
    }
    return voisins;
}();

// The cells of the row, column and box scans of (r, c), as indices: the
// peers once each where the side length is 9, else every scan, the cells
// shared by two scans twice. `tampon` holds them when they are not a table's.
constexpr std::size_t kNbBalayees = kUnites.size() * kCote;
using Balayees = std::array<std::uint8_t, kNbBalayees>;
static_assert(kNbBalayees <= 32, "one bit of a std::uint32_t for each scanned cell");

template <typename Cote>
std::span<const std::uint8_t> voisinsDe(Cote n, int r, int c, Balayees& tampon) {
    if constexpr (std::is_same_v<Cote, CotePlein>) {
        return kVoisins[indiceCase(r, c)];
    } else {
        std::size_t nombre = 0;
        for (const Unite u : kUnites) {
            parcourir(u, n, r, c, [&](int i, int j) {
                tampon[nombre++] = static_cast<std::uint8_t>(indiceCase(i, j));
            });
        }
        return std::span(tampon).first(nombre);
    }
}

struct Suivi {
    Masques masques{};                         // every cell's list
    std::array<Etale, kNbCases> comptees{};    // the lists of the blank cells, 0 elsewhere
    std::array<Etale, kNbUnites> effectifs{};  // each unit's counts
    // What they say, for the examinations: the digits seen twice, and the
    // digits seen at all, which only a side length below 9 reads, and only
    // then are they kept up to date.
    std::array<Etale, kNbUnites> deux{};
    std::array<Etale, kNbUnites> une{};
    bool rangee = false;  // the open list in order: no cell in it twice
};

// Notes what the unit's counts say, for the examinations.
template <typename Cote> void noterCompte(Cote /*n*/, Suivi& suivi, int unite) {
    suivi.deux[unite] = vusDeuxFois(suivi.effectifs[unite]);
    if constexpr (!std::is_same_v<Cote, CotePlein>) {
        suivi.une[unite] = vusUneFois(suivi.effectifs[unite]);
    }
}

// Takes the digits of m, a list leaving the unit's counts, from the unit.
template <typename Cote> void retirerDeUnite(Cote n, Suivi& suivi, int unite, Etale m) {
    suivi.effectifs[unite] -= m;
    noterCompte(n, suivi, unite);
}

// Calls f(unit) for each unit whose scan covers cell k.
template <typename Cote, typename F> void pourSesUnites(Cote n, int k, F&& f) {
    for (std::size_t u = 0; u < kUnites.size(); ++u) {
        if (atteinte(kUnites[u], n, k / kCote, k % kCote)) {
            f(kUnitesDesCases[k][u]);
        }
    }
}

template <typename Cote>
Suivi suivre(Cote n, const Grille& grille, const TabCandidats& tab, int nbOuvertes,
             const CasesOuvertes& ouvertes) {
    Suivi suivi;
    // Closings keep the order, so a list in order stays so.
    suivi.rangee = enOrdre(ouvertes, nbOuvertes);
    for (int k = 0; k < kNbCases; ++k) {
        const Candidats& cand = tab[k / kCote][k % kCote];
        suivi.masques[k] = cand.masque;
        if (grille[k / kCote][k % kCote] == 0 && cand.masque != 0) {
            const Etale liste = etaler(cand.masque);
            suivi.comptees[k] = liste;
            pourSesUnites(n, k, [&](int unite) { suivi.effectifs[unite] += liste; });
        }
    }
    for (int unite = 0; unite < kNbUnites; ++unite) {
        noterCompte(n, suivi, unite);
    }
    return suivi;
}

// Writes back every list whose mask changed.
void rendre(const Suivi& suivi, TabCandidats& tab) {
    for (int k = 0; k < kNbCases; ++k) {
        Candidats& cand = tab[k / kCote][k % kCote];
        if (cand.masque != suivi.masques[k]) {
            ecrireListe(suivi.masques[k], cand);
        }
    }
}

// The value forced on cell k, read from the counts. A filled cell counts no
// list, and an empty list forces nothing.
template <typename Cote> Forcage forcerSuivi(Cote n, int k, const Suivi& suivi) {
    return forcer<kPasEtale>(suivi.comptees[k], [&](Unite u) {
        const auto rang = static_cast<std::size_t>(u);
        const std::uint8_t unite = kUnitesDesCases[k][rang];
        return ailleurs(suivi.une[unite], suivi.deux[unite], atteinte(u, n, k / kCote, k % kCote));
    });
}

// Removes v from every list of the row, column and box of (r, c), noting in
// `note`, when given, each list that it empties. A box shares cells with
// the row and the column: only the first removal of v empties a list, so
// each is noted once.
template <typename Cote> void eliminer(Cote n, int r, int c, int v, Suivi& suivi, Fermeture* note) {
    const auto sauf = static_cast<Masque>(~(1U << v));
    // First the cells that hold v, as bits over the scanned cells: no
    // branch on each cell, and no step waits on the one before.
    Balayees tampon;
    const std::span<const std::uint8_t> voisins = voisinsDe(n, r, c, tampon);
    std::uint32_t perdants = 0;
    for (std::size_t p = 0; p < voisins.size(); ++p) {
        perdants |= static_cast<std::uint32_t>(suivi.masques[voisins[p]] >> v & 1) << p;
    }
    for (; perdants != 0; perdants &= perdants - 1) {
        const int k = voisins[static_cast<std::size_t>(std::countr_zero(perdants))];
        // A cell scanned twice loses v once.
        if ((suivi.masques[k] & ~sauf) == 0) {
            continue;
        }
        suivi.masques[k] &= sauf;
        if ((suivi.comptees[k] & chiffreEtale(v)) != 0) {
            suivi.comptees[k] &= ~chiffreEtale(v);
            pourSesUnites(n, k,
                          [&](int unite) { retirerDeUnite(n, suivi, unite, chiffreEtale(v)); });
        }
        if (note != nullptr && suivi.masques[k] == 0 && note->nbVidees < kNbVoisins) {
            note->videes[note->nbVidees++] = {k / kCote, k % kCote};
        }
    }
}

// Closes (r, c) as `forcage` says, noting the closing in `note` when given;
// the open list is the caller's.
template <typename Cote>
void fermerAvec(Cote n, int r, int c, Forcage forcage, Grille& grille, Suivi& suivi,
                Fermeture* note) {
    const int v = forcage.valeur;
    const int k = indiceCase(r, c);
    const Etale liste = suivi.comptees[k];
    pourSesUnites(n, k, [&](int unite) { retirerDeUnite(n, suivi, unite, liste); });
    grille[r][c] = v;
    suivi.masques[k] = 0;
    suivi.comptees[k] = 0;
    if (note != nullptr) {
        *note = Fermeture{.cellule = {r, c}, .valeur = v, .regle = forcage.regle};
    }
    eliminer(n, r, c, v, suivi, note);
}

// One sweep over the open list, with what the earlier sweeps carried. The
// entries kept slide down as the sweep goes, rather than the whole rest of
// the list at each closing. Returns the new count.
template <typename Cote>
int balayerSuivi(Cote n, int nbOuvertes, Grille& grille, CasesOuvertes& ouvertes, Suivi& suivi,
                 Journal* journal) {
    if (journal != nullptr) {
        ++journal->balayages;
    }
    int gardees = 0;
    for (int i = 0; i < nbOuvertes; ++i) {
        const Position p = ouvertes[i];
        ouvertes[gardees] = p;
        const Forcage forcage = forcerSuivi(n, indiceCase(p.ligne, p.colonne), suivi);
        if (forcage.valeur == 0) {
            ++gardees;
            continue;
        }
        Fermeture* note = journal != nullptr && journal->nombre < kNbCases
                              ? &journal->fermetures[journal->nombre++]
                              : nullptr;
        fermerAvec(n, p.ligne, p.colonne, forcage, grille, suivi, note);
        // The closing drops the first entry holding the cell: this one,
        // unless an entry kept before it holds the cell too, which goes
        // instead while this one stays.
        if (!suivi.rangee) {
            const int avant = retirerOuverte(ouvertes, gardees, p);
            ouvertes[avant] = p;
            gardees = avant + static_cast<int>(avant < gardees);
        }
        if (note != nullptr) {
            note->balayage = journal->balayages;
        }
    }
    return gardees;
}

template <typename Cote>
int fermerToutes(Cote n, int nbOuvertes, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes,
                 Journal* journal) {
    Suivi suivi = suivre(n, grille, tab, nbOuvertes, ouvertes);
    while (nbOuvertes > 0) {
        const int debut = nbOuvertes;
        nbOuvertes = balayerSuivi(n, nbOuvertes, grille, ouvertes, suivi, journal);
        if (nbOuvertes == debut) {
            break;
        }
    }
    rendre(suivi, tab);
    return nbOuvertes;
}

}  // namespace

bool estContradictoire(const Grille& grille, const TabCandidats& tab) {
    for (int k = 0; k < kCote; ++k) {
        // Row k, column k and box k (boxes left to right, then top down).
        const Position boite{origineBoite(k), k % kCoteBoite * kCoteBoite};
        for (const Unite u : kUnites) {
            const Position p = u == Unite::boite ? boite : Position{k, k};
            Masque vus = 0;
            bool repete = false;
            parcourir(u, CotePlein{}, p.ligne, p.colonne, [&](int i, int j) {
                const Masque bit = bitDe(grille[i][j]);
                repete = repete || (vus & bit) != 0;
                vus |= bit;
            });
            if (repete) {
                return true;
            }
        }
    }
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            if (grille[r][c] == 0 && tab[r][c].nombre == 0) {
                return true;
            }
        }
    }
    return false;
}

int admetUnique(int n, int r, int c, const Grille& grille, const TabCandidats& tab) {
    if (grille[r][c] != 0) {
        return 0;
    }
    const auto masque = [&](int i, int j) { return tab[i][j].masque; };
    return forcer<1>(tab[r][c].masque,
                     [&](Unite u) {
                         const Compte compte = compterUnite(u, n, r, c, grille, masque);
                         return ailleurs(compte.une, compte.deux, atteinte(u, n, r, c));
                     })
        .valeur;
}

int fermerCase(int n, int r, int c, int nbOuvertes, Grille& grille, TabCandidats& tab,
               CasesOuvertes& ouvertes) {
    const int v = admetUnique(n, r, c, grille, tab);
    if (v == 0) {
        return nbOuvertes;
    }
    Suivi suivi = suivre(n, grille, tab, nbOuvertes, ouvertes);
    fermerAvec(n, r, c, {v}, grille, suivi, nullptr);
    rendre(suivi, tab);
    return retirerOuverte(ouvertes, nbOuvertes, {r, c});
}

int balayer(int n, int nbOuvertes, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes,
            Journal* journal) {
    Suivi suivi = suivre(n, grille, tab, nbOuvertes, ouvertes);
    nbOuvertes = balayerSuivi(n, nbOuvertes, grille, ouvertes, suivi, journal);
    rendre(suivi, tab);
    return nbOuvertes;
}

int fermerGrille(int n, int nbOuvertes, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes,
                 Journal* journal) {
    if (journal != nullptr) {
        journal->balayages = 0;
        journal->nombre = 0;
    }
    if (nbOuvertes == 0) {
        return 0;
    }
    if (n == kCote) {
        return fermerToutes(CotePlein{}, nbOuvertes, grille, tab, ouvertes, journal);
    }
    return fermerToutes(n, nbOuvertes, grille, tab, ouvertes, journal);
}

}  // namespace sudoku
