// An input named on the command line, a file or standard input, opened and
// read for the companions.
#pragma once

#include "fichier.hpp"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace sudoku {

// The name of standard input in messages, and the word that names it.
inline constexpr char kNomEntreeStandard[] = "standard input";
inline constexpr std::string_view kTiret = "-";

// Which file an input is, whatever name reaches it, so that no output is
// written over it.
struct Identite {
    bool ordinaire = false;  // a regular file, which a write would destroy
    dev_t appareil = 0;
    ino_t inode = 0;
};

// An input named on the command line: a file, or standard input for "-".
struct Entree {
    Fichier fichier;            // empty for standard input
    std::FILE* flux = nullptr;  // null if the file could not be opened
    std::string nom;            // as messages show it (see nomAffichable)
    Identite identite;          // of what was opened, standard input included
};

// Opens `chemin` for reading ("-" is standard input); on failure `flux` is
// null and errno tells why.
Entree ouvrirEntree(const char* chemin);

// Appends `flux` to `texte` until its end or until `texte` holds `plafond`
// bytes or more; false on a read error, with errno set.
bool lireAuPlus(std::FILE* flux, std::size_t plafond, std::string& texte);

}  // namespace sudoku
