// The progress line of a long run, drawn on a terminal.
#include "progres.hpp"

#include "messages.hpp"

#include <chrono>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sudoku {

namespace {

// A run over in half a second needs no progress line: it would only flash.
constexpr auto kAttente = std::chrono::milliseconds(500);
// Ten draws a second read as steady, and cost nothing beside the closing.
constexpr auto kIntervalle = std::chrono::milliseconds(100);

// Erases from the cursor to the end of the terminal's line.
constexpr char kEffacerLaFin[] = "\033[K";

constexpr long kSecondesParMinute = 60;

}  // namespace

std::string dessiner(Progres& progres, Horloge::time_point maintenant) {
    if (!progres.actif || maintenant - progres.debut < kAttente ||
        maintenant - progres.dernier < kIntervalle) {
        return {};
    }
    progres.dernier = maintenant;
    const double secondes = std::chrono::duration<double>(maintenant - progres.debut).count();
    const double rythme = static_cast<double>(progres.lignes) / secondes;
    std::string texte = formater("\r%ld lines, %.0f lines/s", progres.lignes, rythme);
    if (progres.taille > 0) {
        const double part = static_cast<double>(progres.lus) / static_cast<double>(progres.taille);
        const double restant = part > 0 ? secondes * (1 - part) / part : 0;
        texte += formater(", %3.0f%%, %ld:%02ld left", part * 100,
                          static_cast<long>(restant) / kSecondesParMinute,
                          static_cast<long>(restant) % kSecondesParMinute);
    }
    progres.dessine = true;
    return texte + kEffacerLaFin;
}

std::string effacer(Progres& progres) {
    if (!progres.dessine) {
        return {};
    }
    progres.dessine = false;
    return std::string("\r") + kEffacerLaFin;
}

long long tailleDesFichiers(const std::vector<const char*>& chemins) {
    long long total = 0;
    for (const char* chemin : chemins) {
        struct stat etat {};
        const bool standard = std::string_view(chemin) == "-";
        if ((standard ? fstat(STDIN_FILENO, &etat) : stat(chemin, &etat)) != 0 ||
            !S_ISREG(etat.st_mode)) {
            return -1;
        }
        total += etat.st_size;
    }
    return total;
}

}  // namespace sudoku
