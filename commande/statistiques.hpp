// What a run over a collection saw, summed over its lots and written as
// sudoku-batch --stats gives it: counts, a histogram of the cells that the
// closing left open, and the closed puzzles by the hardest rule they needed.
#pragma once

#include "contradiction.hpp"
#include "echelle.hpp"
#include "sudoku.hpp"

#include <array>
#include <string>
#include <string_view>

namespace sudoku {

struct Statistiques {
    long puzzles = 0;
    long resolues = 0;                              // Issue::resolue
    long contradictoires = 0;                       // Issue::contradictoire
    long mauvaises = 0;                             // lines that held no puzzle
    long parLesBalayages = 0;                       // puzzles that the road left to the sweeps
    std::array<long, kNbCases + 1> parOuvertes{};   // puzzles by cells still open
    std::array<long, kNbTechniques> parPlusDure{};  // closed puzzles by hardest rule
};

// Counts a puzzle closed with `nbOuvertes` cells left open, and its issue.
void compterPuzzle(Statistiques& stats, int nbOuvertes, Issue issue);

// Counts a puzzle closed completely with `plusDure` the hardest rule.
void compterPlusDure(Statistiques& stats, Technique plusDure);

// The road that ran, by name, and the count of puzzles that the sweeps
// closed, for --debug: whether the road still does its work is seen from
// outside.
std::string routesDe(const Statistiques& stats, std::string_view route);

void ajouterStatistiques(Statistiques& total, const Statistiques& part);

// The summary, its last line the time taken.
std::string resumeDe(const Statistiques& stats, double secondes);

}  // namespace sudoku
