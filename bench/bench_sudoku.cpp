// Throughput over the 17-clue puzzles: the table build, the closing, the
// whole report written to memory, and the plain reference form for scale.
#include "echelle.hpp"
#include "fermeture_rapide.hpp"
#include "fermeture_voies.hpp"
#include "reference.hpp"
#include "sudoku.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <vector>

using namespace sudoku;

namespace {

std::vector<Grille> chargerPuzzles() {
    std::vector<Grille> grilles;
    std::ifstream fichier(SUDOKU_PUZZLES17);
    for (std::string ligne; std::getline(fichier, ligne);) {
        if (ligne.size() < kNbCases) {
            continue;
        }
        Grille& grille = grilles.emplace_back();
        for (int i = 0; i < kNbCases; ++i) {
            grille[i / kCote][i % kCote] = ligne[i] - '0';
        }
    }
    return grilles;
}

const std::vector<Grille>& puzzles() {
    static const std::vector<Grille> grilles = chargerPuzzles();
    return grilles;
}

// Runs `travail` on every puzzle per iteration and reports the rate per puzzle.
template <typename Travail> void surChaquePuzzle(benchmark::State& state, Travail&& travail) {
    const std::vector<Grille>& grilles = puzzles();
    TabCandidats tab;
    CasesOuvertes ouvertes;
    for (auto _ : state) {
        for (const Grille& donnee : grilles) {
            Grille grille = donnee;
            benchmark::DoNotOptimize(travail(grille, tab, ouvertes));
            benchmark::ClobberMemory();
        }
    }
    const auto nombre = static_cast<double>(state.iterations() * grilles.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(nombre));
    // Seconds per puzzle, printed with an SI prefix (u for microseconds).
    state.counters["par_puzzle"] =
        benchmark::Counter(nombre, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_InitTab(benchmark::State& state) {
    surChaquePuzzle(state, [](Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes) {
        return initTab(kCote, grille, tab, ouvertes);
    });
}

void BM_InitTabEtFermeture(benchmark::State& state) {
    surChaquePuzzle(state, [](Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes) {
        const int k = initTab(kCote, grille, tab, ouvertes);
        return fermerGrille(kCote, k, grille, tab, ouvertes);
    });
}

// What sudoku-batch does with each puzzle: the end, contradiction told, by
// the fast road; against it the sweeps and estContradictoire.
void BM_FermerVite(benchmark::State& state) {
    surChaquePuzzle(state, [](Grille& grille, TabCandidats& /*tab*/, CasesOuvertes& /*ouvertes*/) {
        return fermerVite(grille).nbOuvertes;
    });
}

// The same by the lanes, a block of 1,024 puzzles at a time as the batch
// closes them.
void BM_FermerEnVoies(benchmark::State& state) {
    constexpr std::size_t kBloc = 1024;
    const std::vector<Grille>& grilles = puzzles();
    std::vector<Grille> bloc(kBloc);
    std::vector<FinDeFermeture> fins(kBloc);
    for (auto _ : state) {
        for (std::size_t debut = 0; debut < grilles.size(); debut += kBloc) {
            const std::size_t n = std::min(kBloc, grilles.size() - debut);
            std::copy_n(grilles.begin() + static_cast<std::ptrdiff_t>(debut), n, bloc.begin());
            fermerEnVoies(std::span(bloc.data(), n), std::span(fins.data(), n));
            benchmark::DoNotOptimize(fins.data());
            benchmark::ClobberMemory();
        }
    }
    const auto nombre = static_cast<double>(state.iterations() * grilles.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(nombre));
    state.counters["par_puzzle"] =
        benchmark::Counter(nombre, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FermerEtJuger(benchmark::State& state) {
    surChaquePuzzle(state, [](Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes) {
        const int k =
            fermerGrille(kCote, initTab(kCote, grille, tab, ouvertes), grille, tab, ouvertes);
        return k + static_cast<int>(estContradictoire(grille, tab));
    });
}

void BM_ReferenceInitTabEtFermeture(benchmark::State& state) {
    surChaquePuzzle(state, [](Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes) {
        const int k = reference::initTab(kCote, grille, tab, ouvertes);
        return reference::fermerGrille(kCote, k, grille, tab, ouvertes);
    });
}

// Every stage of the report but the file read, into one memory stream.
void BM_Rapport(benchmark::State& state) {
    std::array<char, 1 << 16> memoire{};
    std::FILE* sortie = fmemopen(memoire.data(), memoire.size(), "w");
    surChaquePuzzle(state, [&](Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes) {
        std::rewind(sortie);
        ecrireGrille(kCote, grille, sortie);
        int k = initTab(kCote, grille, tab, ouvertes);
        std::fprintf(sortie, "Nombre de cases ouvertes: %d\n", k);
        ecrireCand(kCote, tab, k, ouvertes, sortie);
        k = fermerGrille(kCote, k, grille, tab, ouvertes);
        ecrireGrille(kCote, grille, sortie);
        std::fprintf(sortie, "Nombre de cases qui restent ouvertes: %d\n", k);
        ecrireCand(kCote, tab, k, ouvertes, sortie);
        return std::ftell(sortie);
    });
    std::fclose(sortie);
}

// The puzzles that the two rules leave open, the ladder's work.
const std::vector<Grille>& puzzlesOuverts() {
    static const std::vector<Grille> ouverts = [] {
        std::vector<Grille> grilles;
        TabCandidats tab;
        CasesOuvertes ouvertes;
        for (const Grille& donnee : puzzles()) {
            Grille grille = donnee;
            const int k = initTab(kCote, grille, tab, ouvertes);
            if (fermerGrille(kCote, k, grille, tab, ouvertes) > 0 &&
                !estContradictoire(grille, tab)) {
                grilles.push_back(donnee);
            }
        }
        return grilles;
    }();
    return ouverts;
}

// The whole closing up to a stage (the argument, an Etage) of every puzzle
// that the two rules leave open, the table build included; `pire` is the
// slowest puzzle's time, `fermees` the share it closes.
void BM_Echelle(benchmark::State& state) {
    const auto etage = static_cast<Etage>(state.range(0));
    const std::vector<Grille>& grilles = puzzlesOuverts();
    TabCandidats tab;
    CasesOuvertes ouvertes;
    double pire = 0;
    double fermees = 0;
    for (auto _ : state) {
        fermees = 0;
        for (const Grille& donnee : grilles) {
            const auto debut = std::chrono::steady_clock::now();
            Grille grille = donnee;
            const FinDEchelle fin =
                fermerParEtage(etage, grille, tab, ouvertes, initTab(kCote, grille, tab, ouvertes));
            benchmark::DoNotOptimize(fin);
            benchmark::ClobberMemory();
            const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
            pire = std::max(pire, duree.count());
            fermees += fin.nbOuvertes == 0 && !fin.contradictoire ? 1 : 0;
        }
    }
    const auto nombre = static_cast<double>(state.iterations() * grilles.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(nombre));
    state.counters["par_puzzle"] =
        benchmark::Counter(nombre, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["pire"] = pire;
    state.counters["fermees"] = fermees / static_cast<double>(grilles.size());
}

BENCHMARK(BM_InitTab)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InitTabEtFermeture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FermerVite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FermerEnVoies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FermerEtJuger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceInitTabEtFermeture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rapport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Echelle)
    ->DenseRange(static_cast<int>(Etage::intersections), static_cast<int>(Etage::chains))
    ->Unit(benchmark::kMillisecond);

}  // namespace

// A run without the puzzles would measure nothing and look like a result.
int main(int argc, char** argv) {
    if (puzzles().empty()) {
        std::fprintf(stderr,
                     "sudoku_bench: no 17-clue puzzles at %s (the build unpacks them "
                     "from data/puzzles17.txt.gz)\n",
                     SUDOKU_PUZZLES17);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
