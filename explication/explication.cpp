// The explanation of a puzzle, told in French: what was read, the
// candidates, every closing with its rule and unit, and the verdict.
#include "explication.hpp"

#include "mots.hpp"
#include "noms.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace sudoku {

namespace {

// Turns a start grid into an Explication and then words it as text. The expliquer function here
// fills the structure once, in order: the givens and their doubles, the first candidates, the
// closing with its journal, then the kind of verdict. The functions that write text only read that
// structure, so they need it filled first. Notation picks between two wordings of the same facts:
// the report counts rows, columns and boxes from 0, the page from 1. Text is built by appending to
// strings, and the drawings and step lists rely on fixed column widths.
std::vector<Doublon> doublonsDe(const Grille& grille) {
    std::vector<Doublon> doublons;
    for (const Unite u : {Unite::ligne, Unite::colonne, Unite::boite}) {
        for (int k = 0; k < kCote; ++k) {
            const auto cases = casesDeLUnite(u, k);
            for (int a = 0; a < kCote; ++a) {
                for (int b = a + 1; b < kCote; ++b) {
                    const std::int32_t v = grille[cases[a].ligne][cases[a].colonne];
                    // Blanks and values outside 1 to 9 never pair, even when equal. Pairs are
                    // taken two by two, so a digit given three times in a unit makes three
                    // records, and two cells that share a row and a box make one record for each
                    // unit.
                    if (estChiffre(v) && v == grille[cases[b].ligne][cases[b].colonne]) {
                        doublons.push_back({v, u, k, cases[a], cases[b]});
                    }
                }
            }
        }
    }
    return doublons;
}

// French puts a narrow no-break space (U+202F) before ":" and ";".
constexpr std::string_view kFine = "\u202f";

// " : " as the report writes it, or with the page's narrow space.
std::string deuxPoints(Notation n) {
    return n == Notation::page ? std::string(kFine) + ": " : " : ";
}

// What the page adds to a number counted from 0, as people count.
int depuis(Notation n) {
    return n == Notation::page ? 1 : 0;
}

// The cells named one after the other; on the page, whose cell names hold
// a comma, joined by "et".
std::string listeDe(const std::vector<Position>& cases, Notation n) {
    std::string texte;
    for (const Position p : cases) {
        texte += (texte.empty() ? "" : n == Notation::page ? " et " : ", ") + caseDe(p, n);
    }
    return texte;
}

void ecrireLecture(const Explication& e, std::string& t) {
    for (const std::string& ligne : lignesLecture(e)) {
        t += ligne + "\n";
    }
    t += "\n";
}

constexpr int kLargeurCase = 5;                   // a cell's drawing: three marks and two spaces
constexpr int kLargeurDessin = kLargeurCase + 2;  // with a space on each side

// `texte` centred in a cell's width, the spare space to the right.
std::string centrer(const std::string& texte) {
    // The text must be at most kLargeurCase long: the subtraction is unsigned and would wrap to a
    // huge padding. "(5)" gets one space on each side; four characters get none on the left and
    // one on the right.
    const std::size_t gauche = (kLargeurCase - texte.size()) / 2;
    return std::string(gauche, ' ') + texte +
           std::string(kLargeurCase - gauche - texte.size(), ' ');
}

// A line across the grid: `bord` at its ends and between boxes, `entre`
// between the cells of a box, `fond` over the cells.
std::string ligneDeCadre(char bord, char entre, char fond) {
    std::string ligne(1, bord);
    for (int c = 0; c < kCote; ++c) {
        // Nine cells of seven characters, each followed by a separator, after the opening border:
        // 73 characters, the same width as the text rows in ecrireCrayon.
        ligne += std::string(kLargeurDessin, fond);
        ligne += c % kCoteBoite == kCoteBoite - 1 ? bord : entre;
    }
    return ligne + "\n";
}

bool estDoublon(const Explication& e, Position p) {
    return std::any_of(e.doublons.begin(), e.doublons.end(),
                       [&](const Doublon& d) { return d.premiere == p || d.seconde == p; });
}

// Line `rang` (0 to 2) of the drawing of cell p, kLargeurCase wide.
std::string dessinCase(const Explication& e, const Grille& grille, const TabCandidats& tab,
                       Position p, int rang) {
    const std::int32_t v = grille[p.ligne][p.colonne];
    if (v == 0) {
        const Masque m = tab[p.ligne][p.colonne].masque;
        // A blank cell with no candidate shows a lone "!" on its middle line, where a row of dots
        // would be easy to miss.
        if (m == 0) {
            return centrer(rang == 1 ? "!" : "");
        }
        std::string texte;
        // The three lines of a cell hold digits 1-3, 4-6 and 7-9: for rang 1, d runs from 4 to 6.
        // With 4 and 6 still possible the line is "4 . 6", five characters, so it needs no
        // centring.
        for (int d = rang * kCoteBoite + 1; d <= rang * kCoteBoite + kCoteBoite; ++d) {
            texte += (texte.empty() ? "" : " ");
            texte += (m & 1U << d) != 0 ? static_cast<char>('0' + d) : '.';
        }
        return texte;
    }
    if (rang != 1) {
        return centrer("");
    }
    std::string texte = std::to_string(v);
    // A value absent from the start grid was placed by the closing. This is tested before the
    // doubles, which are computed from the givens alone, so a placed digit is never starred.
    if (e.depart[p.ligne][p.colonne] == 0) {
        texte = "(" + texte + ")";
    } else if (estDoublon(e, p)) {
        texte = "*" + texte + "*";
    }
    // Values outside 1 to 9 are drawn too and can be of any length: 12345 fits, -12345 has six
    // characters and becomes "?". This keeps centrer within its limit.
    if (texte.size() > kLargeurCase) {
        texte = "?";
    }
    return centrer(texte);
}

void ecrireCrayon(const Explication& e, const Grille& grille, const TabCandidats& tab,
                  std::string& t) {
    const std::string cadre = ligneDeCadre('+', '-', '-');
    const std::string entre = ligneDeCadre('|', ':', ' ');
    for (int r = 0; r < kCote; ++r) {
        // Each row of cells is preceded by a rule, solid above a box and dotted inside one. The
        // last solid rule after the loop closes the grid: 9 rules, 27 text lines and 1 more make
        // 37 lines.
        t += r % kCoteBoite == 0 ? cadre : entre;
        for (int rang = 0; rang < kCoteBoite; ++rang) {
            t += "|";
            for (int c = 0; c < kCote; ++c) {
                t += " " + dessinCase(e, grille, tab, {r, c}, rang) + " ";
                t += c % kCoteBoite == kCoteBoite - 1 ? "|" : ":";
            }
            t += "\n";
        }
    }
    t += cadre;
    t += "Légende : 5 donnée, (5) placée par les règles, *5* donnée en double,\n"
         "          ! case sans candidat, . chiffre exclu.\n\n";
}

// A step's number ends at this column; the lists it emptied are indented
// past the number.
constexpr std::size_t kFinNumero = 6;
constexpr std::size_t kRetraitVidee = kFinNumero + 2;

void ecrireEtapes(const Explication& e, std::string& t) {
    const Journal& j = e.journal;
    t += "Fermeture (lignes, colonnes et boîtes de 0 à 8, les boîtes de gauche à droite\n"
         "puis de haut en bas) :\n";
    if (j.balayages == 0) {
        t += "Aucune case ouverte : rien à fermer.\n\n";
        return;
    }
    // k runs through the whole journal across sweeps, so the numbering of steps does not restart
    // at each sweep.
    int k = 0;
    for (int b = 1; b <= j.balayages; ++b) {
        const int debut = k;
        t += "Balayage " + std::to_string(b);
        // Takes the steps of sweep b and stops at the first one of another sweep. The journal must
        // therefore be in sweep order: a step out of place would hold k there and leave the steps
        // after it unprinted.
        for (; k < j.nbEtapes && j.etapes[k].balayage == b; ++k) {
            const Etape& f = j.etapes[k];
            // The line break waits for the first step, so that a sweep without any can finish its
            // sentence on the heading's own line.
            t += k == debut ? "\n" : "";
            const std::string numero = std::to_string(k + 1) + ". ";
            // Right-aligns the number: "9. " gets three spaces and "12. " two. The difference is
            // unsigned, so the number with its dot and space must not pass six characters.
            t += std::string(kFinNumero - numero.size(), ' ') + numero + caseDe(f.cellule) + " = " +
                 std::to_string(f.valeur) + "  " + raisonDEtape(f) + "\n";
            for (int v = 0; v < f.nbVidees; ++v) {
                t += std::string(kRetraitVidee, ' ') + caseDe(f.videes[v]) +
                     " n'a plus aucun candidat\n";
            }
        }
        if (k == debut) {
            t += " : aucune case forcée, la fermeture s'arrête.\n";
        }
    }
    t += compte(j.nbEtapes, "case fermée", "cases fermées") + " en " +
         compte(j.balayages, "balayage", "balayages") + ", " +
         compte(e.nbOuvertesApres, "encore ouverte", "encore ouvertes") + ".\n\n";
}

}  // namespace

