// Loaded into a companion with LD_PRELOAD: sends the process the signal
// numbered in SUDOKU_SIGNAL as it makes its new file durable and as it names
// it, the very moments at which an interrupt from outside finds a new file
// beside the file to replace; a timed kill could only hope to land there.
// With SUDOKU_SANS_TMPFILE=1 it refuses unnamed files (O_TMPFILE), as a
// file system without them does, so that the named way is taken.
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string_view variable(const char* nom) {
    const char* texte = std::getenv(nom);
    return texte == nullptr ? "" : texte;
}

void envoyerLeSignal() {
    const std::string_view mot = variable("SUDOKU_SIGNAL");
    int numero = 0;
    if (std::from_chars(mot.data(), mot.data() + mot.size(), numero).ec == std::errc()) {
        kill(getpid(), numero);
    }
}

int ouvrir(const char* chemin, int drapeaux, mode_t mode) {
    if ((drapeaux & O_TMPFILE) == O_TMPFILE && variable("SUDOKU_SANS_TMPFILE") == "1") {
        errno = EOPNOTSUPP;
        return -1;
    }
    return static_cast<int>(syscall(SYS_openat, AT_FDCWD, chemin, drapeaux, mode));
}

}  // namespace

extern "C" int fsync(int fd) {
    envoyerLeSignal();
    return static_cast<int>(syscall(SYS_fsync, fd));
}

// The system's own parameter names, as the declarations that these replace.
extern "C" int linkat(int fromfd, const char* from, int tofd, const char* to, int flags) {
    envoyerLeSignal();
    return static_cast<int>(syscall(SYS_linkat, fromfd, from, tofd, to, flags));
}

// open's own signature: the mode comes only with a file to create.
extern "C" int open(const char* file, int oflag, ...) {
    mode_t mode = 0;
    if ((oflag & O_CREAT) != 0 || (oflag & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, oflag);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    return ouvrir(file, oflag, mode);
}
