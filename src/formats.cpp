#include "formats.hpp"

namespace sudoku {

long lireCases(std::FILE* flux, Grille& grille) {
    grille = Grille{};
    long cases = 0;
    for (int octet = std::fgetc(flux); octet != EOF; octet = std::fgetc(flux)) {
        const int valeur = valeurCase(octet);
        if (valeur < 0) {
            continue;
        }
        if (cases < kNbCases) {
            grille[cases / kCote][cases % kCote] = valeur;
        }
        ++cases;
    }
    return cases;
}

namespace {

// Whitespace within a line.
constexpr std::string_view kEspaces = " \t\v\f\r";

constexpr bool estEspace(char octet) {
    return kEspaces.find(octet) != std::string_view::npos;
}

}  // namespace

LignePuzzle lireLignePuzzle(std::string_view ligne, Grille& grille) {
    if (ligne.ends_with('\r')) {
        ligne.remove_suffix(1);
    }
    LignePuzzle lue;
    if (ligne.empty() || ligne.front() == '#' ||
        ligne.find_first_not_of(kEspaces) == std::string_view::npos) {
        return lue;
    }
    lue.sorte = SorteLigne::mauvaise;
    std::size_t i = 0;
    for (; i < ligne.size() && i < kNbCases; ++i) {
        const int valeur = valeurCase(static_cast<unsigned char>(ligne[i]));
        if (valeur < 0) {
            lue.cases = static_cast<long>(i);
            lue.fautif = estEspace(ligne[i]) ? -1 : static_cast<unsigned char>(ligne[i]);
            return lue;
        }
        grille[i / kCote][i % kCote] = valeur;
    }
    if (i < kNbCases) {
        lue.cases = static_cast<long>(i);
        return lue;
    }
    // Past the cells: the end, or whitespace and the rest of the line.
    std::size_t fin = i;
    while (fin < ligne.size() && valeurCase(static_cast<unsigned char>(ligne[fin])) >= 0) {
        ++fin;
    }
    if (fin > i) {
        lue.cases = static_cast<long>(fin);
        return lue;
    }
    if (i < ligne.size() && !estEspace(ligne[i])) {
        lue.cases = kNbCases;
        lue.fautif = static_cast<unsigned char>(ligne[i]);
        return lue;
    }
    const std::size_t reste = ligne.find_first_not_of(kEspaces, i);
    lue.sorte = SorteLigne::puzzle;
    lue.reste = reste == std::string_view::npos ? std::string_view() : ligne.substr(reste);
    return lue;
}

}  // namespace sudoku
