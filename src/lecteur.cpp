// The reader of the puzzle file: a stream of optionally signed decimal int32
// triples (row, column, value), read byte by byte so that memory stays
// bounded and a byte that cannot belong to a number stops the read at once.
#include "lecteur.hpp"

#include "fichier.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>

namespace sudoku {

namespace {

constexpr bool estBlanc(unsigned char octet) {
    return octet == ' ' || octet == '\t' || octet == '\n' || octet == '\r' || octet == '\v' ||
           octet == '\f';
}

constexpr bool estChiffreDecimal(unsigned char octet) {
    return octet >= '0' && octet <= '9';
}

// The largest magnitude a number may reach: INT32_MAX, or that of INT32_MIN
// for a negative one. The sign comes first, so the digit that passes it is
// the fault, whatever follows.
constexpr std::int64_t kPlusGrandPositif = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kPlusGrandNegatif = kPlusGrandPositif + 1;

// A place in the input, counted from 1.
struct Endroit {
    long ligne = 1;
    long colonne = 1;
    std::size_t decalage = 0;
};

struct Lecteur {
    enum class Phase { entreNombres, apresSigne, dansChiffres };
    Phase phase = Phase::entreNombres;
    bool negatif = false;
    std::int64_t valeur = 0;  // magnitude of the number being read
    std::array<std::int32_t, 3> triplet{};
    std::array<Endroit, 3> debuts{};  // where each number of `triplet` starts
    int lus = 0;                      // numbers of `triplet` already read
    Endroit ici;                      // the byte being read
    // The line on which each cell was listed; 0 for a cell not listed yet.
    std::array<long, kNbCases> listees{};
    BilanLecture bilan;
};

// Records the fault at `ou`; returns false so that callers can stop at once.
bool rejeter(Lecteur& lecteur, Faute faute, Endroit ou) {
    lecteur.bilan.faute = faute;
    lecteur.bilan.ligne = ou.ligne;
    lecteur.bilan.colonne = ou.colonne;
    lecteur.bilan.decalage = ou.decalage;
    return false;
}

constexpr bool dansGrille(std::int32_t i) {
    return i >= 0 && i < kCote;
}

// Places a complete triple; false if it names no cell or a cell already listed.
bool placerTriplet(Lecteur& lecteur, Grille& grille) {
    const auto [r, c, v] = lecteur.triplet;
    BilanLecture& bilan = lecteur.bilan;
    if (!dansGrille(r)) {
        bilan.valeur = r;
        return rejeter(lecteur, Faute::ligneHors, lecteur.debuts[0]);
    }
    if (!dansGrille(c)) {
        bilan.valeur = c;
        return rejeter(lecteur, Faute::colonneHors, lecteur.debuts[1]);
    }
    const int indice = r * kCote + c;
    if (lecteur.listees[indice] != 0) {
        bilan.cellule = {r, c};
        bilan.premiereLigne = lecteur.listees[indice];
        return rejeter(lecteur, Faute::caseRepetee, lecteur.debuts[0]);
    }
    lecteur.listees[indice] = lecteur.debuts[0].ligne;
    grille[r][c] = v;
    ++bilan.triplets;
    return true;
}

bool terminerNombre(Lecteur& lecteur, Grille& grille) {
    const std::int64_t valeur = lecteur.negatif ? -lecteur.valeur : lecteur.valeur;
    lecteur.triplet[lecteur.lus++] = static_cast<std::int32_t>(valeur);
    lecteur.phase = Lecteur::Phase::entreNombres;
    lecteur.negatif = false;
    if (lecteur.lus < 3) {
        return true;
    }
    lecteur.lus = 0;
    return placerTriplet(lecteur, grille);
}

bool rejeterOctet(Lecteur& lecteur, Faute faute, unsigned char octet, Endroit ou) {
    lecteur.bilan.octet = octet;
    return rejeter(lecteur, faute, ou);
}

// Takes the byte at `lecteur.ici`; false if the file is to be rejected.
bool lireOctet(Lecteur& lecteur, unsigned char octet, Grille& grille) {
    using Phase = Lecteur::Phase;
    if (estChiffreDecimal(octet)) {
        if (lecteur.phase == Phase::entreNombres) {
            lecteur.debuts[lecteur.lus] = lecteur.ici;
        }
        if (lecteur.phase != Phase::dansChiffres) {
            lecteur.phase = Phase::dansChiffres;
            lecteur.valeur = 0;
        }
        lecteur.valeur = lecteur.valeur * 10 + (octet - '0');
        return lecteur.valeur <= (lecteur.negatif ? kPlusGrandNegatif : kPlusGrandPositif) ||
               rejeter(lecteur, Faute::tropGrand, lecteur.debuts[lecteur.lus]);
    }
    if (estBlanc(octet)) {
        switch (lecteur.phase) {
        case Phase::entreNombres: return true;
        case Phase::apresSigne:
            return rejeterOctet(lecteur, Faute::signeSeul, lecteur.negatif ? '-' : '+',
                                lecteur.debuts[lecteur.lus]);
        case Phase::dansChiffres: return terminerNombre(lecteur, grille);
        }
    }
    if ((octet == '+' || octet == '-') && lecteur.phase == Phase::entreNombres) {
        lecteur.phase = Phase::apresSigne;
        lecteur.negatif = octet == '-';
        lecteur.debuts[lecteur.lus] = lecteur.ici;
        return true;
    }
    return rejeterOctet(lecteur, Faute::caractere, octet, lecteur.ici);
}

// Moves `ici` past the byte just read.
void avancer(Endroit& ici, unsigned char octet) {
    ++ici.decalage;
    if (octet == '\n') {
        ++ici.ligne;
        ici.colonne = 1;
    } else {
        ++ici.colonne;
    }
}

// The end of the file ends the last number; a triple cut short is rejected.
bool finirLecture(Lecteur& lecteur, Grille& grille) {
    switch (lecteur.phase) {
    case Lecteur::Phase::entreNombres: break;
    case Lecteur::Phase::apresSigne:
        return rejeterOctet(lecteur, Faute::signeSeul, lecteur.negatif ? '-' : '+',
                            lecteur.debuts[lecteur.lus]);
    case Lecteur::Phase::dansChiffres:
        if (!terminerNombre(lecteur, grille)) {
            return false;
        }
        break;
    }
    if (lecteur.lus != 0) {
        lecteur.bilan.nombres = lecteur.lus;
        return rejeter(lecteur, Faute::tripletCoupe, lecteur.debuts[0]);
    }
    return true;
}

void viderGrille(Grille& grille) {
    for (auto& ligne : grille) {
        ligne.fill(0);
    }
}

// A puzzle file is a few hundred bytes: 16 KiB reads it in one call, on the
// stack, and a larger file in few.
constexpr std::size_t kOctetsParLecture = 1 << 14;

// Takes the bytes of `octets`; false once the file is to be rejected.
bool lireOctets(Lecteur& lecteur, std::string_view octets, Grille& grille) {
    for (const char ch : octets) {
        const auto octet = static_cast<unsigned char>(ch);
        if (!lireOctet(lecteur, octet, grille)) {
            return false;
        }
        avancer(lecteur.ici, octet);
    }
    return true;
}

EtatLecture lireTout(std::FILE* flux, Grille& grille, Lecteur& lecteur) {
    std::array<char, kOctetsParLecture> bloc;
    std::size_t lus = 0;
    while ((lus = std::fread(bloc.data(), 1, bloc.size(), flux)) > 0) {
        if (!lireOctets(lecteur, std::string_view(bloc.data(), lus), grille)) {
            return EtatLecture::rejetee;
        }
    }
    if (std::ferror(flux) != 0) {
        return EtatLecture::illisible;
    }
    return finirLecture(lecteur, grille) ? EtatLecture::lue : EtatLecture::rejetee;
}

// The grid cleared first, and again unless the read took the whole input.
EtatLecture conclure(EtatLecture etat, const Lecteur& lecteur, Grille& grille,
                     BilanLecture* bilan) {
    if (etat != EtatLecture::lue) {
        viderGrille(grille);
    }
    if (bilan != nullptr) {
        *bilan = lecteur.bilan;
    }
    return etat;
}

}  // namespace

EtatLecture lireFlux(std::FILE* flux, Grille& grille, BilanLecture* bilan) {
    Lecteur lecteur;
    viderGrille(grille);
    return conclure(lireTout(flux, grille, lecteur), lecteur, grille, bilan);
}

EtatLecture lireTexte(std::string_view texte, Grille& grille, BilanLecture* bilan) {
    Lecteur lecteur;
    viderGrille(grille);
    const bool lu = lireOctets(lecteur, texte, grille) && finirLecture(lecteur, grille);
    return conclure(lu ? EtatLecture::lue : EtatLecture::rejetee, lecteur, grille, bilan);
}

EtatLecture lireGrille(int /*n*/, Grille& grille) {
    const Fichier fichier{std::fopen(kNomFichier, "r")};
    if (!fichier) {
        viderGrille(grille);
        return EtatLecture::illisible;
    }
    return lireFlux(fichier.get(), grille);
}

}  // namespace sudoku
