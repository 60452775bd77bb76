// The fast road to the closing's end, and why it ends where the program's
// sweeps do.
//
// The rules. The sweeps keep, for each blank cell, the digits that no cell
// of its row, column or box holds: the candidates of the grid as it stands.
// A cell is forced to v when v is its only candidate, or when no other
// blank cell of one of its units has v as a candidate. The sweeps stop at
// a fixpoint: a whole sweep in which nothing is forced.
//
// The road. Here each digit has the set of cells where it may still go, as
// bits, and the two rules are looked for one digit at a time, all over the
// grid at once: every cell that a digit is forced into is placed together,
// so the order differs from the sweeps'. This ends in a fixpoint F too,
// and F is accepted only when
//   (1) every blank cell has a candidate,
//   (2) every digit that a unit lacks has a candidate cell in it, and
//   (3) no unit holds a digit twice (placements that would are refused);
// otherwise the sweeps are run instead, from the start.
//
// Why F is then the sweeps' end S. Every placement made by either road is
// forced in a state that holds only placements of the road so far.
// - S is within F: say the sweeps' state so far is within F and they place
//   v at c. If v was c's only candidate, every other digit is in a unit of
//   c, so F, holding those, holds v at c or breaks (3) or leaves c blank
//   without a candidate (1) or with the single candidate v (not a
//   fixpoint). If c was v's only place in a unit U, F cannot hold v
//   elsewhere in U (that cell saw v in a unit of its own: (3)); if F left
//   c blank or gave it another digit, v would have no place in U, against
//   (2), or one place, against F being a fixpoint.
// - F is within S: say this road's state so far is within S (so within F)
//   and it places v at c, forced in a state T within S. If S left c blank,
//   v is still a candidate of c in S (a unit of c holding v in S would hold
//   it in F beside c: (3)), and what forced v in T forces it in S, whose
//   candidates are fewer: S would not be a fixpoint.
// So the grids are the same, and with them the candidates. By (1) no blank
// cell was ever without a candidate, so the sweeps' open list held every
// blank cell and their open count is F's blank cells; and F is not
// contradictory. The differential tests hold this against the sweeps on
// every 17-clue puzzle, on random grids and in a fuzz target.
#include "fermeture_rapide.hpp"

#include "balayages.hpp"
#include "unites.hpp"

#include <array>
#include <bit>
#include <cstdint>

