// Writing an output: to standard output, or to a file replaced only once
// it is written whole.
#pragma once

#include <cstdio>
#include <string_view>

namespace sudoku {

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

}  // namespace sudoku
