// The ordered parallel map that the batch puts the lots through.
#include "parallele.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

using namespace sudoku;

namespace {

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
