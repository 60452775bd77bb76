// Helpers shared by the tests: grids from 81-character strings, candidate
// lists from digits, and capturing what an operation writes.
#pragma once

#include "sudoku.hpp"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <spawn.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace aide {

using namespace sudoku;

// The built companions, quoted for the shell.
inline const std::string kBatch = "'" SUDOKU_BATCH "'";
inline const std::string kExplain = "'" SUDOKU_EXPLAIN "'";
inline const std::string kImport = "'" SUDOKU_IMPORT "'";

// examples/facile as one line of 81 cells, '0' for a blank.
inline const std::string kFacile =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

// A solved grid, used as the base of several fixtures.
inline constexpr std::string_view kSolution = "534678912"
                                              "672195348"
                                              "198342567"
                                              "859761423"
                                              "426853791"
                                              "713924856"
                                              "961537284"
                                              "287419635"
                                              "345286179";

// 81 characters, row-major, '0' or '.' for a blank.
inline Grille grilleDe(std::string_view cases) {
    Grille grille{};
    for (int i = 0; i < kNbCases && i < static_cast<int>(cases.size()); ++i) {
        const char ch = cases[i];
        grille[i / kCote][i % kCote] = ch == '.' ? 0 : ch - '0';
    }
    return grille;
}

// `base` with the listed cells replaced: {row, column, new character}.
struct Retouche {
    int ligne;
    int colonne;
    char valeur;
};
inline std::string retoucher(std::string_view base, std::initializer_list<Retouche> retouches) {
    std::string cases(base);
    for (const Retouche& r : retouches) {
        cases[r.ligne * kCote + r.colonne] = r.valeur;
    }
    return cases;
}

inline Masque masqueDe(const std::vector<int>& valeurs) {
    Masque masque = 0;
    for (const int v : valeurs) {
        masque = static_cast<Masque>(masque | 1U << v);
    }
    return masque;
}

// A list holding `valeurs`, which must be ascending digits.
inline Candidats listeDe(const std::vector<int>& valeurs) {
    Candidats cand;
    for (const int v : valeurs) {
        cand.valeurs[cand.nombre++] = v;
    }
    cand.masque = masqueDe(valeurs);
    return cand;
}

inline Candidats liste(std::initializer_list<int> valeurs) {
    return listeDe(valeurs);
}

inline std::vector<int> valeursDe(const Candidats& cand) {
    return {cand.valeurs.begin(), cand.valeurs.begin() + cand.nombre};
}

// What `ecrire` writes to the stream it is given.
template <typename Ecrire> std::string capturer(Ecrire&& ecrire) {
    char* texte = nullptr;
    std::size_t taille = 0;
    std::FILE* flux = open_memstream(&texte, &taille);
    ecrire(flux);
    std::fclose(flux);
    std::string resultat(texte, taille);
    std::free(texte);
    return resultat;
}

// The framed grid as the rules give it, for single-digit values only.
inline std::string cadre(std::string_view cases) {
    std::string texte;
    for (int i = 0; i < kCote; ++i) {
        texte += '|';
        for (int j = 0; j < kCote; ++j) {
            const char ch = cases[i * kCote + j];
            texte += ch == '.' ? '0' : ch;
            texte += j % 3 == 2 ? " |" : " ";
        }
        texte += '\n';
        if (i % 3 == 2) {
            texte += std::string(22, '-') + '\n';
        }
    }
    return texte;
}

// The puzzle file for a grid of digits: its givens in row-major order.
inline std::string triplets(std::string_view cases) {
    std::string texte;
    for (int i = 0; i < kNbCases; ++i) {
        if (cases[i] != '0') {
            texte +=
                std::to_string(i / kCote) + ' ' + std::to_string(i % kCote) + ' ' + cases[i] + '\n';
        }
    }
    return texte;
}

// A fresh folder, removed with everything in it at the end of the scope.
struct Dossier {
    std::filesystem::path chemin;
    Dossier() {
        std::string modele = (std::filesystem::temp_directory_path() / "sudoku-XXXXXX").string();
        chemin = mkdtemp(modele.data());
    }
    ~Dossier() { std::filesystem::remove_all(chemin); }
    Dossier(const Dossier&) = delete;
    Dossier& operator=(const Dossier&) = delete;
};

inline std::string contenuDe(const std::filesystem::path& fichier) {
    std::ifstream flux(fichier, std::ios::binary);
    std::ostringstream texte;
    texte << flux.rdbuf();
    return texte.str();
}

