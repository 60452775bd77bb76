// The reception's words, one table a language: English for standard error,
// French for the page, so that both tell the same faults of the same texts.
#pragma once

#include "ensemble.hpp"
#include "formats.hpp"
#include "lecteur.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

namespace sudoku {

enum class Langue { anglais, francais };

// `modele` with each "@" filled in turn by the next of `valeurs`, in one
// pass, so that a value holding "@" is not read again as a mark.
std::string remplirTrous(std::string_view modele, std::initializer_list<std::string> valeurs);

// "n thing": in French singular below 2, in English at 1 alone.
std::string compte(long n, const char* un, const char* plusieurs, Langue langue = Langue::francais);

// A cell as the puzzle file and the report number it, from 0: "[4][7]".
std::string caseDuFichier(Position p);

// The byte at the start of `depuis` in words: 'x' when it is visible, the
// quote "'" for the quote, "the byte 0xHH" otherwise, and "a UTF-8
// byte-order mark" for the three bytes EF BB BF; in French « x »,
// l’apostrophe « ' », l’octet 0xHH, une marque d’ordre des octets UTF-8.
std::string decrireOctet(std::string_view depuis, Langue langue);

// Why the triples reader rejected `texte`, whose bilan is `bilan`; a mark
// that starts the text is named as such.
std::string raisonDuRejet(const BilanLecture& bilan, std::string_view texte, Langue langue);

// Why a text is no shared puzzle: its count of cells, and the first byte
// among them that is no cell, a typo most likely (in English with its
// place, which the page shows on the grid instead).
std::string raisonDuPartage(const LecturePartagee& lue, Langue langue);

// Why a collection's line holds no puzzle, in English: only standard error
// tells them one by one, the page counts them.
std::string raisonDeLigne(const LigneMauvaise& mauvaise);

}  // namespace sudoku
