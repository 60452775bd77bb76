// The command line that every companion shares, in the GNU way: getopt_long
// over a table that ends with --help and --version, the same messages for
// what it refuses, and the same answers to those two options.
#pragma once

#include "messages.hpp"

#include <cstddef>
#include <getopt.h>
#include <span>
#include <string_view>

namespace sudoku {

// The lines of --help and --version in every companion's --help, as GNU's
// HELP_OPTION_DESCRIPTION: a literal, so that each usage text stays one.
#define SUDOKU_AIDE_ET_VERSION                                                                     \
    "  -h, --help         show this help and exit\n"                                               \
    "      --version      show the version and exit\n"

inline constexpr std::size_t kKiB = 1024;
inline constexpr std::size_t kMiB = kKiB * kKiB;

// Whether `texte` says the number n right after `avant`: a limit that
// --help states is checked against its constant when the program is built,
// so that the help, and the man page made from it, cannot drift from it.
constexpr bool ditLeNombre(std::string_view texte, std::string_view avant, std::size_t n) {
    for (std::size_t i = texte.find(avant); i != std::string_view::npos;
         i = texte.find(avant, i + 1)) {
        std::size_t lu = 0;
        std::size_t j = i + avant.size();
        for (; j < texte.size() && texte[j] >= '0' && texte[j] <= '9'; ++j) {
            lu = lu * 10 + static_cast<std::size_t>(texte[j] - '0');
        }
        if (j > i + avant.size() && lu == n) {
            return true;
        }
    }
    return false;
}

// The code of --version; a program's own long-only options follow it.
inline constexpr int kOptionVersion = 256;
inline constexpr int kPremiereOptionLongue = kOptionVersion + 1;

// The last entries of every table given to analyserOptions.
inline constexpr option kOptionAide = {"help", no_argument, nullptr, 'h'};
inline constexpr option kOptionVersionLongue = {"version", no_argument, nullptr, kOptionVersion};
inline constexpr option kFinDesOptions = {nullptr, 0, nullptr, 0};

// Reports what getopt_long did not accept: an unknown option or a missing
// or unwanted argument, named as the user wrote it. `optstring` must start
// with ':'; `longues` is the table given to getopt_long.
void signalerOption(const char* programme, int code, char** argv, const option* longues);

// Answers --help (the text `usage`) or else --version on standard output;
// returns the exit status.
int ecrireAideOuVersion(const char* programme, const char* usage, bool aide);

// Reports a second operand, "PROGRAM: more than one NOM ('ARG'; see
// --help)", and returns false; true when there is at most one.
bool auPlusUnOperande(const char* programme, const char* nom, int argc, char** argv);

// analyserOptions' answer when the run is to go on.
inline constexpr int kContinuer = -1;

// What a program's command line takes besides its own options.
struct Interface {
    const char* programme;
    const char* usage;    // the --help text
    const char* courtes;  // getopt's string: ':' first, 'h' in it
    std::span<const option> longues;
    const char* operande;  // the name of the one operand allowed, or null for any number
};

// Parses argv: each of the program's own options goes to
// `prendre(code, optarg)`, which reports a bad argument itself and returns
// false. An option that getopt refuses, or a second operand, is reported.
// Returns kContinuer, with optind at the first operand, or the exit status:
// kEchecDonnees on an error, else that of answering --help (which wins) or
// --version.
template <typename Prendre>
int analyserOptions(const Interface& interface, int argc, char** argv, Prendre&& prendre) {
    bool aide = false;
    bool version = false;
    opterr = 0;
    for (int code = 0; (code = getopt_long(argc, argv, interface.courtes, interface.longues.data(),
                                           nullptr)) != -1;) {
        switch (code) {
        case 'h': aide = true; break;
        case kOptionVersion: version = true; break;
        case '?':
        case ':':
            signalerOption(interface.programme, code, argv, interface.longues.data());
            return kEchecDonnees;
        default:
            if (!prendre(code, optarg)) {
                return kEchecDonnees;
            }
        }
    }
    if (interface.operande != nullptr &&
        !auPlusUnOperande(interface.programme, interface.operande, argc, argv)) {
        return kEchecDonnees;
    }
    return aide || version ? ecrireAideOuVersion(interface.programme, interface.usage, aide)
                           : kContinuer;
}

}  // namespace sudoku
