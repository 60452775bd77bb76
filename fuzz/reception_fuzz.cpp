// Arbitrary bytes brought to any tool or to the page: the reception's kind
// agrees with its readers, a fault names a byte of the text, both languages
// word it, and the page's engine answers with one JSON object.
#include "atelier.hpp"
#include "mots.hpp"
#include "reception.hpp"
#include "verifier.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace sudoku;

namespace {

// The fault of a text that is none of the kinds: at a byte of its own,
// the very byte an intrus names, and said in both languages.
void verifierDiagnostic(std::string_view texte, const Reception& recu) {
    const Endroit endroit = endroitDe(recu);
    if (endroit.ligne != 0) {
        const std::size_t ou = decalage(texte, endroit.ligne, endroit.colonne);
        verifier(ou < texte.size());
        if (recu.diagnostic == Diagnostic::cases) {
            verifier(texte[ou] == recu.partagee.intrus.octet);
        } else {
            verifier(ou == recu.bilan.decalage);
        }
    }
    verifier(recu.diagnostic == Diagnostic::triplets || recu.partagee.cases != kNbCases);
    for (const Langue langue : {Langue::anglais, Langue::francais}) {
        verifier(!raisonDuRejet(recu.bilan, texte, langue).empty());
        verifier(!raisonDuPartage(recu.partagee, langue).empty());
    }
}

void verifierReception(std::string_view texte, const Reception& recu) {
    Grille grille;
    const bool enTriplets = lireTexte(texte, grille) == EtatLecture::lue;
    verifier(enTriplets == (recu.sorte == SorteTexte::triplets));
    switch (recu.sorte) {
    case SorteTexte::triplets: verifier(recu.grille == grille); break;
    case SorteTexte::partage:
        verifier(recu.partagee.cases == kNbCases && recu.partagee.puzzles <= 1);
        break;
    case SorteTexte::collection:
        verifier(recu.ensemble.nbPuzzles == recu.partagee.puzzles &&
                 recu.ensemble.nbPuzzles >= kPuzzlesDUneCollection);
        verifier(recu.ensemble.mauvaises.dites.size() <= kMauvaisesDitesMax);
        break;
    case SorteTexte::rien: verifierDiagnostic(texte, recu); break;
    case SorteTexte::tropGrand: verifier(texte.size() > kOctetsRecusMax); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    // What a page holds: a set's first hundred puzzles.
    constexpr std::size_t kGarder = 100;
    verifierReception(texte, recevoir(texte, kGarder));
    const std::string reponse = expliquerTexte("p.txt", texte);
    verifier(reponse.starts_with('{') && reponse.ends_with('}'));
    return 0;
}
