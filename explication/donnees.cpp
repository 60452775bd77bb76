// The page's data as JSON, from the explanation of each puzzle.
#include "donnees.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sudoku {

std::size_t sequenceUtf8(std::string_view texte, std::size_t i) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
    const unsigned char tete = octet(i);
    std::size_t longueur = 0;
    unsigned minimum = 0;  // the smallest code point of that length
    if (tete < 0x80) {
        return 1;
    }
    if (tete >= 0xC2 && tete <= 0xDF) {
        longueur = 2;
        minimum = 0x80;
    } else if (tete >= 0xE0 && tete <= 0xEF) {
        longueur = 3;
        minimum = 0x800;
    } else if (tete >= 0xF0 && tete <= 0xF4) {
        longueur = 4;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + longueur > texte.size()) {
        return 0;
    }
    constexpr unsigned kBitsTete = 7;
    unsigned point = tete & ((1U << (kBitsTete - longueur)) - 1);
    for (std::size_t k = 1; k < longueur; ++k) {
        if ((octet(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        point = point << 6 | (octet(i + k) & 0x3FU);
    }
    const bool substitut = point >= 0xD800 && point <= 0xDFFF;
    return point >= minimum && point <= 0x10FFFF && !substitut ? longueur : 0;
}

namespace {

constexpr std::array<const char*, 3> kIssues = {"resolue", "bloquee", "contradictoire"};

// A chain's candidate as the script reads it, cell * 10 + digit.
constexpr int kBaseNoeud = 10;

// {"name":value,...} from values already written as JSON.
std::string objetJson(std::initializer_list<std::pair<std::string_view, std::string>> champs) {
    std::string json = "{";
    for (const auto& [nom, valeur] : champs) {
        json += (json.size() > 1 ? "," : "") + chaineJson(nom) + ":" + valeur;
    }
    return json + "}";
}

std::string tableauJson(const auto& valeurs) {
    std::string json = "[";
    for (const auto& v : valeurs) {
        json += (json.size() > 1 ? "," : "") + std::to_string(v);
    }
    return json + "]";
}

// A cell as the script numbers it, 9r + c.
std::string indiceJson(Position p) {
    return std::to_string(p.ligne * kCote + p.colonne);
}

std::string cellulesJson(std::span<const Position> cases) {
    std::string json = "[";
    for (const Position p : cases) {
        json += (json.size() > 1 ? "," : "") + indiceJson(p);
    }
    return json + "]";
}

// The unit that forced a closing, numbered as indiceUnite does; -1 for a
// single candidate.
int uniteDuScript(const Etape& f) {
    if (f.regle == Regle::seulCandidat) {
        return -1;
    }
    const Unite u = uniteDeRegle(f.regle);
    return indiceUnite(u, f.cellule.ligne, f.cellule.colonne);
}

// Each step as [sweep, cell, digit, unit, lists that lost the digit, and
// the lists emptied when there are some]: the script fills the reason's
// words from the digit and the unit, and a set has thousands of steps.
// The journal's closings from the `debut`-th on.
std::string etapesJson(const Journal& journal, int debut) {
    std::string json = "[";
    for (int k = debut; k < journal.nbEtapes; ++k) {
        const Etape& f = journal.etapes[k];
        json += (k == debut ? "[" : ",[") + std::to_string(f.balayage) + "," +
                indiceJson(f.cellule) + "," + std::to_string(f.valeur) + "," +
                std::to_string(uniteDuScript(f)) + "," +
                cellulesJson(std::span(f.retirees).first(static_cast<std::size_t>(f.nbRetirees)));
        if (f.nbVidees > 0) {
            json +=
                "," + cellulesJson(std::span(f.videes).first(static_cast<std::size_t>(f.nbVidees)));
        }
        json += "]";
    }
    return json + "]";
}

std::string marcheJson(const Marche& m) {
    const Pas& pas = m.pas;
    std::string retraits = "[";
    for (int i = 0; i < pas.nbRetraits; ++i) {
        retraits += (i == 0 ? "[" : ",[") + std::to_string(pas.retraits[i].cellule) + "," +
                    std::to_string(pas.retraits[i].chiffres) + "]";
    }
    std::string chaine = "[";
    for (int i = 0; i < pas.nbNoeuds; ++i) {
        chaine += (i == 0 ? "" : ",") +
                  std::to_string(pas.noeuds[i].cellule * kBaseNoeud + pas.noeuds[i].chiffre);
    }
    return objetJson(
        {{"apres", std::to_string(m.balayage)},
         {"regle", std::to_string(static_cast<int>(pas.technique))},
         {"nom", chaineJson(nomDePas(pas))},
         {"texte", chaineJson(phraseDePas(pas, Notation::page))},
         {"indice", chaineJson(indiceDePas(pas, Notation::page))},
         {"cases", tableauJson(std::span(pas.cases).first(static_cast<std::size_t>(pas.nbCases)))},
         {"unites",
          tableauJson(std::span(pas.unites).first(static_cast<std::size_t>(pas.nbUnites)))},
         {"retraits", retraits + "]"},
         {"chaine", chaine + "]"}});
}

// The ladder's part of a puzzle: the two rules' closings past their own,
// the steps and the end.
std::string echelleJson(const Explication& e) {
    std::string marches = "[";
    for (const Marche& m : e.deroulement.marches) {
        marches += (marches.size() > 1 ? "," : "") + marcheJson(m);
    }
    return objetJson({{"etapes", etapesJson(e.deroulement.journal, e.journal.nbEtapes)},
                      {"marches", marches + "]"},
                      {"balayages", std::to_string(e.deroulement.journal.balayages)},
                      {"verdict", chaineJson(verdictDEchelle(e, Notation::page))},
                      {"court", chaineJson(verdictCourtDEchelle(e))},
                      {"sorte", chaineJson(kIssues[static_cast<std::size_t>(e.issueEchelle)])}});
}

// The reading summary, one string a line.
std::string lectureJson(const Explication& e) {
    std::string json = "[";
    for (const std::string& ligne : lignesLecture(e, Notation::page)) {
        json += (json.size() > 1 ? "," : "") + chaineJson(ligne);
    }
    return json + "]";
}

std::string puzzleJson(const Explication& e, std::string_view nom) {
    std::array<std::int32_t, kNbCases> depart{};
    std::array<int, kNbCases> avant{};
    for (int k = 0; k < kNbCases; ++k) {
        depart[k] = e.depart[k / kCote][k % kCote];
        avant[k] = e.avant[k / kCote][k % kCote].masque;
    }
    // Each digit given twice: [digit, unit as indiceUnite numbers it, its
    // two cells].
    std::string doublons = "[";
    for (const Doublon& d : e.doublons) {
        doublons += (doublons.size() > 1 ? "," : "") + std::string("[") +
                    std::to_string(d.chiffre) + "," +
                    std::to_string(indiceUnite(d.unite, d.premiere.ligne, d.premiere.colonne)) +
                    "," + indiceJson(d.premiere) + "," + indiceJson(d.seconde) + "]";
    }
    doublons += "]";
    std::string json =
        objetJson({{"nom", chaineJson(nom)},
                   {"depart", tableauJson(depart)},
                   {"avant", tableauJson(avant)},
                   {"etapes", etapesJson(e.journal, 0)},
                   {"balayages", std::to_string(e.journal.balayages)},
                   {"doublons", doublons},
                   {"lecture", lectureJson(e)},
                   {"verdict", chaineJson(verdictDe(e, Notation::page))},
                   {"court", chaineJson(verdictCourt(e))},
                   {"sorte", chaineJson(kIssues[static_cast<std::size_t>(e.issue)])}});
    if (e.echelle) {
        json.pop_back();
        json += ",\"echelle\":" + echelleJson(e) + "}";
    }
    return json;
}

// The words of the steps in the page's notation: a sweep's heading before
// its number, what follows it when the sweep forces no cell, and the line
// of a cell whose list emptied, "@" standing for the cell.
std::string motsJson() {
    constexpr Notation kPage = Notation::page;
    return objetJson(
        {{"passage", chaineJson(kMotPassage)},
         {"aucuneForcee", chaineJson(enNotation(" : " + std::string(kAucuneCaseForcee), kPage))},
         {"videe", chaineJson("La case @ " + enNotation(kPlusAucunCandidat, kPage) + ".")},
         {"echelle", chaineJson(enNotation(kMotEchelle, kPage))}});
}

// Each rule's name and the sentence that explains it, by its number.
std::string reglesJson() {
    std::string json = "{";
    for (int t = 0; t < kNbTechniques; ++t) {
        const auto technique = static_cast<Technique>(t);
        json += (t == 0 ? "\"" : ",\"") + std::to_string(t) + "\":[" +
                chaineJson(nomDeTechnique(technique)) + "," +
                chaineJson(enNotation(definitionDe(technique), Notation::page)) + "]";
    }
    return json + "}";
}

// "Grille 3 (ligne 5 du fichier)", and the line's id when it has one.
std::string nomDansLEnsemble(std::size_t rang, const PuzzleLu& lu) {
    return "Grille " + std::to_string(rang + 1) + " (ligne " + std::to_string(lu.numero) +
           " du fichier)" + (lu.reste.empty() ? "" : "\u202f: " + lu.reste);
}

}  // namespace

std::string donneesJson(std::string_view nom, std::span<const PuzzleDePage> puzzles) {
    std::array<int, kNbCases> boites{};
    // The cells' and the units' names in the page's notation, so that the
    // script has none of its own.
    std::string cases = "[";
    for (int k = 0; k < kNbCases; ++k) {
        boites[k] = numeroBoite(k / kCote, k % kCote);
        cases += (k > 0 ? "," : "") + chaineJson(caseDe({k / kCote, k % kCote}, Notation::page));
    }
    std::string unites = "[";
    for (const Unite u : {Unite::ligne, Unite::colonne, Unite::boite}) {
        for (int numero = 0; numero < kCote; ++numero) {
            unites +=
                (unites.size() > 1 ? "," : "") + chaineJson(uniteDe(u, numero, Notation::page));
        }
    }
    std::string liste = "[";
    for (const PuzzleDePage& p : puzzles) {
        liste += (liste.size() > 1 ? "," : "") + puzzleJson(*p.explication, p.nom);
    }
    liste += "]";
    return objetJson({{"nom", chaineJson(nom)},
                      {"boites", tableauJson(boites)},
                      {"cases", cases + "]"},
                      {"unites", unites + "]"},
                      {"raisons", objetJson({{"seulCandidat", chaineJson(kRaisonSeulCandidat)},
                                             {"seulePlace", chaineJson(kRaisonSeulePlace)}})},
                      {"mots", motsJson()},
                      {"regles", reglesJson()},
                      {"puzzlesMax", std::to_string(kPuzzlesParPageMax)},
                      {"puzzles", liste}});
}

DonneesDEnsemble donneesDEnsemble(std::string_view nom, std::span<const PuzzleLu> lus,
                                  Etage etage) {
    std::vector<Explication> explications(lus.size());
    std::vector<std::string> lectures(lus.size());
    std::vector<PuzzleDePage> puzzles;
    DonneesDEnsemble ensemble;
    for (std::size_t i = 0; i < lus.size(); ++i) {
        Explication& e = explications[i];
        // The reading lines name the puzzle's line in the file.
        lectures[i] = std::string(nom) + ", ligne " + std::to_string(lus[i].numero) + " du fichier";
        e.nom = lectures[i].c_str();
        e.partageLu = true;
        e.etage = etage;
        expliquer(lus[i].grille, e);
        ensemble.contradiction = ensemble.contradiction || issueFinale(e) == Issue::contradictoire;
        puzzles.push_back({&e, nomDansLEnsemble(i, lus[i])});
    }
    ensemble.json = donneesJson(nom, puzzles);
    return ensemble;
}

std::string chaineJson(std::string_view texte) {
    std::string sortie = "\"";
    const auto code = [&](unsigned point) {
        std::array<char, 8> texteCode{};
        std::snprintf(texteCode.data(), texteCode.size(), "\\u%04x", point);
        sortie += texteCode.data();
    };
    parcourirUtf8(
        texte,
        [&](std::string_view sequence) {
            const auto tete = static_cast<unsigned char>(sequence[0]);
            const bool risque = tete < 0x20 || tete == '"' || tete == '\\' || tete == '<' ||
                                tete == '>' || tete == '&' || tete == '\'';
            if (risque) {
                code(tete);
            } else {
                sortie += sequence;
            }
        },
        [&] { code(0xFFFD); });
    return sortie + "\"";
}

}  // namespace sudoku
