// The engine's face to the page's script, as SQLite's WebAssembly build
// has one: a few C functions over the module's memory. The script writes
// a text there with the C library's malloc, calls, and reads the answer
// back (moteur.js converts).
#include "atelier.hpp"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

extern "C" {

// Explains the `n` bytes at `texte` under the `m` bytes at `nom`, as
// expliquerTexte, into the `place` bytes at `sortie`. Returns the answer's
// length; when that is over `place`, nothing was written, and the script
// calls again with room enough.
__attribute__((export_name("sudoku_expliquer"))) std::size_t
sudoku_expliquer(const char* nom, std::size_t m, const char* texte, std::size_t n, char* sortie,
                 std::size_t place) {
    const std::string reponse =
        sudoku::expliquerTexte(std::string_view(nom, m), std::string_view(texte, n));
    if (reponse.size() <= place) {
        std::memcpy(sortie, reponse.data(), reponse.size());
    }
    return reponse.size();
}

}  // extern "C"
