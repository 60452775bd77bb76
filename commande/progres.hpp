// A progress line on standard error: lines done, their rate and, when the
// size of the input is known, the share done and the time left. Drawn
// after half a second, at most ten times a second, and cleared at the end.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace sudoku {

using Horloge = std::chrono::steady_clock;

struct Progres {
    bool actif = false;  // drawn at all
    Horloge::time_point debut = Horloge::now();
    Horloge::time_point dernier{};
    long long taille = -1;  // bytes of all inputs, -1 if unknown
    long long lus = 0;      // bytes done
    long lignes = 0;        // lines done
    bool dessine = false;   // the line is on the terminal
};

// What redraws the line when it is time to, at `maintenant`, else
// nothing; the caller signals it.
std::string dessiner(Progres& progres, Horloge::time_point maintenant);

// What clears the line, if drawn, so that a message or the end can follow.
std::string effacer(Progres& progres);

// The size of all the files named (- is standard input) when every one is a
// regular file, else -1.
long long tailleDesFichiers(const std::vector<const char*>& chemins);

}  // namespace sudoku
