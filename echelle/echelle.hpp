// The ladder: rules past the two of the program, each a pattern that a
// person can see on the pencil marks, tried simplest first. A rule finds one
// instance of its pattern and returns it as a step: the cells and units that
// make it and the candidates it removes, never a digit tried to see what
// happens, and never a rule that assumes the puzzle has one solution.
//
// The two rules stay the core's (fermerGrille and its journal); the ladder
// takes over where they stop, and gives way to them after every step.
#pragma once

#include "sudoku.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace sudoku {

// The rules, in the rank in which the ladder tries them (the chains aside,
// which it tries by length, then in this order).
enum class Technique : std::uint8_t {
    seulCandidat,
    seulePlace,           // hidden single
    pointage,             // a digit's places in a box all in one line
    reductionLigneBoite,  // a digit's places in a line all in one box
    paireNue,
    xWing,
    paireCachee,
    tripletNu,
    swordfish,
    tripletCache,
    xyWing,
    xyzWing,
    quadrupletNu,
    jellyfish,
    quadrupletCache,
    chaineX,         // one digit, links of units and of cells that see each other
    chaineXY,        // cells of two candidates, linked by a digit
    chaineAlternee,  // the two kinds of links mixed
};
inline constexpr int kNbTechniques = static_cast<int>(Technique::chaineAlternee) + 1;

// The stages, each holding the rules of the ones before it.
enum class Etage : std::uint8_t { singles, intersections, subsets, fish, wings, chains };
inline constexpr int kNbEtages = static_cast<int>(Etage::chains) + 1;

// The stage a rule belongs to.
constexpr Etage etageDe(Technique t) {
    switch (t) {
    case Technique::seulCandidat:
    case Technique::seulePlace: return Etage::singles;
    case Technique::pointage:
    case Technique::reductionLigneBoite: return Etage::intersections;
    case Technique::paireNue:
    case Technique::paireCachee:
    case Technique::tripletNu:
    case Technique::tripletCache:
    case Technique::quadrupletNu:
    case Technique::quadrupletCache: return Etage::subsets;
    case Technique::xWing:
    case Technique::swordfish:
    case Technique::jellyfish: return Etage::fish;
    case Technique::xyWing:
    case Technique::xyzWing: return Etage::wings;
    case Technique::chaineX:
    case Technique::chaineXY:
    case Technique::chaineAlternee: break;
    }
    return Etage::chains;
}

// How people name the shortest single-digit chains (two strong links and
// the weak one between): two parallel lines, a row and a column through a
// box, any other.
enum class Forme : std::uint8_t { aucune, gratteCiel, cerfVolant, turbot };

// A cell as the ladder numbers it, 9r + c.
using IndiceCase = std::uint8_t;

constexpr IndiceCase indiceDe(Position p) {
    return static_cast<IndiceCase>(p.ligne * kCote + p.colonne);
}
constexpr Position positionDe(IndiceCase k) {
    return {k / kCote, k % kCote};
}

// What a step removes from one cell.
struct Retrait {
    IndiceCase cellule = 0;
    Masque chiffres = 0;
};

// One candidate of a chain: a digit in a cell.
struct Noeud {
    IndiceCase cellule = 0;
    std::uint8_t chiffre = 0;
};

inline constexpr int kUnitesDePasMax = 8;            // a jellyfish's four lines and four covers
inline constexpr int kNoeudsMax = kNbCases * kCote;  // every candidate once

// One step past the two rules.
// - `chiffres`: the pattern's digits (a subset's, a fish's or a
//   single-digit chain's digit, a pointing digit, a wing's removed digit).
// - `cases`: the pattern's cells in the order the rule names them (the
//   box's places of a pointing digit, a subset's cells, a fish's corners,
//   a wing's pivot then pincers, a chain's cells).
// - `unites`: the units that make the pattern, numbered as indiceUnite
//   does (the box then the line of an intersection, the subset's unit, the
//   fish's base lines then its cover lines).
// - `noeuds`: a chain's candidates in order, the first link strong (one
//   of the two is true), then weak and strong in turn: either end is true.
// - `retraits`: the candidates removed, cell by cell in row-major order.
struct Pas {
    Technique technique = Technique::pointage;
    Forme forme = Forme::aucune;
    Masque chiffres = 0;
    int nbCases = 0;
    std::array<IndiceCase, kNbCases> cases{};
    int nbUnites = 0;
    std::array<std::uint8_t, kUnitesDePasMax> unites{};
    int nbNoeuds = 0;
    std::array<Noeud, kNoeudsMax> noeuds{};
    int nbRetraits = 0;
    std::array<Retrait, kNbCases> retraits{};
};

// The rules of a stage past the two, in the ladder's rank; the chains come
// as one entry, chaineX, whose search covers the three kinds.
std::span<const Technique> reglesDe(Etage etage);

// The rules past the two up to t in the ladder's rank, t included (any
// chain: all of them), whatever their stage.
std::span<const Technique> reglesJusqua(Technique t);

// Looks for one instance of rule t (chaineX: any chain, the shortest
// first) on the blank cells' candidates. Returns whether it found one that
// removes something, written to `pas`.
bool chercher(Technique t, const Grille& grille, const TabCandidats& tab, Pas& pas);

// Removes the step's candidates from `tab`, lists and masks.
void appliquer(const Pas& pas, TabCandidats& tab);

// A step of the ladder where it comes in the closing: after the sweep
// numbered `balayage` (1 for the first) and the journal's first
// `etapesAvant` closings.
struct Marche {
    Pas pas;
    int balayage = 0;
    int etapesAvant = 0;
};

// The whole closing with a stage's rules: the two rules' journal, sweeps
// numbered on from one step of the ladder to the next, and the steps.
struct Deroulement {
    Journal journal;
    std::vector<Marche> marches;
};

// What a closing with the ladder leaves besides the grid.
struct FinDEchelle {
    int nbOuvertes = 0;
    bool contradictoire = false;
    Technique plusDure = Technique::seulCandidat;  // the hardest rule it used
};

// Closes with the two rules (fermerGrille), then, each time they stop, with
// the first of `regles` that finds a step, and the two rules again, until
// no rule finds anything, no cell is open or the grid is contradictory.
// `tab` and `ouvertes` are initTab's, or the end of a closing. Each sweep
// and step is recorded in `d` when one is given, which starts afresh.
FinDEchelle fermerParRegles(std::span<const Technique> regles, Grille& grille, TabCandidats& tab,
                            CasesOuvertes& ouvertes, int nbOuvertes, Deroulement* d = nullptr);

// The same with the rules of a stage.
FinDEchelle fermerParEtage(Etage etage, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes,
                           int nbOuvertes, Deroulement* d = nullptr);

}  // namespace sudoku
