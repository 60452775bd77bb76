// The ladder's English names: read from the command line, refused with the
// list of the valid ones.
#include "regles.hpp"

#include "noms.hpp"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace sudoku {

namespace {

// Whether `texte` names every one of `noms`, each as a word of its own.
constexpr bool nommeTout(std::string_view texte, std::span<const std::string_view> noms) {
    const auto estDuNom = [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; };
    return std::all_of(noms.begin(), noms.end(), [&](std::string_view nom) {
        for (std::size_t i = texte.find(nom); i != std::string_view::npos;
             i = texte.find(nom, i + 1)) {
            const std::size_t fin = i + nom.size();
            if ((i == 0 || !estDuNom(texte[i - 1])) &&
                (fin == texte.size() || !estDuNom(texte[fin]))) {
                return true;
            }
        }
        return false;
    });
}

// The help cannot drift from the tables.
static_assert(nommeTout(SUDOKU_AIDE_ETAGES, kNomsDesEtages));
static_assert(nommeTout(SUDOKU_AIDE_ETAGES, kNomsDesRegles));

// The index of `nom` in `noms`, or noms.size().
std::size_t rangDe(std::string_view nom, std::span<const std::string_view> noms) {
    return static_cast<std::size_t>(std::find(noms.begin(), noms.end(), nom) - noms.begin());
}

// "OPTION takes a GENRE among a, b and c, not 'NOM' (see --help)".
std::string refus(std::string_view option, std::string_view genre,
                  std::span<const std::string_view> noms, std::string_view nom) {
    std::string texte(option);
    texte += " takes a ";
    texte += genre;
    texte += " among ";
    for (std::size_t k = 0; k < noms.size(); ++k) {
        texte += k == 0 ? "" : k + 1 == noms.size() ? " and " : ", ";
        texte += noms[k];
    }
    return texte + ", not '" + nomAffichable(nom) + "' (see --help)";
}

}  // namespace

bool lireNom(std::string_view nom, Etage& etage) {
    const std::size_t k = rangDe(nom, kNomsDesEtages);
    if (k == kNomsDesEtages.size()) {
        return false;
    }
    etage = static_cast<Etage>(k);
    return true;
}

bool lireNom(std::string_view nom, Technique& t) {
    const std::size_t k = rangDe(nom, kNomsDesRegles);
    if (k == kNomsDesRegles.size()) {
        return false;
    }
    t = static_cast<Technique>(k);
    return true;
}

std::string refusDEtage(std::string_view option, std::string_view nom) {
    return refus(option, "stage", kNomsDesEtages, nom);
}

std::string refusDeRegle(std::string_view option, std::string_view nom) {
    return refus(option, "rule", kNomsDesRegles, nom);
}

}  // namespace sudoku
