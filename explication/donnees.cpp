// The page's data as JSON, from the explanation of each puzzle.
#include "donnees.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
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

// [v,v,...]
void ajouterTableau(std::string& json, const auto& valeurs) {
    json += '[';
    for (const auto& v : valeurs) {
        if (json.back() != '[') {
            json += ',';
        }
        ajouterNombre(json, v);
    }
    json += ']';
}

// A cell as the script numbers it, 9r + c.
int indiceDuScript(Position p) {
    return p.ligne * kCote + p.colonne;
}

void ajouterCellules(std::string& json, std::span<const Position> cases) {
    json += '[';
    for (const Position p : cases) {
        if (json.back() != '[') {
            json += ',';
        }
        ajouterNombre(json, indiceDuScript(p));
    }
    json += ']';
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
void ajouterEtapes(std::string& json, const Journal& journal, int debut) {
    json += '[';
    for (int k = debut; k < journal.nbEtapes; ++k) {
        const Etape& f = journal.etapes[k];
        json += k == debut ? "[" : ",[";
        for (const int n : {f.balayage, indiceDuScript(f.cellule), f.valeur, uniteDuScript(f)}) {
            ajouterNombre(json, n);
            json += ',';
        }
        ajouterCellules(json, std::span(f.retirees).first(static_cast<std::size_t>(f.nbRetirees)));
        if (f.nbVidees > 0) {
            json += ',';
            ajouterCellules(json, std::span(f.videes).first(static_cast<std::size_t>(f.nbVidees)));
        }
        json += ']';
    }
    json += ']';
}

// A ladder's step as [sweep it follows, rule, sentence past the step's
// name, which starts it, hint, [cells], [units], [[cell, mask removed],
// ...], [chain]], then its name where it is not its rule's (a pointing
// triple, a named chain): a set has hundreds of them, and the page's data
// a bound.
void ajouterMarche(std::string& json, const Marche& m) {
    const Pas& pas = m.pas;
    const std::string nom = nomDePas(pas);
    json += '[';
    ajouterNombre(json, m.balayage);
    json += ',';
    ajouterNombre(json, static_cast<int>(pas.technique));
    json += ',';
    ajouterChaineJson(json, std::string_view(phraseDePas(pas, Notation::page)).substr(nom.size()));
    json += ',';
    ajouterChaineJson(json, indiceDePas(pas, Notation::page));
    json += ',';
    ajouterTableau(json, std::span(pas.cases).first(static_cast<std::size_t>(pas.nbCases)));
    json += ',';
    ajouterTableau(json, std::span(pas.unites).first(static_cast<std::size_t>(pas.nbUnites)));
    json += ",[";
    for (int i = 0; i < pas.nbRetraits; ++i) {
        json += i == 0 ? "[" : ",[";
        ajouterNombre(json, pas.retraits[i].cellule);
        json += ',';
        ajouterNombre(json, pas.retraits[i].chiffres);
        json += ']';
    }
    json += "],[";
    for (int i = 0; i < pas.nbNoeuds; ++i) {
        if (i > 0) {
            json += ',';
        }
        ajouterNombre(json, pas.noeuds[i].cellule * kBaseNoeud + pas.noeuds[i].chiffre);
    }
    json += ']';
    if (nom != nomDeTechnique(pas.technique)) {
        json += ',';
        ajouterChaineJson(json, nom);
    }
    json += ']';
}

// The end of a closing: its verdict, in full and in a few words, and its
// kind.
void ajouterFin(std::string& json, std::string_view verdict, std::string_view court, Issue issue) {
    json += ",\"verdict\":";
    ajouterChaineJson(json, verdict);
    json += ",\"court\":";
    ajouterChaineJson(json, court);
    json += ",\"sorte\":";
    ajouterChaineJson(json, kIssues[static_cast<std::size_t>(issue)]);
}

// The ladder's part of a puzzle: the two rules' closings past their own,
// the steps and the end.
void ajouterEchelle(std::string& json, const Explication& e) {
    json += "{\"etapes\":";
    ajouterEtapes(json, e.deroulement.journal, e.journal.nbEtapes);
    json += ",\"marches\":[";
    for (const Marche& m : e.deroulement.marches) {
        if (json.back() != '[') {
            json += ',';
        }
        ajouterMarche(json, m);
    }
    json += "],\"balayages\":";
    ajouterNombre(json, e.deroulement.journal.balayages);
    ajouterFin(json, verdictDEchelle(e, Notation::page), verdictCourtDEchelle(e), e.issueEchelle);
    json += '}';
}

void ajouterPuzzle(std::string& json, const Explication& e, std::string_view nom) {
    std::array<std::int32_t, kNbCases> depart{};
    std::array<int, kNbCases> avant{};
    for (int k = 0; k < kNbCases; ++k) {
        depart[k] = e.depart[k / kCote][k % kCote];
        avant[k] = e.avant[k / kCote][k % kCote].masque;
    }
    json += "{\"nom\":";
    ajouterChaineJson(json, nom);
    json += ",\"depart\":";
    ajouterTableau(json, depart);
    json += ",\"avant\":";
    ajouterTableau(json, avant);
    json += ",\"etapes\":";
    ajouterEtapes(json, e.journal, 0);
    json += ",\"balayages\":";
    ajouterNombre(json, e.journal.balayages);
    // Each digit given twice: [digit, unit as indiceUnite numbers it, its
    // two cells].
    json += ",\"doublons\":[";
    for (const Doublon& d : e.doublons) {
        json += json.back() == '[' ? "[" : ",[";
        for (const int n : {d.chiffre, indiceUnite(d.unite, d.premiere.ligne, d.premiere.colonne),
                            indiceDuScript(d.premiere)}) {
            ajouterNombre(json, n);
            json += ',';
        }
        ajouterNombre(json, indiceDuScript(d.seconde));
        json += ']';
    }
    json += "],\"lecture\":[";
    for (const std::string& ligne : lignesLecture(e, Notation::page)) {
        if (json.back() != '[') {
            json += ',';
        }
        ajouterChaineJson(json, ligne);
    }
    json += ']';
    ajouterFin(json, verdictDe(e, Notation::page), verdictCourt(e), e.issue);
    if (e.echelle) {
        json += ",\"echelle\":";
        ajouterEchelle(json, e);
    }
    json += '}';
}

// The words of the steps in the page's notation: a sweep's heading before
// its number, what follows it when the sweep forces no cell, and the line
// of a cell whose list emptied, "@" standing for the cell.
void ajouterMots(std::string& json) {
    constexpr Notation kPage = Notation::page;
    json += "{\"passage\":";
    ajouterChaineJson(json, kMotPassage);
    json += ",\"aucuneForcee\":";
    ajouterChaineJson(json, enNotation(" : " + std::string(kAucuneCaseForcee), kPage));
    json += ",\"videe\":";
    ajouterChaineJson(json, "La case @ " + enNotation(kPlusAucunCandidat, kPage) + ".");
    json += ",\"echelle\":";
    ajouterChaineJson(json, enNotation(kMotEchelle, kPage));
    json += '}';
}

// Each rule's name and the sentence that explains it, by its number.
void ajouterRegles(std::string& json) {
    json += '{';
    for (int t = 0; t < kNbTechniques; ++t) {
        const auto technique = static_cast<Technique>(t);
        json += t == 0 ? "\"" : ",\"";
        ajouterNombre(json, t);
        json += "\":[";
        ajouterChaineJson(json, nomDeTechnique(technique));
        json += ',';
        ajouterChaineJson(json, enNotation(definitionDe(technique), Notation::page));
        json += ']';
    }
    json += '}';
}

// What every page's data holds whatever its puzzles, the script's only
// names and words: the box of each cell, the cells' and the units' names
// in the page's notation, the reasons, the words, the rules, and how many
// puzzles a page keeps. Each field is followed by a comma.
void ajouterConstantes(std::string& json) {
    json += "\"boites\":[";
    for (int k = 0; k < kNbCases; ++k) {
        ajouterNombre(json, numeroBoite(k / kCote, k % kCote));
        json += k + 1 < kNbCases ? "," : "],\"case\":";
    }
    ajouterChaineJson(json, kCaseDansLaPage);
    json += ",\"unites\":[";
    for (const std::string_view nom : kUnitesNommees) {
        if (json.back() != '[') {
            json += ',';
        }
        ajouterChaineJson(json, nom);
    }
    json += R"(],"raisons":{"seulCandidat":)";
    ajouterChaineJson(json, kRaisonSeulCandidat);
    json += ",\"seulePlace\":";
    ajouterChaineJson(json, kRaisonSeulePlace);
    json += "},\"mots\":";
    ajouterMots(json);
    json += ",\"regles\":";
    ajouterRegles(json);
    json += ",\"puzzlesMax\":";
    ajouterNombre(json, kPuzzlesParPageMax);
    json += ',';
}

// A line that a page saved ("Enregistrer mes grilles") carries as its id
// the page's name of its puzzle, "Grille 1 (ligne 2 du fichier) : facile":
// its own id is what follows that name, if anything.
std::string_view idPropre(std::string_view reste) {
    constexpr std::string_view kDebut = "Grille ";
    constexpr std::string_view kLigne = " (ligne ";
    constexpr std::string_view kSuite = ")\u202f: ";
    const std::size_t ligne = reste.find(kLigne);
    const std::size_t fin = reste.find(')');
    const bool nomDePage = reste.starts_with(kDebut) && ligne != std::string_view::npos &&
                           fin != std::string_view::npos && ligne < fin &&
                           reste.find_first_not_of("0123456789", kDebut.size()) == ligne;
    if (!nomDePage) {
        return reste;
    }
    return reste.substr(fin).starts_with(kSuite) ? reste.substr(fin + kSuite.size())
                                                 : reste.substr(fin + 1);
}

// "Grille 3 (ligne 5 du fichier)", and the line's id when it has one.
std::string nomDansLEnsemble(std::size_t rang, const PuzzleLu& lu, std::string_view duFichier) {
    const std::string_view id = idPropre(lu.reste);
    return "Grille " + std::to_string(rang + 1) + " (ligne " + std::to_string(lu.numero) +
           std::string(duFichier) + ")" + (id.empty() ? "" : "\u202f: " + std::string(id));
}

// Whether the byte that starts a UTF-8 sequence must be written as \uXXXX
// in a script element.
bool risque(unsigned char tete) {
    return tete < 0x20 || tete == '"' || tete == '\\' || tete == '<' || tete == '>' ||
           tete == '&' || tete == '\'';
}

}  // namespace

