// An ordered parallel map: elements made one at a time are worked on by a
// pool of threads and handed back in the order they were made, with at most
// a few elements a thread in flight, so memory stays bounded.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace sudoku {

// produire(soumettre) makes the elements in order and gives each to
// soumettre(std::unique_ptr<Element>), which returns false once the run is
// to stop. traiter(Element&) runs on one of `nbFils` threads (on this one
// when there is one); rendre(Element&) runs here, in the order made, and
// returns false to stop the run: what is still in flight is then dropped,
// and what no thread has started is never started.
template <typename Element, typename Produire, typename Traiter, typename Rendre>
void traiterDansLOrdre(int nbFils, Produire&& produire, Traiter&& traiter, Rendre&& rendre);

namespace detail {

template <typename Element> struct EnVol {
    std::unique_ptr<Element> element;
    bool finie = false;
};

template <typename Element> struct Equipe {
    std::mutex verrou;
    std::condition_variable travail;  // a task to do, or the end
    std::condition_variable rendue;   // a task done
    std::deque<EnVol<Element>*> aFaire;
    bool fin = false;
};

template <typename Element, typename Traiter>
void travailler(Equipe<Element>& equipe, Traiter& traiter) {
    for (;;) {
        EnVol<Element>* suivant = nullptr;
        {
            std::unique_lock garde(equipe.verrou);
            equipe.travail.wait(garde, [&] { return equipe.fin || !equipe.aFaire.empty(); });
            if (equipe.aFaire.empty()) {
                return;
            }
            suivant = equipe.aFaire.front();
            equipe.aFaire.pop_front();
        }
        traiter(*suivant->element);
        {
            const std::lock_guard garde(equipe.verrou);
            suivant->finie = true;
        }
        equipe.rendue.notify_all();
    }
}

}  // namespace detail

template <typename Element, typename Produire, typename Traiter, typename Rendre>
void traiterDansLOrdre(int nbFils, Produire&& produire, Traiter&& traiter, Rendre&& rendre) {
    if (nbFils <= 1) {
        produire([&](std::unique_ptr<Element> element) {
            traiter(*element);
            return rendre(*element);
        });
        return;
    }
    detail::Equipe<Element> equipe;
    std::vector<std::thread> fils;
    fils.reserve(static_cast<std::size_t>(nbFils));
    for (int i = 0; i < nbFils; ++i) {
        fils.emplace_back([&] { detail::travailler(equipe, traiter); });
    }
    // The tasks in the order made; a deque keeps their addresses.
    std::deque<detail::EnVol<Element>> enCours;
    // Twice the threads in flight: one for each thread to work on, and one
    // queued behind it, so that no thread waits while the first element is
    // still being done; more would only hold memory.
    const std::size_t enVolMax = 2 * static_cast<std::size_t>(nbFils);
    bool arret = false;
    const auto rendrePremiere = [&] {
        detail::EnVol<Element>& premiere = enCours.front();
        {
            std::unique_lock garde(equipe.verrou);
            equipe.rendue.wait(garde, [&] { return premiere.finie; });
        }
        arret = !rendre(*premiere.element);
        enCours.pop_front();
        if (arret) {
            // Dropped at once: no thread starts what no one will take.
            const std::lock_guard garde(equipe.verrou);
            equipe.aFaire.clear();
        }
        return !arret;
    };
    produire([&](std::unique_ptr<Element> element) {
        enCours.push_back({std::move(element)});
        {
            const std::lock_guard garde(equipe.verrou);
            equipe.aFaire.push_back(&enCours.back());
        }
        equipe.travail.notify_one();
        return enCours.size() < enVolMax || rendrePremiere();
    });
    while (!enCours.empty() && !arret) {
        rendrePremiere();
    }
    {
        const std::lock_guard garde(equipe.verrou);
        equipe.fin = true;
    }
    equipe.travail.notify_all();
    for (std::thread& f : fils) {
        f.join();
    }
}

}  // namespace sudoku
