// sudoku-import: turns a puzzle as people share it (one line of 81
// characters, nine lines of nine, or a grid drawn with bars and dashes) into
// the program's puzzle file of triples.
//
//   sudoku-import [-o FILE] [INPUT]
//
// '1' to '9' are givens, '.' and '0' blanks; every other character is
// ignored. Exit status: 0 done, 1 a file could not be read or written, 2 the
// puzzle or the command line was wrong. Nothing is written on an error, and
// with -o the file is replaced only once the whole puzzle is written.
#include "commande.hpp"
#include "sudoku.hpp"

#include <array>
#include <cstdio>
#include <getopt.h>
#include <string>

using sudoku::ecrireAideOuVersion;
using sudoku::ecrireSortie;
using sudoku::Entree;
using sudoku::Grille;
using sudoku::kCote;
using sudoku::kEchecDonnees;
using sudoku::kEchecFichier;
using sudoku::kSucces;
using sudoku::lirePuzzlePartage;
using sudoku::ouvrirEntree;
using sudoku::signalerErreur;
using sudoku::signalerOption;

namespace {

constexpr const char* kProgramme = "sudoku-import";

constexpr const char* kUsage =
    "usage: sudoku-import [OPTION]... [INPUT]\n"
    "Reads one puzzle from INPUT (standard input when absent or -) and\n"
    "writes its givens as 'row column value' triples, one a line, in\n"
    "row-major order: the puzzle file that sudoku reads.\n"
    "  '1' to '9' are givens, '.' and '0' blanks; every other character\n"
    "  is ignored. There must be exactly 81 cells. A collection line (81\n"
    "  cells, then whitespace and an id) is taken whatever its id holds.\n"
    "\n"
    "  -o, --output=FILE  write to FILE (- for standard output), replacing it\n"
    "                     only on success; its mode is kept and a symbolic\n"
    "                     link is written through\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "When an option is given twice, the last one counts.\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 the\n"
    "puzzle did not have 81 cells or the command line was wrong.\n";

enum : int { kOptionVersion = 256 };

struct Options {
    const char* entree = "-";
    const char* sortie = nullptr;  // standard output
    bool aide = false;
    bool version = false;
};

// Parses the command line; false (with a message) on a usage error.
bool lireOptions(int argc, char** argv, Options& options) {
    static const std::array<option, 4> kLongues = {
        {{"output", required_argument, nullptr, 'o'},
         {"help", no_argument, nullptr, 'h'},
         {"version", no_argument, nullptr, kOptionVersion},
         {nullptr, 0, nullptr, 0}}};
    opterr = 0;
    for (int code = 0; (code = getopt_long(argc, argv, ":o:h", kLongues.data(), nullptr)) != -1;) {
        switch (code) {
        case 'o': options.sortie = optarg; break;
        case 'h': options.aide = true; break;
        case kOptionVersion: options.version = true; break;
        default: signalerOption(kProgramme, code, argv, kLongues.data()); return false;
        }
    }
    if (argc - optind > 1) {
        std::fprintf(stderr, "%s: more than one INPUT ('%s'; see --help)\n", kProgramme,
                     argv[optind + 1]);
        return false;
    }
    if (optind < argc) {
        options.entree = argv[optind];
    }
    return true;
}

// The triples of the givens, row-major: at most 81 lines of "r c v\n".
std::string triplets(const Grille& grille) {
    std::string texte;
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            if (grille[r][c] != 0) {
                const std::array<char, 6> ligne = {static_cast<char>('0' + r),
                                                   ' ',
                                                   static_cast<char>('0' + c),
                                                   ' ',
                                                   static_cast<char>('0' + grille[r][c]),
                                                   '\n'};
                texte.append(ligne.data(), ligne.size());
            }
        }
    }
    return texte;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!lireOptions(argc, argv, options)) {
        return kEchecDonnees;
    }
    if (options.aide || options.version) {
        return ecrireAideOuVersion(kProgramme, kUsage, options.aide);
    }

    const Entree entree = ouvrirEntree(options.entree);
    if (entree.flux == nullptr) {
        signalerErreur(kProgramme, entree.nom);
        return kEchecFichier;
    }
    Grille grille;
    const int lecture = lirePuzzlePartage(kProgramme, entree, grille);
    if (lecture != kSucces) {
        return lecture;
    }
    return ecrireSortie(kProgramme, options.sortie, triplets(grille));
}
