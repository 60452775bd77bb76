// The ladder's steps in words: each rule's French name as French solvers
// use it, the sentence that explains it once, a step's sentence and its
// first hint, in either notation.
#include "explication.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace sudoku {

namespace {

// A rule's name, whether it takes "une" or "un", and its explanation.
struct Mots {
    // Heads the step's sentence in phraseDePas and follows the article in a hint, so it holds the
    // bare name with no article of its own.
    std::string_view nom;
    // Read by articleDe alone; it must agree with nom, or a hint would come out as "un paire nue".
    bool feminin;
    std::string_view definition;
};

// Indexed by the numeric value of Technique, so the entries must stand in the enumerators' order:
// a rule inserted in one and not at the same place in the other shifts the names and definitions
// that follow. An initializer longer than kNbTechniques does not compile, but a shorter one does
// and leaves empty texts at the end.
constexpr std::array<Mots, kNbTechniques> kMots = {{
    {"seul candidat", false, "Une case qui n'a plus qu'un candidat le prend."},
    {"seule place", true,
     "Un chiffre qui n'a plus qu'une place dans une ligne, une colonne ou une boîte y va."},
    {"paire pointante", true,
     "Quand les places d'un chiffre dans une boîte sont toutes sur une même ligne ou une même "
     "colonne, il ne peut aller ailleurs sur cette ligne ou cette colonne."},
    {"réduction ligne-boîte", true,
     "Quand les places d'un chiffre dans une ligne ou une colonne sont toutes dans une même "
     "boîte, il ne peut aller ailleurs dans cette boîte."},
    {"paire nue", true,
     "Deux cases d'une même ligne, colonne ou boîte qui n'ont à elles deux que deux candidats "
     "les prennent ; ces deux chiffres quittent les autres cases de l'unité."},
    {"X-wing", false,
     "Quand un chiffre n'a, dans deux lignes, de places que sur les deux mêmes colonnes, il "
     "occupe deux coins opposés du rectangle ; il quitte le reste de ces colonnes (de même en "
     "échangeant lignes et colonnes)."},
    {"paire cachée", true,
     "Deux chiffres qui n'ont, dans une ligne, une colonne ou une boîte, que les deux mêmes "
     "places les occupent ; ces deux cases perdent leurs autres candidats."},
    {"triplet nu", false,
     "Trois cases d'une même unité qui n'ont à elles trois que trois candidats les prennent ; "
     "ces trois chiffres quittent les autres cases de l'unité."},
    {"Swordfish", false,
     "Quand un chiffre n'a, dans trois lignes, de places que sur les trois mêmes colonnes, il "
     "occupe une place de chacune ; il quitte le reste de ces colonnes (de même en échangeant "
     "lignes et colonnes)."},
    {"triplet caché", false,
     "Trois chiffres qui n'ont, dans une unité, que les trois mêmes places les occupent ; ces "
     "cases perdent leurs autres candidats."},
    {"XY-wing", false,
     "Une case à deux candidats x et y, le pivot, voit deux cases {x, z} et {y, z}, les "
     "pinces ; l'une des pinces vaut z, qui quitte donc les cases qui voient les deux pinces."},
    {"XYZ-wing", false,
     "Une case {x, y, z}, le pivot, voit deux cases {x, z} et {y, z} ; l'une des trois vaut z, "
     "qui quitte donc les cases qui les voient toutes les trois."},
    {"quadruplet nu", false,
     "Quatre cases d'une même unité qui n'ont à elles quatre que quatre candidats les "
     "prennent ; ces chiffres quittent les autres cases de l'unité."},
    {"Jellyfish", false,
     "Quand un chiffre n'a, dans quatre lignes, de places que sur les quatre mêmes colonnes, il "
     "occupe une place de chacune ; il quitte le reste de ces colonnes (de même en échangeant "
     "lignes et colonnes)."},
    {"quadruplet caché", false,
     "Quatre chiffres qui n'ont, dans une unité, que les quatre mêmes places les occupent ; ces "
     "cases perdent leurs autres candidats."},
    {"chaîne X", true,
     "Un chiffre suivi de place en place, tour à tour par un lien fort (ses deux seules places "
     "d'une unité, dont l'une le porte) et par un lien faible (deux cases qui se voient, dont "
     "l'une au plus le porte) ; l'un des deux bouts le porte, il quitte les cases qui voient "
     "les deux bouts."},
    {"chaîne XY", true,
     "Des cases à deux candidats, chacune liée à la suivante par un chiffre commun ; l'un des "
     "deux bouts porte le chiffre qui les finit, il quitte les cases qui voient les deux bouts."},
    {"chaîne alternée", true,
     "Des candidats liés tour à tour par un lien fort (l'un des deux est vrai, comme les deux "
     "seules places d'un chiffre dans une unité ou les deux seuls candidats d'une case) et par "
     "un lien faible (les deux ne peuvent être vrais ensemble) ; l'un des deux bouts est vrai, et "
     "tout "
     "candidat qui contredirait les deux est retiré."},
}};

// Indexed by the numeric value of Forme, so the order must follow that enum. nomDePas reads it
// only when the form is not Forme::aucune.
constexpr std::array<std::string_view, 4> kFormes = {"", "gratte-ciel", "cerf-volant", "turbot"};

// Compared with the step's nbCases in nomDePas; a pointing step with any other count keeps the
// table's name, "paire pointante".
constexpr int kPlaceTriplet = 3;  // a pointing digit's places that make a triple

// "3", "3 et 7", "1, 4 et 8".
std::string chiffresEnMots(Masque m) {
    // Bit v of the mask stands for digit v, so bit 0 is not read. The digits are counted first
    // because the separator after each one depends on how many are still to come. An empty mask
    // gives an empty text.
    std::string texte;
    int restants = 0;
    for (int v = 1; v <= kCote; ++v) {
        restants += (m >> v & 1U) != 0 ? 1 : 0;
    }
    for (int v = 1; v <= kCote; ++v) {
        if ((m >> v & 1U) != 0) {
            // Counted down before the separator is chosen. For 1, 4 and 8 it goes from 3 to 2
            // after the 1 (", "), to 1 after the 4 (" et ") and to 0 after the 8 (nothing).
            --restants;
            texte += std::to_string(v) + (restants > 1 ? ", " : restants == 1 ? " et " : "");
        }
    }
    return texte;
}

// "du 3", "du 3 et du 7", "du 1, du 4 et du 8".
std::string chiffresDu(Masque m) {
    // Works on the finished list instead of the mask: each digit character gets "du " before it
    // and the separators pass through unchanged. This holds because a digit is one character and
    // no separator contains one.
    std::string texte;
    const std::string liste = chiffresEnMots(m);
    for (const char ch : liste) {
        const bool chiffre = ch >= '1' && ch <= '9';
        texte += chiffre ? std::string("du ") + ch : std::string(1, ch);
    }
    return texte;
}

// "{3,7}".
std::string ensembleEnMots(Masque m) {
    std::string texte = "{";
    for (int v = 1; v <= kCote; ++v) {
        if ((m >> v & 1U) != 0) {
            // The text already holds the opening brace, so a size above 1 means a digit came
            // before and a comma is due.
            texte += (texte.size() > 1 ? "," : "") + std::to_string(v);
        }
    }
    return texte + "}";
}

// The lowest digit of the mask, or 0 when it is empty. phraseDePas and indiceDePas use it where
// the wording names one digit, so any further digit in the mask would go unsaid there.
int premierChiffre(Masque m) {
    for (int v = 1; v <= kCote; ++v) {
        if ((m >> v & 1U) != 0) {
            return v;
        }
    }
    return 0;
}

// "la ligne 2" for unit number u as indiceUnite numbers it.
std::string uniteNommee(int u, Notation n) {
    // Units run through the rows, then the columns, then the boxes, kCote of each. With nine to a
    // kind, u = 13 gives 13 / 9 = 1, a column, and 13 % 9 = 4: "la colonne 4" in the report, "la
    // colonne 5" on the page.
    return uniteDe(static_cast<Unite>(u / kCote), u % kCote, n);
}

// A cell's name; on the page the short "L1C2" that French solvers write,
// since a step names many cells.
std::string nomDeCase(int k, Notation n) {
    const Position p = positionDe(static_cast<IndiceCase>(k));
    if (n == Notation::page) {
        // Positions count from 0, so row 0, column 1 becomes "L1C2" here and "[0][1]" in the
        // report.
        return "L" + std::to_string(p.ligne + 1) + "C" + std::to_string(p.colonne + 1);
    }
    return caseDe(p, n);
}

// Names the cells cases[debut, fin), fin excluded, so that a wing can list its pincers without its
// pivot. An empty range gives an empty text.
std::string casesEnMots(const Pas& pas, int debut, int fin, Notation n) {
    std::string texte;
    for (int i = debut; i < fin; ++i) {
        // The separator goes before each cell. The test for the first cell comes first, so a range
        // of one cell, which is also the last, gets no " et ".
        texte += (i == debut ? "" : i + 1 == fin ? " et " : ", ") + nomDeCase(pas.cases[i], n);
    }
    return texte;
}

// The pattern's cells inside its line by their column or row ("colonnes 4
// et 8"), or by their names inside a box.
std::string casesDansUnite(const Pas& pas, int u, Notation n) {
    // Units from 2 * kCote up are boxes, where neither a row nor a column number alone would place
    // a cell, so full names are used.
    if (u >= 2 * kCote) {
        return casesEnMots(pas, 0, pas.nbCases, n);
    }
    // Inside a row the cells differ by column, and inside a column by row, hence the crossed
    // words. The plural is fixed; it suits the callers, which pass naked and hidden sets of two
    // cells or more.
    std::string texte = u < kCote ? "colonnes " : "lignes ";
    const int depuis = n == Notation::page ? 1 : 0;
    for (int i = 0; i < pas.nbCases; ++i) {
        const Position p = positionDe(pas.cases[i]);
        texte += (i == 0                 ? ""
                  : i + 1 == pas.nbCases ? " et "
                                         : ", ") +
                 std::to_string((u < kCote ? p.colonne : p.ligne) + depuis);
    }
    return texte;
}

// "les lignes 1 et 6" for the units unites[debut, fin), all of one kind.
std::string lignesEnMots(const Pas& pas, int debut, int fin, Notation n) {
    // The kind is read from the first unit and applied to the whole range, so the range must not
    // be empty and must not mix rows with columns. Boxes are not provided for: any unit from kCote
    // up is called a column.
    const bool lignes = pas.unites[debut] < kCote;
    std::string texte = lignes ? "les lignes " : "les colonnes ";
    const int depuis = n == Notation::page ? 1 : 0;
    for (int i = debut; i < fin; ++i) {
        texte += (i == debut     ? ""
                  : i + 1 == fin ? " et "
                                 : ", ") +
                 std::to_string(pas.unites[i] % kCote + depuis);
    }
    return texte;
}

// What the step removes, cells of one loss together: "3 et 7 retirés de
// [2][1], [2][5] ; 4 retiré de [3][3]".
std::string retraitsEnMots(const Pas& pas, Notation n) {
    std::string texte;
    // Marks the removals already told. It is indexed by place in pas.retraits, not by cell, so
    // nbRetraits must not exceed kNbCases.
    std::array<bool, kNbCases> dits{};
    for (int i = 0; i < pas.nbRetraits; ++i) {
        if (dits[i]) {
            continue;
        }
        const Masque m = pas.retraits[i].chiffres;
        std::string cellules;
        // Gathers every later removal with exactly the same digits, starting at i itself so that
        // it is marked too. Removals {3,7}, {4}, {3,7} from cells A, B, C give "3 et 7 retirés de
        // A, C ; 4 retiré de B": groups come in the order of their first member.
        for (int j = i; j < pas.nbRetraits; ++j) {
            if (!dits[j] && pas.retraits[j].chiffres == m) {
                dits[j] = true;
                cellules += (cellules.empty() ? "" : ", ") + nomDeCase(pas.retraits[j].cellule, n);
            }
        }
        // m & (m - 1) clears the lowest set bit, so something remains only when there are two
        // digits or more. For 3 and 7, 136 & 135 = 128, plural; for 4 alone, 16 & 15 = 0,
        // singular.
        const bool plusieurs = (m & (m - 1)) != 0;
        texte += (texte.empty() ? "" : " ; ") + chiffresEnMots(m) +
                 (plusieurs ? " retirés de " : " retiré de ") + cellules;
    }
    return texte;
}

// A chain's candidates with its links, "=" strong and "-" weak; the digit
// is said once for a single-digit chain.
std::string chaineEnMots(const Pas& pas, Notation n) {
    const bool unChiffre = pas.technique == Technique::chaineX;
    const bool page = n == Notation::page;
    std::string texte;
    for (int i = 0; i < pas.nbNoeuds; ++i) {
        const Noeud& noeud = pas.noeuds[i];
        const std::string cellule = nomDeCase(noeud.cellule, n);
        if (i > 0) {
            // The link's kind is not stored with the nodes but follows from the place: the link
            // into an odd node is strong, into an even one weak. The nodes must therefore start
            // with a strong link, as in a=b-c=d.
            texte += i % 2 == 1 ? "=" : page ? "−" : "-";
        }
        // The page puts a space between digit and cell, "3 L3C2", while the report's bracket
        // already parts them, "3[2][1]".
        texte += (unChiffre ? "" : std::to_string(noeud.chiffre) + (page ? " " : "")) + cellule;
    }
    return texte;
}

// The kinds of pattern, each told in its own words.
enum class Famille { deuxRegles, intersection, nu, cache, poisson, aile, chaine };

// Chooses the wording in both phraseDePas and indiceDePas, and so which fields of the step they
// read. There is no default: a Technique missing from the cases would be told as a chain, with its
// text taken from pas.noeuds.
constexpr Famille familleDe(Technique t) {
    switch (t) {
    case Technique::seulCandidat:
    case Technique::seulePlace: return Famille::deuxRegles;
    case Technique::pointage:
    case Technique::reductionLigneBoite: return Famille::intersection;
    case Technique::paireNue:
    case Technique::tripletNu:
    case Technique::quadrupletNu: return Famille::nu;
    case Technique::paireCachee:
    case Technique::tripletCache:
    case Technique::quadrupletCache: return Famille::cache;
    case Technique::xWing:
    case Technique::swordfish:
    case Technique::jellyfish: return Famille::poisson;
    case Technique::xyWing:
    case Technique::xyzWing: return Famille::aile;
    case Technique::chaineX:
    case Technique::chaineXY:
    case Technique::chaineAlternee: break;
    }
    return Famille::chaine;
}

// Agrees with the table's name, so it must go before nomDeTechnique and not nomDePas, which can
// turn the feminine "paire pointante" into the masculine "triplet pointant".
std::string articleDe(const Pas& pas) {
    return kMots[static_cast<int>(pas.technique)].feminin ? "une " : "un ";
}

}  // namespace

