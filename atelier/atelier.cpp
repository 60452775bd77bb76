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
#include <span>
#include <string>
#include <string_view>

namespace sudoku {

namespace {

std::string erreurJson(const std::string& raison, Endroit endroit = {}) {
    std::string json = "{\"erreur\":";
    ajouterChaineJson(json, raison);
    json += ",\"ligne\":";
    ajouterNombre(json, endroit.ligne);
    json += ",\"colonne\":";
    ajouterNombre(json, endroit.colonne);
    json += '}';
    return json;
}

// Room for a puzzle's answer: 99 in 100 of the 17-clue puzzles' stay
// within 7 KB, so that it is seldom moved as it grows.
constexpr std::size_t kPlacePuzzle = 8192;

// The answer for puzzles already explained, and `apres` in its object
// after them.
std::string reponseJson(std::span<const PuzzleDePage> puzzles, std::string_view apres = "") {
    std::string json;
    json.reserve(kPlacePuzzle * puzzles.size());
    json += '{';
    ajouterPuzzles(json, puzzles);
    json += apres;
    json += '}';
    return json;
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
std::string reponseDEnsemble(std::string_view nom, const Ensemble& ensemble) {
    if (ensemble.nbPuzzles > kPuzzlesParPageMax) {
        return tropJson("ce texte contient " + std::to_string(ensemble.nbPuzzles) +
                        " grilles, une par ligne\u202f; une page en tient au plus " +
                        std::to_string(kPuzzlesParPageMax));
    }
    EnsembleExplique explique;
    expliquerEnsemble(nom, ensemble.puzzles, Etage::chains, Provenance::texte, explique);
    std::string mauvaises = ",\"mauvaises\":";
    ajouterNombre(mauvaises, ensemble.mauvaises.nombre);
    return reponseJson(explique.puzzles, mauvaises);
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
    case SorteTexte::collection: return reponseDEnsemble(nom, recu.ensemble);
    case SorteTexte::rien: return erreurDiagnostic(texte, recu);
    case SorteTexte::tropGrand:
        return tropJson("ce texte dépasse " + std::to_string(kOctetsRecusMax >> 20) +
                        " Mio, bien plus qu’une grille ou qu’une page de " +
                        std::to_string(kPuzzlesParPageMax) + " grilles");
    }
    expliquer(recu.grille, e);
    const std::array puzzles = {PuzzleDePage{&e, leNom}};
    return reponseJson(puzzles);
}

}  // namespace sudoku
