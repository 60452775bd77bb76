// The workshop's engine answers a puzzle with the very puzzles' data that
// sudoku-explain's page carries for it, whichever form it comes in; and
// says in French what is wrong with a text that holds no puzzle.
#include "aide.hpp"
#include "atelier.hpp"
#include "page.hpp"
#include "reception.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using aide::Dossier;
using aide::lancer;

TEST(Atelier, AnswersWithThePageDataOfSudokuExplain) {
    const Dossier dossier;
    struct Cas {
        const char* option;
        std::string texte;
        std::string ajout{};  // what the engine adds to a set's puzzles: its bad lines
    };
    for (const Cas& cas : {
             Cas{"", aide::triplets(aide::kFacile)},
             Cas{"--grid", aide::kFacile + "\n"},
             Cas{"--grid", aide::kFacile + " une id\n"},
             Cas{"--grid", aide::cadre(aide::kFacile)},
             // Contradictory: two 5s in row 0.
             Cas{"--grid", "55" + aide::kFacile.substr(2) + "\n"},
             // A set, with a bad line that the page leaves aside.
             Cas{"", aide::kFacile + " un\n123\n" + (aide::kFacile + " deux\n"),
                 R"(,"mauvaises":1)"},
         }) {
        aide::ecrireFichier(dossier.chemin / "p.txt", cas.texte);
        const aide::Resultat page =
            lancer(dossier, aide::kExplain + " " + cas.option + " --html=- p.txt");
        ASSERT_NE(page.sortie.find("id=\"donnees\""), std::string::npos) << page.erreurs;
        std::string attendue = cas.ajout.empty() ? aide::reponseDeLaPage(page.sortie)
                                                 : aide::reponseDEnsembleDeLaPage(page.sortie);
        attendue.insert(attendue.size() - 1, cas.ajout);
        EXPECT_EQ(sudoku::expliquerTexte("p.txt", cas.texte), attendue) << cas.texte;
    }
}

TEST(Atelier, SaysInFrenchWhatIsWrongAndWhere) {
    std::string trop;  // a set past what a page holds
    for (int i = 0; i <= sudoku::kPuzzlesParPageMax; ++i) {
        trop += aide::kFacile + "\n";
    }
    struct Cas {
        std::string texte;
        std::string reponse;
    };
    for (const Cas& cas : {
             Cas{"0 0 5\n0 9 1\n",
                 R"j({"erreur":"colonne 10 hors de 1 à 9 (comptée de 1 comme sur la page)",)j"
                 R"j("ligne":2,"colonne":3})j"},
             Cas{"\xEF\xBB\xBF"
                 "0 0 5\n",
                 R"j({"erreur":"une marque d’ordre des octets UTF-8 ne peut ni commencer ni )j"
                 R"j(continuer un nombre","ligne":1,"colonne":1})j"},
             Cas{"123\n",
                 R"j({"erreur":"3 cases trouvées, une grille en a 81 (« 1 » à « 9 » pour les )j"
                 R"j(données, « . » ou « 0 » pour les cases vides)","ligne":0,"colonne":0})j"},
             // An 81st cell that is no cell is named, as one among the cells is.
             Cas{aide::kFacile.substr(0, 80) + "x",
                 R"j({"erreur":"80 cases trouvées, une grille en a 81 (« 1 » à « 9 » pour les )j"
                 R"j(données, « . » ou « 0 » pour les cases vides) ; « x » n’est pas une )j"
                 R"j(case","ligne":1,"colonne":81})j"},
             // What no page holds is not read.
             Cas{std::string(sudoku::kOctetsRecusMax + 1, '#'),
                 R"j({"erreur":"ce texte dépasse 4 Mio, bien plus qu’une grille ou qu’une )j"
                 R"j(page de 100 grilles","ligne":0,"colonne":0,"trop":true})j"},
             Cas{trop, R"j({"erreur":"ce texte contient 101 grilles, une par ligne ; une page )j"
                       R"j(en tient au plus 100","ligne":0,"colonne":0,"trop":true})j"},
         }) {
        EXPECT_EQ(sudoku::expliquerTexte("p.txt", cas.texte), cas.reponse) << cas.texte;
    }
}

}  // namespace
