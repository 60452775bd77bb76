// What every fuzz target checks with: a condition that does not hold ends
// the run, which libFuzzer reports with the input that did it.
#pragma once

#include <cstdlib>

inline void verifier(bool condition) {
    if (!condition) {
        std::abort();
    }
}
