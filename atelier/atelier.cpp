// A puzzle brought to the workshop: received as the tools receive it,
// explained with the program's closing, answered as the page's data.
#include "atelier.hpp"

#include "donnees.hpp"
#include "explication.hpp"
#include "mots.hpp"
#include "reception.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace sudoku {

namespace {

std::string erreurJson(const std::string& raison, Endroit endroit = {}) {
    return "{\"erreur\":" + chaineJson(raison) + ",\"ligne\":" + std::to_string(endroit.ligne) +
           ",\"colonne\":" + std::to_string(endroit.colonne) + "}";
}

// A text read but more than a page holds: not a fault of its reading, and
// told apart from one ("trop").
std::string tropJson(const std::string& raison) {
    std::string json = erreurJson(raison);
    json.insert(json.size() - 1, ",\"trop\":true");
    return json;
}

// Why a text is none of the kinds, in the terms of the reader it looks
// made for, with the place to show.
std::string erreurDiagnostic(std::string_view texte, const Reception& recu) {
    const std::string raison = recu.diagnostic == Diagnostic::triplets
                                   ? raisonDuRejet(recu.bilan, texte, Langue::francais)
                                   : raisonDuPartage(recu.partagee, Langue::francais);
    return erreurJson(raison, endroitDe(recu));
}

// A collection as a set of at most a page's puzzles; its bad lines are
// left aside and counted ("mauvaises").
std::string expliquerEnsemble(std::string_view nom, const Ensemble& ensemble) {
    if (ensemble.nbPuzzles > kPuzzlesParPageMax) {
        return tropJson("ce texte contient " + std::to_string(ensemble.nbPuzzles) +
                        " grilles, une par ligne\u202f; une page en tient au plus " +
                        std::to_string(kPuzzlesParPageMax));
    }
    std::string json = donneesDEnsemble(nom, ensemble.puzzles, Etage::chains).json;
    // The count goes in the data's object, before its closing brace.
    json.insert(json.size() - 1, ",\"mauvaises\":" + std::to_string(ensemble.mauvaises.nombre));
    return json;
}

}  // namespace

std::string expliquerTexte(std::string_view nom, std::string_view texte) {
    const Reception recu = recevoir(texte, static_cast<std::size_t>(kPuzzlesParPageMax));
    const std::string leNom(nom);
    // The page teaches past the two rules; the explanation is too large
    // for the engine's stack.
    const auto explication = std::make_unique<Explication>();
    Explication& e = *explication;
    e.nom = leNom.c_str();
    e.etage = Etage::chains;
    switch (recu.sorte) {
    case SorteTexte::triplets: e.triplets = recu.bilan.triplets; break;
    case SorteTexte::partage: e.partageLu = true; break;
    case SorteTexte::collection: return expliquerEnsemble(nom, recu.ensemble);
    case SorteTexte::rien: return erreurDiagnostic(texte, recu);
    case SorteTexte::tropGrand:
        return tropJson("ce texte dépasse " + std::to_string(kOctetsRecusMax >> 20) +
                        " Mio, bien plus qu’une grille ou qu’une page de " +
                        std::to_string(kPuzzlesParPageMax) + " grilles");
    }
    expliquer(recu.grille, e);
    const std::array puzzles = {PuzzleDePage{&e, leNom}};
    return donneesJson(nom, puzzles);
}

}  // namespace sudoku
