// Replacing a file atomically: the new text goes to a new file in the same
// folder, unnamed while it is written where the system allows it, which is
// then renamed into place, so that the file is either as it was or whole,
// whatever fails or interrupts; what cannot be replaced is written into as
// it is.
#include "remplacement.hpp"

#include "entree.hpp"
#include "messages.hpp"
#include "noms.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <initializer_list>
#include <linux/magic.h>
#include <random>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/vfs.h>
#include <system_error>
#include <unistd.h>

namespace sudoku {

bool ecrireTout(std::FILE* flux, std::string_view texte) {
    return std::fwrite(texte.data(), 1, texte.size(), flux) == texte.size() &&
           std::fflush(flux) == 0;
}

namespace {

namespace fs = std::filesystem;

// Links followed before giving up, as the kernel's own limit.
constexpr int kLiensMax = 40;

// Where the names of this process's open descriptors live.
constexpr std::array kDossiersDesDescripteurs = {"/proc/self/fd", "/proc/thread-self/fd"};

// The signals that do not end a program, that cannot be held, or that its
// own fault raises; every other one is held while a new file is made, so
// that the file can be removed before it takes effect. SIGXFSZ is ignored
// instead, so that a write past a file-size limit fails with EFBIG.
constexpr std::array kSansInterruption = {SIGCHLD,  SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU, SIGURG,
                                          SIGWINCH, SIGKILL, SIGSTOP, SIGILL,  SIGTRAP, SIGFPE,
                                          SIGSEGV,  SIGBUS,  SIGSYS,  SIGXFSZ};

// A new file is private until it is whole; its mode comes after.
constexpr mode_t kModePrive = 0600;

// A short name for the new file, the same whatever the length of the
// target's, so that a target of 255 bytes can be replaced too.
constexpr std::string_view kModeleTemporaire = ".sudoku-XXXXXX";
constexpr std::string_view kLettres =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Names tried before giving up, as mkstemp does.
constexpr int kEssaisDeNoms = 100;

// While it lives, the signals that end a program wait, so that the new file
// can be removed before they take effect, and a file-size limit makes a
// write fail with EFBIG instead of killing the program.
struct GardeSignaux {
    sigset_t masqueAvant{};
    sigset_t bloques{};  // the signals that the guard itself holds back
    struct sigaction tailleAvant {};

