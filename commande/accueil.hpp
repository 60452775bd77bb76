// An input as the companions take it: read whole and bounded, received
// (reception.hpp), and what is wrong with it told on standard error in the
// words of the reception's English table.
#pragma once

#include "ensemble.hpp"
#include "entree.hpp"
#include "reception.hpp"
#include "sudoku.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace sudoku {

// Reads all of `entree` into `texte`, a byte past kOctetsRecusMax at most,
// and receives it, keeping `garder` puzzles of a collection. Reports a read
// error itself; returns kSucces or kEchecFichier.
int accueillir(const char* programme, const Entree& entree, std::size_t garder, std::string& texte,
               Reception& recu);

// "PROGRAM: NAME: more than 4 MiB, `suite`\n".
std::string messageTropGrand(const char* programme, const std::string& nom, std::string_view suite);

// "NAME:LINE:COLUMN: reason\n": why the triples reader refused `texte`.
std::string messageDuRejet(const std::string& nom, std::string_view texte, const Reception& recu);

// Why a text that is none of the kinds is wrong, in the terms of the
// reader it looks made for: the triples reader's place and reason, or
// "PROGRAM: NAME: found N cells ...".
std::string messageDuDiagnostic(const char* programme, const std::string& nom,
                                std::string_view texte, const Reception& recu);

// Takes the shared puzzle that `recu` holds into `grille`, for the
// one-puzzle companions; any other kind is told, with the tool that reads
// it. Returns kSucces or kEchecDonnees.
int prendrePartage(const char* programme, const std::string& nom, std::string_view texte,
                   const Reception& recu, Grille& grille);

// The bad lines to tell, "NAME:LINE: reason\n" each.
std::string messagesDesMauvaises(const std::string& nom, const Mauvaises& mauvaises);

// "PROGRAM: N more bad lines, not shown ...\n" for those past the ones told.
std::string messageDesAutres(const char* programme, long autres);

}  // namespace sudoku
