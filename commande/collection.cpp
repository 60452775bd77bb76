// Cutting a collection into lots of whole lines, and reading one as a set.
#include "collection.hpp"

#include "messages.hpp"
#include "noms.hpp"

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

std::string raisonNombreDeCases(long cases) {
    std::array<char, 128> texte{};
    std::snprintf(texte.data(), texte.size(), kFormatNombreCases, cases);
    return texte.data();
}

std::string raisonDeLigne(const LignePuzzle& lue, std::string_view ligne) {
    if (lue.fautif < 0) {
        return raisonNombreDeCases(lue.cases);
    }
    return decrireOctet(ligne.substr(static_cast<std::size_t>(lue.cases))) +
           " is no cell ('1' to '9' givens, '.' or '0' blanks)";
}

std::string raisonTropLongue() {
    return "line longer than " + std::to_string(kLongueurLigneMax) + " bytes";
}

Collection lireCollection(std::string_view nom, std::string_view texte, std::size_t garder) {
    Collection collection;
    // The whole input as one lot, its last line ended like the others; a
    // line past the limit is told by its length.
    Lot lot;
    lot.texte = texte;
    if (!texte.empty() && !texte.ends_with('\n')) {
        lot.texte += '\n';
    }
    parcourirLignes(lot, [&](long numero, std::string_view ligne, bool tropLongue) {
        Grille grille{};
        const LignePuzzle lue = tropLongue ? LignePuzzle{} : lireLignePuzzle(ligne, grille);
        if (!tropLongue && lue.sorte == SorteLigne::passage) {
            return;
        }
        if (!tropLongue && lue.sorte == SorteLigne::puzzle) {
            ++collection.nbPuzzles;
            if (collection.puzzles.size() < garder) {
                collection.puzzles.push_back({numero, grille, std::string(lue.reste)});
            }
            return;
        }
        collection.messages += messageDeLigne(
            nom, numero, tropLongue ? raisonTropLongue() : raisonDeLigne(lue, ligne));
        ++collection.mauvaises;
    });
    return collection;
}

}  // namespace sudoku