namespace sudoku {

namespace {

// A set of cells in two words: bands 0 and 1 in the halves of the first,
// band 2 in the low half of the second. In a band, row i takes bits 10i to
// 10i + 8, column c bit c of each; bit 10i + 9 stays clear, so that a sum
// over a row never carries into the next. Each rule is then a few
// operations over the whole grid.
using Mot = std::uint64_t;
using CasesEnBits = std::array<Mot, 2>;

constexpr int kPasRang = kCote + 1;
constexpr int kMoitie = 32;
constexpr int kBandesDuPremier = 2;
constexpr int kRangsDuPremier = kBandesDuPremier * kCoteBoite;

constexpr Mot kMoitieBasse = (Mot{1} << kMoitie) - 1;

constexpr Mot deuxMoities(Mot bas) {
    return bas | bas << kMoitie;
}

constexpr Mot kChiffres9 = (Mot{1} << kCote) - 1;
constexpr Mot kDebutsDeRang = deuxMoities(1 | 1 << kPasRang | 1 << (2 * kPasRang));
constexpr Mot kGardes = kDebutsDeRang << kCote;
constexpr Mot kRangsZero = deuxMoities(kChiffres9);               // row 0 of each band
constexpr Mot kDebutsDeBoite = deuxMoities(1 | 1 << 3 | 1 << 6);  // at row 0
constexpr Mot kBoiteZero = 0x7 * (kDebutsDeRang & kMoitieBasse);  // box 0 of a band

constexpr bool estVide(CasesEnBits s) {
    return (s[0] | s[1]) == 0;
}

constexpr CasesEnBits operator&(CasesEnBits a, CasesEnBits b) {
    return {a[0] & b[0], a[1] & b[1]};
}

constexpr CasesEnBits operator|(CasesEnBits a, CasesEnBits b) {
    return {a[0] | b[0], a[1] | b[1]};
}

constexpr CasesEnBits sauf(CasesEnBits a, CasesEnBits b) {
    return {a[0] & ~b[0], a[1] & ~b[1]};
}

// The units that hold a set's cells: rows as their guard bits, columns as
// bits 0 to 8, boxes as the bit of their first cell.
struct UnitesEnBits {
    CasesEnBits rangs;
    Mot colonnes;
    CasesEnBits boites;
};

// Counts up to two, bit by bit, over three sets.
struct JusqueDeux {
    Mot un, deux;
};

constexpr JusqueDeux parmiTrois(Mot a, Mot b, Mot c) {
    return {a | b | c, (a & b) | (c & (a | b))};
}

// Less one at each row's start: a row's guard stays set when the row held
// a cell, and what the row keeps of x is its cells but the lowest.
constexpr Mot moinsUnParRang(Mot x) {
    return (x | kGardes) - kDebutsDeRang;
}

constexpr Mot gardesNonNulles(Mot rangs) {
    return (rangs + (kGardes - kDebutsDeRang)) & kGardes;
}

// A band's three rows folded onto row 0, and a band's columns onto the
// first column of each box.
constexpr Mot colonnesDeBande(Mot x) {
    return (x | x >> kPasRang | x >> (2 * kPasRang)) & kRangsZero;
}

constexpr Mot boitesDeBande(Mot colonnes) {
    return (colonnes | colonnes >> 1 | colonnes >> 2) & kDebutsDeBoite;
}

constexpr Mot colonnesDesBandes(CasesEnBits parBande) {
    return (parBande[0] | parBande[0] >> kMoitie | parBande[1]) & kChiffres9;
}

// The units that hold at least one cell of `s`.
UnitesEnBits unitesTenues(CasesEnBits s) {
    UnitesEnBits u{};
    CasesEnBits colonnes{};
    for (std::size_t i = 0; i < 2; ++i) {
        u.rangs[i] = moinsUnParRang(s[i]) & kGardes;
        colonnes[i] = colonnesDeBande(s[i]);
        u.boites[i] = boitesDeBande(colonnes[i]);
    }
    u.colonnes = colonnesDesBandes(colonnes);
    return u;
}

// The cells of the units.
constexpr CasesEnBits casesDesRangs(CasesEnBits gardes) {
    return {gardes[0] - (gardes[0] >> kCote), gardes[1] - (gardes[1] >> kCote)};
}

constexpr CasesEnBits casesDesColonnes(Mot colonnes) {
    return {colonnes * kDebutsDeRang, colonnes * (kDebutsDeRang & kMoitieBasse)};
}

constexpr CasesEnBits casesDesBoites(CasesEnBits debuts) {
    return {debuts[0] * kBoiteZero, debuts[1] * kBoiteZero};
}

constexpr bool toutes(const UnitesEnBits& u) {
    return u.rangs[0] == kGardes && u.rangs[1] == (kGardes & kMoitieBasse) &&
           u.colonnes == kChiffres9 && u.boites[0] == kDebutsDeBoite &&
           u.boites[1] == (kDebutsDeBoite & kMoitieBasse);
}

// The places alone in a row, a column or a box: those that are not, in
// each of their three units, beside another place.
CasesEnBits seulesPlaces(CasesEnBits places) {
    CasesEnBits rangs{};  // the rows and boxes with two places or more, as their marks
    CasesEnBits boites{};
    // Per band, its columns at bits 0 to 8 of each half, where alone only
    // those bits are read.
    std::array<JusqueDeux, 2> colonnes{};
    for (std::size_t i = 0; i < 2; ++i) {
        const Mot x = places[i];
        rangs[i] = gardesNonNulles(x & moinsUnParRang(x));
        const JusqueDeux c = parmiTrois(x, x >> kPasRang, x >> (2 * kPasRang));
        const JusqueDeux b = parmiTrois(c.un, c.un >> 1, c.un >> 2);
        boites[i] = (b.deux | c.deux | c.deux >> 1 | c.deux >> 2) & kDebutsDeBoite;
        colonnes[i] = c;
    }
    const JusqueDeux c = parmiTrois(colonnes[0].un, colonnes[0].un >> kMoitie, colonnes[1].un);
    const Mot colonnesDoubles =
        (c.deux | colonnes[0].deux | colonnes[0].deux >> kMoitie | colonnes[1].deux) & kChiffres9;
    return sauf(places,
                casesDesRangs(rangs) & casesDesColonnes(colonnesDoubles) & casesDesBoites(boites));
}

// Where cell (r, c) is: its word, and its bit there.
constexpr std::size_t motDuRang(int r) {
    return static_cast<std::size_t>(r / kRangsDuPremier);
}

constexpr int bitDuDebutDeRang(int r) {
    return r % kRangsDuPremier / kCoteBoite * kMoitie + r % kCoteBoite * kPasRang;
}

// What a placement needs of a cell, looked up by its word and bit.
struct CaseDuBit {
    CasesEnBits voisines{};  // the cells that share a unit with it, itself left out
    std::uint8_t rang = 0;
    std::uint8_t colonne = 0;
};

constexpr auto kCasesDesBits = [] {
    std::array<std::array<CaseDuBit, std::size_t{2} * kMoitie>, 2> table{};
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            CaseDuBit& ici = table[motDuRang(r)][bitDuDebutDeRang(r) + c];
            ici.rang = static_cast<std::uint8_t>(r);
            ici.colonne = static_cast<std::uint8_t>(c);
            for (int r2 = 0; r2 < kCote; ++r2) {
                for (int c2 = 0; c2 < kCote; ++c2) {
                    const bool voisine =
                        (r2 == r || c2 == c || numeroBoite(r2, c2) == numeroBoite(r, c)) &&
                        (r2 != r || c2 != c);
                    if (voisine) {
                        ici.voisines[motDuRang(r2)] |= Mot{1} << (bitDuDebutDeRang(r2) + c2);
                    }
                }
            }
        }
    }
    return table;
}();

