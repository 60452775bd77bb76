// The chains: candidates linked in turn by strong links (one of the two is
// true: a digit's only two places in a unit, a cell's only two digits) and
// weak ones (not both: two digits of a cell, one digit in two cells that
// see each other). A chain that begins and ends with a strong link has one
// of its ends true, so any candidate off the chain that sees both ends
// goes.
//
// The shortest chain first: a breadth-first search over (candidate, last
// link strong or weak) from each candidate, the single-digit chains, then
// the XY-chains, then any, each search cut at the best length so far.
#include "crayon.hpp"

#include <bit>

namespace sudoku::echelle {

namespace {

inline constexpr int kNbNoeuds = kNbCases * kCote;  // a candidate is 9k + digit - 1
inline constexpr int kNbEtats = 2 * kNbNoeuds;      // and the parity of its place in a chain
inline constexpr int kNoeudsMin = 4;                // two strong links: one is an intersection

constexpr int noeudDe(int k, int chiffre) {
    return k * kCote + chiffre - 1;
}
constexpr int caseDuNoeud(int n) {
    return n / kCote;
}
constexpr int chiffreDuNoeud(int n) {
    return n % kCote + 1;
}
constexpr Masque bit(int chiffre) {
    return static_cast<Masque>(1U << chiffre);
}

// Which links a search follows.
enum class Genre : std::uint8_t { x, xy, alternee };

// 729 bits, or twice that, one for each candidate or search state.
template <int N> struct Bits {
    std::array<std::uint64_t, (N + 63) / 64> mots{};

    constexpr bool contient(int i) const { return (mots[i >> 6] >> (i & 63) & 1U) != 0; }
    constexpr void ajouter(int i) { mots[i >> 6] |= std::uint64_t{1} << (i & 63); }
};

// A search's working arrays, kept from one start to the next.
struct Parcours {
    Bits<kNbEtats> vus;
    std::array<std::int16_t, kNbEtats> parent{};
    std::array<std::int16_t, kNbEtats> file{};
    std::array<std::int16_t, kNbNoeuds> chemin{};
    int longueur = 0;
};

struct Contexte {
    const Crayon& crayon;
    Cases bivalues;  // the cells of two candidates
};

bool estBivalue(const Crayon& crayon, int k) {
    return std::popcount(static_cast<unsigned>(crayon.cases[k])) == 2;
}

// Calls visiter(m) for each candidate that n's strong links of genre g
// reach: the other place of its digit in a unit that has two, the other
// digit of its cell when it has two.
template <typename Visiteur>
void pourChaqueLienFort(const Contexte& ctx, Genre g, int n, Visiteur&& visiter) {
    const int k = caseDuNoeud(n);
    const int chiffre = chiffreDuNoeud(n);
    if (g != Genre::xy) {
        for (const std::uint8_t u : kUnitesDesCases[k]) {
            const std::uint16_t places = ctx.crayon.places[u][chiffre];
            if (std::popcount(static_cast<unsigned>(places)) == 2) {
                const auto autre = static_cast<std::uint16_t>(places & ~(1U << rangDans(u, k)));
                visiter(noeudDe(kCasesDesUnites[u][std::countr_zero(autre)], chiffre));
            }
        }
    }
    if (g != Genre::x && ctx.bivalues.contient(k)) {
        const auto autre = static_cast<Masque>(ctx.crayon.cases[k] & ~bit(chiffre));
        visiter(noeudDe(k, std::countr_zero(static_cast<unsigned>(autre))));
    }
}

// The same for weak links: the digit in the cells that see n's (of two
// candidates for an XY-chain), the cell's other digits in a mixed chain.
template <typename Visiteur>
void pourChaqueLienFaible(const Contexte& ctx, Genre g, int n, Visiteur&& visiter) {
    const int k = caseDuNoeud(n);
    const int chiffre = chiffreDuNoeud(n);
    Cases voisines = kVoisins[k] & ctx.crayon.cellulesDe[chiffre];
    if (g == Genre::xy) {
        voisines = voisines & ctx.bivalues;
    }
    pourChaque(voisines, [&](int m) { visiter(noeudDe(m, chiffre)); });
    if (g == Genre::alternee) {
        for (auto autres = static_cast<Masque>(ctx.crayon.cases[k] & ~bit(chiffre)); autres != 0;
             autres &= static_cast<Masque>(autres - 1)) {
            visiter(noeudDe(k, std::countr_zero(static_cast<unsigned>(autres))));
        }
    }
}

// Calls visiter(k, chiffre) for each candidate linked weakly to both ends
// a and b, cells in row-major order: the digit where both see, when they
// hold one digit; the cell's other digits, when they are in one cell; each
// end's digit in the other's cell, when they see each other.
template <typename Visiteur>
void pourChaqueCible(const Crayon& crayon, int a, int b, Visiteur&& visiter) {
    const int ka = caseDuNoeud(a);
    const int kb = caseDuNoeud(b);
    const int da = chiffreDuNoeud(a);
    const int db = chiffreDuNoeud(b);
    if (da == db) {
        pourChaque(kVoisins[ka] & kVoisins[kb] & crayon.cellulesDe[da],
                   [&](int k) { visiter(k, da); });
    } else if (ka == kb) {
        for (int v = 1; v <= kCote; ++v) {
            if (v != da && v != db && (crayon.cases[ka] & bit(v)) != 0) {
                visiter(ka, v);
            }
        }
    } else if (seVoient(ka, kb)) {
        const bool aDAbord = ka < kb;
        const int premiere = aDAbord ? ka : kb;
        const int seconde = aDAbord ? kb : ka;
        const int chiffrePremiere = aDAbord ? db : da;
        const int chiffreSeconde = aDAbord ? da : db;
        if ((crayon.cases[premiere] & bit(chiffrePremiere)) != 0) {
            visiter(premiere, chiffrePremiere);
        }
        if ((crayon.cases[seconde] & bit(chiffreSeconde)) != 0) {
            visiter(seconde, chiffreSeconde);
        }
    }
}

// The chain that the search reached in state `fin`, start first, into
// p.chemin; false when it passes a candidate twice.
bool suivreChemin(Parcours& p, int fin) {
    Bits<kNbNoeuds> passes;
    std::array<std::int16_t, kNbNoeuds> envers{};
    int nb = 0;
    for (int e = fin; e >= 0; e = p.parent[e]) {
        const int n = e / 2;
        if (passes.contient(n)) {
            return false;
        }
        passes.ajouter(n);
        envers[nb++] = static_cast<std::int16_t>(n);
    }
    for (int i = 0; i < nb; ++i) {
        p.chemin[i] = envers[nb - 1 - i];
    }
    p.longueur = nb;
    return true;
}

// The unit in which a strong link's two cells hold the only places of its
// digit: a row first, then a column, then a box.
std::uint8_t uniteDuLien(const Crayon& crayon, int a, int b) {
    const int chiffre = chiffreDuNoeud(a);
    for (const std::uint8_t u : kUnitesDesCases[caseDuNoeud(a)]) {
        if (kEnsemblesDesUnites[u].contient(caseDuNoeud(b)) &&
            std::popcount(static_cast<unsigned>(crayon.places[u][chiffre])) == 2) {
            return u;
        }
    }
    return kUnitesDesCases[caseDuNoeud(a)][0];
}

bool estLigne(std::uint8_t u) {
    return u < kCote;
}
bool estColonne(std::uint8_t u) {
    return u >= kCote && u < 2 * kCote;
}

// A chain's kind by its links: one digit, or cells' strong links and
// weak links between cells, or both mixed.
Technique techniqueDe(const Parcours& p) {
    bool unChiffre = true;
    bool xy = true;
    for (int i = 0; i + 1 < p.longueur; ++i) {
        const int a = p.chemin[i];
        const int b = p.chemin[i + 1];
        unChiffre = unChiffre && chiffreDuNoeud(a) == chiffreDuNoeud(b);
        const bool memeCase = caseDuNoeud(a) == caseDuNoeud(b);
        xy = xy && memeCase == (i % 2 == 0);
    }
    if (unChiffre) {
        return Technique::chaineX;
    }
    return xy ? Technique::chaineXY : Technique::chaineAlternee;
}

// The names of the single-digit chains of four candidates, and their two
// strong links' units.
void nommerCourte(const Crayon& crayon, const Parcours& p, Pas& pas) {
    const std::uint8_t u1 = uniteDuLien(crayon, p.chemin[0], p.chemin[1]);
    const std::uint8_t u2 = uniteDuLien(crayon, p.chemin[2], p.chemin[3]);
    pas.unites[0] = u1;
    pas.unites[1] = u2;
    pas.nbUnites = 2;
    const int milieu1 = caseDuNoeud(p.chemin[1]);
    const int milieu2 = caseDuNoeud(p.chemin[2]);
    if ((estLigne(u1) && estLigne(u2)) || (estColonne(u1) && estColonne(u2))) {
        pas.forme = Forme::gratteCiel;
    } else if ((estLigne(u1) || estLigne(u2)) && (estColonne(u1) || estColonne(u2)) &&
               kUnitesDesCases[milieu1][2] == kUnitesDesCases[milieu2][2]) {
        pas.forme = Forme::cerfVolant;
    } else {
        pas.forme = Forme::turbot;
    }
}

// Writes the chain in p.chemin as the step when it removes a candidate off
// the chain; false otherwise.
bool ecrireSiElleRetire(const Crayon& crayon, const Parcours& p, Pas& pas) {
    Bits<kNbNoeuds> surLaChaine;
    for (int i = 0; i < p.longueur; ++i) {
        surLaChaine.ajouter(p.chemin[i]);
    }
    const int debut = p.chemin[0];
    const int fin = p.chemin[p.longueur - 1];
    bool retire = false;
    pourChaqueCible(crayon, debut, fin, [&](int k, int chiffre) {
        retire = retire || !surLaChaine.contient(noeudDe(k, chiffre));
    });
    if (!retire) {
        return false;
    }
    const Technique t = techniqueDe(p);
    commencer(pas, t);
    Cases vues;
    for (int i = 0; i < p.longueur; ++i) {
        const int n = p.chemin[i];
        const int k = caseDuNoeud(n);
        pas.noeuds[pas.nbNoeuds++] = {static_cast<IndiceCase>(k),
                                      static_cast<std::uint8_t>(chiffreDuNoeud(n))};
        if (!vues.contient(k)) {
            vues.ajouter(k);
            pas.cases[pas.nbCases++] = static_cast<IndiceCase>(k);
        }
    }
    pourChaqueCible(crayon, debut, fin, [&](int k, int chiffre) {
        if (!surLaChaine.contient(noeudDe(k, chiffre))) {
            retirer(pas, k, bit(chiffre));
            pas.chiffres |= bit(chiffre);
        }
    });
    if (t == Technique::chaineX && p.longueur == kNoeudsMin) {
        nommerCourte(crayon, p, pas);
    }
    return true;
}

// The breadth-first search from candidate `debut` along links of genre g,
// for a chain of fewer than `limite` candidates that removes something,
// whose other end comes after `debut` (the chain the other way round is
// that one's). At the first length it finds, the lowest end is written to
// `pas`; returns that length, or 0.
int chercherDepuis(const Contexte& ctx, Genre g, int debut, int limite, Parcours& p, Pas& pas) {
    const int depart = 2 * debut;
    p.vus = {};
    p.vus.ajouter(depart);
    p.vus.ajouter(depart + 1);  // back at the start is no chain
    p.parent[depart] = -1;
    p.file[0] = static_cast<std::int16_t>(depart);
    int debutNiveau = 0;
    int finNiveau = 1;
    for (int niveau = 0; debutNiveau < finNiveau && niveau + 2 < limite; ++niveau) {
        const bool fort = niveau % 2 == 0;
        const int parite = fort ? 1 : 0;
        int finTrouvee = kNbNoeuds;
        int suivant = finNiveau;
        for (int i = debutNiveau; i < finNiveau; ++i) {
            const int etat = p.file[i];
            const auto visiter = [&](int m) {
                const int e = 2 * m + parite;
                if (p.vus.contient(e)) {
                    return;
                }
                p.vus.ajouter(e);
                p.parent[e] = static_cast<std::int16_t>(etat);
                p.file[suivant++] = static_cast<std::int16_t>(e);
                if (fort && niveau + 2 >= kNoeudsMin && m > debut && m < finTrouvee &&
                    suivreChemin(p, e) && ecrireSiElleRetire(ctx.crayon, p, pas)) {
                    finTrouvee = m;
                }
            };
            if (fort) {
                pourChaqueLienFort(ctx, g, etat / 2, visiter);
            } else {
                pourChaqueLienFaible(ctx, g, etat / 2, visiter);
            }
        }
        if (finTrouvee < kNbNoeuds) {
            return niveau + 2;
        }
        debutNiveau = finNiveau;
        finNiveau = suivant;
    }
    return 0;
}

}  // namespace

bool chercherChaine(const Crayon& crayon, Pas& pas) {
    Contexte ctx{crayon, {}};
    for (int k = 0; k < kNbCases; ++k) {
        if (estBivalue(crayon, k)) {
            ctx.bivalues.ajouter(k);
        }
    }
    Parcours p;
    int limite = kNoeudsMax + 1;
    for (const Genre g : {Genre::x, Genre::xy, Genre::alternee}) {
        for (int n = 0; n < kNbNoeuds && limite > kNoeudsMin; ++n) {
            const int k = caseDuNoeud(n);
            if ((crayon.cases[k] & bit(chiffreDuNoeud(n))) == 0 ||
                (g == Genre::xy && !ctx.bivalues.contient(k))) {
                continue;
            }
            const int longueur = chercherDepuis(ctx, g, n, limite, p, pas);
            if (longueur > 0) {
                limite = longueur;
            }
        }
    }
    return limite <= kNoeudsMax;
}

}  // namespace sudoku::echelle
