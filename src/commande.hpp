// What the companion programs share around their work: opening the input,
// describing bytes and names in messages, reporting errors, and replacing
// an output file only once it is written whole. Their command line is
// options.hpp.
// Messages go to standard error as "PROGRAM: ...", in the GNU way.
#pragma once

#include "fichier.hpp"
#include "sudoku.hpp"

#include <cstdio>
#include <string>
#include <string_view>

namespace sudoku {

inline constexpr int kSucces = 0;
inline constexpr int kEchecFichier = 1;  // a file could not be read or written
inline constexpr int kEchecDonnees = 2;  // the input or the command line was wrong

// The name of standard input in messages, and the word that names it.
inline constexpr char kNomEntreeStandard[] = "standard input";
inline constexpr std::string_view kTiret = "-";

// An input named on the command line: a file, or standard input for "-".
struct Entree {
    Fichier fichier;            // empty for standard input
    std::FILE* flux = nullptr;  // null if the file could not be opened
    std::string nom;            // as messages show it (see nomAffichable)
};

// Opens `chemin` for reading ("-" is standard input); on failure `flux` is
// null and errno tells why.
Entree ouvrirEntree(const char* chemin);

// Appends `flux` to `texte` until its end or until `texte` holds `plafond`
// bytes or more; false on a read error, with errno set.
bool lireAuPlus(std::FILE* flux, std::size_t plafond, std::string& texte);

// `entree` again, read from `texte`, which holds all of it and must outlive
// the result.
Entree relireEnMemoire(std::string& texte, const Entree& entree);

// `nom` as a message shows it on one line: every control byte written as
// \n, \t, \r or \xHH, everything else, UTF-8 included, kept.
std::string nomAffichable(std::string_view nom);

// The byte at the start of `depuis` in words: 'x' when it is visible, the
// quote "'" for the quote, "the byte 0xHH" otherwise, and "a UTF-8
// byte-order mark" for the three bytes EF BB BF.
std::string decrireOctet(std::string_view depuis);

// "PROGRAM: NAME: system reason\n" for the error `code`; NAME as it is.
std::string messageErreur(const char* programme, std::string_view nom, int code);

// Writes messageErreur for the current errno to standard error.
void signalerErreur(const char* programme, std::string_view nom);

// Writes all of `texte` to `flux` and flushes it; false on failure.
bool ecrireTout(std::FILE* flux, std::string_view texte);

// Writes `texte` beside `chemin` and renames it into place, so that `chemin`
// either is left as it was or holds the whole of `texte`; no temporary file
// outlives a write error or a file-size limit, and SIGINT, SIGTERM or SIGHUP
// before the rename remove it and then take effect. A file replaced keeps
// its mode, and a symbolic link is written through to the file it names. A
// device, a FIFO or a socket cannot be replaced: it is written into as it
// is. Reports a failure itself; returns kSucces or kEchecFichier.
int remplacerFichier(const char* programme, const char* chemin, std::string_view texte);

// Writes `texte` to the file `chemin` as remplacerFichier does, or to
// standard output when `chemin` is null or "-". Reports a failure itself;
// returns kSucces or kEchecFichier.
int ecrireSortie(const char* programme, const char* chemin, std::string_view texte);

// Reads a shared-format puzzle from `entree` into `grille` (lirePartage).
// Reports a read error, several puzzle lines or a wrong number of cells
// itself; returns kSucces, kEchecFichier or kEchecDonnees.
int lirePuzzlePartage(const char* programme, const Entree& entree, Grille& grille);

}  // namespace sudoku