// Calls visiter(CaseDuBit) for each cell of `s`.
template <typename Visiter> void pourChaqueCase(const CasesEnBits& s, Visiter&& visiter) {
    for (std::size_t i = 0; i < 2; ++i) {
        for (Mot bits = s[i]; bits != 0; bits &= bits - 1) {
            visiter(kCasesDesBits[i][static_cast<std::size_t>(std::countr_zero(bits))]);
        }
    }
}

// The cells that share a unit with a cell of `s`; none of `s` unless two
// of them do.
CasesEnBits voisinesDe(CasesEnBits s) {
    CasesEnBits voisines{};
    pourChaqueCase(s, [&](const CaseDuBit& ici) { voisines = voisines | ici.voisines; });
    return voisines;
}

struct Plateau {
    // [v]: the cells that hold v, and [0] the blank ones.
    std::array<CasesEnBits, kCote + 1> tenues{};
    // [v]: the blank cells where v may still go; set by poser, [0] unused.
    std::array<CasesEnBits, kCote + 1> places;
};

// The blank cells with one candidate left.
CasesEnBits seulsCandidats(const Plateau& t) {
    CasesEnBits une{};
    CasesEnBits deux{};
    for (int v = 1; v <= kCote; ++v) {
        deux = deux | (une & t.places[v]);
        une = une | t.places[v];
    }
    return sauf(une, deux);
}

// Places v in the cells of `s`, each forced there; false if two of them
// share a unit, which leaves `grille` to be cleared. When v loses no other
// place, its places count as searched (`cherchees`, as forceesDe keeps
// it): the units of `s` now hold v, and every other unit keeps its places
// as v's last search saw them, any place alone there being in `s`.
bool placer(Plateau& t, Grille& grille, int v, CasesEnBits s, CasesEnBits& cherchees) {
    CasesEnBits voisines{};
    pourChaqueCase(s, [&](const CaseDuBit& ici) {
        voisines = voisines | ici.voisines;
        grille[ici.rang][ici.colonne] = v;
    });
    if (!estVide(s & voisines)) {
        return false;
    }
    for (int w = 1; w <= kCote; ++w) {
        t.places[w] = sauf(t.places[w], s);
    }
    const bool aucuneAutre = estVide(t.places[v] & voisines);
    t.places[v] = sauf(t.places[v], voisines);
    if (aucuneAutre) {
        cherchees = t.places[v];
    }
    t.tenues[v] = t.tenues[v] | s;
    t.tenues[0] = sauf(t.tenues[0], s);
    return true;
}

