// The shared formats: cells as people write them, the collection line rule,
// the reader of a shared puzzle, and the writers of cells and triples.
#include "formats.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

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

// Whitespace within a line.
constexpr std::string_view kEspaces = " \t\v\f\r";

constexpr bool estEspace(char octet) {
    return kEspaces.find(octet) != std::string_view::npos;
}

// Characters that commonly stand between the cells of a shared puzzle, and
// so are no typo.
constexpr std::string_view kSeparateurs = "|-+:,;";

// Where lirePartage is in its input, and what it saw of the line being read.
struct Parcours {
    long numero = 1;
    long colonne = 0;
    bool apresUneCase = false;  // the last byte but whitespace was a cell
    Intrus suspect;             // a lone byte that is no cell just after one
    Intrus enFin;               // a suspect that ended its line, until a cell follows
};

// Looks at one byte of the line for an intrus: a lone byte that is no cell
// and no separator, with a cell on each side but for whitespace ("5x3",
// "5 x 3"), or after the last cell of the text ("...7x"). A word after the
// cells, an id, is none.
void guetterIntrus(char ch, Parcours& p, LecturePartagee& lue) {
    ++p.colonne;
    if (estEspace(ch)) {
        return;
    }
    const bool cellule = valeurCase(static_cast<unsigned char>(ch)) >= 0;
    if (cellule) {
        p.enFin = {};
    }
    if (cellule && p.suspect.ligne != 0 && lue.intrus.ligne == 0) {
        lue.intrus = p.suspect;
    }
    const bool seul = p.suspect.ligne == 0;
    p.suspect = {};
    if (!cellule && p.apresUneCase && seul && kSeparateurs.find(ch) == std::string_view::npos) {
        p.suspect = {p.numero, p.colonne, ch};
    }
    p.apresUneCase = cellule;
}

void finirLigne(Parcours& p) {
    if (p.suspect.ligne != 0) {
        p.enFin = p.suspect;
    }
    ++p.numero;
    p.apresUneCase = false;
    p.suspect = {};
}

}  // namespace

LecturePartagee lirePartage(std::string_view texte, Grille& grille) {
    LecturePartagee lue;
    grille = Grille{};
    Grille premier{};
    Parcours p;
    parcourirLignesDe(texte, 1, [&](long numero, std::string_view ligne, bool tropLongue) {
        Grille puzzle;
        if (!tropLongue && lireLignePuzzle(ligne, puzzle).sorte == SorteLigne::puzzle &&
            ++lue.puzzles == 1) {
            premier = puzzle;
        }
        // Columns count the bytes of the line as written, a mark included.
        p.colonne = numero == 1 && texte.starts_with(kMarqueUtf8)
                        ? static_cast<long>(kMarqueUtf8.size())
                        : 0;
        for (const char ch : ligne) {
            compterCase(static_cast<unsigned char>(ch), lue.cases, grille);
            guetterIntrus(ch, p, lue);
        }
        finirLigne(p);
    });
    if (lue.intrus.ligne == 0) {
        lue.intrus = p.enFin;
    }
    if (lue.puzzles == 1) {
        lue.cases = kNbCases;
        grille = premier;
    }
    return lue;
}

namespace {

// [octet]: valeurCase(octet), looked up.
constexpr auto kValeursDesOctets = [] {
    std::array<std::int32_t, 256> table{};
    for (int octet = 0; octet < 256; ++octet) {
        table[static_cast<std::size_t>(octet)] = valeurCase(octet);
    }
    return table;
}();

// Reads the line's first 81 characters into `grille`; false if it has
// fewer or one of them is no cell. Only collections' lines come this way,
// so it is the one loop that a batch's run spends its reading in.
bool lireLes81(std::string_view ligne, Grille& grille) {
    if (ligne.size() < kNbCases) {
        return false;
    }
    int fautes = 0;  // negative once a character is no cell
    const char* octet = ligne.data();
    for (auto& rang : grille) {
        for (std::int32_t& valeurDeLaCase : rang) {
            valeurDeLaCase = kValeursDesOctets[static_cast<unsigned char>(*octet++)];
            fautes |= valeurDeLaCase;
        }
    }
    return fautes >= 0;
}

// Where the line's cells go wrong, as LignePuzzle tells it.
void diagnostiquerCases(std::string_view ligne, LignePuzzle& lue) {
    for (std::size_t i = 0; i < kNbCases; ++i) {
        if (i == ligne.size()) {
            lue.cases = static_cast<long>(i);
            return;
        }
        if (valeurCase(static_cast<unsigned char>(ligne[i])) < 0) {
            lue.cases = static_cast<long>(i);
            lue.fautif = estEspace(ligne[i]) ? -1 : static_cast<unsigned char>(ligne[i]);
            return;
        }
    }
}

}  // namespace

LignePuzzle lireLignePuzzle(std::string_view ligne, Grille& grille) {
    if (ligne.ends_with('\r')) {
        ligne.remove_suffix(1);
    }
    LignePuzzle lue;
    // A line that starts with a cell is not all whitespace: no need to look.
    if (ligne.empty() || ligne.front() == '#' ||
        (kValeursDesOctets[static_cast<unsigned char>(ligne.front())] < 0 &&
         ligne.find_first_not_of(kEspaces) == std::string_view::npos)) {
        return lue;
    }
    lue.sorte = SorteLigne::mauvaise;
    if (!lireLes81(ligne, grille)) {
        diagnostiquerCases(ligne, lue);
        return lue;
    }
    // Past the cells: the end, or whitespace and the rest of the line.
    constexpr std::size_t i = kNbCases;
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

namespace {

// Writes the 81 cells of `grille` as a collection line starts.
void ecrireCases(const Grille& grille, std::span<char, kNbCases> cases) {
    constexpr std::string_view kCaracteres = ".123456789";
    auto octet = cases.begin();
    for (const auto& rang : grille) {
        for (const std::int32_t v : rang) {
            *octet++ = kCaracteres[static_cast<std::size_t>(v)];
        }
    }
}

// A closed line but its rest: the cells, a tab, the open count (two
// digits), a tab and the line end.
constexpr std::size_t kLigneSansReste = kNbCases + 5;

}  // namespace

void ajouterLigneFermee(const Grille& grille, int nbOuvertes, std::string_view reste,
                        std::string& sortie) {
    // Composed aside, so that the string's room is checked once or twice,
    // not at every piece.
    std::array<char, kLigneSansReste> debut;  // NOLINT(*-member-init): written before read
    ecrireCases(grille, std::span(debut).first<kNbCases>());
    char* fin = debut.data() + kNbCases;
    *fin++ = '\t';
    fin = std::to_chars(fin, debut.data() + debut.size(), nbOuvertes).ptr;
    *fin++ = '\t';
    if (reste.empty()) {
        *fin++ = '\n';
    }
    sortie.append(debut.data(), static_cast<std::size_t>(fin - debut.data()));
    if (!reste.empty()) {
        sortie += reste;
        sortie += '\n';
    }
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
