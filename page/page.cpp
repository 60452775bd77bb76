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
    // `ou` is the start of the template text not yet copied; each turn either moves it past an '@'
    // or leaves the loop.
    for (std::size_t ou = 0; ou < modele.size();) {
        const std::size_t marque = modele.find('@', ou);
        // With no '@' left, `marque` is npos and substr clamps the length to what remains, so the
        // tail is copied before the break.
        page += modele.substr(ou, marque - ou);
        if (marque == std::string_view::npos) {
            break;
        }
        const std::size_t fin = modele.find('@', marque + 1);
        const std::string_view nom =
            modele.substr(marque + 1, fin == std::string_view::npos ? 0 : fin - marque - 1);
        const auto champ = std::find_if(champs.begin(), champs.end(),
                                        [&](const auto& c) { return c.first == nom; });
        // An '@' that opens no known name is copied alone and the scan resumes just after it, so
        // the '@' that seemed to close it can still open a mark: in "a@b@NOM@", "b" matches
        // nothing, then "@NOM@" is filled.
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

}  // namespace

PageDEnsemble pageDEnsemble(std::string_view nom, std::span<const PuzzleLu> lus, Etage etage) {
    EnsembleExplique ensemble;
    expliquerEnsemble(nom, lus, etage, Provenance::fichier, ensemble);
    return {pageDesPuzzles(nom, ensemble.puzzles), ensemble.contradiction};
}

std::string echapperHtml(std::string_view texte) {
    std::string sortie;
    parcourirUtf8(
        texte,
        [&](std::string_view sequence) {
            switch (sequence[0]) {
            case '&': sortie += "&amp;"; break;
            case '<': sortie += "&lt;"; break;
            case '>': sortie += "&gt;"; break;
            case '"': sortie += "&quot;"; break;
            case '\'': sortie += "&#39;"; break;
            default:
                // The cast matters where char is signed: a lead byte such as 0xC3 would be
                // negative, compare below 0x20 and be replaced. Control bytes, tab and newline
                // included, become U+FFFD.
                sortie += static_cast<unsigned char>(sequence[0]) < 0x20
                              ? std::string_view("\xEF\xBF\xBD")
                              : sequence;
            }
        },
        [&] { sortie += "\xEF\xBF\xBD"; });
    return sortie;
}

std::string pageExplication(const Explication& e) {
    const std::string_view nom = e.entreeStandard ? kEntreeStandardDansLaPage : e.nom;
    // The array holds a pointer to `e`, not a copy, which is enough because the page is a finished
    // string before this returns.
    const std::array puzzles = {PuzzleDePage{&e, std::string(nom)}};
    return pageDesPuzzles(nom, puzzles);
}

std::string pageDesPuzzles(std::string_view nom, std::span<const PuzzleDePage> puzzles) {
    return pageDesDonnees(nom, donneesJson(nom, puzzles));
}

std::string pageDesDonnees(std::string_view nom, std::string_view donnees) {
    // Only the name is escaped here. `donnees` goes in as it stands, so it must already hold
    // nothing that closes its script element; the fuzz target checks that the JSON has no '<'.
    return remplirModele(page::kModele, {{"NOM", echapperHtml(nom)},
                                         {"STYLE", page::kStyle},
                                         {"DONNEES", donnees},
                                         {"MOTEUR", page::kMoteur},
                                         {"MOTEURJS", page::kMoteurJs},
                                         {"SCRIPT", page::kScript}});
}
}  // namespace sudoku
