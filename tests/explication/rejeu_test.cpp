// Runs the built sudoku-explain on the 17-clue puzzles and replays every
// step it lists, each reason checked here from the grid alone.
#include "aide.hpp"
#include "sudoku.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace sudoku;

namespace {

using aide::Dossier;

// The digits that no cell of the row, column or box of the blank (r, c) holds.
Masque candidatsDe(const Grille& g, int r, int c) {
    // A filled cell has no candidates. The hidden-single check relies on this 0 to pass over
    // filled cells.
    if (g[r][c] != 0) {
        return 0;
    }
    Masque pris = 0;
    for (int k = 0; k < kCote; ++k) {
        // One k walks the row, the column and the box together. For (4, 7) and k = 5 the box cell
        // is (3 + 1, 6 + 2) = (4, 8).
        const int boiteR = r / 3 * 3 + k / 3;
        const int boiteC = c / 3 * 3 + k % 3;
        for (const int v : {g[r][k], g[k][c], g[boiteR][boiteC]}) {
            if (v >= 1 && v <= 9) {
                pris = static_cast<Masque>(pris | 1U << v);
            }
        }
    }
    // 0x3FE has bits 1 to 9 set; the mask drops bit 0 and the high bits that the complement turns
    // on.
    return static_cast<Masque>(0x3FE & ~pris);
}

// The cells of a unit named in a reason, other than (r, c).
std::vector<Position> autresCases(const std::string& unite, int numero, int r, int c) {
    std::vector<Position> cases;
    for (int i = 0; i < kCote; ++i) {
        for (int j = 0; j < kCote; ++j) {
            // Any word but "ligne" and "colonne" is taken for a box. Boxes are numbered from 0 in
            // reading order: (4, 7) is in box 3 + 2 = 5.
            const bool dedans = unite == "ligne"     ? i == numero
                                : unite == "colonne" ? j == numero
                                                     : i / 3 * 3 + j / 3 == numero;
            // The cell itself is left out because it does hold the digit: kept in, it would refute
            // every hidden single.
            if (dedans && (i != r || j != c)) {
                cases.push_back({i, j});
            }
        }
    }
    return cases;
}

// What one drawn cell shows: a value (closed or given), or candidates.
struct Dessin {
    int valeur = 0;
    // Parentheses in the drawing tell a value that was closed from a given.
    bool fermee = false;
    // Bit v for digit v, as in candidatsDe, so the two masks compare directly.
    Masque candidats = 0;
};

// Reads the pencil-mark grid whose frame starts at line `debut`.
bool lireCrayon(const std::vector<std::string>& lignes, std::size_t debut,
                std::array<std::array<Dessin, kCote>, kCote>& dessins, std::string& erreur) {
    // Nine rows of one separator and three lines, then the closing separator: 9 * 4 + 1.
    constexpr std::size_t kLignesGrille = 37;
    // A title that was not found also ends here, since ligneApres then returns the number of
    // lines.
    if (debut + kLignesGrille > lignes.size()) {
        erreur = "grid cut short";
        return false;
    }
    // A cell row takes a separator and three lines; a cell, eight columns.
    for (std::size_t r = 0; r < kCote; ++r) {
        for (std::size_t c = 0; c < kCote; ++c) {
            std::array<std::string, 3> rangs;
            for (std::size_t k = 0; k < 3; ++k) {
                // The middle line of row 2 is debut + 1 + 8 + 1, and column 8 starts at byte 66.
                // Offsets count bytes, so the frame must take one byte a column.
                rangs[k] = lignes[debut + 1 + 4 * r + k].substr(2 + 8 * c, 5);
            }
            Dessin& d = dessins[r][c];
            // The caller reads two grids into the same array, so what the first one left has to be
            // cleared.
            d = Dessin{};
            const std::string& milieu = rangs[1];
            // A value stands alone on the middle line. "  !  " is set apart because it holds no
            // digit to read: such a cell keeps value 0 and an empty mask.
            if (rangs[0] == "     " && rangs[2] == "     " && milieu != "  !  ") {
                d.fermee = milieu.find('(') != std::string::npos;
                // Starts at the first digit to step over spaces and a parenthesis; stoi stops by
                // itself after the number.
                d.valeur = std::stoi(milieu.substr(milieu.find_first_of("0123456789")));
                continue;
            }
            for (std::size_t k = 0; milieu != "  !  " && k < 3; ++k) {
                for (std::size_t x = 0; x < 3; ++x) {
                    const char ch = rangs[k][2 * x];
                    if (ch != '.') {
                        // Each digit has its own place: line k = 1, mark x = 2 can only be 6. A
                        // character below '0' wraps to a huge number and is refused too, so the
                        // shift below only sees 1 to 9.
                        if (static_cast<std::size_t>(ch - '0') != 3 * k + x + 1) {
                            erreur =
                                "bad pencil mark at " + std::to_string(r) + "," + std::to_string(c);
                            return false;
                        }
                        d.candidats = static_cast<Masque>(d.candidats | 1U << (ch - '0'));
                    }
                }
            }
        }
    }
    return true;
}

// getline adds no empty line after a final newline, which lets the verdict be read as the last
// line.
std::vector<std::string> lignesDe(const std::string& texte) {
    std::vector<std::string> lignes;
    std::istringstream flux(texte);
    for (std::string ligne; std::getline(flux, ligne);) {
        lignes.push_back(ligne);
    }
    return lignes;
}

// The title must match the whole line; the first match counts.
std::size_t ligneApres(const std::vector<std::string>& lignes, const std::string& titre) {
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        if (lignes[i] == titre) {
            return i + 1;
        }
    }
    return lignes.size();
}

