// What a batch run saw, summed and written for --stats and --debug.
#include "statistiques.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

namespace sudoku {

namespace {

// Tens of open cells, the closed puzzles on their own.
constexpr int kLargeurTranche = 10;
constexpr int kNbTranches = kNbCases / kLargeurTranche + 2;
constexpr long kLargeurBarre = 40;
constexpr double kPourCent = 100.0;

std::size_t trancheDe(std::size_t ouvertes) {
    return ouvertes == 0 ? 0 : 1 + ouvertes / kLargeurTranche;
}

std::string etiquetteDe(std::size_t tranche) {
    if (tranche == 0) {
        return "0";
    }
    return std::to_string(std::max<std::size_t>(1, (tranche - 1) * kLargeurTranche)) + "-" +
           std::to_string(std::min<std::size_t>(tranche * kLargeurTranche - 1, kNbCases));
}

}  // namespace

void compterPuzzle(Statistiques& stats, int ouvertes, bool contradictoire) {
    ++stats.puzzles;
    stats.resolues += ouvertes == 0 && !contradictoire ? 1 : 0;
    stats.contradictoires += contradictoire ? 1 : 0;
    ++stats.ouvertes[static_cast<std::size_t>(ouvertes)];
}

void ajouterStatistiques(Statistiques& total, const Statistiques& part) {
    total.puzzles += part.puzzles;
    total.resolues += part.resolues;
    total.contradictoires += part.contradictoires;
    total.mauvaises += part.mauvaises;
    total.parLesBalayages += part.parLesBalayages;
    for (std::size_t k = 0; k < total.ouvertes.size(); ++k) {
        total.ouvertes[k] += part.ouvertes[k];
    }
}

std::string routesDe(const Statistiques& stats) {
    return std::to_string(stats.puzzles) + " puzzles, " + std::to_string(stats.parLesBalayages) +
           " of them closed by the sweeps, not the fast road";
}

void ecrireStatistiques(const Statistiques& stats, double secondes, std::FILE* sortie) {
    const double part = stats.puzzles > 0 ? kPourCent * static_cast<double>(stats.resolues) /
                                                static_cast<double>(stats.puzzles)
                                          : 0.0;
    std::fprintf(sortie, "puzzles:           %ld\n", stats.puzzles);
    std::fprintf(sortie, "closed completely: %ld (%.1f%%)\n", stats.resolues, part);
    std::fprintf(sortie, "contradictory:     %ld\n", stats.contradictoires);
    std::fprintf(sortie, "bad lines:         %ld\n", stats.mauvaises);
    std::array<long, kNbTranches> tranches{};
    for (std::size_t k = 0; k < stats.ouvertes.size(); ++k) {
        tranches[trancheDe(k)] += stats.ouvertes[k];
    }
    std::fputs("cells still open:\n", sortie);
    const long plusGrand = std::max(1L, *std::max_element(tranches.begin(), tranches.end()));
    for (std::size_t t = 0; t < tranches.size(); ++t) {
        if (tranches[t] == 0) {
            continue;
        }
        const long barre = std::max(1L, tranches[t] * kLargeurBarre / plusGrand);
        std::fprintf(sortie, "  %-6s %8ld %s\n", etiquetteDe(t).c_str(), tranches[t],
                     std::string(static_cast<std::size_t>(barre), '#').c_str());
    }
    std::fprintf(sortie, "time:              %.2f s, %.0f puzzles/s\n", secondes,
                 secondes > 0 ? static_cast<double>(stats.puzzles) / secondes : 0.0);
}

}  // namespace sudoku
