// One meaning of "contradictory" in every tool: a digit twice in a unit, or
// a blank cell without a candidate, at the start or after the closing.
#include "aide.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace sudoku;

namespace {

using aide::Dossier;
using aide::lancer;
using aide::Resultat;

using aide::kBatch;
using aide::kExplain;

struct Cas {
    const char* nom;
    std::string puzzle;
    const char* verdict;  // the start of the explanation's verdict
};

TEST(Contradiction, EveryToolTellsTheSamePuzzlesApart) {
    const std::string& facile = aide::kFacile;
    for (const Cas& cas : {
             // A full grid with two 5s in row 0 (and in column 1 and box 0).
             Cas{"FullGridWithATwin", aide::retoucher(aide::kSolution, {{0, 1, '5'}}),
                 "Verdict : contradictoire, 5 en double en [0][0] et [0][1]"},
             Cas{"TwoOnesThenBlanks", "11" + std::string(79, '.'),
                 "Verdict : contradictoire, 1 en double en [0][0] et [0][1]"},
             Cas{"EightyOneOnes", std::string(81, '1'), "Verdict : contradictoire"},
             // [0][0] and [0][1] can take only the 5: the first closing
             // empties the other, with no digit given twice.
             Cas{"EmptiedByTheClosing",
                 "..1234678"
                 "9........"
                 "........."
                 ".9......." +
                     std::string(45, '.'),
                 "Verdict : contradictoire, case sans candidat [0][1]."},
             Cas{"NoCandidateAtTheStart",
                 ".12345678"
                 "9........" +
                     std::string(63, '.'),
                 "Verdict : contradictoire, case sans candidat [0][0]."},
             Cas{"Solved", facile, "Verdict : résolue par les deux règles."},
         }) {
        const bool contradictoire = std::string_view(cas.verdict).starts_with("Verdict : contr");
        const Dossier dossier;
        aide::ecrireFichier(dossier.chemin / "p.txt", cas.puzzle + " id\n");
        const Resultat resolues = lancer(dossier, kBatch + " --solved --stats p.txt");
        EXPECT_EQ(resolues.sortie, contradictoire ? "" : cas.puzzle + " id\n") << cas.nom;
        EXPECT_NE(resolues.erreurs.find(contradictoire ? "closed completely: 0 (0.0%)\n"
                                                         "contradictory:     1\n"
                                                       : "closed completely: 1 (100.0%)\n"
                                                         "contradictory:     0\n"),
                  std::string::npos)
            << cas.nom << "\n"
            << resolues.erreurs;
        const Resultat ouvertes = lancer(dossier, kBatch + " --unsolved p.txt");
        EXPECT_EQ(ouvertes.sortie, contradictoire ? cas.puzzle + " id\n" : "") << cas.nom;

        const Resultat texte = lancer(dossier, kExplain + " --grid --show=verdict p.txt");
        EXPECT_EQ(texte.sortie.rfind(cas.verdict, 0), 0U) << cas.nom << ": " << texte.sortie;
        EXPECT_EQ(texte.statut, contradictoire ? 3 : 0) << cas.nom;
        const Resultat page = lancer(dossier, kExplain + " --grid --html p.html p.txt");
        EXPECT_EQ(page.statut, contradictoire ? 3 : 0) << cas.nom;
        EXPECT_NE(
            aide::contenuDe(dossier.chemin / "p.html")
                .find(contradictoire ? R"("sorte":"contradictoire")" : R"("sorte":"resolue")"),
            std::string::npos)
            << cas.nom;
    }
}

}  // namespace
