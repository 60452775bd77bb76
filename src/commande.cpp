/*
 * Opens a program's input, reports option and system errors, and delivers its output, turning each
 * outcome into an exit code. An input is standard input or an opened file, and the puzzle reader
 * takes its cells from that stream. Output goes to standard output, or to a temporary file that is
 * renamed over its target only after a complete write. System failures are worded from errno, so
 * they must be reported before another call changes it.
 */
#include "commande.hpp"

#include "formats.hpp"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sudoku {

Entree ouvrirEntree(const char* chemin) {
    Entree entree;
    if (std::string_view(chemin) == "-") {
        // `fichier` stays empty here: standard input is borrowed, not owned.
        entree.flux = stdin;
        entree.nom = "standard input";
        return entree;
    }
    entree.fichier.reset(std::fopen(chemin, "r"));
    entree.flux = entree.fichier.get();
    entree.nom = chemin;
    return entree;
}

void signalerOption(const char* programme, int code, char** argv) {
    // getopt_long leaves the word at fault just before optind, and a short
    // option's letter in optopt.
    const char* mot = argv[optind - 1];
    // getopt_long returns ':' for a missing argument only when the option string asks for it with
    // a leading colon.
    if (code == ':') {
        std::fprintf(stderr, "%s: option '%s' needs an argument (see --help)\n", programme, mot);
    } else if (optopt != 0 && mot[1] != '-') {
        std::fprintf(stderr, "%s: unknown option '-%c' (see --help)\n", programme, optopt);
    } else {
        std::fprintf(stderr, "%s: unknown option '%s' (see --help)\n", programme, mot);
    }
}

int ecrireAideOuVersion(const char* programme, const char* usage, bool aide) {
    if (aide) {
        std::fputs(usage, stdout);
    } else {
        std::printf("%s (sudoku) %s\n", programme, SUDOKU_VERSION);
    }
    // Output is buffered, so a full disk may only show at the flush.
    return std::fflush(stdout) == 0 ? kSucces : kEchecFichier;
}

void signalerErreur(const char* programme, const char* nom) {
    std::fprintf(stderr, "%s: %s: %s\n", programme, nom, std::strerror(errno));
}

// An empty text writes 0 of 0 bytes, which counts as success if the flush succeeds.
bool ecrireTout(std::FILE* flux, std::string_view texte) {
    return std::fwrite(texte.data(), 1, texte.size(), flux) == texte.size() &&
           std::fflush(flux) == 0;
}

int remplacerFichier(const char* programme, const char* chemin, std::string_view texte) {
    struct stat etat {};
    if (stat(chemin, &etat) == 0 && S_ISDIR(etat.st_mode)) {
        std::fprintf(stderr, "%s: %s: is a directory, not a file to write\n", programme, chemin);
        return kEchecFichier;
    }
    // Same directory as the target, since rename cannot cross file systems; mkstemp fills in the
    // X's in place.
    std::string temporaire = std::string(chemin) + ".XXXXXX";
    const int fd = mkstemp(temporaire.data());
    if (fd < 0) {
        signalerErreur(programme, chemin);
        return kEchecFichier;
    }
    // mkstemp makes the file private; give it the mode a new file would get.
    const mode_t masque = umask(0);
    umask(masque);
    // With a umask of 022, 0666 becomes 0644.
    bool ecrit = fchmod(fd, 0666 & ~masque) == 0;
    {
        const Fichier flux{fdopen(fd, "w")};
        // ecrireTout flushes the stream's buffer first; fsync would otherwise miss bytes still
        // held in it.
        ecrit = ecrit && flux && ecrireTout(flux.get(), texte) && fsync(fd) == 0;
        // Without a stream nothing else owns the descriptor.
        if (!flux) {
            close(fd);
        }
    }
    if (!ecrit || std::rename(temporaire.c_str(), chemin) != 0) {
        signalerErreur(programme, chemin);
        std::remove(temporaire.c_str());
        return kEchecFichier;
    }
    return kSucces;
}

int ecrireSortie(const char* programme, const char* chemin, std::string_view texte) {
    if (chemin != nullptr) {
        return remplacerFichier(programme, chemin, texte);
    }
    if (!ecrireTout(stdout, texte)) {
        signalerErreur(programme, "standard output");
        return kEchecFichier;
    }
    return kSucces;
}

int lirePuzzlePartage(const char* programme, const Entree& entree, Grille& grille) {
    const long cases = lireCases(entree.flux, grille);
    // Checked before the count, or a read cut short would be blamed on the puzzle.
    if (std::ferror(entree.flux) != 0) {
        signalerErreur(programme, entree.nom);
        return kEchecFichier;
    }
    if (cases != kNbCases) {
        std::fprintf(stderr, "%s: %s: ", programme, entree.nom);
        std::fprintf(stderr, kFormatNombreCases, cases);
        std::fputc('\n', stderr);
        return kEchecDonnees;
    }
    return kSucces;
}

}  // namespace sudoku
