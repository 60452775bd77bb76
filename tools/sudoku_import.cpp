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
#include "sudoku.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kSucces = 0;
constexpr int kEchecFichier = 1;
constexpr int kEchecDonnees = 2;

constexpr const char* kUsage =
    "usage: sudoku-import [-o FILE] [INPUT]\n"
    "Reads one puzzle from INPUT (standard input when absent or -) and\n"
    "writes its givens as 'row column value' triples, one a line, in\n"
    "row-major order: the puzzle file that sudoku reads.\n"
    "  '1' to '9' are givens, '.' and '0' blanks; every other character\n"
    "  is ignored. There must be exactly 81 cells.\n"
    "  -o FILE     write to FILE, replacing it only on success\n"
    "  -h, --help  show this help\n";

struct FermerFichier {
    void operator()(std::FILE* flux) const { std::fclose(flux); }
};
using Fichier = std::unique_ptr<std::FILE, FermerFichier>;

struct Options {
    const char* entree = "-";
    const char* sortie = nullptr;  // standard output
    bool aide = false;
};

// Parses the command line; false (with a message) on a usage error.
bool lireOptions(int argc, char** argv, Options& options) {
    bool operande = false;
    bool finOptions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!finOptions && (arg == "-h" || arg == "--help")) {
            options.aide = true;
        } else if (!finOptions && arg == "-o") {
            if (i + 1 == argc) {
                std::fputs("sudoku-import: -o needs a file name (see --help)\n", stderr);
                return false;
            }
            options.sortie = argv[++i];
        } else if (!finOptions && arg == "--") {
            finOptions = true;
        } else if (!finOptions && arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "sudoku-import: unknown option '%s' (see --help)\n", argv[i]);
            return false;
        } else if (operande) {
            std::fprintf(stderr, "sudoku-import: more than one INPUT ('%s'; see --help)\n",
                         argv[i]);
            return false;
        } else {
            options.entree = argv[i];
            operande = true;
        }
    }
    return true;
}

// Reads the cells of `flux` into `grille`; returns how many there were, the
// ones past the 81st counted but not kept.
long lireCases(std::FILE* flux, Grille& grille) {
    long cases = 0;
    for (int octet = std::fgetc(flux); octet != EOF; octet = std::fgetc(flux)) {
        const bool chiffre = octet >= '1' && octet <= '9';
        if (!chiffre && octet != '0' && octet != '.') {
            continue;
        }
        if (cases < kNbCases) {
            grille[cases / kCote][cases % kCote] = chiffre ? octet - '0' : 0;
        }
        ++cases;
    }
    return cases;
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

bool ecrireTout(std::FILE* flux, const std::string& texte) {
    return std::fwrite(texte.data(), 1, texte.size(), flux) == texte.size() &&
           std::fflush(flux) == 0;
}

// Writes `texte` beside `chemin` and renames it into place, so that `chemin`
// is either left as it was or holds the whole of `texte`.
int remplacer(const char* chemin, const std::string& texte) {
    std::string temporaire = std::string(chemin) + ".XXXXXX";
    const int fd = mkstemp(temporaire.data());
    if (fd < 0) {
        std::fprintf(stderr, "sudoku-import: %s: %s\n", chemin, std::strerror(errno));
        return kEchecFichier;
    }
    // mkstemp makes the file private; give it the mode a new file would get.
    const mode_t masque = umask(0);
    umask(masque);
    bool ecrit = fchmod(fd, 0666 & ~masque) == 0;
    {
        const Fichier flux{fdopen(fd, "w")};
        ecrit = ecrit && flux && ecrireTout(flux.get(), texte) && fsync(fd) == 0;
        if (!flux) {
            close(fd);
        }
    }
    if (!ecrit || std::rename(temporaire.c_str(), chemin) != 0) {
        std::fprintf(stderr, "sudoku-import: %s: %s\n", chemin, std::strerror(errno));
        std::remove(temporaire.c_str());
        return kEchecFichier;
    }
    return kSucces;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!lireOptions(argc, argv, options)) {
        return kEchecDonnees;
    }
    if (options.aide) {
        std::fputs(kUsage, stdout);
        return kSucces;
    }

    const bool standard = std::string_view(options.entree) == "-";
    const Fichier fichier{standard ? nullptr : std::fopen(options.entree, "r")};
    std::FILE* entree = standard ? stdin : fichier.get();
    const char* nom = standard ? "standard input" : options.entree;
    if (entree == nullptr) {
        std::fprintf(stderr, "sudoku-import: %s: %s\n", nom, std::strerror(errno));
        return kEchecFichier;
    }
    Grille grille{};
    const long cases = lireCases(entree, grille);
    if (std::ferror(entree) != 0) {
        std::fprintf(stderr, "sudoku-import: %s: %s\n", nom, std::strerror(errno));
        return kEchecFichier;
    }
    if (cases != kNbCases) {
        std::fprintf(stderr,
                     "sudoku-import: %s: found %ld cells, a puzzle has 81 "
                     "('1' to '9' for givens, '.' or '0' for blanks)\n",
                     nom, cases);
        return kEchecDonnees;
    }

    const std::string texte = triplets(grille);
    if (options.sortie != nullptr) {
        return remplacer(options.sortie, texte);
    }
    if (!ecrireTout(stdout, texte)) {
        std::fprintf(stderr, "sudoku-import: standard output: %s\n", std::strerror(errno));
        return kEchecFichier;
    }
    return kSucces;
}