std::vector<std::string> lignesLecture(const Explication& e, Notation n) {
    const bool page = n == Notation::page;
    const std::string deux = deuxPoints(n);
    std::vector<std::string> lignes;
    const std::string_view entreeStandard =
        page ? kEntreeStandardDansLaPage : kEntreeStandardEnFrancais;
    const std::string nom = e.entreeStandard ? std::string(entreeStandard) : nomAffichable(e.nom);
    std::string t = "Lecture de " + nom + deux;
    // The page counts what a learner sees: the cells given and those left
    // to fill, once.
    if (page) {
        t += compte(e.donnees, "case donnée", "cases données");
    } else {
        // The report names the form of the input: a whole grid is always 81 cells, otherwise the
        // number of triplets read is given.
        t += e.grilleLue ? "81 cases" : compte(e.triplets, "triplet", "triplets");
        t += ", " + compte(e.donnees, "donnée", "données");
    }
    // Givens are all the nonzero cells, values outside 1 to 9 included, so 30 of them leave 51
    // blanks whatever their values.
    t += ", " + compte(kNbCases - e.donnees, "case vide", "cases vides") + ".";
    lignes.push_back(t);
    for (const Position p : e.horsChiffres) {
        const std::string valeur = std::to_string(e.depart[p.ligne][p.colonne]);
        std::string ligne;
        if (page) {
            ligne = "En " + caseDe(p, n) + ", la valeur " + valeur;
            ligne += " n’est pas un chiffre de 1 à 9" + deux + "elle n’exclut aucun candidat.";
        } else {
            ligne = "Valeur hors de 1 à 9 en " + caseDe(p) + " : " + valeur +
                    " (elle n'exclut aucun candidat)";
        }
        lignes.push_back(ligne);
    }
    // One line for each record, so a pair that shares both a row and a box is told twice here,
    // once under each unit; verdictDe merges such pairs.
    for (const Doublon& d : e.doublons) {
        lignes.push_back("Le " + std::to_string(d.chiffre) + " est donné deux fois dans " +
                         uniteDe(d.unite, d.numero, n) + deux + caseDe(d.premiere, n) + " et " +
                         caseDe(d.seconde, n) + (page ? "." : ""));
    }
    for (const Position p : e.sansCandidat) {
        lignes.push_back("Case vide sans candidat au départ" + deux + caseDe(p, n) +
                         (page ? "." : " (elle n'est pas comptée parmi les cases ouvertes)"));
    }
    if (!page) {
        lignes.push_back("Cases ouvertes au départ : " + std::to_string(e.nbOuvertesAvant));
    }
    return lignes;
}

