// What every fuzz target checks with: a condition that does not hold ends
// the run, which libFuzzer reports with the input that did it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string_view>

inline void verifier(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The offset of a 1-based line and column in `texte`, or its size if the
// place is not a byte of that line.
inline std::size_t decalage(std::string_view texte, long ligne, long colonne) {
    std::size_t debut = 0;
    for (long l = 1; l < ligne; ++l) {
        debut = texte.find('\n', debut);
        if (debut == std::string_view::npos) {
            return texte.size();
        }
        ++debut;
    }
    const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
    const auto ou = debut + static_cast<std::size_t>(colonne - 1);
    return colonne >= 1 && ou < fin ? ou : texte.size();
}
