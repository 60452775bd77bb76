// What a text is. It is triples when the triples reader takes it, whatever
// its layout; else a collection or one shared puzzle when their readers
// take it; else it is told in the terms of the reader it looks made for:
// the triples reader's when it starts with a number as a triple does and
// its fault is none that a shared puzzle makes, else its count of cells.
#include "reception.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace sudoku {

namespace {

// The longest number a triple can hold, "-2147483648": a first word past
// it is no row, whatever it holds.
constexpr std::size_t kNombreLePlusLong = 11;

// Whether the text's first word, past a byte-order mark, is a number as a
// triple starts with: the text begins as a puzzle file does.
bool commenceParUnNombre(std::string_view texte) {
    texte = sansMarque(texte);
    const std::size_t debut = std::min(texte.find_first_not_of(" \t\n\v\f\r"), texte.size());
    const std::size_t fin = std::min(texte.find_first_of(" \t\n\v\f\r", debut), texte.size());
    std::string_view mot = texte.substr(debut, fin - debut);
    if (mot.size() > kNombreLePlusLong) {
        return false;
    }
    if (mot.starts_with('-') || mot.starts_with('+')) {
        mot.remove_prefix(1);
    }
    return !mot.empty() && mot.find_first_not_of("0123456789") == std::string_view::npos;
}

// A row of a shared puzzle written without spaces has nine digits: a
// number of nine or more, unsigned, is cells run together, not a row or a
// column.
constexpr std::size_t kChiffresDUnRang = 9;

// Whether the triples reader's fault is one that a shared puzzle makes: a
// blank or a bar of a drawn grid, cells run together, a lone number.
bool faitePourLePartage(const BilanLecture& bilan, std::string_view texte) {
    switch (bilan.faute) {
    case Faute::caractere:
    case Faute::signeSeul: return bilan.octet == '.' || bilan.octet == '|';
    case Faute::ligneHors:
    case Faute::colonneHors:
        return texte.substr(bilan.decalage).find_first_not_of("0123456789") >= kChiffresDUnRang;
    case Faute::tripletCoupe: return bilan.triplets == 0 && bilan.nombres == 1;
    case Faute::aucune:
    case Faute::tropGrand:
    case Faute::caseRepetee: return false;
    }
    return false;
}

}  // namespace

Reception recevoir(std::string_view texte, std::size_t garder) {
    Reception recu;
    if (texte.size() > kOctetsRecusMax) {
        recu.sorte = SorteTexte::tropGrand;
        return recu;
    }
    if (lireTexte(texte, recu.grille, &recu.bilan) == EtatLecture::lue) {
        recu.sorte = SorteTexte::triplets;
        return recu;
    }
    Grille partage;
    recu.partagee = lirePartage(texte, partage);
    if (recu.partagee.puzzles >= kPuzzlesDUneCollection) {
        recu.sorte = SorteTexte::collection;
        recu.ensemble = lireEnsemble(texte, garder);
    } else if (recu.partagee.cases == kNbCases) {
        recu.sorte = SorteTexte::partage;
        recu.grille = partage;
    } else {
        const bool enTriplets =
            commenceParUnNombre(texte) && !faitePourLePartage(recu.bilan, texte);
        recu.diagnostic = enTriplets ? Diagnostic::triplets : Diagnostic::cases;
    }
    return recu;
}

Endroit endroitDe(const Reception& recu) {
    if (recu.diagnostic == Diagnostic::triplets) {
        return {recu.bilan.ligne, recu.bilan.colonne};
    }
    return {recu.partagee.intrus.ligne, recu.partagee.intrus.colonne};
}

}  // namespace sudoku