    GardeSignaux() {
        sigfillset(&bloques);
        for (const int signal : kSansInterruption) {
            sigdelset(&bloques, signal);
        }
        pthread_sigmask(SIG_BLOCK, &bloques, &masqueAvant);
        for (int signal = 1; signal <= SIGRTMAX; ++signal) {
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

// Whether a signal that the guard holds back has arrived, one the program
// does not ignore: it takes effect once the guard is gone.
bool interrompu(const GardeSignaux& garde) {
    sigset_t enAttente;
    sigemptyset(&enAttente);
    sigpending(&enAttente);
    for (int signal = 1; signal <= SIGRTMAX; ++signal) {
        struct sigaction action {};
        if (sigismember(&garde.bloques, signal) == 1 && sigismember(&enAttente, signal) == 1 &&
            sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) {
            return true;
        }
    }
    return false;
}

// A descriptor closed when it goes out of scope.
struct Descripteur {
    int fd = -1;
    ~Descripteur() {
        if (fd >= 0) {
            close(fd);
        }
    }
};

bool memeFichier(const struct stat& a, dev_t appareil, ino_t inode) {
    return a.st_dev == appareil && a.st_ino == inode;
}

bool estUneEntree(const struct stat& etat, std::initializer_list<Identite> entrees) {
    return std::ranges::any_of(entrees, [&](const Identite& entree) {
        return entree.ordinaire && memeFichier(etat, entree.appareil, entree.inode);
    });
}

fs::path dossierDe(const fs::path& chemin) {
    return chemin.has_parent_path() ? chemin.parent_path() : fs::path(".");
}

// Where a name leads once its symbolic links are followed.
struct Destination {
    fs::path cible;         // the file named; a dangling link names one too
    bool dansProc = false;  // a name in /proc: a file of the system's, or an open file
    int descripteur = -1;   // a descriptor of this process that the name stands for
};

// The descriptor that `nom`, in /proc, stands for among this process's own,
// `dossier` being the folder it is in; -1 for any other.
int descripteurNomme(const fs::path& nom, const struct stat& dossier) {
    for (const char* descripteurs : kDossiersDesDescripteurs) {
        struct stat etat {};
        if (stat(descripteurs, &etat) == 0 && memeFichier(etat, dossier.st_dev, dossier.st_ino)) {
            const std::string numero = nom.filename().string();
            const char* const fin = numero.data() + numero.size();
            int fd = -1;
            const auto lu = std::from_chars(numero.data(), fin, fd);
            return lu.ec == std::errc() && lu.ptr == fin ? fd : -1;
        }
    }
    return -1;
}

// Follows the links of `chemin`, so that a link is written through, up to a
// name in /proc: its links are no paths to follow but open files, the
// caller's among them (/dev/stdout leads to /proc/self/fd/1).
Destination destinationDe(const char* chemin) {
    Destination destination{chemin};
    std::error_code erreur;
    for (int k = 0; k < kLiensMax; ++k) {
        const fs::path dossier = dossierDe(destination.cible);
        struct statfs systeme {};
        struct stat etat {};
        if (statfs(dossier.c_str(), &systeme) == 0 && systeme.f_type == PROC_SUPER_MAGIC &&
            stat(dossier.c_str(), &etat) == 0) {
            destination.dansProc = true;
            destination.descripteur = descripteurNomme(destination.cible, etat);
            break;
        }
        if (!fs::is_symlink(fs::symlink_status(destination.cible, erreur))) {
            break;
        }
        const fs::path lien = fs::read_symlink(destination.cible, erreur);
        if (erreur) {
            break;
        }
        destination.cible = lien.is_absolute() ? lien : dossier / lien;
    }
    return destination;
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

// Writes all of `texte` through `fd`; false on failure, with errno set.
bool ecrireToutDans(int fd, std::string_view texte) {
    while (!texte.empty()) {
        const ssize_t ecrits = write(fd, texte.data(), texte.size());
        if (ecrits < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        texte.remove_prefix(static_cast<std::size_t>(ecrits));
    }
    return true;
}

// Writes `texte` through `fd` where it stands. A regular file gets it on
// the disk, cut to it when `couper`, the signals that end the program held
// meanwhile, so that only a failure leaves it part written; anything else
// is written as a shell's redirection would, a signal free to stop a write
// that waits.
bool ecrireEnPlace(int fd, std::string_view texte, bool couper) {
    struct stat etat {};
    if (fstat(fd, &etat) != 0) {
        return false;
    }
    if (!S_ISREG(etat.st_mode)) {
        return ecrireToutDans(fd, texte);
    }
    const GardeSignaux garde;
    return ecrireToutDans(fd, texte) &&
           (!couper || ftruncate(fd, static_cast<off_t>(texte.size())) == 0) && fsync(fd) == 0;
}

// Writes `texte` into what the name `chemin` opens, over it from its start:
// what a rename cannot replace.
int ecrireSurPlace(const char* programme, const char* chemin, const std::string& nom,
                   std::string_view texte) {
    const Descripteur fichier{open(chemin, O_WRONLY | O_CLOEXEC)};
    if (fichier.fd < 0 || !ecrireEnPlace(fichier.fd, texte, true)) {
        signalerErreur(programme, nom);
        return kEchecFichier;
    }
    return kSucces;
}

// Tries short names of kModeleTemporaire's form in `dossier`, at random so
// that runs side by side do not meet, until `creer(nom)` makes one that was
// not there; the name made, or empty with errno set.
template <typename Creer> std::string nomNeuf(const fs::path& dossier, Creer&& creer) {
    std::minstd_rand hasard(std::random_device{}());
    std::uniform_int_distribution<std::size_t> lettre(0, kLettres.size() - 1);
    const std::size_t debut = kModeleTemporaire.find('X');
    for (int essai = 0; essai < kEssaisDeNoms; ++essai) {
        std::string nom(kModeleTemporaire);
        for (std::size_t i = debut; i < nom.size(); ++i) {
            nom[i] = kLettres[lettre(hasard)];
        }
        nom = (dossier / nom).string();
        if (creer(nom)) {
            return nom;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

// The new file that replaces the target.
struct FichierNeuf {
    Descripteur descripteur;
    std::string nom;  // empty while it has none
};

// Opens a new file in `dossier`: unnamed where the system allows it, so
// that not even SIGKILL leaves it behind, as long as /proc can give it a
// name once whole; else under a name of nomNeuf's.
bool ouvrirFichierNeuf(const fs::path& dossier, FichierNeuf& neuf) {
    if (access(kDossiersDesDescripteurs[0], X_OK) == 0) {
        neuf.descripteur.fd = open(dossier.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kModePrive);
        if (neuf.descripteur.fd >= 0) {
            return true;
        }
    }
    neuf.nom = nomNeuf(dossier, [&](const std::string& nom) {
        neuf.descripteur.fd =
            open(nom.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, kModePrive);
        return neuf.descripteur.fd >= 0;
    });
    return !neuf.nom.empty();
}

// Gives the new file, if unnamed, a name in `dossier`, for the rename.
bool nommer(FichierNeuf& neuf, const fs::path& dossier) {
    if (neuf.nom.empty()) {
        const std::string source =
            std::string(kDossiersDesDescripteurs[0]) + "/" + std::to_string(neuf.descripteur.fd);
        neuf.nom = nomNeuf(dossier, [&](const std::string& nom) {
            return linkat(AT_FDCWD, source.c_str(), AT_FDCWD, nom.c_str(), AT_SYMLINK_FOLLOW) == 0;
        });
    }
    return !neuf.nom.empty();
}

// Gives the new file `fd` the owner and group of the file replaced, where
// the process may, its mode, and `texte`, to the disk.
bool remplir(int fd, const struct stat& etat, bool existe, std::string_view texte) {
    // Before the mode: a change of owner clears the set-user-ID bits.
    const bool proprietaire =
        !existe || fchown(fd, etat.st_uid, etat.st_gid) == 0 || errno == EPERM;
    return proprietaire && fchmod(fd, modeDe(etat, existe)) == 0 && ecrireToutDans(fd, texte) &&
           fsync(fd) == 0;
}

// Writes `texte` to a new file beside `cible` and renames it into place; an
// interruption before the rename removes the new file instead, and takes
// effect once the guard is gone. `etat` is the file replaced, if any.
int remplacerParRenommage(const char* programme, const fs::path& cible, const std::string& nom,
                          const struct stat& etat, bool existe, std::string_view texte) {
    {
        const GardeSignaux garde;
        const fs::path dossier = dossierDe(cible);
        FichierNeuf neuf;
        const bool pret = ouvrirFichierNeuf(dossier, neuf) &&
                          remplir(neuf.descripteur.fd, etat, existe, texte) &&
                          nommer(neuf, dossier);
        const bool arrete = interrompu(garde);
        if (pret && !arrete && std::rename(neuf.nom.c_str(), cible.c_str()) == 0) {
            return kSucces;
        }
        const int code = errno;
        if (!neuf.nom.empty()) {
            std::remove(neuf.nom.c_str());
        }
        if (!arrete) {
            signaler(messageErreur(programme, nom, code));
            return kEchecFichier;
        }
    }
    // Only a program that handles the interruption itself gets this far.
    signalerDe(programme, nom + ": interrupted, left as it was");
    return kEchecFichier;
}

int remplacerFichier(const char* programme, const char* chemin, std::string_view texte,
                     std::initializer_list<Identite> entrees) {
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
    if (existe && estUneEntree(etat, entrees)) {
        signalerDe(programme, nom + ": is also the input, left as it was");
        return kEchecFichier;
    }
    const Destination destination = destinationDe(chemin);
    if (destination.descripteur >= 0) {
        if (!ecrireEnPlace(destination.descripteur, texte, false)) {
            signalerErreur(programme, nom);
            return kEchecFichier;
        }
        return kSucces;
    }
    if (destination.dansProc || (existe && (!S_ISREG(etat.st_mode) || etat.st_nlink > 1))) {
        return ecrireSurPlace(programme, chemin, nom, texte);
    }
    return remplacerParRenommage(programme, destination.cible, nom, etat, existe, texte);
}

}  // namespace

int ecrireSortie(const char* programme, const char* chemin, std::string_view texte,
                 std::initializer_list<Identite> entrees) {
    if (chemin != nullptr && chemin != kTiret) {
        return remplacerFichier(programme, chemin, texte, entrees);
    }
    if (!ecrireTout(stdout, texte)) {
        signalerErreur(programme, "standard output");
        return kEchecFichier;
    }
    return kSucces;
}

}  // namespace sudoku
