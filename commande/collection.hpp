// A collection, one puzzle a line, cut into numbered lots of whole lines
// that can be worked on apart. The input is read in blocks; a line past the
// limit of formats.hpp is dropped as it is read, so memory stays bounded
// whatever the input, and noted by its number.
#pragma once

#include "formats.hpp"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace sudoku {

// Whole lines of one input.
struct Lot {
    long premiereLigne = 1;         // the number of the first line
    std::string texte;              // whole lines, each ending in '\n'
    std::vector<long> tropLongues;  // lines dropped for their length, left empty in `texte`
};

// 256 KiB a read and a lot: some 3,000 puzzle lines, enough work for a
// thread to outweigh handing it over, and few enough lots in flight (twice
// the threads, parallele.hpp) to keep memory near a megabyte a thread.
inline constexpr std::size_t kTailleBloc = std::size_t{1} << 18;
inline constexpr std::size_t kTailleLot = std::size_t{1} << 18;

// One input being cut. The sizes may be made small to reach the block and
// lot boundaries often.
struct Decoupe {
    std::FILE* flux = nullptr;
    std::size_t tailleBloc = kTailleBloc;
    std::size_t tailleLot = kTailleLot;  // a lot ends at the first line end past it
    std::string suite;                   // the unfinished line, for the next lot
    bool tropLongue = false;             // the line being read is past the limit: dropped
    long numero = 1;                     // the number of the line being read
    bool fin = false;                    // the input is done
    int erreur = 0;                      // the errno of a failed read
};

// Fills `lot` with the next whole lines of the input, a last line
// without a line end included; false when nothing was left. A read error
// ends the input, with its errno in `decoupe.erreur`.
bool couperLot(Decoupe& decoupe, Lot& lot);

// Calls f(numero, ligne, tropLongue) on each line of `lot`, as
// parcourirLignesDe does; a line dropped for its length comes empty.
// Returns the number of lines.
template <typename F> long parcourirLignes(const Lot& lot, F&& f) {
    auto tropLongue = lot.tropLongues.begin();
    return parcourirLignesDe(
        lot.texte, lot.premiereLigne, [&](long numero, std::string_view ligne, bool longue) {
            const bool laissee = tropLongue != lot.tropLongues.end() && *tropLongue == numero;
            tropLongue += laissee ? 1 : 0;
            f(numero, ligne, laissee || longue);
        });
}

}  // namespace sudoku