// Checks one explanation; returns what is wrong, or "".
std::string verifierExplication(const std::string& puzzle, const std::string& texte) {
    const Grille depart = aide::grilleDe(puzzle);
    const std::vector<std::string> lignes = lignesDe(texte);
    for (const std::string& ligne : lignes) {
        // A column a character: UTF-8 continuation bytes take none.
        const auto colonnes = std::count_if(ligne.begin(), ligne.end(), [](char ch) {
            return (static_cast<unsigned char>(ch) & 0xC0U) != 0x80U;
        });
        if (colonnes > 80) {
            return "line wider than 80 columns: " + ligne;
        }
    }
    std::array<std::array<Dessin, kCote>, kCote> dessins{};
    std::string erreur;
    if (!lireCrayon(lignes,
                    ligneApres(lignes, "Grille de départ, avec les candidats de chaque "
                                       "case vide :"),
                    dessins, erreur)) {
        return erreur;
    }
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            // Nothing may be drawn as closed yet: all values at the start are givens.
            if (dessins[r][c].valeur != depart[r][c] || dessins[r][c].fermee ||
                dessins[r][c].candidats != candidatsDe(depart, r, c)) {
                return "start grid differs at " + std::to_string(r) + "," + std::to_string(c);
            }
        }
    }

    // Replay every step, checking its reason at its moment.
    Grille grille = depart;
    int balayage = 0;
    // Steps are numbered through the whole text, not afresh in each sweep.
    int etapes = 0;
    for (const std::string& ligne : lignes) {
        int n = 0;
        int r = 0;
        int c = 0;
        int v = 0;
        // Room for the 63 characters that the format allows and the final null.
        std::array<char, 64> raison{};
        if (std::sscanf(ligne.c_str(), "Passage %d", &n) == 1) {
            if (n != ++balayage) {
                return "sweep " + std::to_string(n) + " out of order";
            }
        } else if (std::sscanf(ligne.c_str(), " %d. [%d][%d] = %d  %63[^\n]", &n, &r, &c, &v,
                               raison.data()) == 5) {
            // The cell must still be blank, so no step can overwrite a given or an earlier step.
            if (n != ++etapes || grille[r][c] != 0) {
                return "bad step: " + ligne;
            }
            // Taken from the grid as the earlier steps left it: a reason has to hold at its own
            // moment, not only at the end.
            const Masque cand = candidatsDe(grille, r, c);
            const std::string texteRaison = raison.data();
            std::array<char, 16> unite{};
            int chiffre = 0;
            int numero = 0;
            if (texteRaison == "seul candidat de la case") {
                // Equality asks for two things at once: v is possible, and nothing else is.
                if (cand != 1U << v) {
                    return "not a single candidate: " + ligne;
                }
            } else if (std::sscanf(raison.data(), "seule place du %d dans la %15s %d", &chiffre,
                                   unite.data(), &numero) == 3) {
                const std::string u = unite.data();
                // The number that the reason must give, counted from 0, for the unit of that kind
                // which holds (r, c).
                const int attendu = u == "ligne" ? r : u == "colonne" ? c : r / 3 * 3 + c / 3;
                // The cell's own candidates are checked here, as autresCases skips it.
                if (chiffre != v || numero != attendu || (cand & 1U << v) == 0) {
                    return "bad hidden single: " + ligne;
                }
                for (const Position p : autresCases(u, numero, r, c)) {
                    if ((candidatsDe(grille, p.ligne, p.colonne) & 1U << v) != 0) {
                        return "not a hidden single: " + ligne;
                    }
                }
            } else {
                return "unknown reason: " + ligne;
            }
            // Written only once the reason is proved; before that, the cell would count as filled
            // and have no candidates.
            grille[r][c] = v;
        } else if (ligne.find("n'a plus aucun candidat") != std::string::npos) {
            return "a list emptied in a puzzle with one solution: " + ligne;
        }
    }

    // The program's own closing on the same puzzle.
    Grille fin = depart;
    TabCandidats tab;
    CasesOuvertes ouvertes;
    // initTab, being an argument, has run before fermerGrille starts, so the closing finds the
    // table and the open cells ready. What it returns is the number of cells still open, checked
    // against the verdict below.
    const int reste = fermerGrille(kCote, initTab(kCote, fin, tab, ouvertes), fin, tab, ouvertes);
    if (grille != fin) {
        return "replayed steps do not give the program's grid";
    }
    if (!lireCrayon(lignes, ligneApres(lignes, "Grille après la fermeture :"), dessins, erreur)) {
        return erreur;
    }
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            const Dessin& d = dessins[r][c];
            // Closed means filled now and blank at the start. A drawn value leaves the mask at 0,
            // so the program's table must hold no candidates for filled cells either.
            if (d.valeur != fin[r][c] || d.fermee != (fin[r][c] != 0 && depart[r][c] == 0) ||
                d.candidats != tab[r][c].masque) {
                return "closed grid differs at " + std::to_string(r) + "," + std::to_string(c);
            }
        }
    }
    const std::string verdict = reste == 0
                                    ? "Verdict : résolue par les deux règles."
                                    : "Verdict : bloquée, " + std::to_string(reste) +
                                          " cases ouvertes : les deux règles ne suffisent pas ici.";
    // The verdict must be the very last line; the test for emptiness comes first because back()
    // needs a line.
    if (lignes.empty() || lignes.back() != verdict) {
        return "verdict: " + (lignes.empty() ? std::string() : lignes.back());
    }
    return "";
}

