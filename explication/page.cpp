// The explanation as one self-contained HTML page: the data (donnees.hpp)
// in the template, with the style and script embedded at build time.
#include "page.hpp"

#include "page_fichiers.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sudoku {

namespace {

// Fills the template: each @NAME@ that `champs` names becomes its text, in
// one pass, so that no text put in is read again as a mark.
std::string
remplirModele(std::string_view modele,
              std::initializer_list<std::pair<std::string_view, std::string_view>> champs) {
    std::string page;
    for (std::size_t ou = 0; ou < modele.size();) {
        const std::size_t marque = modele.find('@', ou);
        page += modele.substr(ou, marque - ou);
        // With no mark left, find gives npos, and substr has already clipped its huge count to the
        // rest of the template, so the tail is copied before the loop ends.
        if (marque == std::string_view::npos) {
            break;
        }
        const std::size_t fin = modele.find('@', marque + 1);
        const std::string_view nom =
            modele.substr(marque + 1, fin == std::string_view::npos ? 0 : fin - marque - 1);
        const auto champ = std::find_if(champs.begin(), champs.end(),
                                        [&](const auto& c) { return c.first == nom; });
        // An unknown or unclosed mark gives up only its first '@', so its closing one can still
        // open the next mark: in "a@b@NOM@", "b" is no field, "a@b" is kept and NOM is then
        // replaced.
        if (fin == std::string_view::npos || champ == champs.end()) {
            page += '@';
            ou = marque + 1;
        } else {
            page += champ->second;
            ou = fin + 1;
        }
    }
    return page;
}

// "Grille 3 (ligne 5)", and the line's id when it has one.
std::string nomDansLEnsemble(std::size_t rang, const PuzzleLu& lu) {
    return "Grille " + std::to_string(rang + 1) + " (ligne " + std::to_string(lu.numero) + ")" +
           (lu.reste.empty() ? "" : " : " + lu.reste);
}

}  // namespace

PageDEnsemble pageDEnsemble(std::string_view nom, std::span<const PuzzleLu> lus) {
    // Both vectors get their full size before the loop: puzzles keeps the address of each element
    // of explications, and growing that vector would leave those pointers dangling.
    std::vector<Explication> explications(lus.size());
    std::vector<std::string> lectures(lus.size());
    std::vector<PuzzleDePage> puzzles;
    PageDEnsemble ensemble;
    for (std::size_t i = 0; i < lus.size(); ++i) {
        Explication& e = explications[i];
        // The reading lines name the puzzle's line in the file.
        lectures[i] = std::string(nom) + ", ligne " + std::to_string(lus[i].numero);
        e.nom = lectures[i].c_str();
        e.grilleLue = true;
        expliquer(lus[i].grille, e);
        // One contradictory puzzle marks the whole set, yet the loop goes on so that every puzzle
        // reaches the page.
        ensemble.contradiction = ensemble.contradiction || e.issue == Issue::contradictoire;
        puzzles.push_back({&e, nomDansLEnsemble(i, lus[i])});
    }
    ensemble.page = pageDesPuzzles(nom, puzzles);
    return ensemble;
}

std::string echapperHtml(std::string_view texte) {
    std::string sortie;
    parcourirUtf8(
        texte,
        [&](std::string_view sequence) {
            // The first byte is enough to choose: the five characters escaped are ASCII, and a
            // longer UTF-8 sequence starts at 0x80 or above.
            switch (sequence[0]) {
            case '&': sortie += "&amp;"; break;
            case '<': sortie += "&lt;"; break;
            case '>': sortie += "&gt;"; break;
            case '"': sortie += "&quot;"; break;
            case '\'': sortie += "&#39;"; break;
            default:
                // Without the cast, a signed char would make the first byte of "é", 0xC3, negative
                // and so below 0x20. Tabs and line ends fall under this limit too and become
                // U+FFFD.
                sortie += static_cast<unsigned char>(sequence[0]) < 0x20
                              ? std::string_view("\xEF\xBF\xBD")
                              : sequence;
            }
        },
        [&] { sortie += "\xEF\xBF\xBD"; });
    return sortie;
}

std::string pageExplication(const Explication& e) {
    const std::string_view nom = e.entreeStandard ? kEntreeStandardEnFrancais : e.nom;
    const std::array puzzles = {PuzzleDePage{&e, std::string(nom)}};
    return pageDesPuzzles(nom, puzzles);
}

std::string pageDesPuzzles(std::string_view nom, std::span<const PuzzleDePage> puzzles) {
    // The strings made by echapperHtml and donneesJson are temporaries seen through string_view;
    // they last until the full expression ends, after remplirModele has copied them into its own
    // string.
    return remplirModele(page::kModele, {{"NOM", echapperHtml(nom)},
                                         {"STYLE", page::kStyle},
                                         {"DONNEES", donneesJson(nom, puzzles)},
                                         {"MOTEUR", page::kMoteur},
                                         {"MOTEURJS", page::kMoteurJs},
                                         {"SCRIPT", page::kScript}});
}
}  // namespace sudoku