// The puzzles of the data in a page that sudoku-explain wrote, as the
// page's engine answers them (donnees.hpp): {"puzzles": [...]}; empty
// without data.
inline std::string reponseDeLaPage(const std::string& page) {
    const std::string debut = R"(<script type="application/json" id="donnees">)";
    const std::size_t ou = page.find(debut);
    if (ou == std::string::npos) {
        return {};
    }
    const std::string_view donnees(page.data() + ou + debut.size(),
                                   page.find("</script>", ou) - ou - debut.size());
    const std::size_t puzzles = donnees.find(R"(,"puzzles":[)");
    return "{" + std::string(donnees.substr(puzzles == std::string_view::npos ? 0 : puzzles + 1));
}

// The same for a set's page: the engine names the lines of a text brought
// to the page as lines, where the tool names its file's (" du fichier").
inline std::string reponseDEnsembleDeLaPage(const std::string& page) {
    constexpr std::string_view kDuFichier = " du fichier";
    std::string reponse = reponseDeLaPage(page);
    for (std::size_t ou = reponse.find(kDuFichier); ou != std::string::npos;
         ou = reponse.find(kDuFichier, ou)) {
        reponse.erase(ou, kDuFichier.size());
    }
    return reponse;
}

struct Resultat {
    std::string sortie;
    std::string erreurs;
    int statut = -1;  // -1 when a signal ended the program
    int signal = 0;   // the signal that ended it
};

// Runs the shell command `commande` in `dossier`, and returns what it wrote
// to each stream and its exit status.
inline Resultat lancer(const Dossier& dossier, const std::string& commande) {
    const std::filesystem::path sortie = dossier.chemin / ".sortie";
    const std::filesystem::path erreurs = dossier.chemin / ".erreurs";
    const std::string ligne = "cd '" + dossier.chemin.string() + "' && " + commande + " >'" +
                              sortie.string() + "' 2>'" + erreurs.string() + "'";
    const int brut = std::system(ligne.c_str());
    Resultat resultat;
    resultat.statut = WIFEXITED(brut) ? WEXITSTATUS(brut) : -1;
    resultat.sortie = contenuDe(sortie);
    resultat.erreurs = contenuDe(erreurs);
    std::filesystem::remove(sortie);
    std::filesystem::remove(erreurs);
    return resultat;
}

// Runs `programme` with `arguments` directly (no shell), `entree` on its
// standard input, its streams kept in `dossier` (it runs in the test's own folder); cheaper than
// lancer where a test runs a program thousands of times. Each thread needs a folder of its own.
inline Resultat executer(const Dossier& dossier, const char* programme,
                         const std::vector<std::string>& arguments, const std::string& entree) {
    const std::filesystem::path chemins[] = {dossier.chemin / ".entree", dossier.chemin / ".sortie",
                                             dossier.chemin / ".erreurs"};
    { std::ofstream(chemins[0], std::ios::binary) << entree; }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, chemins[0].c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, chemins[1].c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, chemins[2].c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<char*> argv;
    std::string nom = programme;
    argv.push_back(nom.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    Resultat resultat;
    pid_t pid = 0;
    if (posix_spawn(&pid, programme, &actions, nullptr, argv.data(), environ) == 0) {
        int brut = 0;
        waitpid(pid, &brut, 0);
        resultat.statut = WIFEXITED(brut) ? WEXITSTATUS(brut) : -1;
        resultat.signal = WIFSIGNALED(brut) ? WTERMSIG(brut) : 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    resultat.sortie = contenuDe(chemins[1]);
    resultat.erreurs = contenuDe(chemins[2]);
    return resultat;
}

// Whether the long checks are asked for (SUDOKU_COMPLET=1 in the
// environment): every 17-clue puzzle instead of a fixed sample.
inline bool verificationComplete() {
    const char* valeur = std::getenv("SUDOKU_COMPLET");
    return valeur != nullptr && std::string_view(valeur) == "1";
}

inline void ecrireFichier(const std::filesystem::path& fichier, const std::string& contenu) {
    std::ofstream(fichier, std::ios::binary) << contenu;
}

// The 17-clue puzzles, 81 digits a line, unpacked by the build; empty only
// if that went wrong.
inline std::vector<std::string> puzzles17() {
    std::vector<std::string> puzzles;
    std::ifstream fichier(SUDOKU_PUZZLES17);
    for (std::string ligne; std::getline(fichier, ligne);) {
        if (ligne.size() >= kNbCases) {
            puzzles.push_back(ligne.substr(0, kNbCases));
        }
    }
    return puzzles;
}

// The collection ships with the checkout, so a test without it fails.
inline constexpr std::size_t kNbPuzzles17 = 49151;
#define EXIGER_PUZZLES17(puzzles)                                                                  \
    ASSERT_EQ((puzzles).size(), aide::kNbPuzzles17)                                                \
        << "the 17-clue collection is missing or cut short at " SUDOKU_PUZZLES17                   \
           " (the build unpacks it from data/puzzles17.txt.gz)"

}  // namespace aide
