// Reading the puzzle file: what is placed, what is rejected and where, and
// a file that cannot be read.
#include "aide.hpp"
#include "lecteur.hpp"
#include "sudoku.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace sudoku;

namespace {

// The value is a full 32-bit integer, not a digit, since the reader stores out-of-range numbers
// such as -5 or 2147483647 as they stand.
struct Placee {
    int ligne;
    int colonne;
    std::int32_t valeur;
};

// One file's content with the state and the grid it must give. The two are checked together, so a
// rejected file has to leave the grid as exactly as an accepted one.
struct Cas {
    const char* nom;
    std::string contenu;
    EtatLecture etat;
    std::vector<Placee> placees;  // every other cell must be 0
};

// Passes the text through a real stream. The size is given explicitly, so a NUL byte or a missing
// line end reaches the reader unchanged, and the rewind is required between writing a stream and
// reading it back.
EtatLecture lireTexte(const std::string& contenu, Grille& grille) {
    std::FILE* flux = std::tmpfile();
    std::fwrite(contenu.data(), 1, contenu.size(), flux);
    std::rewind(flux);
    const EtatLecture etat = lireFlux(flux, grille);
    std::fclose(flux);
    return etat;
}

// Starts from an all-zero grid, so a cell missing from the list is expected to be blank and the
// order of the list has no effect.
Grille attendue(const std::vector<Placee>& placees) {
    Grille grille{};
    for (const Placee& p : placees) {
        grille[p.ligne][p.colonne] = p.valeur;
    }
    return grille;
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Cas& cas, std::ostream* os) {
    *os << cas.nom;
}

class Lecture : public testing::TestWithParam<Cas> {};

TEST_P(Lecture, PlacesOrRejectsTheWholeFile) {
    const Cas& cas = GetParam();
    Grille grille;
    for (auto& ligne : grille) {
        ligne.fill(7);  // the reader must clear what was there
    }
    EXPECT_EQ(lireTexte(cas.contenu, grille), cas.etat);
    EXPECT_EQ(grille, attendue(cas.placees));
}

const std::vector<Placee> kTrois = {{0, 0, 5}, {0, 1, 3}, {8, 8, 9}};

// Any whitespace separates numbers, so a triple may span lines or share one. Leading zeros and
// signs are read as decimal: "007 0008" followed by zeros and a 9 places 9 in (7,8). The smallest
// value is written -2147483647 - 1 because 2147483648 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Acceptees, Lecture,
    testing::Values(
        Cas{"UnParLigne", "0 0 5\n0 1 3\n8 8 9\n", EtatLecture::lue, kTrois},
        Cas{"TabsPlusieursParLigneSansFin", "0\t0 5 0 1\t3   8 8 9", EtatLecture::lue, kTrois},
        Cas{"TousLesBlancs", "\r\n0 0 5\r\n\v0 1 3\f8\n8\n9\r\n \t", EtatLecture::lue, kTrois},
        Cas{"DansLeDesordre", "8 8 9\n0 1 3\n0 0 5\n", EtatLecture::lue, kTrois},
        Cas{"Vide", "", EtatLecture::lue, {}},
        Cas{"BlancsSeulement", " \n\t\r\n  ", EtatLecture::lue, {}},
        Cas{"ValeurZeroLaisseBlanc", "4 4 0\n", EtatLecture::lue, {}},
        Cas{"SignesEtZerosDeTete",
            "+0 -0 +7\n007 0008 00000000000000000009\n",
            EtatLecture::lue,
            {{0, 0, 7}, {7, 8, 9}}},
        Cas{"ValeursHorsChiffresStockees",
            "0 0 -5\n0 1 10\n0 2 2147483647\n0 3 -2147483648\n",
            EtatLecture::lue,
            {{0, 0, -5}, {0, 1, 10}, {0, 2, 2147483647}, {0, 3, -2147483647 - 1}}}),
    [](const auto& cas) { return std::string(cas.param.nom); });

// The empty list of cells means an all-zero grid: in "0 0 5\n0 1 x" the valid 5 read before the
// fault must not remain.
Cas rejete(const char* nom, std::string contenu) {
    return {nom, std::move(contenu), EtatLecture::rejetee, {}};
}

