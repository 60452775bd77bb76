// Replacing a file atomically: the new text is written beside it and renamed
// into place, so that the file is either as it was or whole, whatever fails
// or interrupts; what cannot be replaced is written into as it is.
#include "remplacement.hpp"

#include "entree.hpp"
#include "fichier.hpp"
#include "messages.hpp"
#include "noms.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace sudoku {

bool ecrireTout(std::FILE* flux, std::string_view texte) {
    return std::fwrite(texte.data(), 1, texte.size(), flux) == texte.size() &&
           std::fflush(flux) == 0;
}

namespace {

// Links followed before giving up, as the kernel's own limit.
constexpr int kLiensMax = 40;

// The file that `chemin` names once its symbolic links are followed, so that
// a link is written through; a dangling link gives the file it names.
std::filesystem::path cibleDe(const char* chemin) {
    namespace fs = std::filesystem;
    fs::path cible = chemin;
    std::error_code erreur;
    for (int k = 0; k < kLiensMax && fs::is_symlink(fs::symlink_status(cible, erreur)); ++k) {
        const fs::path lien = fs::read_symlink(cible, erreur);
        if (erreur) {
            break;
        }
        cible = lien.is_absolute() ? lien : cible.parent_path() / lien;
    }
    return cible;
}

// The signals that end a program from outside, which must not leave a
// temporary file behind nor a new file in place.
constexpr std::array kInterruptions = {SIGINT, SIGTERM, SIGHUP};

// While it lives, SIGINT, SIGTERM and SIGHUP wait, so that the temporary
// file can be removed before they take effect, and a file-size limit makes
// a write fail with EFBIG instead of killing the program.
struct GardeSignaux {
    sigset_t masqueAvant{};
    sigset_t bloques{};  // the interruptions that the guard itself holds back
    struct sigaction tailleAvant {};

    GardeSignaux() {
        sigemptyset(&bloques);
        for (const int signal : kInterruptions) {
            sigaddset(&bloques, signal);
        }
        pthread_sigmask(SIG_BLOCK, &bloques, &masqueAvant);
        for (const int signal : kInterruptions) {
            if (sigismember(&masqueAvant, signal) == 1) {
                sigdelset(&bloques, signal);
            }
        }
        struct sigaction ignorer {};
        ignorer.sa_handler = SIG_IGN;
        sigemptyset(&ignorer.sa_mask);
        sigaction(SIGXFSZ, &ignorer, &tailleAvant);
    }
    ~GardeSignaux() {
        sigaction(SIGXFSZ, &tailleAvant, nullptr);
        pthread_sigmask(SIG_SETMASK, &masqueAvant, nullptr);
    }
    GardeSignaux(const GardeSignaux&) = delete;
    GardeSignaux& operator=(const GardeSignaux&) = delete;
};

// Whether an interruption that the guard holds back has arrived: it takes
// effect once the guard is gone.
bool interrompu(const GardeSignaux& garde) {
    sigset_t enAttente;
    sigemptyset(&enAttente);
    sigpending(&enAttente);
    for (const int signal : kInterruptions) {
        if (sigismember(&garde.bloques, signal) == 1 && sigismember(&enAttente, signal) == 1) {
            return true;
        }
    }
    return false;
}

// The mode of the file replaced, or the one a new file would get.
mode_t modeDe(const struct stat& etat, bool existe) {
    if (existe) {
        return etat.st_mode & 07777;
    }
    const mode_t masque = umask(0);
    umask(masque);
    return 0666 & ~masque;
}

// Writes `texte` into the file `chemin` as it is, as a shell's '>' does: for
// what cannot be replaced, a device, a FIFO or a socket.
int ecrireSurPlace(const char* programme, const char* chemin, const std::string& nom,
                   std::string_view texte) {
    const Fichier flux{std::fopen(chemin, "w")};
    if (!flux || !ecrireTout(flux.get(), texte)) {
        signalerErreur(programme, nom);
        return kEchecFichier;
    }
    return kSucces;
}

// Writes `texte` into the new file `fd`, with `mode`, to the disk.
bool ecrireFichierNeuf(int fd, mode_t mode, std::string_view texte) {
    const bool droits = fchmod(fd, mode) == 0;
    const Fichier flux{fdopen(fd, "w")};
    if (!flux) {
        close(fd);
        return false;
    }
    return droits && ecrireTout(flux.get(), texte) && fsync(fd) == 0;
}

// Writes `texte` to a new file beside `cible` and renames it into place; an
// interruption before the rename removes the new file instead, and takes
// effect once the guard is gone. `etat` is the file replaced, if any.
int remplacerParRenommage(const char* programme, const std::string& cible, const std::string& nom,
                          const struct stat& etat, bool existe, std::string_view texte) {
    {
        const GardeSignaux garde;
        std::string temporaire = cible + ".XXXXXX";
        const int fd = mkstemp(temporaire.data());
        if (fd < 0) {
            signalerErreur(programme, nom);
            return kEchecFichier;
        }
        const bool ecrit = ecrireFichierNeuf(fd, modeDe(etat, existe), texte);
        const bool arrete = interrompu(garde);
        if (ecrit && !arrete && std::rename(temporaire.c_str(), cible.c_str()) == 0) {
            return kSucces;
        }
        const int code = errno;
        std::remove(temporaire.c_str());
        if (!arrete) {
            signaler(messageErreur(programme, nom, code));
            return kEchecFichier;
        }
    }
    // Only a program that handles the interruption itself gets this far.
    signalerDe(programme, nom + ": interrupted, left as it was");
    return kEchecFichier;
}

}  // namespace

int remplacerFichier(const char* programme, const char* chemin, std::string_view texte) {
    const std::string nom = nomAffichable(chemin);
    struct stat etat {};
    const bool existe = stat(chemin, &etat) == 0;
    // A link loop, a folder that cannot be searched: no file to write.
    if (!existe && errno != ENOENT) {
        signalerErreur(programme, nom);
        return kEchecFichier;
    }
    if (existe && S_ISDIR(etat.st_mode)) {
        signalerDe(programme, nom + ": is a directory, not a file to write");
        return kEchecFichier;
    }
    if (existe && !S_ISREG(etat.st_mode)) {
        return ecrireSurPlace(programme, chemin, nom, texte);
    }
    return remplacerParRenommage(programme, cibleDe(chemin).string(), nom, etat, existe, texte);
}

int ecrireSortie(const char* programme, const char* chemin, std::string_view texte) {
    if (chemin != nullptr && chemin != kTiret) {
        return remplacerFichier(programme, chemin, texte);
    }
    if (!ecrireTout(stdout, texte)) {
        signalerErreur(programme, "standard output");
        return kEchecFichier;
    }
    return kSucces;
}

}  // namespace sudoku
