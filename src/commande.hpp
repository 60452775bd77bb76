// What the companion programs share around their work: opening the input,
// reporting command-line errors, --version, and replacing an output file
// only once it is written whole. Messages go to standard error as
// "PROGRAM: ...", in the GNU way.
#pragma once

#include "sudoku.hpp"

#include <cstdio>
#include <string_view>

namespace sudoku {

inline constexpr int kSucces = 0;
inline constexpr int kEchecFichier = 1;  // a file could not be read or written
inline constexpr int kEchecDonnees = 2;  // the input or the command line was wrong

// An input named on the command line: a file, or standard input for "-".
struct Entree {
    Fichier fichier;            // empty for standard input
    std::FILE* flux = nullptr;  // null if the file could not be opened
    const char* nom = "";       // as messages show it
};

// Opens `chemin` for reading ("-" is standard input); on failure `flux` is
// null and errno tells why.
Entree ouvrirEntree(const char* chemin);

// Reports what getopt_long did not accept: an unknown option or a missing
// argument. `optstring` must start with ':'.
void signalerOption(const char* programme, int code, char** argv);

// Answers --help (the text `usage`) or else --version on standard output;
// returns the exit status.
int ecrireAideOuVersion(const char* programme, const char* usage, bool aide);

// "PROGRAM: NAME: system reason" for the current errno.
void signalerErreur(const char* programme, const char* nom);

// Writes all of `texte` to `flux` and flushes it; false on failure.
bool ecrireTout(std::FILE* flux, std::string_view texte);

// Writes `texte` beside `chemin` and renames it into place, so that `chemin`
// either is left as it was or holds the whole of `texte`. Reports a failure
// itself; returns kSucces or kEchecFichier.
int remplacerFichier(const char* programme, const char* chemin, std::string_view texte);

// Writes `texte` to the file `chemin` as remplacerFichier does, or to
// standard output when `chemin` is null. Reports a failure itself; returns
// kSucces or kEchecFichier.
int ecrireSortie(const char* programme, const char* chemin, std::string_view texte);

// Reads a shared-format puzzle from `entree` into `grille`. Reports a read
// error or a wrong number of cells itself; returns kSucces, kEchecFichier
// or kEchecDonnees.
int lirePuzzlePartage(const char* programme, const Entree& entree, Grille& grille);

}  // namespace sudoku
