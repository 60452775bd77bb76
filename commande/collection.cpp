// Cutting a collection into runs of whole lines, and reading one as a set.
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
bool lireBloc(Decoupe& decoupe, Morceau& morceau) {
    std::string& texte = morceau.texte;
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
        morceau.tropLongues.push_back(decoupe.numero);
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

bool couperMorceau(Decoupe& decoupe, Morceau& morceau) {
    morceau.texte = std::move(decoupe.suite);
    decoupe.suite.clear();
    morceau.tropLongues.clear();
    morceau.texte.reserve(decoupe.tailleMorceau + decoupe.tailleBloc);
    // The carried line has no line end yet: the count is still at it.
    morceau.premiereLigne = decoupe.numero;
    // Full once past its size with a whole line in it.
    const auto plein = [&] {
        return morceau.texte.size() >= decoupe.tailleMorceau &&
               morceau.texte.find('\n') != std::string::npos;
    };
    while (!decoupe.fin && !plein() && lireBloc(decoupe, morceau)) {
    }
    const std::size_t dernier = morceau.texte.rfind('\n');
    const std::size_t queue = dernier == std::string::npos ? 0 : dernier + 1;
    if (!decoupe.fin) {
        decoupe.suite.assign(morceau.texte, queue);
        morceau.texte.erase(queue);
    } else if (queue < morceau.texte.size() || decoupe.tropLongue) {
        // A last line without a line end is a line all the same.
        if (decoupe.tropLongue) {
            morceau.tropLongues.push_back(decoupe.numero);
            decoupe.tropLongue = false;
        }
        morceau.texte += '\n';
        ++decoupe.numero;
    }
    return !morceau.texte.empty();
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
    // The whole input as one run, its last line ended like the others; a
    // line past the limit is told by its length.
    Morceau morceau;
    morceau.texte = texte;
    if (!texte.empty() && !texte.ends_with('\n')) {
        morceau.texte += '\n';
    }
    parcourirLignes(morceau, [&](long numero, std::string_view ligne, bool tropLongue) {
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
