// What a batch run saw, summed and written for --stats and --debug.
#include "statistiques.hpp"

#include "messages.hpp"
#include "regles.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace sudoku {

namespace {

// Tens of open cells, the closed puzzles on their own.
constexpr int kLargeurTranche = 10;
// With 81 cells this is 81 / 10 + 2 = 10: slot 0 for the closed puzzles, slots 1 to 8 for the full
// tens and slot 9 for 80 and 81.
constexpr int kNbTranches = kNbCases / kLargeurTranche + 2;
// The longest bar of the histogram: with its label and count, it fits in
// an 80-column terminal.
constexpr long kLargeurBarre = 40;
constexpr double kPourCent = 100.0;
// The longest rule's name, so that the counts line up.
constexpr int kLargeurNom = static_cast<int>(
    std::max_element(kNomsDesRegles.begin(), kNomsDesRegles.end(),
                     [](std::string_view a, std::string_view b) { return a.size() < b.size(); })
        ->size());

// Slot 1 holds 1 to 9 open cells, since 0 has a slot of its own; 10 goes to slot 2 and 81 to slot
// 9. etiquetteDe inverts this mapping, so the two must change together.
std::size_t trancheDe(std::size_t nbOuvertes) {
    return nbOuvertes == 0 ? 0 : 1 + nbOuvertes / kLargeurTranche;
}

std::string etiquetteDe(std::size_t tranche) {
    if (tranche == 0) {
        return "0";
    }
    // Both ends are clamped: slot 1 gives "1-9" rather than "0-9", and slot 9 gives "80-81" rather
    // than "80-89".
    return std::to_string(std::max<std::size_t>(1, (tranche - 1) * kLargeurTranche)) + "-" +
           std::to_string(std::min<std::size_t>(tranche * kLargeurTranche - 1, kNbCases));
}

}  // namespace

// An issue that is neither resolue nor contradictoire counts in `puzzles` alone, so the two need
// not add up to it. `nbOuvertes` indexes the array unchecked and must lie in 0 to kNbCases.
void compterPuzzle(Statistiques& stats, int nbOuvertes, Issue issue) {
    ++stats.puzzles;
    stats.resolues += issue == Issue::resolue ? 1 : 0;
    stats.contradictoires += issue == Issue::contradictoire ? 1 : 0;
    ++stats.parOuvertes[static_cast<std::size_t>(nbOuvertes)];
}

// Touches no other count: the puzzle itself has to go through compterPuzzle as well, or the rule
// rows and `resolues` disagree in the summary.
void compterPlusDure(Statistiques& stats, Technique plusDure) {
    ++stats.parPlusDure[static_cast<std::size_t>(plusDure)];
}

// Adds field by field, so a count added to Statistiques must be added here too or it is lost from
// the total. A default-constructed total is a valid start, all its counts being zero.
void ajouterStatistiques(Statistiques& total, const Statistiques& part) {
    total.puzzles += part.puzzles;
    total.resolues += part.resolues;
    total.contradictoires += part.contradictoires;
    total.mauvaises += part.mauvaises;
    total.parLesBalayages += part.parLesBalayages;
    for (std::size_t k = 0; k < total.parOuvertes.size(); ++k) {
        total.parOuvertes[k] += part.parOuvertes[k];
    }
    for (std::size_t t = 0; t < total.parPlusDure.size(); ++t) {
        total.parPlusDure[t] += part.parPlusDure[t];
    }
}

std::string routesDe(const Statistiques& stats, std::string_view route) {
    return "road " + std::string(route) + ": " + std::to_string(stats.puzzles) + " puzzles, " +
           std::to_string(stats.parLesBalayages) + " of them closed by the sweeps";
}

std::string resumeDe(const Statistiques& stats, double secondes) {
    // A run without puzzles shows 0.0% instead of dividing by zero.
    const double part = stats.puzzles > 0 ? kPourCent * static_cast<double>(stats.resolues) /
                                                static_cast<double>(stats.puzzles)
                                          : 0.0;
    std::string texte = formater("puzzles:           %ld\n", stats.puzzles);
    texte += formater("closed completely: %ld (%.1f%%)\n", stats.resolues, part);
    texte += formater("contradictory:     %ld\n", stats.contradictoires);
    texte += formater("bad lines:         %ld\n", stats.mauvaises);
    std::array<long, kNbTranches> tranches{};
    for (std::size_t k = 0; k < stats.parOuvertes.size(); ++k) {
        tranches[trancheDe(k)] += stats.parOuvertes[k];
    }
    texte += "cells still open:\n";
    const long plusGrand = std::max(1L, *std::max_element(tranches.begin(), tranches.end()));
    for (std::size_t t = 0; t < tranches.size(); ++t) {
        if (tranches[t] == 0) {
            continue;
        }
        // Multiplies before dividing, as the integer quotient would otherwise be 0 for all but the
        // largest slots. With a largest slot of 1000, 500 puzzles draw 20 marks; 10 puzzles come
        // to 0 and are raised to 1, so that a slot listed has a bar.
        const long barre = std::max(1L, tranches[t] * kLargeurBarre / plusGrand);
        texte += formater("  %-6s %8ld ", etiquetteDe(t).c_str(), tranches[t]);
        texte += std::string(static_cast<std::size_t>(barre), '#') + "\n";
    }
    // In rank order; a rule that no puzzle needed is left out, as the
    // histogram leaves out its empty tens.
    texte += stats.resolues > 0 ? "closed by hardest rule:\n" : "";
    for (std::size_t t = 0; t < stats.parPlusDure.size(); ++t) {
        if (stats.parPlusDure[t] > 0) {
            // The name is a string_view, which need not end in a null character, so it is copied
            // to a std::string for %s; the temporary lives until the call returns.
            texte += formater("  %-*s %8ld\n", kLargeurNom, std::string(kNomsDesRegles[t]).c_str(),
                              stats.parPlusDure[t]);
        }
    }
    // A time of zero gives a rate of 0 rather than a division by zero.
    texte += formater("time:              %.2f s, %.0f puzzles/s\n", secondes,
                      secondes > 0 ? static_cast<double>(stats.puzzles) / secondes : 0.0);
    return texte;
}

}  // namespace sudoku