// ---------------------------------------------------------------------------
// What the puzzle holds, and what the closing did with it.

void expliquer(const Grille& grille, Explication& e) {
    // The counter and the lists of e are added to without being cleared first, so e must come in
    // fresh: a second call on the same object would add up both puzzles.
    e.depart = grille;
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            const std::int32_t v = grille[r][c];
            e.donnees += v != 0 ? 1 : 0;
            if (v != 0 && !estChiffre(v)) {
                e.horsChiffres.push_back({r, c});
            }
        }
    }
    e.doublons = doublonsDe(grille);
    e.nbOuvertesAvant = initTab(kCote, grille, e.avant, e.ouvertes);
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            // The grid is checked as well as the count, so that only blank cells are listed, never
            // a filled one.
            if (grille[r][c] == 0 && e.avant[r][c].nombre == 0) {
                e.sansCandidat.push_back({r, c});
            }
        }
    }
    // The closing works on copies, because the start grid and its candidates are still needed for
    // the first drawing and to tell givens from placed digits.
    e.fin = grille;
    e.apres = e.avant;
    e.nbOuvertesApres =
        fermerGrille(kCote, e.nbOuvertesAvant, e.fin, e.apres, e.ouvertes, &e.journal);
    // After the closing, the first nbOuvertesApres entries of the list are the cells still open.
    // Those left without a candidate are kept apart from the ones that had none at the start.
    for (int k = 0; k < e.nbOuvertesApres; ++k) {
        const Position p = e.ouvertes[k];
        if (e.apres[p.ligne][p.colonne].nombre == 0) {
            e.videes.push_back(p);
        }
    }
    // Contradiction is tested before the count: a grid can have no open cell left and still break
    // the rules, and must not be called solved.
    e.issue = estContradictoire(e.fin, e.apres) ? Issue::contradictoire
              : e.nbOuvertesApres == 0          ? Issue::resolue
                                                : Issue::bloquee;
}

std::string uniteDe(Unite u, int numero, Notation n) {
    // Indexed by the value of Unite, so the names must stay in the enum's order. Box 4 reads "la
    // boîte 4" in the report and "la boîte 5" on the page.
    constexpr std::array<const char*, 3> kNoms = {"la ligne ", "la colonne ", "la boîte "};
    return kNoms[static_cast<int>(u)] + std::to_string(numero + depuis(n));
}

