// The companions' one voice on standard error, in the GNU way
// ("PROGRAM: ..."), or the compiler's for a place in a file
// ("NAME:LINE: reason"), and their exit statuses.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace sudoku {

inline constexpr int kSucces = 0;
inline constexpr int kEchecFichier = 1;   // a file could not be read or written
inline constexpr int kEchecDonnees = 2;   // the input or the command line was wrong
inline constexpr int kContradiction = 3;  // a puzzle is contradictory (sudoku-explain)

// Writes `lignes`, whole lines, to standard error: every message goes this
// way.
void signaler(std::string_view lignes);

// "PROGRAM: texte\n".
std::string messageDe(const char* programme, std::string_view texte);

// "NAME:LINE: reason\n" for a line of an input, or "NAME:LINE:COLUMN:
// reason\n" for a place in it (columns count from 1; 0 names none).
std::string messageDeLigne(std::string_view nom, long ligne, std::string_view raison,
                           long colonne = 0);

// "PROGRAM: NAME: system reason\n" for the error `code`; NAME as it is.
std::string messageErreur(const char* programme, std::string_view nom, int code);

// A line or a part of one, as printf would write it (at most 255 bytes).
template <typename... Valeurs> std::string formater(const char* format, Valeurs... valeurs) {
    std::array<char, 256> texte{};
    std::snprintf(texte.data(), texte.size(), format, valeurs...);
    return texte.data();
}

// Signals messageDe(programme, texte).
void signalerDe(const char* programme, std::string_view texte);

// Signals messageErreur for the current errno.
void signalerErreur(const char* programme, std::string_view nom);

}  // namespace sudoku