std::string_view nomDeTechnique(Technique t) {
    return kMots[static_cast<int>(t)].nom;
}

std::string_view definitionDe(Technique t) {
    // Gives the table's text as it stands, with plain apostrophes and spaces; unlike the sentences
    // below, it does not go through enNotation. The view points into constant data and stays valid
    // for the whole run.
    return kMots[static_cast<int>(t)].definition;
}

std::string nomDePas(const Pas& pas) {
    // Only the number of places tells a pointing triple from a pair, since both share one
    // Technique and one definition.
    if (pas.technique == Technique::pointage && pas.nbCases == kPlaceTriplet) {
        return "triplet pointant";
    }
    std::string nom(nomDeTechnique(pas.technique));
    if (pas.forme != Forme::aucune) {
        nom += " (" + std::string(kFormes[static_cast<int>(pas.forme)]) + ")";
    }
    return nom;
}

std::string phraseDePas(const Pas& pas, Notation n) {
    const std::string nom = nomDePas(pas);
    const std::string chiffre = std::to_string(premierChiffre(pas.chiffres));
    const std::string retraits = retraitsEnMots(pas, n);
    // Shared by naked and hidden sets, which both keep their unit in unites[0] and their digits in
    // chiffres; only what follows the colon differs. It is a lambda so that these fields are read
    // for those two families alone.
    const auto sousEnsemble = [&] {
        return nom + " " + ensembleEnMots(pas.chiffres) + " dans " + uniteNommee(pas.unites[0], n) +
               ", " + casesDansUnite(pas, pas.unites[0], n);
    };
    std::string phrase;
    switch (familleDe(pas.technique)) {
    // No sentence is built for the two basic rules, so such a step yields just the final full
    // stop.
    case Famille::deuxRegles: break;
    case Famille::intersection:
        // unites[0] is the unit where the digit's places were looked at, unites[1] the one that
        // holds them all; swapping them would reverse the deduction.
        phrase = nom + " du " + chiffre + " dans " + uniteNommee(pas.unites[0], n) +
                 " : ses places sont toutes dans " + uniteNommee(pas.unites[1], n) + " ; " +
                 retraits;
        break;
    case Famille::nu: phrase = sousEnsemble() + " : " + retraits; break;
    case Famille::cache:
        phrase = sousEnsemble() + " : seules places " + chiffresDu(pas.chiffres) + " ; " + retraits;
        break;
    case Famille::poisson: {
        // The first half of unites holds the lines where the digit is confined, the second half
        // the lines that cross them. A Swordfish has six: [0, 3) are the former and [3, 6) the
        // latter.
        const int taille = pas.nbUnites / 2;
        phrase = nom + " du " + chiffre + " : ses places dans " + lignesEnMots(pas, 0, taille, n) +
                 " sont toutes dans " + lignesEnMots(pas, taille, pas.nbUnites, n) + " ; " +
                 retraits;
        break;
    }
    case Famille::aile:
        // cases[0] must be the pivot and the cells after it the pincers; the hint relies on the
        // same order.
        phrase = nom + " du " + chiffre + " : pivot " + nomDeCase(pas.cases[0], n) + ", pinces " +
                 casesEnMots(pas, 1, pas.nbCases, n) + " ; " + retraits;
        break;
    case Famille::chaine:
        phrase =
            nom +
            (pas.technique == Technique::chaineX ? " du " + std::to_string(pas.noeuds[0].chiffre)
                                                 : std::string()) +
            " : " + chaineEnMots(pas, n) + " ; " + retraits;
        break;
    }
    // The typography is set once, on the whole sentence, so the pieces above can be written with
    // plain " : " and " ; " in either notation.
    return enNotation(phrase + ".", n);
}

