// The cutting of a collection into lots of whole lines, with blocks and lots
// made small so that lines straddle both.
#include "collection.hpp"
#include "formats.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

using namespace sudoku;

namespace {

// A line as the callback of parcourirLignes receives it, copied into a string so that it stays
// valid once the lot is refilled.
struct Ligne {
    long numero;
    std::string texte;
    bool tropLongue;

    bool operator==(const Ligne&) const = default;
};

// Only the first 20 characters are printed, since a line here can be as long as kLongueurLigneMax
// or more.
void PrintTo(const Ligne& ligne, std::ostream* os) {
    *os << ligne.numero << (ligne.tropLongue ? " (too long) " : " ") << ligne.texte.substr(0, 20);
}

// Every line of `flux` as the lots give them.
std::vector<Ligne> couperTout(std::FILE* flux, std::size_t bloc, std::size_t lot,
                              int* erreur = nullptr) {
    Decoupe decoupe;
    decoupe.flux = flux;
    decoupe.tailleBloc = bloc;
    decoupe.tailleLot = lot;
    std::vector<Ligne> lignes;
    Lot m;
    // The same Decoupe and Lot serve for every call: the position in the input carries over from
    // one lot to the next until couperLot returns false.
    while (couperLot(decoupe, m)) {
        // Numbering goes on across lots, so a line lost or given twice at a boundary shows up
        // here. The next check wants a line end on each lot, even when the input's last line has
        // none.
        EXPECT_EQ(m.premiereLigne, lignes.size() + 1);
        EXPECT_TRUE(m.texte.ends_with('\n'));
        const long nombre = parcourirLignes(m, [&](long numero, std::string_view ligne, bool trop) {
            lignes.push_back({numero, std::string(ligne), trop});
        });
        EXPECT_EQ(nombre, static_cast<long>(lignes.size()) - m.premiereLigne + 1);
    }
    if (erreur != nullptr) {
        *erreur = decoupe.erreur;
    }
    return lignes;
}

// The stream reads straight from the string's memory, which must stay alive until fclose. Mode "r"
// writes nothing to it, so the const_cast changes no data.
std::vector<Ligne> couperTexte(const std::string& texte, std::size_t bloc, std::size_t lot) {
    std::FILE* flux = fmemopen(const_cast<char*>(texte.data()), texte.size(), "r");
    EXPECT_NE(flux, nullptr);
    std::vector<Ligne> lignes = couperTout(flux, bloc, lot);
    std::fclose(flux);
    return lignes;
}

TEST(Collection, LinesAreWholeAndNumberedWhateverTheBlocksAndRuns) {
    const std::string longue(kLongueurLigneMax, '1');
    const std::string texte = "a\n\nbc\r\n" + longue + "\n" + longue + "1\nd\n" + longue + "\r\n" +
                              std::string(3 * kLongueurLigneMax, '2') + "\ne";
    const std::vector<Ligne> attendues = {
        {1, "a", false},           {2, "", false}, {3, "bc\r", false},
        {4, longue, false},        {5, "", true},  {6, "d", false},
        {7, longue + "\r", false}, {8, "", true},  {9, "e", false}};
    // Each pair is a block size and a lot size. With {1, 1} every line of more than one byte
    // straddles blocks, and the last pair uses the library's own sizes.
    for (const auto& [bloc, lot] : {std::pair<std::size_t, std::size_t>{1, 1},
                                    {3, 5},
                                    {7, 10},
                                    {4096, 100},
                                    {kLongueurLigneMax, kLongueurLigneMax},
                                    {kTailleBloc, kTailleLot}}) {
        std::vector<Ligne> lignes = couperTexte(texte, bloc, lot);
        // A line past the limit that fits in a block is cut but not dropped.
        for (Ligne& ligne : lignes) {
            // The text given for an overlong line depends on the block size, so it is blanked
            // before comparing. Its number and flag are still checked.
            ligne.texte = ligne.tropLongue ? "" : ligne.texte;
        }
        EXPECT_EQ(lignes, attendues) << bloc << " " << lot;
    }
}

TEST(Collection, ALastOverlongLineWithoutALineEndIsNoted) {
    for (const std::size_t bloc : {std::size_t{1000}, kTailleBloc}) {
        const std::vector<Ligne> lignes =
            couperTexte("x\n" + std::string(kLongueurLigneMax + 1, '1'), bloc, kTailleLot);
        ASSERT_EQ(lignes.size(), 2U) << bloc;
        EXPECT_EQ(lignes[1].numero, 2);
        EXPECT_TRUE(lignes[1].tropLongue);
    }
    // An empty input has no lines at all, not one empty line.
    EXPECT_EQ(couperTexte("", 7, 7), std::vector<Ligne>{});
}

// A stream that gives `reste` bytes, then fails with EIO.
ssize_t lireOuEchouer(void* cookie, char* tampon, std::size_t taille) {
    // The cookie is the remaining text itself: each call removes what it gives, so reads of any
    // size continue where the last one stopped, and an empty string means it is time to fail.
    auto& reste = *static_cast<std::string*>(cookie);
    if (reste.empty()) {
        errno = EIO;
        return -1;
    }
    const std::size_t n = std::min(taille, reste.size());
    reste.copy(tampon, n);
    reste.erase(0, n);
    return static_cast<ssize_t>(n);
}

TEST(Collection, AReadErrorEndsTheInputWithItsErrno) {
    std::string reste = "a\nb";
    std::FILE* flux = fopencookie(&reste, "r", {lireOuEchouer, nullptr, nullptr, nullptr});
    ASSERT_NE(flux, nullptr);
    int erreur = 0;
    const std::vector<Ligne> lignes = couperTout(flux, 2, 2, &erreur);
    std::fclose(flux);
    EXPECT_EQ(erreur, EIO);
    EXPECT_EQ(lignes, (std::vector<Ligne>{{1, "a", false}, {2, "b", false}}));
}

}  // namespace
