/*
 * Turns an Explication into the text of an HTML page. pageExplication has donneesJson write the
 * grids, steps and verdict as one JSON object by hand, then remplirModele sets it in the template
 * with the name, the style and the script. Text bound for the JSON goes through chaineJson and the
 * name shown in the page through echapperHtml; both walk it with parcourirUtf8, so ill-formed
 * bytes come out as U+FFFD. The functions share no state: each returns a new string built from its
 * arguments.
 */
#include "page.hpp"

#include "page_fichiers.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

namespace sudoku {

namespace {

// The length of the well-formed UTF-8 sequence starting at texte[i], or 0.
std::size_t sequenceUtf8(std::string_view texte, std::size_t i) {
    // Through unsigned char, since a plain char may be signed and a byte such as 0xC3 would then
    // compare as negative.
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
    const unsigned char tete = octet(i);
    std::size_t longueur = 0;
    unsigned minimum = 0;  // the smallest code point of that length
    if (tete < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, and bytes above 0xF4 only code
    // points past 0x10FFFF, so the ranges leave them out.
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
    // Checked before the loop below, which reads up to texte[i + longueur - 1].
    if (i + longueur > texte.size()) {
        return 0;
    }
    constexpr unsigned kBitsTete = 7;
    // The lead byte keeps 5, 4 or 3 payload bits for a length of 2, 3 or 4, and each continuation
    // byte adds 6. For C3 A9: 0xC3 & 0x1F is 3, then 3 << 6 | 0x29 is 0xE9.
    unsigned point = tete & ((1U << (kBitsTete - longueur)) - 1);
    for (std::size_t k = 1; k < longueur; ++k) {
        if ((octet(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        point = point << 6 | (octet(i + k) & 0x3FU);
    }
    const bool substitut = point >= 0xD800 && point <= 0xDFFF;
    // The minimum refuses overlong forms: E0 80 80 decodes to 0, below 0x800. Surrogates, such as
    // ED A0 80 for 0xD800, are refused too.
    return point >= minimum && point <= 0x10FFFF && !substitut ? longueur : 0;
}

// Calls garder(sequence) on each well-formed UTF-8 sequence of `texte` and
// remplacer() for each byte that starts none.
template <typename Garder, typename Remplacer>
void parcourirUtf8(std::string_view texte, Garder&& garder, Remplacer&& remplacer) {
    // After a bad byte the walk moves on by one only, so a good character right behind it is kept:
    // E2 82 41 gives two calls of remplacer, then garder("A").
    for (std::size_t i = 0; i < texte.size();) {
        const std::size_t longueur = sequenceUtf8(texte, i);
        if (longueur == 0) {
            remplacer();
            ++i;
        } else {
            garder(texte.substr(i, longueur));
            i += longueur;
        }
    }
}

// {"name":value,...} from values already written as JSON.
std::string objetJson(std::initializer_list<std::pair<std::string_view, std::string>> champs) {
    std::string json = "{";
    for (const auto& [nom, valeur] : champs) {
        // A size above 1 means that something already follows the brace, hence the comma. The name
        // is escaped here but the value goes in as it is, so a caller must pass finished JSON.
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

// Each cell becomes a [row,column] pair: (0,4) and (8,2) give [[0,4],[8,2]], and no cell gives [].
std::string casesJson(const std::vector<Position>& cases) {
    std::string json = "[";
    for (const Position p : cases) {
        json += (json.size() > 1 ? ",[" : "[") + std::to_string(p.ligne) + "," +
                std::to_string(p.colonne) + "]";
    }
    return json + "]";
}

// Indexed by the numeric value of a step's `regle`, so the order must follow that of the
// enumerators.
constexpr std::array<const char*, 4> kRegles = {"seul", "ligne", "colonne", "boite"};

std::string etapesJson(const Explication& e) {
    std::string json = "[";
    for (int k = 0; k < e.journal.nombre; ++k) {
        const Fermeture& f = e.journal.fermetures[k];
        // Only the first nbRetirees and nbVidees entries are part of the step; the copies cut off
        // the rest for casesJson.
        const std::vector<Position> retirees(f.retirees.begin(), f.retirees.begin() + f.nbRetirees);
        const std::vector<Position> videes(f.videes.begin(), f.videes.begin() + f.nbVidees);
        json += std::string(k == 0 ? "" : ",") +
                objetJson({{"b", std::to_string(f.balayage)},
                           {"r", std::to_string(f.cellule.ligne)},
                           {"c", std::to_string(f.cellule.colonne)},
                           {"v", std::to_string(f.valeur)},
                           {"regle", chaineJson(kRegles[static_cast<std::size_t>(f.regle)])},
                           {"unite", std::to_string(numeroUniteDe(f))},
                           {"raison", chaineJson(raisonDeFermeture(f))},
                           {"retirees", casesJson(retirees)},
                           {"videes", casesJson(videes)}});
    }
    return json + "]";
}

// The reading summary, one string a line.
std::string lectureJson(const Explication& e) {
    std::string json = "[";
    for (const std::string& ligne : lignesLecture(e)) {
        json += (json.size() > 1 ? "," : "") + chaineJson(ligne);
    }
    return json + "]";
}

std::string donneesJson(const Explication& e) {
    std::array<std::int32_t, kNbCases> depart{};
    std::array<int, kNbCases> avant{};
    std::vector<Position> doubles;
    // The grids are flattened in row-major order: k = 40 is row 4, column 4.
    for (int k = 0; k < kNbCases; ++k) {
        depart[k] = e.depart[k / kCote][k % kCote];
        avant[k] = e.avant[k / kCote][k % kCote].masque;
    }
    // Doubles are flattened two by two, so cells 2i and 2i + 1 of the list belong to the same
    // pair.
    for (const Doublon& d : e.doublons) {
        doubles.push_back(d.premiere);
        doubles.push_back(d.seconde);
    }
    std::array<int, kNbCases> boites{};
    for (int k = 0; k < kNbCases; ++k) {
        boites[k] = numeroBoite(k / kCote, k % kCote);
    }
    // Indexed by the value that issueDe returns; the order must follow its enumerators.
    constexpr std::array<const char*, 3> kIssues = {"resolue", "bloquee", "contradictoire"};
    const char* sorte = kIssues[static_cast<std::size_t>(issueDe(e))];
    return objetJson({{"nom", chaineJson(e.entreeStandard ? "l'entree standard" : e.nom)},
                      {"depart", tableauJson(depart)},
                      {"avant", tableauJson(avant)},
                      {"boites", tableauJson(boites)},
                      {"etapes", etapesJson(e)},
                      {"balayages", std::to_string(e.journal.balayages)},
                      {"doubles", casesJson(doubles)},
                      {"lecture", lectureJson(e)},
                      {"verdict", chaineJson(verdictDe(e))},
                      {"sorte", chaineJson(sorte)}});
}

// Fills the template: each @NAME@ that `champs` names becomes its text, in
// one pass, so that no text put in is read again as a mark.
std::string
remplirModele(std::string_view modele,
              std::initializer_list<std::pair<std::string_view, std::string_view>> champs) {
    std::string page;
    for (std::size_t ou = 0; ou < modele.size();) {
        const std::size_t marque = modele.find('@', ou);
        // Without a further '@', marque is npos and substr clips the huge count to the rest of the
        // template.
        page += modele.substr(ou, marque - ou);
        if (marque == std::string_view::npos) {
            break;
        }
        const std::size_t fin = modele.find('@', marque + 1);
        const std::string_view nom =
            modele.substr(marque + 1, fin == std::string_view::npos ? 0 : fin - marque - 1);
        const auto champ = std::find_if(champs.begin(), champs.end(),
                                        [&](const auto& c) { return c.first == nom; });
        // When no field matches, only the '@' is copied and the search resumes right after it,
        // because the next '@' may open a real mark: in "a@b@NOM@", "b" is no field, yet NOM is
        // still filled.
        if (fin == std::string_view::npos || champ == champs.end()) {
            page += '@';
            ou = marque + 1;
        } else {
            page += champ->second;
            ou = fin + 1;
        }
    }
    return page;
}

}  // namespace

std::string echapperHtml(std::string_view texte) {
    std::string sortie;
    parcourirUtf8(
        texte,
        [&](std::string_view sequence) {
            // The first byte is enough to choose by: a multi-byte sequence starts at 0xC2 or above
            // and goes to the default, which copies it whole. Control characters, tab and newline
            // included, become U+FFFD.
            switch (sequence[0]) {
            case '&': sortie += "&amp;"; break;
            case '<': sortie += "&lt;"; break;
            case '>': sortie += "&gt;"; break;
            case '"': sortie += "&quot;"; break;
            case '\'': sortie += "&#39;"; break;
            default:
                sortie += static_cast<unsigned char>(sequence[0]) < 0x20
                              ? std::string_view("\xEF\xBF\xBD")
                              : sequence;
            }
        },
        [&] { sortie += "\xEF\xBF\xBD"; });
    return sortie;
}

// The result includes its quotes, so it can stand directly as a JSON value or key.
std::string chaineJson(std::string_view texte) {
    std::string sortie = "\"";
    const auto code = [&](unsigned point) {
        // Room for the six characters of the escape and the final null. The points passed are
        // ASCII or 0xFFFD, so four hex digits suffice.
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

std::string pageExplication(const Explication& e) {
    const std::string nom = echapperHtml(e.entreeStandard ? "l'entree standard" : e.nom);
    // The list holds views, one of them on the temporary string from donneesJson. That string
    // lives until the end of this full expression, and remplirModele returns its own copy of the
    // text.
    return remplirModele(page::kModele, {{"NOM", nom},
                                         {"STYLE", page::kStyle},
                                         {"DONNEES", donneesJson(e)},
                                         {"SCRIPT", page::kScript}});
}

}  // namespace sudoku
