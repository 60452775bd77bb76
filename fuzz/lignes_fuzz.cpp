// Arbitrary bytes as a collection: every line through the line reader, with
// what it says checked against the line itself.
#include "formats.hpp"
#include "sudoku.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace sudoku;

namespace {

void verifier(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void verifierLigne(std::string_view ligne) {
    Grille grille{};
    const LignePuzzle lue = lireLignePuzzle(ligne, grille);
    switch (lue.sorte) {
    case SorteLigne::passage: break;
    case SorteLigne::puzzle:
        // The 81 cells, as read, are the line's first bytes.
        verifier(ligne.size() >= kNbCases);
        for (int k = 0; k < kNbCases; ++k) {
            verifier(valeurCase(static_cast<unsigned char>(ligne[k])) ==
                     grille[k / kCote][k % kCote]);
        }
        verifier(lue.reste.empty() ||
                 (lue.reste.data() >= ligne.data() + kNbCases &&
                  lue.reste.data() + lue.reste.size() <= ligne.data() + ligne.size()));
        break;
    case SorteLigne::mauvaise:
        verifier(lue.cases >= 0 && static_cast<std::size_t>(lue.cases) <= ligne.size());
        verifier(lue.cases != kNbCases || lue.fautif >= 0);
        verifier(lue.fautif < 0 || static_cast<unsigned char>(
                                       ligne[static_cast<std::size_t>(lue.cases)]) == lue.fautif);
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    std::string_view reste(reinterpret_cast<const char*>(donnees), taille);
    while (!reste.empty()) {
        const std::size_t fin = reste.find('\n');
        verifierLigne(reste.substr(0, fin));
        reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
    }
    return 0;
}