std::string indiceDePas(const Pas& pas, Notation n) {
    const std::string chiffre = std::to_string(premierChiffre(pas.chiffres));
    // Uses the rule's general name, so a chain's particular form, such as "gratte-ciel", is not
    // given away by the hint.
    const std::string cherchez =
        "Cherchez " + articleDe(pas) + std::string(nomDeTechnique(pas.technique));
    std::string phrase;
    switch (familleDe(pas.technique)) {
    case Famille::deuxRegles: break;
    case Famille::intersection:
        phrase = "Regardez les places du " + chiffre + " dans " + uniteNommee(pas.unites[0], n);
        break;
    case Famille::nu:
    // Names the unit but neither the digits nor the cells, which are left to phraseDePas.
    case Famille::cache: phrase = cherchez + " dans " + uniteNommee(pas.unites[0], n); break;
    case Famille::poisson: phrase = cherchez + " du " + chiffre; break;
    case Famille::aile: phrase = cherchez + " autour de " + nomDeCase(pas.cases[0], n); break;
    case Famille::chaine:
        // An X chain follows one digit, so that digit is the clue. The other chains may change
        // digit on the way, so the hint gives the cell of their first node instead.
        phrase = pas.technique == Technique::chaineX
                     ? cherchez + " du " + std::to_string(pas.noeuds[0].chiffre)
                     : cherchez + " qui part de " + nomDeCase(pas.noeuds[0].cellule, n);
        break;
    }
    return enNotation(phrase + ".", n);
}

}  // namespace sudoku
