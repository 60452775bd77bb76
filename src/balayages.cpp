// The sweeps: the two rules, single candidate and hidden single,
// swept over the open cells until a sweep closes nothing. sudoku.cpp's
// closing operations are its entries; the measurements behind its choices
// are in bench/README.md.
//
// A candidate list takes three forms here:
// - the caller's Candidats, values and mask; the sweeps read only the
//   masks, and write a list back whole from its mask (ecrireListe), once,
//   when its work is done: a mask is all of a list;
// - `Suivi::masques`, every cell's mask, cell (i, j) at index 9i + j, small
//   enough to scan a unit in a few instructions;
// - `Suivi::comptees`, a blank cell's list spread four bits a digit (bit 4v
//   for digit v); 0 for a filled cell or an emptied list.
// Each unit (rows 0 to 8, columns 9 to 17, boxes 18 to 26) keeps in
// `effectifs` the sum of the spread lists of the cells its scan covers: how
// many of its blank cells can take each digit, at most nine, so that no
// count carries into the next. `deux` and `une`, the digits counted twice
// and once, are noted each time a count changes.
//
// Invariants, after every closing: for a blank cell, comptees is the spread
// of its mask; each unit's effectifs is the sum of its cells' comptees.
// Why: an examination reads three noted counts instead of scanning three
// units, and a closing takes a whole list from a unit's counts in one
// subtraction. Where the side length is 9 it is known when compiling
// (CotePlein), with tables of each cell's units and peers; any other side
// length takes the generic path, scan by scan, where a box's cell may be
// reached twice.
#include "balayages.hpp"

#include "unites.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>

namespace sudoku::balayages {

namespace {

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
// The spread form: four bits a digit, digit v's from bit 4v up.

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

// Writes back into the table every list whose mask changed.
void reporter(const Suivi& suivi, TabCandidats& tab) {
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

// Notes in a step that p lost the value, and emptied its list.
void noterRetrait(Etape& note, Position p, bool videe) {
    if (note.nbRetirees < kNbVoisins) {
        note.retirees[note.nbRetirees++] = p;
    }
    if (videe && note.nbVidees < kNbVoisins) {
        note.videes[note.nbVidees++] = p;
    }
}

// Removes v from every list of the row, column and box of (r, c), noting in
// `note`, when given, each list that loses it and each that it empties. A
// box shares cells with the row and the column: a list loses v once, so
// each is noted once.
template <typename Cote> void eliminer(Cote n, int r, int c, int v, Suivi& suivi, Etape* note) {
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
        if (note != nullptr) {
            noterRetrait(*note, {k / kCote, k % kCote}, suivi.masques[k] == 0);
        }
    }
}

// Closes (r, c) as `forcage` says, noting the closing in `note` when given;
// the open list is the caller's.
template <typename Cote>
void fermerAvec(Cote n, int r, int c, Forcage forcage, Grille& grille, Suivi& suivi, Etape* note) {
    const int v = forcage.valeur;
    const int k = indiceCase(r, c);
    const Etale liste = suivi.comptees[k];
    pourSesUnites(n, k, [&](int unite) { retirerDeUnite(n, suivi, unite, liste); });
    grille[r][c] = v;
    suivi.masques[k] = 0;
    suivi.comptees[k] = 0;
    if (note != nullptr) {
        *note = Etape{.cellule = {r, c}, .valeur = v, .regle = forcage.regle};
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
        Etape* note = journal != nullptr && journal->nbEtapes < kNbCases
                          ? &journal->etapes[journal->nbEtapes++]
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
    reporter(suivi, tab);
    return nbOuvertes;
}

}  // namespace

int valeurForcee(int n, int r, int c, const Grille& grille, const TabCandidats& tab) {
    const auto masque = [&](int i, int j) { return tab[i][j].masque; };
    return forcer<1>(tab[r][c].masque,
                     [&](Unite u) {
                         const Compte compte = compterUnite(u, n, r, c, grille, masque);
                         return ailleurs(compte.une, compte.deux, atteinte(u, n, r, c));
                     })
        .valeur;
}

int fermerCase(int n, int r, int c, int v, int nbOuvertes, Grille& grille, TabCandidats& tab,
               CasesOuvertes& ouvertes) {
    Suivi suivi = suivre(n, grille, tab, nbOuvertes, ouvertes);
    fermerAvec(n, r, c, {v}, grille, suivi, nullptr);
    reporter(suivi, tab);
    return retirerOuverte(ouvertes, nbOuvertes, {r, c});
}

int balayer(int n, int nbOuvertes, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes,
            Journal* journal) {
    Suivi suivi = suivre(n, grille, tab, nbOuvertes, ouvertes);
    nbOuvertes = balayerSuivi(n, nbOuvertes, grille, ouvertes, suivi, journal);
    reporter(suivi, tab);
    return nbOuvertes;
}

int fermer(int n, int nbOuvertes, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes,
           Journal* journal) {
    if (n == kCote) {
        return fermerToutes(CotePlein{}, nbOuvertes, grille, tab, ouvertes, journal);
    }
    return fermerToutes(n, nbOuvertes, grille, tab, ouvertes, journal);
}

}  // namespace sudoku::balayages
