// An input named on the command line, a file or standard input, opened and
// read for the companions.
#pragma once

#include "fichier.hpp"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace sudoku {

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

}  // namespace sudoku
