// The reception's words in English and in French, one table a language.
#include "mots.hpp"

#include <array>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>

namespace sudoku {

std::string remplirTrous(std::string_view modele, std::initializer_list<std::string> valeurs) {
    std::string texte;
    const auto* valeur = valeurs.begin();
    for (const char c : modele) {
        if (c == '@' && valeur != valeurs.end()) {
            texte += *valeur++;
        } else {
            texte += c;
        }
    }
    return texte;
}

std::string compte(long n, const char* un, const char* plusieurs, Langue langue) {
    const bool singulier = langue == Langue::francais ? n < 2 : n == 1;
    return std::to_string(n) + " " + (singulier ? un : plusieurs);
}

std::string caseDuFichier(Position p) {
    return "[" + std::to_string(p.ligne) + "][" + std::to_string(p.colonne) + "]";
}

namespace {

constexpr unsigned char kPremierVisible = 0x21;
constexpr unsigned char kDernierVisible = 0x7E;

// The words of one language, in the order of Faute for the triples
// reader's faults, where "@" stands for what the fault names (the byte,
// the count of numbers, the number, the cell), then for the line that
// listed a cell first.
struct Mots {
    // A byte.
    const char* marque;  // a byte-order mark
    const char* apostrophe;
    const char* ouvrant;  // around a visible byte
    const char* fermant;
    const char* autre;  // the format of any other byte
    // The triples reader.
    std::array<const char*, 8> rejets;
    const char* nombre;  // the count of numbers, one or several
    const char* nombres;
    // A shared puzzle: the count of cells, then the byte among them.
    const char* case_;
    const char* cases;
    const char* nombreDeCases;
    const char* intrus;  // the byte, its line and its column
    // A triple's row, column or cell as the reader of these words counts
    // them: from `premier`, the cell's row and column in `caseNommee`.
    int premier;
    const char* caseNommee;
};
static_assert(std::tuple_size_v<decltype(Mots::rejets)> ==
              static_cast<std::size_t>(Faute::caseRepetee) + 1);

constexpr Mots kAnglais = {
    "a UTF-8 byte-order mark",
    "the quote \"'\"",
    "'",
    "'",
    "the byte 0x%02X",
    {"rejected", "@ cannot start or continue a number", "@ is not followed by a digit",
     "number beyond the signed 32-bit range", "last triple cut short: it has @, a triple has 3",
     "row @ is outside 0 to 8", "column @ is outside 0 to 8",
     "cell @ listed again (first listed on line @)"},
    "number",
    "numbers",
    "cell",
    "cells",
    "found @, a puzzle has 81 ('1' to '9' for givens, '.' or '0' for blanks)",
    "; @ at line @, column @ is no cell",
    0,
    "[@][@]",
};

// The page counts rows and columns from 1, and so do its words of a
// triple.
constexpr Mots kFrancais = {
    "une marque d’ordre des octets UTF-8",
    "l’apostrophe «\u202f'\u202f»",
    "«\u202f",
    "\u202f»",
    "l’octet 0x%02X",
    {"rejeté", "@ ne peut ni commencer ni continuer un nombre", "@ n’est suivi d’aucun chiffre",
     "nombre hors des entiers signés de 32 bits",
     "dernier triplet incomplet, avec @ quand un triplet en a 3",
     "ligne @ hors de 1 à 9 (comptée de 1 comme sur la page)",
     "colonne @ hors de 1 à 9 (comptée de 1 comme sur la page)",
     "case @ donnée une seconde fois (d’abord à la ligne @ du texte)"},
    "nombre",
    "nombres",
    "case trouvée",
    "cases trouvées",
    "@, une grille en a 81 («\u202f1\u202f» à «\u202f9\u202f» pour les données, «\u202f.\u202f» "
    "ou «\u202f0\u202f» pour les cases vides)",
    "\u202f; @ n’est pas une case",
    1,
    "ligne @, colonne @",
};

const Mots& motsDe(Langue langue) {
    return langue == Langue::francais ? kFrancais : kAnglais;
}

}  // namespace

std::string decrireOctet(std::string_view depuis, Langue langue) {
    const Mots& mots = motsDe(langue);
    if (depuis.starts_with(kMarqueUtf8)) {
        return mots.marque;
    }
    const auto octet = static_cast<unsigned char>(depuis.empty() ? '\0' : depuis.front());
    if (octet == '\'') {
        return mots.apostrophe;
    }
    if (octet >= kPremierVisible && octet <= kDernierVisible) {
        return mots.ouvrant + std::string(1, static_cast<char>(octet)) + mots.fermant;
    }
    std::array<char, 32> texte{};
    std::snprintf(texte.data(), texte.size(), mots.autre, octet);
    return texte.data();
}

std::string raisonDuRejet(const BilanLecture& bilan, std::string_view texte, Langue langue) {
    const Mots& mots = motsDe(langue);
    const char brut = static_cast<char>(bilan.octet);
    // A mark is named as such only where it starts the text.
    const std::string_view depuis =
        bilan.decalage == 0 && !texte.empty() ? texte : std::string_view(&brut, 1);
    std::string nomme;
    switch (bilan.faute) {
    case Faute::caractere:
    case Faute::signeSeul: nomme = decrireOctet(depuis, langue); break;
    case Faute::tripletCoupe:
        nomme = compte(bilan.nombres, mots.nombre, mots.nombres, langue);
        break;
    case Faute::ligneHors:
    case Faute::colonneHors:
        nomme = std::to_string(static_cast<long long>(bilan.valeur) + mots.premier);
        break;
    case Faute::caseRepetee:
        nomme =
            remplirTrous(mots.caseNommee, {std::to_string(bilan.cellule.ligne + mots.premier),
                                           std::to_string(bilan.cellule.colonne + mots.premier)});
        break;
    case Faute::aucune:
    case Faute::tropGrand: break;
    }
    return remplirTrous(mots.rejets[static_cast<std::size_t>(bilan.faute)],
                        {nomme, std::to_string(bilan.premiereLigne)});
}

std::string raisonDuPartage(const LecturePartagee& lue, Langue langue) {
    const Mots& mots = motsDe(langue);
    std::string raison =
        remplirTrous(mots.nombreDeCases, {compte(lue.cases, mots.case_, mots.cases, langue)});
    if (lue.intrus.ligne != 0) {
        raison += remplirTrous(
            mots.intrus, {decrireOctet(std::string_view(&lue.intrus.octet, 1), langue),
                          std::to_string(lue.intrus.ligne), std::to_string(lue.intrus.colonne)});
    }
    return raison;
}

std::string raisonDeLigne(const LigneMauvaise& mauvaise) {
    if (mauvaise.tropLongue) {
        return "line longer than " + std::to_string(kLongueurLigneMax) + " bytes";
    }
    if (mauvaise.fautif < 0) {
        return remplirTrous(kAnglais.nombreDeCases, {compte(mauvaise.cases, kAnglais.case_,
                                                            kAnglais.cases, Langue::anglais)});
    }
    const char octet = static_cast<char>(mauvaise.fautif);
    const std::string_view depuis = mauvaise.marque ? kMarqueUtf8 : std::string_view(&octet, 1);
    return decrireOctet(depuis, Langue::anglais) +
           " is no cell ('1' to '9' givens, '.' or '0' blanks)";
}

}  // namespace sudoku
