// Writing an output: to standard output, or to a file replaced only once
// it is written whole.
#pragma once

#include "entree.hpp"

#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace sudoku {

// Writes all of `texte` to `flux` and flushes it; false on failure.
bool ecrireTout(std::FILE* flux, std::string_view texte);

// Writes `texte` to standard output when `chemin` is null or "-", else to
// the file `chemin`, never over one of `entrees` (under any name): that is
// said and nothing is written. The file is replaced by a new one, made in
// its folder unnamed where the system allows it and renamed into place, so
// that it either is left as it was or holds the whole of `texte`; nothing
// is left beside it after a write error, a file-size limit or a signal that
// ends the program (SIGKILL included where the new file has no name). A
// file replaced keeps its mode, and its owner and group where the process
// may; a symbolic link is written through to the file it names. What a
// rename cannot replace is written into as it is: a device, a FIFO, a
// socket, a file of several hard links (over from its start, so that every
// link sees it), a file of /proc, and a descriptor the program was given
// (/dev/stdout, /dev/fd/N, /proc/self/fd/N), through that descriptor,
// where it stands and in its mode. Reports a failure itself; returns
// kSucces or kEchecFichier.
int ecrireSortie(const char* programme, const char* chemin, std::string_view texte,
                 std::initializer_list<Identite> entrees);

}  // namespace sudoku