void ajouterNombre(std::string& json, std::int64_t n) {
    // Most numbers are one digit: a sweep, a value, a box.
    constexpr std::int64_t kBase = 10;
    if (n >= 0 && n < kBase) {
        json += static_cast<char>('0' + n);
        return;
    }
    // "-9223372036854775808"
    constexpr std::size_t kChiffresMax = 20;
    const std::size_t taille = json.size();
    json.resize(taille + kChiffresMax);
    const char* fin = std::to_chars(json.data() + taille, json.data() + json.size(), n).ptr;
    json.resize(static_cast<std::size_t>(fin - json.data()));
}

void ajouterChaineJson(std::string& json, std::string_view texte) {
    json += '"';
    // The bytes from `garde` on are written as they are, in one append.
    std::size_t garde = 0;
    const auto code = [&](std::size_t i, unsigned point) {
        constexpr std::string_view kHex = "0123456789abcdef";
        constexpr unsigned kChiffresHex = 4;
        json.append(texte.substr(garde, i - garde));
        json += "\\u";
        for (unsigned c = kChiffresHex; c-- > 0;) {
            json += kHex[(point >> (4 * c)) & 0xFU];
        }
        garde = i + 1;
    };
    for (std::size_t i = 0; i < texte.size();) {
        const std::size_t longueur = sequenceUtf8(texte, i);
        const auto tete = static_cast<unsigned char>(texte[i]);
        if (longueur == 0 || risque(tete)) {
            code(i, longueur == 0 ? 0xFFFD : tete);
            ++i;
        } else {
            i += longueur;
        }
    }
    json.append(texte.substr(garde));
    json += '"';
}