// OctetNul gives its length, 7, because a string built from the bare literal would stop at the NUL
// and be a valid file. MarqueDOrdre is split in two literals so that the 0 is not taken as another
// digit of the \xBF escape. CaseDeuxFoisAvecZero shows that a 0 counts as a placement: finding the
// cell still blank is not enough to accept a second triple for it.
INSTANTIATE_TEST_SUITE_P(
    Rejetees, Lecture,
    testing::Values(rejete("Lettre", "0 0 5\n0 1 x\n"), rejete("Decimal", "0 0 1.5\n"),
                    rejete("Hexadecimal", "0 0 0x10\n"), rejete("SigneSeul", "0 0 -\n"),
                    rejete("SigneSeulEnFin", "0 0 -"), rejete("SigneSepare", "0 0 - 5\n"),
                    rejete("DeuxSignes", "0 0 +-5\n"), rejete("SigneApresChiffres", "0 0 5-\n"),
                    rejete("MarqueDOrdre", "\xEF\xBB\xBF"
                                           "0 0 5\n"),
                    rejete("OctetNul", std::string("0 0 5\n\0", 7)),
                    rejete("TropGrand", "0 0 2147483648\n"),
                    rejete("TropPetit", "0 0 -2147483649\n"),
                    rejete("TresLong", "0 0 99999999999999999999999999\n"),
                    rejete("TripletCoupe", "0 0 5\n1 1\n"), rejete("UnNombre", "3"),
                    rejete("LigneHors", "9 0 1\n"), rejete("ColonneNegative", "0 -1 1\n"),
                    rejete("CaseDeuxFois", "0 0 5\n1 1 2\n0 0 5\n"),
                    rejete("CaseDeuxFoisSansFinDeLigne", "0 0 5\n0 0 6"),
                    rejete("LigneHorsSansFinDeLigne", "0 0 5\n9 0 1"),
                    rejete("ColonneHorsSansFinDeLigne", "0 0 5\n0 9 1"),
                    rejete("Virgule", "0 0 5,0 1 3\n"), rejete("SigneEntreChiffres", "0 0 5-3\n"),
                    rejete("CaseDeuxFoisAvecZero", "0 0 0\n0 0 3\n")),
    [](const auto& cas) { return std::string(cas.param.nom); });

// A stream that gives `texte`, then fails as a broken disk or link would.
struct Coupure {
    std::string texte;
    bool donne = false;
};

// Read callback for fopencookie, which expects the number of bytes given, or -1 for an error. The
// first call hands over the text and the next one fails, so the reader has already received data
// when the error comes.
ssize_t lireCoupure(void* cookie, char* tampon, std::size_t taille) {
    auto& coupure = *static_cast<Coupure*>(cookie);
    if (coupure.donne) {
        errno = EIO;
        return -1;
    }
    coupure.donne = true;
    // The whole text has to fit in one buffer, because the second call gives no bytes. The texts
    // used here are at most 12 bytes long.
    const std::size_t n = std::min(taille, coupure.texte.size());
    std::copy_n(coupure.texte.data(), n, tampon);
    return static_cast<ssize_t>(n);
}

// A read error after some bytes makes the file unreadable, with an all-zero
// grid, even where the bytes so far end in a triple cut short.
TEST(LireFlux, AReadErrorPartWayIsUnreadableAndLeavesZeros) {
    // The first text stops after a whole triple and the second inside one. The second would be
    // rejected if the file simply ended there, so the read error must take precedence over the
    // incomplete triple.
    for (const char* texte : {"0 0 5\n1 1 3\n", "0 0 5\n1 1"}) {
        Coupure coupure{texte};
        // The stream keeps a pointer to the local Coupure, which must therefore outlive it. Only
        // the read callback is set, as the stream is opened for reading alone.
        std::FILE* flux = fopencookie(&coupure, "r", {lireCoupure, nullptr, nullptr, nullptr});
        ASSERT_NE(flux, nullptr);
        Grille grille;
        grille[4][4] = 3;
        EXPECT_EQ(lireFlux(flux, grille), EtatLecture::illisible) << texte;
        EXPECT_EQ(grille, Grille{}) << texte;
        std::fclose(flux);
    }
}

// Runs lireGrille in a fresh folder, where `preparer` sets up the file.
template <typename Preparer> EtatLecture lireDansDossier(Preparer&& preparer, Grille& grille) {
    // lireGrille takes no path, so the test moves the whole process into the new folder for the
    // call. The former directory is restored before the folder object goes out of scope.
    const aide::Dossier dossier;
    const std::filesystem::path avant = std::filesystem::current_path();
    std::filesystem::current_path(dossier.chemin);
    preparer(dossier.chemin / kNomFichier);
    const EtatLecture etat = lireGrille(kCote, grille);
    std::filesystem::current_path(avant);
    return etat;
}

TEST(LireGrille, ReadsTheFixedFileName) {
    Grille grille{};
    const auto etat = lireDansDossier(
        [](const std::filesystem::path& fichier) {
            aide::ecrireFichier(fichier, "0 0 5\n0 1 3\n8 8 9\n");
        },
        grille);
    EXPECT_EQ(etat, EtatLecture::lue);
    EXPECT_EQ(grille, attendue(kTrois));
}

TEST(LireGrille, MissingFileOrDirectoryIsUnreadableAndLeavesZeros) {
    Grille grille;
    grille[4][4] = 3;
    // A preparer that does nothing leaves the folder without the file.
    EXPECT_EQ(lireDansDossier([](const auto&) {}, grille), EtatLecture::illisible);
    EXPECT_EQ(grille, Grille{});

    // The first call has cleared this cell, so it is set again to show that the directory case
    // clears the grid too.
    grille[4][4] = 3;
    // On Linux, fopen can open a directory for reading and only the read fails, so this failure
    // may come later than that of a missing file.
    EXPECT_EQ(lireDansDossier([](const auto& f) { std::filesystem::create_directory(f); }, grille),
              EtatLecture::illisible);
    EXPECT_EQ(grille, Grille{});
}

}  // namespace