std::string caseDe(Position p, Notation n) {
    if (n == Notation::page) {
        return "ligne " + std::to_string(p.ligne + 1) + ", colonne " +
               std::to_string(p.colonne + 1);
    }
    return caseDuFichier(p);
}

int numeroUniteDe(const Etape& f) {
    switch (f.regle) {
    // A single candidate is forced by its own cell and by no unit, hence the -1 at the end.
    // raisonDEtape returns before asking for a number in that case.
    case Regle::seulCandidat: break;
    case Regle::ligne: return f.cellule.ligne;
    case Regle::colonne: return f.cellule.colonne;
    case Regle::boite: return numeroBoite(f.cellule.ligne, f.cellule.colonne);
    }
    return -1;
}

std::string raisonDEtape(const Etape& f) {
    if (f.regle == Regle::seulCandidat) {
        return std::string(kRaisonSeulCandidat);
    }
    // The values fill the sentence's "@" marks in order, the digit first and then the unit, so
    // this order must follow the wording of kRaisonSeulePlace.
    return remplirTrous(kRaisonSeulePlace, {std::to_string(f.valeur),
                                            uniteDe(uniteDeRegle(f.regle), numeroUniteDe(f))});
}

std::string verdictDe(const Explication& e, Notation n) {
    const bool page = n == Notation::page;
    switch (e.issue) {
    case Issue::resolue: return "résolue par les deux règles.";
    case Issue::bloquee:
        if (page) {
            return "bloquée" + deuxPoints(n) +
                   compte(e.nbOuvertesApres, "case reste vide", "cases restent vides") +
                   ", les deux règles ne suffisent pas ici.";
        }
        return "bloquée, " + compte(e.nbOuvertesApres, "case ouverte", "cases ouvertes") +
               " : les deux règles ne suffisent pas ici.";
    // The only case that leaves the switch: the rest of the function gathers the causes, first the
    // cells without candidates, then the doubles.
    case Issue::contradictoire: break;
    }
    std::vector<std::string> causes;
    std::vector<Position> sans = e.sansCandidat;
    // The two lists are joined without looking for repeats, so expliquer must not put the same
    // cell in both.
    sans.insert(sans.end(), e.videes.begin(), e.videes.end());
    if (!sans.empty()) {
        causes.push_back(std::string(sans.size() == 1 ? "case" : "cases") + " sans candidat " +
                         (page ? "en " : "") + listeDe(sans, n));
    }
    for (auto d = e.doublons.begin(); d != e.doublons.end(); ++d) {
        // Two cells of one row or column and one box are a pair once.
        const auto memePaire = [&](const Doublon& autre) {
            return autre.chiffre == d->chiffre && autre.premiere == d->premiere &&
                   autre.seconde == d->seconde;
        };
        // Only earlier records are compared, so the first of a repeated pair stays. With a 5 in
        // two cells of row 0 and box 0, the row's record is written and the box's skipped. This
        // needs casesDeLUnite to give both cells in the same order for the two units.
        if (std::any_of(e.doublons.begin(), d, memePaire)) {
            continue;
        }
        causes.push_back((page ? "le " : "") + std::to_string(d->chiffre) + " en double en " +
                         caseDe(d->premiere, n) + " et " + caseDe(d->seconde, n));
    }
    std::string t = "contradictoire";
    for (std::size_t i = 0; i < causes.size(); ++i) {
        // The report puts a comma before each cause; the page puts a colon before the first and
        // semicolons between the others.
        t += (!page ? ", " : i == 0 ? deuxPoints(n) : std::string(kFine) + "; ") + causes[i];
    }
    return t + ".";
}

// Each bit of `parties` asks for one section. The order of the sections is fixed whatever the
// bits, and 0 gives an empty text.
std::string texteExplication(const Explication& e, unsigned parties) {
    std::string t;
    if ((parties & kPartieLecture) != 0) {
        ecrireLecture(e, t);
    }
    if ((parties & kPartieAvant) != 0) {
        t += "Grille de départ, avec les candidats de chaque case vide :\n";
        ecrireCrayon(e, e.depart, e.avant, t);
    }
    if ((parties & kPartieEtapes) != 0) {
        ecrireEtapes(e, t);
    }
    if ((parties & kPartieApres) != 0) {
        t += "Grille après la fermeture :\n";
        // Same drawing as the start, now with the closed grid: cells blank in e.depart but filled
        // here appear in parentheses.
        ecrireCrayon(e, e.fin, e.apres, t);
    }
    if ((parties & kPartieVerdict) != 0) {
        t += "Verdict : " + verdictDe(e) + "\n";
    }
    return t;
}

}  // namespace sudoku
