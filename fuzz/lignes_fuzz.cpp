// Arbitrary bytes as a collection, cut into lots as the batch cuts it but
// with blocks and lots of a few bytes, chosen by the first byte, so that
// lines straddle their boundaries: every line must come whole, numbered, and
// flagged when too long, the first without a byte-order mark, and through
// the line reader, which is checked against the line itself.
#include "collection.hpp"
#include "formats.hpp"
#include "sudoku.hpp"
#include "verifier.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

using namespace sudoku;

namespace {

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
    if (taille == 0) {
        return 0;
    }
    constexpr unsigned kQuartet = 0xF;
    Decoupe decoupe;
    decoupe.tailleBloc = 1 + (donnees[0] & kQuartet);
    decoupe.tailleLot = 1 + (donnees[0] >> 4U);
    std::string texte(reinterpret_cast<const char*>(donnees) + 1, taille - 1);
    std::FILE* flux = fmemopen(texte.data(), texte.size(), "r");
    if (flux == nullptr) {
        return 0;
    }
    decoupe.flux = flux;
    // The lines as a plain split gives them, against which the lots are held.
    std::string_view reste = texte;
    long numero = 0;
    Lot lot;
    while (couperLot(decoupe, lot)) {
        verifier(lot.premiereLigne == numero + 1);
        parcourirLignes(lot, [&](long n, std::string_view ligne, bool tropLongue) {
            verifier(n == ++numero && !reste.empty());
            const std::size_t fin = reste.find('\n');
            const std::string_view attendue = reste.substr(0, fin);
            reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
            verifier(tropLongue == ligneTropLongue(attendue));
            // The input's first line comes without a byte-order mark.
            const std::string_view sans = n == 1 ? sansMarque(attendue) : attendue;
            verifier(tropLongue ? ligne.empty() || ligne == sans : ligne == sans);
            if (!tropLongue) {
                verifierLigne(ligne);
            }
        });
    }
    std::fclose(flux);
    verifier(reste.empty() && decoupe.erreur == 0);
    return 0;
}
