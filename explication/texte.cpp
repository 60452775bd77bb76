// The explanation as text, in the report's French: the reading, the
// grids with their pencil marks, every closing sweep by sweep, and the
// verdict on the last line.
#include "explication.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sudoku {

namespace {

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
    const std::size_t gauche = (kLargeurCase - texte.size()) / 2;
    return std::string(gauche, ' ') + texte +
           std::string(kLargeurCase - gauche - texte.size(), ' ');
}

// A line across the grid: `bord` at its ends and between boxes, `entre`
// between the cells of a box, `fond` over the cells.
std::string ligneDeCadre(char bord, char entre, char fond) {
    std::string ligne(1, bord);
    for (int c = 0; c < kCote; ++c) {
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
        if (m == 0) {
            return centrer(rang == 1 ? "!" : "");
        }
        std::string texte;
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
    if (e.depart[p.ligne][p.colonne] == 0) {
        texte = "(" + texte + ")";
    } else if (estDoublon(e, p)) {
        texte = "*" + texte + "*";
    }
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

constexpr std::string_view kAucuneCaseForceeEnsuite = "aucune case n'est forcée.";

// The ladder's steps that come after sweep b, from the k-th on, under the
// heading before the first. Returns the next one's index.
std::size_t ecrireMarches(const Explication& e, int b, std::size_t k, std::string& t) {
    const std::vector<Marche>& marches = e.deroulement.marches;
    for (; k < marches.size() && marches[k].balayage == b; ++k) {
        t += k == 0 ? std::string(kMotEchelle) + "\n" : "";
        t += std::string(kFinNumero, ' ') + phraseDePas(marches[k].pas) + "\n";
    }
    return k;
}

void ecrireEtapes(const Explication& e, std::string& t) {
    const Journal& j = e.echelle ? e.deroulement.journal : e.journal;
    t += "Fermeture (lignes, colonnes et boîtes de 0 à 8, les boîtes de gauche à droite\n"
         "puis de haut en bas) :\n";
    if (j.balayages == 0) {
        t += "Aucune case ouverte : rien à fermer.\n\n";
        return;
    }
    int k = 0;
    std::size_t marche = 0;
    for (int b = 1; b <= j.balayages; ++b) {
        const int debut = k;
        t += std::string(kMotPassage) + " " + std::to_string(b);
        for (; k < j.nbEtapes && j.etapes[k].balayage == b; ++k) {
            const Etape& f = j.etapes[k];
            t += k == debut ? "\n" : "";
            const std::string numero = std::to_string(k + 1) + ". ";
            t += std::string(kFinNumero - numero.size(), ' ') + numero + caseDe(f.cellule) + " = " +
                 std::to_string(f.valeur) + "  " + raisonDEtape(f) + "\n";
            for (int v = 0; v < f.nbVidees; ++v) {
                t += std::string(kRetraitVidee, ' ') + caseDe(f.videes[v]) + " " +
                     std::string(kPlusAucunCandidat) + "\n";
            }
        }
        if (k == debut) {
            // Past the ladder's first step, the two rules' end is said once.
            t += " : " + std::string(marche == 0 ? kAucuneCaseForcee : kAucuneCaseForceeEnsuite) +
                 "\n";
        }
        marche = ecrireMarches(e, b, marche, t);
    }
    const int ouvertes = e.echelle ? e.nbOuvertesEchelle : e.nbOuvertesApres;
    t += compte(j.nbEtapes, "case fermée", "cases fermées") + " en " +
         compte(j.balayages, "passage", "passages");
    if (e.echelle) {
        t += " et " + compte(static_cast<long>(e.deroulement.marches.size()), "pas de l'échelle",
                             "pas de l'échelle");
    }
    t += ", " + compte(ouvertes, "encore ouverte", "encore ouvertes") + ".\n\n";
}

}  // namespace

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
        ecrireCrayon(e, e.echelle ? e.finEchelle : e.fin, e.echelle ? e.apresEchelle : e.apres, t);
    }
    if ((parties & kPartieVerdict) != 0) {
        t += "Verdict : " + (e.echelle ? verdictDEchelle(e) : verdictDe(e)) + "\n";
    }
    return t;
}

}  // namespace sudoku
