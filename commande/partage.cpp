// Reading one shared puzzle, and saying what else the input is.
#include "partage.hpp"

#include "collection.hpp"
#include "formats.hpp"
#include "messages.hpp"
#include "noms.hpp"

#include <cstdio>
#include <string>

namespace sudoku {

// Reads the whole input through lirePartage, then turns the result into one message and an exit
// status, stopping at the first check that fails. The stream must be open. The grid is handed over
// before any check, so rely on it only after kSucces.
int lirePuzzlePartage(const char* programme, const Entree& entree, Grille& grille) {
    const LecturePartagee lue = lirePartage(entree.flux, grille);
    // Checked first, because counts taken from an interrupted read would blame the data for a file
    // error.
    if (std::ferror(entree.flux) != 0) {
        signalerErreur(programme, entree.nom);
        return kEchecFichier;
    }
    if (lue.triplets) {
        signalerDe(programme, entree.nom +
                                  " holds 'row column value' triples, not a puzzle as people "
                                  "share it: sudoku reads it as it is (as " +
                                  kNomFichier + "), and 'sudoku-explain FILE' explains it");
        return kEchecDonnees;
    }
    if (lue.puzzles > 1) {
        signalerDe(programme, entree.nom + ": found " + std::to_string(lue.puzzles) +
                                  " puzzle lines, but this takes one puzzle (sudoku-batch "
                                  "closes whole collections)");
        return kEchecDonnees;
    }
    if (lue.cases != kNbCases) {
        std::string raison = entree.nom + ": " + raisonNombreDeCases(lue.cases);
        if (lue.intrus.ligne != 0) {
            // Only one byte is passed, so a lone 0xEF reads "the byte 0xEF", never a byte-order
            // mark.
            raison += "; " + decrireOctet(std::string(1, lue.intrus.octet)) + " at line " +
                      std::to_string(lue.intrus.ligne) + ", column " +
                      std::to_string(lue.intrus.colonne) + " is no cell";
        }
        signalerDe(programme, raison);
        return kEchecDonnees;
    }
    return kSucces;
}

}  // namespace sudoku
