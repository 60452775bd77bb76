// The companions' command line: getopt_long with one voice for its errors,
// --help and --version.
#include "options.hpp"

#include "messages.hpp"
#include "noms.hpp"

#include <cstdio>
#include <string>
#include <string_view>

namespace sudoku {

namespace {

// Whether `mot` is the word of a long option of `longues` whose value is
// `valeur` (getopt_long takes any unambiguous start of the name).
bool estOptionLongue(std::string_view mot, const option* longues, int valeur) {
    if (!mot.starts_with("--")) {
        return false;
    }
    const std::string_view nom = mot.substr(2, mot.find('=') - 2);
    for (const option* o = longues; o->name != nullptr; ++o) {
        if (o->val == valeur && !nom.empty() && std::string_view(o->name).starts_with(nom)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void signalerOption(const char* programme, int code, char** argv, const option* longues) {
    // getopt_long leaves the word of a long option just before optind. A
    // short option may sit inside a cluster that it has not left yet, so it
    // is named by its letter, in optopt.
    const std::string_view mot = argv[optind - 1];
    const bool longue =
        code == ':' ? mot.starts_with("--") : optopt == 0 || estOptionLongue(mot, longues, optopt);
    const std::string nom = longue ? std::string(code == ':' ? mot.substr(0, mot.find('=')) : mot)
                                   : std::string("-") + static_cast<char>(optopt);
    signalerDe(programme,
               (code == ':' ? "option '" : "unknown option '") + nomAffichable(nom) +
                   (code == ':' ? "' needs an argument (see --help)" : "' (see --help)"));
}

int ecrireAideOuVersion(const char* programme, const char* usage, bool aide) {
    if (aide) {
        std::fputs(usage, stdout);
    } else {
        std::printf("%s (sudoku) %s\n", programme, SUDOKU_VERSION);
    }
    return std::fflush(stdout) == 0 ? kSucces : kEchecFichier;
}

bool auPlusUnOperande(const char* programme, const char* nom, int argc, char** argv) {
    if (argc - optind <= 1) {
        return true;
    }
    signalerDe(programme,
               std::string("more than one ") + nom + " ('" + argv[optind + 1] + "'; see --help)");
    return false;
}

}  // namespace sudoku
