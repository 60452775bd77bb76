// Opening and reading the inputs that the command line names.
#include "entree.hpp"

#include "noms.hpp"

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace sudoku {

namespace {

Identite identiteDe(std::FILE* flux) {
    Identite identite;
    struct stat etat {};
    if (fstat(fileno(flux), &etat) == 0 && S_ISREG(etat.st_mode)) {
        identite = {true, etat.st_dev, etat.st_ino};
    }
    return identite;
}

}  // namespace

Entree ouvrirEntree(const char* chemin) {
    Entree entree;
    if (chemin == kTiret) {
        entree.flux = stdin;
        entree.nom = kNomEntreeStandard;
    } else {
        entree.fichier.reset(std::fopen(chemin, "r"));
        entree.flux = entree.fichier.get();
        entree.nom = nomAffichable(chemin);
    }
    if (entree.flux != nullptr) {
        entree.identite = identiteDe(entree.flux);
    }
    return entree;
}

bool lireAuPlus(std::FILE* flux, std::size_t plafond, std::string& texte) {
    // 64 KiB a read: an input read whole is a few KiB, 4 MiB at the most,
    // and the block lives on the stack.
    constexpr std::size_t kBloc = std::size_t{1} << 16;
    std::array<char, kBloc> bloc{};
    for (std::size_t lus = 0;
         texte.size() < plafond && (lus = std::fread(bloc.data(), 1, bloc.size(), flux)) > 0;) {
        texte.append(bloc.data(), lus);
    }
    return std::ferror(flux) == 0;
}

}  // namespace sudoku
