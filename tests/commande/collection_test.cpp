// The cutting of a collection into lots of whole lines, with blocks and lots
// made small so that lines straddle both, and the ordered parallel map that
// the batch puts the lots through.
#include "collection.hpp"
#include "formats.hpp"
#include "parallele.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <numeric>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <utility>
#include <vector>

using namespace sudoku;

namespace {

struct Ligne {
    long numero;
    std::string texte;
    bool tropLongue;

    bool operator==(const Ligne&) const = default;
};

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
    while (couperLot(decoupe, m)) {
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
    for (const auto& [bloc, lot] : {std::pair<std::size_t, std::size_t>{1, 1},
                                    {3, 5},
                                    {7, 10},
                                    {4096, 100},
                                    {kLongueurLigneMax, kLongueurLigneMax},
                                    {kTailleBloc, kTailleLot}}) {
        std::vector<Ligne> lignes = couperTexte(texte, bloc, lot);
        // A line past the limit that fits in a block is cut but not dropped.
        for (Ligne& ligne : lignes) {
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
    EXPECT_EQ(couperTexte("", 7, 7), std::vector<Ligne>{});
}

// A stream that gives `reste` bytes, then fails with EIO.
ssize_t lireOuEchouer(void* cookie, char* tampon, std::size_t taille) {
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

// Elements come back in the order made, however long each takes, and a
// stop asked by rendre is the last thing it sees.
TEST(Parallele, ElementsComeBackInOrderAndAStopIsHeld) {
    for (const int fils : {1, 2, 8}) {
        for (const int arret : {-1, 0, 37}) {
            std::vector<int> rendus;
            traiterDansLOrdre<int>(
                fils,
                [](auto&& soumettre) {
                    for (int i = 0; i < 200 && soumettre(std::make_unique<int>(i)); ++i) {
                    }
                },
                [](int& x) {
                    std::this_thread::sleep_for(std::chrono::microseconds(x * 7919 % 200));
                    x *= 2;
                },
                [&](const int& x) {
                    rendus.push_back(x);
                    return x != 2 * arret;
                });
            const int nombre = arret < 0 ? 200 : arret + 1;
            std::vector<int> attendus;
            attendus.reserve(nombre);
            for (int i = 0; i < nombre; ++i) {
                attendus.push_back(2 * i);
            }
            EXPECT_EQ(rendus, attendus) << fils << " threads, stop at " << arret;
        }
    }
}

// Twice as many elements as threads are in flight, made but not yet handed
// back: never more, so memory stays bounded, and no fewer, so that no thread
// waits for work while the first is still being done. The producer only
// waits once the bound is reached, so the figure is exact.
TEST(Parallele, TwiceTheThreadsAreInFlight) {
    for (const int fils : {2, 3, 8}) {
        int faits = 0;
        int rendus = 0;
        int auPlus = 0;
        traiterDansLOrdre<int>(
            fils,
            [&](auto&& soumettre) {
                for (int i = 0; i < 100; ++i) {
                    ++faits;
                    auPlus = std::max(auPlus, faits - rendus);
                    if (!soumettre(std::make_unique<int>(i))) {
                        return;
                    }
                }
            },
            [](int& /*x*/) {},
            [&](const int& /*x*/) {
                ++rendus;
                return true;
            });
        EXPECT_EQ(auPlus, 2 * fils) << fils << " threads";
        EXPECT_EQ(rendus, 100) << fils << " threads";
    }
}

// Work queued behind busy threads: done and handed back at the end of the
// run, dropped at a stop. Every element but the first waits at a gate, so
// that each thread holds one and the rest stay queued; the gate opens at the
// first hand-back at the end, and once the producer hears of the stop.
TEST(Parallele, QueuedWorkIsDoneAtTheEndAndDroppedAtAStop) {
    for (const int fils : {2, 4}) {
        for (const bool arret : {false, true}) {
            std::mutex verrou;
            std::condition_variable ouverte;
            bool porte = false;
            const auto ouvrir = [&] {
                {
                    const std::lock_guard garde(verrou);
                    porte = true;
                }
                ouverte.notify_all();
            };
            // At the end, as many as can be in flight without the producer
            // waiting; at a stop, made until it is heard.
            const int enVolMax = 2 * fils;
            int faits = 0;
            int traites = 0;
            std::vector<int> rendus;
            traiterDansLOrdre<int>(
                fils,
                [&](auto&& soumettre) {
                    while (faits < (arret ? 10 * enVolMax : enVolMax - 1)) {
                        if (!soumettre(std::make_unique<int>(faits++))) {
                            break;
                        }
                    }
                    if (arret) {
                        ouvrir();
                    }
                },
                [&](const int& x) {
                    std::unique_lock garde(verrou);
                    ouverte.wait(garde, [&] { return x == 0 || porte; });
                    ++traites;
                },
                [&](const int& x) {
                    rendus.push_back(x);
                    if (!arret) {
                        ouvrir();
                    }
                    return !arret;
                });
            const std::string cas = std::to_string(fils) + (arret ? " threads, stop" : " threads");
            if (arret) {
                // The stop is heard as the bound is reached; the threads
                // finish what they hold, one each, and start nothing more.
                EXPECT_EQ(faits, enVolMax) << cas;
                EXPECT_EQ(rendus, std::vector<int>{0}) << cas;
                EXPECT_LE(traites, 1 + fils) << cas;
            } else {
                std::vector<int> tous(static_cast<std::size_t>(faits));
                std::iota(tous.begin(), tous.end(), 0);
                EXPECT_EQ(rendus, tous) << cas;
                EXPECT_EQ(traites, faits) << cas;
            }
        }
    }
}

}  // namespace
