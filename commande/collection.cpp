// Cutting a collection into lots of whole lines.
#include "collection.hpp"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace sudoku {

namespace {

// The line ends of `texte`, found by memchr, which looks at many bytes at
// once where a plain count looks at one.
long compterFinsDeLigne(std::string_view texte) {
    long fins = 0;
    for (std::size_t i = texte.find('\n'); i != std::string_view::npos;
         i = texte.find('\n', i + 1)) {
        ++fins;
    }
    return fins;
}

// Appends one block of the input; false at the end of the input.
bool lireBloc(Decoupe& decoupe, Lot& lot) {
    std::string& texte = lot.texte;
    const std::size_t avant = texte.size();
    texte.resize(avant + decoupe.tailleBloc);
    const std::size_t lus = std::fread(texte.data() + avant, 1, decoupe.tailleBloc, decoupe.flux);
    texte.resize(avant + lus);
    if (lus == 0) {
        decoupe.fin = true;
        decoupe.erreur = std::ferror(decoupe.flux) != 0 ? errno : 0;
        return false;
    }
    if (decoupe.tropLongue) {
        // Drop the rest of the overlong line; an empty line stands for it.
        const std::size_t saut = texte.find('\n', avant);
        texte.erase(avant, saut == std::string::npos ? lus : saut - avant);
        if (saut == std::string::npos) {
            return true;
        }
        lot.tropLongues.push_back(decoupe.numero);
        decoupe.tropLongue = false;
    }
    decoupe.numero += compterFinsDeLigne(std::string_view(texte).substr(avant));
    // The unfinished line: dropped from here on if already past the limit.
    const std::size_t dernier = texte.rfind('\n');
    const std::size_t queue = dernier == std::string::npos ? 0 : dernier + 1;
    if (ligneTropLongue(std::string_view(texte).substr(queue))) {
        texte.erase(queue);
        decoupe.tropLongue = true;
    }
    return true;
}

}  // namespace

bool couperLot(Decoupe& decoupe, Lot& lot) {
    lot.texte = std::move(decoupe.suite);
    decoupe.suite.clear();
    lot.tropLongues.clear();
    lot.texte.reserve(decoupe.tailleLot + decoupe.tailleBloc);
    // The carried line has no line end yet: the count is still at it.
    lot.premiereLigne = decoupe.numero;
    // Full once past its size with a whole line in it.
    const auto plein = [&] {
        return lot.texte.size() >= decoupe.tailleLot && lot.texte.find('\n') != std::string::npos;
    };
    while (!decoupe.fin && !plein() && lireBloc(decoupe, lot)) {
    }
    const std::size_t dernier = lot.texte.rfind('\n');
    const std::size_t queue = dernier == std::string::npos ? 0 : dernier + 1;
    if (!decoupe.fin) {
        decoupe.suite.assign(lot.texte, queue);
        lot.texte.erase(queue);
    } else if (queue < lot.texte.size() || decoupe.tropLongue) {
        // A last line without a line end is a line all the same.
        if (decoupe.tropLongue) {
            lot.tropLongues.push_back(decoupe.numero);
            decoupe.tropLongue = false;
        }
        lot.texte += '\n';
        ++decoupe.numero;
    }
    return !lot.texte.empty();
}

}  // namespace sudoku