// The givens and the candidates; false if a unit holds a digit twice.
bool poser(const Grille& grille, Plateau& t) {
    // Looked up: worked out, each row's start would cost two divisions.
    static constexpr auto kDebuts = [] {
        std::array<int, kCote> debuts{};
        for (int r = 0; r < kCote; ++r) {
            debuts[static_cast<std::size_t>(r)] = bitDuDebutDeRang(r);
        }
        return debuts;
    }();
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            t.tenues[grille[r][c]][motDuRang(r)] |= Mot{1}
                                                    << (kDebuts[static_cast<std::size_t>(r)] + c);
        }
    }
    for (int v = 1; v <= kCote; ++v) {
        const CasesEnBits voisines = voisinesDe(t.tenues[v]);
        if (!estVide(t.tenues[v] & voisines)) {
            return false;
        }
        t.places[v] = sauf(t.tenues[0], voisines);
    }
    return true;
}

// Conditions (1) and (2) of the argument above, on the fixpoint.
bool finAcceptee(const Plateau& t) {
    CasesEnBits couvertes{};
    for (int v = 1; v <= kCote; ++v) {
        couvertes = couvertes | t.places[v];
    }
    if (!estVide(sauf(t.tenues[0], couvertes))) {
        return false;
    }
    for (int v = 1; v <= kCote; ++v) {
        if (!toutes(unitesTenues(t.places[v] | t.tenues[v]))) {
            return false;
        }
    }
    return true;
}

// The cells that v is forced into now: those of `seuls` (cells down to one
// candidate when the pass began, which keep it while they keep v) where v
// may go, and, when v's places changed since `cherchees`, those alone in a
// unit. A digit's units are searched only when its places changed: none
// can be alone in a unit while they stay the same.
CasesEnBits forceesDe(const Plateau& t, int v, CasesEnBits seuls, CasesEnBits& cherchees) {
    const CasesEnBits places = t.places[v];
    if (estVide(places)) {
        return {};
    }
    CasesEnBits forcees = places & seuls;
    if (((places[0] ^ cherchees[0]) | (places[1] ^ cherchees[1])) != 0) {
        cherchees = places;
        forcees = forcees | seulesPlaces(places);
    }
    return forcees;
}

// Runs both rules to a fixpoint, placing into `grille` too; false if
// placements were refused.
bool propager(Plateau& t, Grille& grille) {
    std::array<CasesEnBits, kCote + 1> cherchees{};  // [v]: as forceesDe keeps them
    for (bool place = true; place;) {
        place = false;
        const CasesEnBits seuls = seulsCandidats(t);
        for (int v = 1; v <= kCote; ++v) {
            // A digit is looked at again as soon as it is placed: the cells
            // it took often leave it alone in other units.
            for (;;) {
                const CasesEnBits forcees = forceesDe(t, v, seuls, cherchees[v]);
                if (estVide(forcees)) {
                    break;
                }
                if (!placer(t, grille, v, forcees, cherchees[v])) {
                    return false;
                }
                place = true;
            }
        }
    }
    return true;
}

}  // namespace

FinDeFermeture fermerParLesBalayages(Grille& grille) {
    TabCandidats tab;
    CasesOuvertes ouvertes;
    const int debut = initTab(kCote, grille, tab, ouvertes);
    // The sweeps themselves, with no journal to keep.
    const int nbOuvertes =
        debut == 0 ? 0 : balayages::fermer(kCote, debut, grille, tab, ouvertes, nullptr);
    return {nbOuvertes, estContradictoire(grille, tab), true};
}

FinDeFermeture fermerVite(Grille& grille) {
    Plateau t;
    if (!poser(grille, t)) {
        return fermerParLesBalayages(grille);
    }
    const CasesEnBits videsAuDebut = t.tenues[0];
    const CasesEnBits& vides = t.tenues[0];
    if (!propager(t, grille) || (!estVide(vides) && !finAcceptee(t))) {
        pourChaqueCase(videsAuDebut,
                       [&](const CaseDuBit& ici) { grille[ici.rang][ici.colonne] = 0; });
        return fermerParLesBalayages(grille);
    }
    return {std::popcount(vides[0]) + std::popcount(vides[1]), false};
}

}  // namespace sudoku