TEST(Explain, EveryStepOfThe17CluePuzzlesReplaysToTheProgramsGrid) {
    const std::vector<std::string> puzzles = aide::puzzles17();
    EXIGER_PUZZLES17(puzzles);
    // A fixed sample by default; all of them when the long checks are asked for.
    const std::size_t pas = aide::verificationComplete() ? 1 : 97;
    // hardware_concurrency may return 0 when it cannot tell, and then no thread would run and the
    // test would pass without checking anything.
    const unsigned fils = std::max(1U, std::thread::hardware_concurrency());
    std::mutex verrou;
    // Threads gather their failures as text, and the one assertion is made after they have ended.
    std::vector<std::string> echecs;
    std::vector<std::thread> travail;
    for (unsigned t = 0; t < fils; ++t) {
        // t is copied because the loop changes it while threads run; the rest is shared by
        // reference and outlives them, thanks to the joins.
        travail.emplace_back([&, t] {
            const Dossier dossier;
            // Threads share the sample without overlap. With 4 threads and a step of 97, thread 1
            // takes 97, 485, 873 and so on, and thread 2 takes 194, 582, 970.
            for (std::size_t i = t * pas; i < puzzles.size(); i += fils * pas) {
                const auto resultat =
                    aide::executer(dossier, SUDOKU_EXPLAIN, {"--grid", "-"}, puzzles[i] + "\n");
                std::string erreur = resultat.statut != 0
                                         ? "status " + std::to_string(resultat.statut)
                                         : verifierExplication(puzzles[i], resultat.sortie);
                if (!erreur.empty()) {
                    // Held only to record a failure, so the runs themselves stay parallel.
                    const std::lock_guard garde(verrou);
                    echecs.push_back("puzzle " + std::to_string(i + 1) + ": " + erreur);
                }
            }
        });
    }
    for (std::thread& fil : travail) {
        fil.join();
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list. It shows the first failure recorded, which may vary with the threads' timing.
    EXPECT_EQ(echecs.size(), 0U) << echecs.front();
}

}  // namespace
