#include "formats.hpp"

#include <array>
#include <string>

namespace sudoku {

namespace {

// Counts the cell character `octet` and keeps it among the first 81.
void compterCase(int octet, long& cases, Grille& grille) {
    const int valeur = valeurCase(octet);
    if (valeur < 0) {
        return;
    }
    if (cases < kNbCases) {
        grille[cases / kCote][cases % kCote] = valeur;
    }
    ++cases;
}

}  // namespace

long lireCases(std::FILE* flux, Grille& grille) {
    grille = Grille{};
    long cases = 0;
    for (int octet = std::fgetc(flux); octet != EOF; octet = std::fgetc(flux)) {
        compterCase(octet, cases, grille);
    }
    return cases;
}

LecturePartagee lirePartage(std::FILE* flux, Grille& grille) {
    LecturePartagee lue;
    Grille cellules{};
    Grille premier{};
    // The line being read, kept only while it may still be a puzzle line.
    std::string ligne;
    bool longue = false;
    const auto finirLigne = [&] {
        Grille puzzle;
        if (!longue && lireLignePuzzle(ligne, puzzle).sorte == SorteLigne::puzzle &&
            ++lue.puzzles == 1) {
            premier = puzzle;
        }
        ligne.clear();
        longue = false;
    };
    for (int octet = std::fgetc(flux); octet != EOF; octet = std::fgetc(flux)) {
        compterCase(octet, lue.cases, cellules);
        if (octet == '\n') {
            finirLigne();
        } else if (!longue) {
            ligne += static_cast<char>(octet);
            longue = ligneTropLongue(ligne);
        }
    }
    finirLigne();
    if (lue.puzzles == 1) {
        lue.cases = kNbCases;
        grille = premier;
    } else {
        grille = cellules;
    }
    return lue;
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
    // Row by row, so that no cell's place is worked out from its index.
    std::size_t i = 0;
    for (auto& rang : grille) {
        for (std::int32_t& valeurDeLaCase : rang) {
            if (i == ligne.size()) {
                lue.cases = static_cast<long>(i);
                return lue;
            }
            const int valeur = valeurCase(static_cast<unsigned char>(ligne[i]));
            if (valeur < 0) {
                lue.cases = static_cast<long>(i);
                lue.fautif = estEspace(ligne[i]) ? -1 : static_cast<unsigned char>(ligne[i]);
                return lue;
            }
            valeurDeLaCase = valeur;
            ++i;
        }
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

void ajouterCases(const Grille& grille, std::string& texte) {
    constexpr std::string_view kCaracteres = ".123456789";
    // Composed aside and appended once: a character at a time would check
    // the string's room 81 times.
    std::array<char, kNbCases> cases{};
    std::size_t k = 0;
    for (const auto& rang : grille) {
        for (const std::int32_t v : rang) {
            cases[k++] = kCaracteres[static_cast<std::size_t>(v)];
        }
    }
    texte.append(cases.data(), cases.size());
}

std::string tripletsDe(const Grille& grille) {
    std::string texte;
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            if (grille[r][c] != 0) {
                const std::array<char, 6> triplet = {static_cast<char>('0' + r),
                                                     ' ',
                                                     static_cast<char>('0' + c),
                                                     ' ',
                                                     static_cast<char>('0' + grille[r][c]),
                                                     '\n'};
                texte.append(triplet.data(), triplet.size());
            }
        }
    }
    return texte;
}

}  // namespace sudoku
