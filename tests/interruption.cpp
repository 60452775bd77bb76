// Loaded into a companion with LD_PRELOAD: sends the process the signal
// numbered in SUDOKU_SIGNAL as it makes its new file durable, the very moment
// at which an interrupt from outside finds a temporary file beside the file
// to replace. A timed kill could only hope to land there.
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>

extern "C" int fsync(int fd) {
    const char* texte = std::getenv("SUDOKU_SIGNAL");
    const std::string_view mot = texte == nullptr ? "" : texte;
    int numero = 0;
    if (std::from_chars(mot.data(), mot.data() + mot.size(), numero).ec == std::errc()) {
        kill(getpid(), numero);
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}
