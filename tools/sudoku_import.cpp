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
#include "accueil.hpp"
#include "entree.hpp"
#include "formats.hpp"
#include "messages.hpp"
#include "options.hpp"
#include "reception.hpp"
#include "remplacement.hpp"
#include "sudoku.hpp"

#include <array>
#include <cstdio>
#include <string>

using sudoku::ecrireSortie;
using sudoku::Entree;
using sudoku::Grille;
using sudoku::kContinuer;
using sudoku::kEchecFichier;
using sudoku::kFinDesOptions;
using sudoku::kOptionAide;
using sudoku::kOptionVersionLongue;
using sudoku::kSucces;
using sudoku::ouvrirEntree;
using sudoku::Reception;
using sudoku::signalerErreur;
using sudoku::tripletsDe;

namespace {

constexpr const char* kProgramme = "sudoku-import";

constexpr const char* kUsage =
    "Usage: sudoku-import [OPTION]... [INPUT]\n"
    "Reads one puzzle from INPUT (standard input when absent or -) and\n"
    "writes its givens as 'row column value' triples, one a line, in\n"
    "row-major order: the puzzle file that sudoku reads.\n"
    "\n"
    "'1' to '9' are givens, '.' and '0' blanks; every other character is\n"
    "ignored. There must be exactly 81 cells. A collection line (81 cells, then\n"
    "whitespace and an id) is taken whatever its id holds; an input with\n"
    "several, or a file of triples, is refused and pointed to its tool.\n"
    "\n"
    "  -o, --output=FILE  write to FILE (- for standard output), replacing it\n"
    "                     only once the whole puzzle is written; its mode,\n"
    "                     owner and group are kept and a symbolic link is\n"
    "                     written through; a device, FIFO, socket, file of\n"
    "                     several hard links or open file (/dev/stdout,\n"
    "                     /dev/fd/N) is written into as it is; never INPUT\n" SUDOKU_AIDE_ET_VERSION
    "\n"
    "When an option is given twice, the last one counts. An input over 4 MiB,\n"
    "far more than any puzzle, is refused.\n"
    "\n"
    "Exit status:\n"
    " 0  done\n"
    " 1  a file could not be read or written\n"
    " 2  the input held no one puzzle of 81 cells, or the command line was wrong\n";

static_assert(sudoku::ditLeNombre(kUsage, "over ", sudoku::kOctetsRecusMax / sudoku::kMiB));

struct Options {
    const char* entree = "-";
    const char* sortie = nullptr;  // standard output
};

// Parses the command line; returns kContinuer or the exit status.
int lireOptions(int argc, char** argv, Options& options) {
    static constexpr std::array kLongues = {option{"output", required_argument, nullptr, 'o'},
                                            kOptionAide, kOptionVersionLongue, kFinDesOptions};
    const int statut = sudoku::analyserOptions({kProgramme, kUsage, ":o:h", kLongues, "INPUT"},
                                               argc, argv, [&](int /*code*/, const char* argument) {
                                                   options.sortie = argument;
                                                   return true;
                                               });
    if (optind < argc) {
        options.entree = argv[optind];
    }
    return statut;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int statut = lireOptions(argc, argv, options); statut != kContinuer) {
        return statut;
    }

    const Entree entree = ouvrirEntree(options.entree);
    if (entree.flux == nullptr) {
        signalerErreur(kProgramme, entree.nom);
        return kEchecFichier;
    }
    std::string texte;
    Reception recu;
    if (const int lecture = sudoku::accueillir(kProgramme, entree, 0, texte, recu);
        lecture != kSucces) {
        return lecture;
    }
    Grille grille;
    if (const int prise = sudoku::prendrePartage(kProgramme, entree.nom, texte, recu, grille);
        prise != kSucces) {
        return prise;
    }
    return ecrireSortie(kProgramme, options.sortie, tripletsDe(grille), {entree.identite});
}
