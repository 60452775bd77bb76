// Loaded into sudoku-batch with LD_PRELOAD: a steady clock that moves on
// one second at each reading, so that the progress line, drawn after half a
// second and at most ten times a second, is drawn at every lot done however
// fast or loaded the machine; a clock of the wall could only hope to.
#include <atomic>
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

// The system's own parameter names, as the declaration that this replaces.
extern "C" int clock_gettime(clockid_t clock_id, timespec* tp) {
    if (clock_id != CLOCK_MONOTONIC) {
        return static_cast<int>(syscall(SYS_clock_gettime, clock_id, tp));
    }
    // The one state a clock needs, shared by the program's threads.
    static std::atomic<time_t> lectures{0};
    tp->tv_sec = ++lectures;
    tp->tv_nsec = 0;
    return 0;
}
