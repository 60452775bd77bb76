// A puzzle brought to the workshop: read with the tools' own readers,
// explained with the program's closing, answered as the page's data.
#include "atelier.hpp"

#include "donnees.hpp"
#include "explication.hpp"
#include "formats.hpp"
#include "lecteur.hpp"
#include "noms.hpp"
#include "page.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace sudoku {

namespace {

struct FermerFlux {
    void operator()(std::FILE* flux) const { std::fclose(flux); }
};
using Flux = std::unique_ptr<std::FILE, FermerFlux>;

// A stream over `texte`. Some C libraries open no stream over zero bytes:
// an empty text reads as a lone line end does, with nothing on it.
Flux fluxDe(std::string_view texte) {
    static constexpr std::array<char, 1> kLigneVide = {'\n'};
    const std::string_view lu = texte.empty() ? std::string_view(kLigneVide.data(), 1) : texte;
    return Flux(fmemopen(const_cast<char*>(lu.data()), lu.size(), "r"));
}

std::string erreurJson(const std::string& raison, long ligne = 0, long colonne = 0) {
    return "{\"erreur\":" + chaineJson(raison) + ",\"ligne\":" + std::to_string(ligne) +
           ",\"colonne\":" + std::to_string(colonne) + "}";
}

// Why a shared puzzle was not read: its count of cells, and the first
// character among them that is no cell, a typo most likely.
std::string erreurPartage(const LecturePartagee& lue) {
    std::string raison = compte(lue.cases, "case trouvée", "cases trouvées") +
                         ", une grille en a 81 (« 1 » à « 9 » pour les données, « . » ou « 0 » "
                         "pour les cases vides)";
    if (lue.intrus.ligne != 0) {
        raison += " ; " + decrireOctetEnFrancais(std::string_view(&lue.intrus.octet, 1)) +
                  " n’est pas une case";
    }
    return erreurJson(raison, lue.intrus.ligne, lue.intrus.colonne);
}

// Whether every line that holds anything holds three words, the first no
// longer than a number can be written, as a puzzle file of triples does,
// faults and all: such a text goes to the triples' reader, which says what
// is wrong with it and where; any other, a collection line with its id
// among them, to the reader of shared puzzles.
bool enTriplets(std::string_view texte) {
    constexpr std::size_t kNombreLePlusLong = 11;  // "-2147483648"
    bool rempli = false;
    for (std::size_t debut = 0; debut < texte.size();) {
        const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
        int mots = 0;
        std::size_t premier = 0;  // the first word's length
        bool dansMot = false;
        for (std::size_t i = debut; i < fin; ++i) {
            const bool blanc = texte[i] == ' ' || texte[i] == '\t' || texte[i] == '\r';
            mots += !blanc && !dansMot ? 1 : 0;
            premier += !blanc && mots == 1 ? 1 : 0;
            dansMot = !blanc;
        }
        if (mots != 0 && (mots != 3 || premier > kNombreLePlusLong)) {
            return false;
        }
        rempli = rempli || mots == 3;
        debut = fin + 1;
    }
    return rempli;
}

// A collection, one puzzle a line, as a set of at most a page's puzzles;
// its bad lines are left aside and counted ("mauvaises").
std::string expliquerEnsemble(std::string_view nom, std::string_view texte) {
    const Collection collection =
        lireCollection(nom, texte, static_cast<std::size_t>(kPuzzlesParPageMax));
    if (collection.nbPuzzles > kPuzzlesParPageMax) {
        return erreurJson("ce texte contient " + std::to_string(collection.nbPuzzles) +
                          " grilles, une par ligne ; une page en tient au plus " +
                          std::to_string(kPuzzlesParPageMax));
    }
    std::string json = donneesDEnsemble(nom, collection.puzzles).json;
    // The count goes in the data's object, before its closing brace.
    json.insert(json.size() - 1, ",\"mauvaises\":" + std::to_string(collection.mauvaises));
    return json;
}

}  // namespace

std::string expliquerTexte(std::string_view nom, std::string_view texte) {
    const Flux flux = fluxDe(texte);
    if (flux == nullptr) {
        return erreurJson("texte illisible");
    }
    Grille grille{};
    const std::string leNom(nom);
    Explication e;
    e.nom = leNom.c_str();
    if (enTriplets(texte)) {
        BilanLecture bilan;
        if (lireFlux(flux.get(), grille, &bilan) != EtatLecture::lue) {
            const bool auDebut = bilan.ligne == 1 && bilan.colonne == 1;
            return erreurJson(rejetEnFrancais(bilan, auDebut ? texte : std::string_view()),
                              bilan.ligne, bilan.colonne);
        }
        e.triplets = bilan.triplets;
    } else {
        const LecturePartagee partagee = lirePartage(flux.get(), grille);
        if (partagee.puzzles >= kPuzzlesDUneCollection) {
            return expliquerEnsemble(nom, texte);
        }
        if (partagee.cases != kNbCases) {
            return erreurPartage(partagee);
        }
        e.grilleLue = true;
    }
    expliquer(grille, e);
    const std::array puzzles = {PuzzleDePage{&e, leNom}};
    return donneesJson(nom, puzzles);
}

}  // namespace sudoku
