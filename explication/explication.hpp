// The explanation of a puzzle for people: what was read and what is wrong
// with it, the candidates before and after, every closing in the order of
// the program's sweeps, and a verdict. Written in the report's French.
#pragma once

#include "contradiction.hpp"
#include "echelle.hpp"
#include "mots.hpp"
#include "sudoku.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace sudoku {

// How the explanation numbers rows, columns and boxes and names cells: from
// 0 as the report does ("[4][7]"), or, on the page, from 1 as people count,
// in a learner's words and French typesetting ("ligne 5, colonne 8").
enum class Notation { rapport, page };

// How the explanation names standard input, in each notation.
inline constexpr std::string_view kEntreeStandardEnFrancais = "l'entrée standard";
inline constexpr std::string_view kEntreeStandardDansLaPage = "l’entrée standard";

// Parts of the written explanation.
enum Partie : unsigned {
    kPartieLecture = 1U << 0,
    kPartieAvant = 1U << 1,
    kPartieEtapes = 1U << 2,
    kPartieApres = 1U << 3,
    kPartieVerdict = 1U << 4,
    kToutesParties = (1U << 5) - 1,
};

// Everything the explanation says, worked out once.
struct Explication {
    const char* nom = "";
    bool entreeStandard = false;
    bool partageLu = false;  // read as a shared puzzle, not as triples
    int triplets = 0;
    Grille depart{};
    int donnees = 0;
    std::vector<Position> horsChiffres;  // values outside 1 to 9
    std::vector<Doublon> doublons;
    std::vector<Position> sansCandidat;  // blank, and no digit fits at the start
    TabCandidats avant{};
    int nbOuvertesAvant = 0;
    Journal journal;
    Grille fin{};
    TabCandidats apres{};
    CasesOuvertes ouvertes{};
    int nbOuvertesApres = 0;
    std::vector<Position> videes;  // open cells whose list the closing emptied
    Issue issue = Issue::bloquee;
    // Past the two rules, with the caller's stage, when they leave cells
    // open and no contradiction (`echelle`): the whole closing from the
    // start, whose first sweeps are the two rules' above, and its end.
    Etage etage = Etage::singles;
    bool echelle = false;
    Deroulement deroulement;
    Grille finEchelle{};
    TabCandidats apresEchelle{};
    int nbOuvertesEchelle = 0;
    std::vector<Position> videesEchelle;
    Issue issueEchelle = Issue::bloquee;
    Technique plusDure = Technique::seulCandidat;
};

// Fills `e` from the grid as read: its givens, faults and candidates, then
// the program's closing, followed through its journal, then the ladder up
// to `e.etage`. `e.nom`, `e.entreeStandard`, `e.partageLu`, `e.triplets`
// and `e.etage` are the caller's.
void expliquer(const Grille& grille, Explication& e);

// How the closing ends: the ladder's end when it ran, else the two rules'.
inline Issue issueFinale(const Explication& e) {
    return e.echelle ? e.issueEchelle : e.issue;
}

// The reading summary, one line an entry, without line ends; the name of
// the input shown on one line whatever bytes it holds.
std::vector<std::string> lignesLecture(const Explication& e, Notation n = Notation::rapport);

// The parts asked for, as text; the verdict, when asked for, is the last line.
std::string texteExplication(const Explication& e, unsigned parties);

// "[r][c]", the report's notation, or "ligne r+1, colonne c+1", the
// page's, whose script fills each "@" of kCaseDansLaPage in turn.
std::string caseDe(Position p, Notation n = Notation::rapport);
inline constexpr std::string_view kCaseDansLaPage = "ligne @, colonne @";

// "la ligne 5", "la colonne 0", "la boîte 8": unit number `numero` (0 to 8)
// of kind u, counted from 1 on the page, whose script fills the "@" of
// each kind's pattern the same way.
std::string uniteDe(Unite u, int numero, Notation n = Notation::rapport);
inline constexpr std::array<std::string_view, 3> kUnitesNommees = {"la ligne @", "la colonne @",
                                                                   "la boîte @"};

// The number (0 to 8) of the unit that forced a closing; -1 for a single
// candidate.
int numeroUniteDe(const Etape& f);

// The words of a closing's reason, each "@" filled in turn by the digit and
// the unit; the page's script fills them the same way.
inline constexpr std::string_view kRaisonSeulCandidat = "seul candidat de la case";
inline constexpr std::string_view kRaisonSeulePlace = "seule place du @ dans @";

// The words of the steps that the text and the page share, in the
// report's typography (plain apostrophes and spaces): a sweep's heading
// before its number, what follows the heading of a sweep that forces no
// cell, and what follows a cell whose list a step emptied.
inline constexpr std::string_view kMotPassage = "Passage";
inline constexpr std::string_view kAucuneCaseForcee =
    "aucune case n'est forcée, les deux règles s'arrêtent là.";
inline constexpr std::string_view kPlusAucunCandidat = "n'a plus aucun candidat";

// `mots`, written in the report's typography, as notation n sets it: on the
// page, ’ for the apostrophe and a narrow no-break space before ":" and ";".
std::string enNotation(std::string_view mots, Notation n);

// The reason of a closing, as the steps give it.
std::string raisonDEtape(const Etape& f);

// What the verdict line says, without "Verdict: ", of the two rules'
// closing.
std::string verdictDe(const Explication& e, Notation n = Notation::rapport);

// The verdict in a few words, as the page's list of puzzles names each one:
// "résolue par les deux règles", "bloquée, 60 cases vides", "contradictoire".
std::string verdictCourt(const Explication& e);

// The same of the ladder's closing, when it ran (e.echelle).
std::string verdictDEchelle(const Explication& e, Notation n = Notation::rapport);
std::string verdictCourtDEchelle(const Explication& e);

// A rule's French name, and the sentence that explains it to a learner.
std::string_view nomDeTechnique(Technique t);
std::string_view definitionDe(Technique t);

// A step's name as it is told: "triplet pointant" for three places,
// "chaîne X (gratte-ciel)" for a named short chain.
std::string nomDePas(const Pas& pas);

// A step of the ladder as one sentence: its rule, its pattern and what it
// removes.
std::string phraseDePas(const Pas& pas, Notation n = Notation::rapport);

// The first hint of a step: its rule and where to look, not what it does.
std::string indiceDePas(const Pas& pas, Notation n = Notation::rapport);

// The heading that comes after the two rules' last sweep, when the ladder
// goes on.
inline constexpr std::string_view kMotEchelle =
    "Au-delà des deux règles : une règle de plus à la fois, la plus simple qui trouve quelque "
    "chose, puis de nouveau les deux règles.";

}  // namespace sudoku