void ajouterPuzzles(std::string& json, std::span<const PuzzleDePage> puzzles) {
    json += "\"puzzles\":[";
    for (const PuzzleDePage& p : puzzles) {
        if (json.back() != '[') {
            json += ',';
        }
        ajouterPuzzle(json, *p.explication, p.nom);
    }
    json += ']';
}

std::string donneesJson(std::string_view nom, std::span<const PuzzleDePage> puzzles) {
    std::string json = "{\"nom\":";
    ajouterChaineJson(json, nom);
    json += ',';
    ajouterConstantes(json);
    ajouterPuzzles(json, puzzles);
    json += '}';
    return json;
}

void expliquerEnsemble(std::string_view nom, std::span<const PuzzleLu> lus, Etage etage,
                       Provenance provenance, EnsembleExplique& ensemble) {
    const std::string_view duFichier = provenance == Provenance::fichier ? " du fichier" : "";
    ensemble.explications.resize(lus.size());
    ensemble.lectures.resize(lus.size());
    for (std::size_t i = 0; i < lus.size(); ++i) {
        Explication& e = ensemble.explications[i];
        // The reading lines name the puzzle's line in the file or text.
        ensemble.lectures[i] =
            std::string(nom) + ", ligne " + std::to_string(lus[i].numero) + std::string(duFichier);
        e.nom = ensemble.lectures[i].c_str();
        e.partageLu = true;
        e.etage = etage;
        expliquer(lus[i].grille, e);
        ensemble.contradiction = ensemble.contradiction || issueFinale(e) == Issue::contradictoire;
        ensemble.puzzles.push_back({&e, nomDansLEnsemble(i, lus[i], duFichier)});
    }
}

}  // namespace sudoku
