// The companions' side of the reception: the input read, received, and told.
#include "accueil.hpp"

#include "messages.hpp"
#include "mots.hpp"
#include "sudoku.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace sudoku {

// Reads first, then receives. On a read error `recu` is left as it came, so the caller must test
// the result before using it. lireAuPlus appends, so `texte` should come in empty, or its old
// bytes are received with the new.
int accueillir(const char* programme, const Entree& entree, std::size_t garder, std::string& texte,
               Reception& recu) {
    // The extra byte keeps an input past the limit longer than kOctetsRecusMax in `texte`, where
    // stopping at the limit would make it look like one that just fits.
    if (!lireAuPlus(entree.flux, kOctetsRecusMax + 1, texte)) {
        signalerErreur(programme, entree.nom);
        return kEchecFichier;
    }
    recu = recevoir(texte, garder);
    return kSucces;
}

std::string messageTropGrand(const char* programme, const std::string& nom,
                             std::string_view suite) {
    // The shift turns bytes into whole MiB: 4,194,304 >> 20 gives 4.
    return messageDe(programme, nom + ": more than " + std::to_string(kOctetsRecusMax >> 20) +
                                    " MiB, " + std::string(suite));
}

std::string messageDuRejet(const std::string& nom, std::string_view texte, const Reception& recu) {
    return messageDeLigne(nom, recu.bilan.ligne, raisonDuRejet(recu.bilan, texte, Langue::anglais),
                          recu.bilan.colonne);
}

std::string messageDuDiagnostic(const char* programme, const std::string& nom,
                                std::string_view texte, const Reception& recu) {
    // A triples fault has a line and column, so its message opens with the place in the input and
    // leaves `programme` unused; any other diagnostic is told by the sharing reader's reason.
    if (recu.diagnostic == Diagnostic::triplets) {
        return messageDuRejet(nom, texte, recu);
    }
    return messageDe(programme, nom + ": " + raisonDuPartage(recu.partagee, Langue::anglais));
}

int prendrePartage(const char* programme, const std::string& nom, std::string_view texte,
                   const Reception& recu, Grille& grille) {
    std::string message;
    // `grille` is written for a shared puzzle only; the other kinds leave it untouched, set
    // `message` and meet at the single signaler below.
    switch (recu.sorte) {
    case SorteTexte::partage: grille = recu.grille; return kSucces;
    case SorteTexte::triplets:
        // Nothing but whitespace is no puzzle file worth pointing to.
        message =
            recu.bilan.triplets == 0
                ? messageDe(programme, nom + ": " + raisonDuPartage(recu.partagee, Langue::anglais))
                : messageDe(programme, nom +
                                           " holds 'row column value' triples, not a puzzle as "
                                           "people share it: sudoku reads it as it is (as " +
                                           kNomFichier +
                                           "), and 'sudoku-explain FILE' explains it");
        break;
    case SorteTexte::collection:
        message = messageDe(programme, nom + ": found " + std::to_string(recu.partagee.puzzles) +
                                           " puzzle lines, but this takes one puzzle "
                                           "(sudoku-batch closes whole collections)");
        break;
    case SorteTexte::rien: message = messageDuDiagnostic(programme, nom, texte, recu); break;
    case SorteTexte::tropGrand:
        message = messageTropGrand(programme, nom, "far more than a puzzle");
        break;
    }
    signaler(message);
    return kEchecDonnees;
}

std::string messagesDesMauvaises(const std::string& nom, const Mauvaises& mauvaises) {
    std::string messages;
    // Goes through the lines kept in `dites` only, in their order there; with none kept the result
    // is empty.
    for (const LigneMauvaise& ligne : mauvaises.dites) {
        messages += messageDeLigne(nom, ligne.numero, raisonDeLigne(ligne));
    }
    return messages;
}

// `autres` counts the lines beyond those shown, not the total. Zero is not filtered out, so the
// caller decides whether the message is due.
std::string messageDesAutres(const char* programme, long autres) {
    return messageDe(programme, compte(autres, "more bad line", "more bad lines", Langue::anglais) +
                                    ", not shown (the first " + std::to_string(kMauvaisesDitesMax) +
                                    " are)");
}

}  // namespace sudoku
