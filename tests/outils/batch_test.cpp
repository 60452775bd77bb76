// Runs the built sudoku-batch: the closed grids against the program's own
// closing, the filters, kept lines, bad lines among good ones, threads,
// standard input, unreadable inputs and a full disk.
#include "aide.hpp"
#include "echelle.hpp"
#include "fermeture_voies.hpp"
#include "formats.hpp"
#include "progres.hpp"
#include "solveur.hpp"
#include "sudoku.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

using namespace sudoku;

namespace {

using aide::Dossier;
using aide::lancer;
using aide::Resultat;

using aide::kBatch;
using aide::kFacile;
const std::string kFacileFermee =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
const std::string kDifficile =
    "800000000003600000070090200050007000000045700000100030001000068008500010090000400";

// The closing as the program does it, written as the tool writes it.
std::string fermeture(const std::string& puzzle, int& reste) {
    Grille grille = aide::grilleDe(puzzle);
    TabCandidats tab;
    CasesOuvertes ouvertes;
    reste = fermerGrille(kCote, initTab(kCote, grille, tab, ouvertes), grille, tab, ouvertes);
    std::string cases;
    for (int k = 0; k < kNbCases; ++k) {
        const int v = grille[k / kCote][k % kCote];
        cases += v == 0 ? '.' : static_cast<char>('0' + v);
    }
    return cases;
}

std::string ligneDe(const std::string& puzzle, const std::string& reste = "") {
    int ouvertes = 0;
    const std::string cases = fermeture(puzzle, ouvertes);
    return cases + "\t" + std::to_string(ouvertes) + "\t" + reste + "\n";
}

void poser(const Dossier& dossier, const std::string& nom, const std::string& contenu) {
    aide::ecrireFichier(dossier.chemin / nom, contenu);
}

TEST(Batch, ClosesEvery17CluePuzzleAsTheProgramDoes) {
    const std::vector<std::string> puzzles = aide::puzzles17();
    EXIGER_PUZZLES17(puzzles);
    const Dossier dossier;
    const Resultat resultat = lancer(dossier, kBatch + " --stats '" SUDOKU_PUZZLES17 "'");
    ASSERT_EQ(resultat.statut, 0) << resultat.erreurs;
    std::istringstream sortie(resultat.sortie);
    std::string ligne;
    for (const std::string& puzzle : puzzles) {
        ASSERT_TRUE(std::getline(sortie, ligne));
        ASSERT_EQ(ligne + "\n", ligneDe(puzzle)) << puzzle;
    }
    EXPECT_FALSE(std::getline(sortie, ligne));
    EXPECT_NE(resultat.erreurs.find("puzzles:           49151\n"
                                    "closed completely: 21905 (44.6%)\n"
                                    "contradictory:     0\n"
                                    "bad lines:         0\n"),
              std::string::npos)
        << resultat.erreurs;
}

// The roads that this processor runs, by --road's names: the lanes where
// it has AVX2.
std::vector<std::string> routes() {
    std::vector<std::string> noms = {"fast", "sweeps"};
    if (voiesDisponibles()) {
        noms.insert(noms.begin(), "lanes");
    }
    return noms;
}

// sudoku-batch with --road=ROUTE and `suite`.
std::string parLaRoute(const std::string& route, std::string_view suite) {
    return std::string(kBatch).append(" --road=").append(route).append(suite);
}

std::string routesDites(const std::string& route, long puzzles, long parLesBalayages) {
    return "sudoku-batch: road " + route + ": " + std::to_string(puzzles) + " puzzles, " +
           std::to_string(parLesBalayages) + " of them closed by the sweeps\n";
}

// Every road gives the same bytes on every 17-clue puzzle, from outside
// the process; the lanes and the fast road close every one of them
// themselves, so a change that made them give way to the sweeps is seen.
// The default is the lanes where the processor has them, and --sweeps is
// --road=sweeps.
TEST(Batch, EveryRoadGivesTheSameBytes) {
    const Dossier dossier;
    const std::string p17 = " '" SUDOKU_PUZZLES17 "'";
    const Resultat balayages = lancer(dossier, kBatch + " --sweeps --debug" + p17);
    EXPECT_EQ(std::count(balayages.sortie.begin(), balayages.sortie.end(), '\n'),
              aide::kNbPuzzles17);
    EXPECT_EQ(balayages.erreurs, routesDites("sweeps", aide::kNbPuzzles17, aide::kNbPuzzles17));
    for (const std::string& route : routes()) {
        const Resultat resultat = lancer(dossier, parLaRoute(route, " --debug" + p17));
        EXPECT_TRUE(resultat.sortie == balayages.sortie) << route;
        const long parLesBalayages = route == "sweeps" ? aide::kNbPuzzles17 : 0;
        EXPECT_EQ(resultat.erreurs, routesDites(route, aide::kNbPuzzles17, parLesBalayages));
    }
    const std::string parDefaut = voiesDisponibles() ? "lanes" : "fast";
    EXPECT_EQ(lancer(dossier, kBatch + " --debug" + p17).erreurs,
              routesDites(parDefaut, aide::kNbPuzzles17, 0));
}

// Puzzles among other lines, in lots of their own, with the ladder past
// the two rules and with grades, on one thread and on three: every road
// gives the lines of the program's own closing, and a contradictory puzzle
// (a digit twice in a unit at the start, or only once the closing has
// gone some way) is the only one left to the sweeps.
TEST(Batch, EveryRoadGivesWayToTheSweepsOnContradictionsOnly) {
    const Dossier dossier;
    const std::vector<std::string> puzzles = aide::puzzles17();
    EXIGER_PUZZLES17(puzzles);
    // kFacile with a blank given a digit that none of its units holds (2
    // where 4 belongs): no digit twice at the start, yet the closing runs
    // into a contradiction; and with a 5 twice in row 0 from the start.
    const std::string faussee = aide::retoucher(kFacile, {{0, 2, '2'}});
    const std::string doublee = aide::retoucher(kFacile, {{0, 2, '5'}});
    std::string entree = "# mixed\n";
    std::string attendue = entree;
    long nombre = 0;
    long contradictoires = 0;
    for (std::size_t i = 0; i < puzzles.size(); i += 211) {
        const bool fausse = nombre % 7 == 3 || nombre % 11 == 5;
        const std::string& puzzle = nombre % 7 == 3    ? faussee
                                    : nombre % 11 == 5 ? doublee
                                                       : puzzles[i];
        entree += puzzle + " id" + std::to_string(i) + (nombre % 5 == 0 ? "\r\n" : "\n");
        attendue += ligneDe(puzzle, "id" + std::to_string(i));
        contradictoires += fausse ? 1 : 0;
        ++nombre;
        if (nombre % 40 == 0) {
            entree += "\n";
            attendue += "\n";
        }
    }
    poser(dossier, "p.txt", entree + "# end\n");
    attendue += "# end\n";
    for (const std::string& route : routes()) {
        for (const char* options : {" -j 1", " -j 3"}) {
            const Resultat resultat =
                lancer(dossier, parLaRoute(route, std::string(" --debug") + options + " p.txt"));
            EXPECT_EQ(resultat.sortie, attendue) << route << options;
            const long parLesBalayages = route == "sweeps" ? nombre : contradictoires;
            EXPECT_EQ(resultat.erreurs, routesDites(route, nombre, parLesBalayages))
                << route << options;
        }
        const std::string echelle = " --rules=wings --grade p.txt";
        EXPECT_EQ(lancer(dossier, parLaRoute(route, echelle)).sortie,
                  lancer(dossier, parLaRoute("sweeps", echelle)).sortie)
            << route;
    }
    const Resultat inconnue = lancer(dossier, kBatch + " --road=slow p.txt");
    EXPECT_EQ(inconnue.statut, 2);
    EXPECT_EQ(inconnue.erreurs,
              "sudoku-batch: --road takes lanes, fast or sweeps, not 'slow' (see --help)\n");
}

TEST(Batch, KeepsTheRestOfEachLineAndPassesCommentsThrough) {
    const Dossier dossier;
    poser(dossier, "p.txt",
          "# a collection\n" + kFacile + " facile  rated 1.2\n\n" + kDifficile + "\tdur\r\n" +
              kFacile);
    const Resultat resultat = lancer(dossier, kBatch + " p.txt");
    EXPECT_EQ(resultat.sortie, "# a collection\n" + ligneDe(kFacile, "facile  rated 1.2") + "\n" +
                                   ligneDe(kDifficile, "dur") + ligneDe(kFacile));
    EXPECT_EQ(resultat.erreurs, "");
    EXPECT_EQ(resultat.statut, 0);
}

TEST(Batch, FiltersGiveTheInputLinesUnchanged) {
    const Dossier dossier;
    const std::string facile = kFacile + " a\n";
    const std::string difficile = kDifficile + " b\n";
    const std::string resolues = "# c\n" + facile + facile;
    poser(dossier, "p.txt", "# c\n" + facile + difficile + facile);
    // The last of --solved and --unsolved counts.
    for (const auto& [options, attendu] :
         {std::pair<std::string, std::string>{" --solved", resolues},
          {" -u", "# c\n" + difficile},
          {" --unsolved -s", resolues}}) {
        const Resultat resultat = lancer(dossier, kBatch + options + " p.txt");
        EXPECT_EQ(resultat.sortie, attendu) << options;
        EXPECT_EQ(resultat.statut, 0) << options;
    }
}

// Puzzles whose grade follows from the rules. Each blank cell of kNus is
// the only blank of its row, so its one candidate is the digit its row
// lacks: single candidates alone. kFacile's first closing is a hidden
// single ([0][5] = 8, the only place of 8 in column 5, where the cell has
// 2, 4 and 6 as well), and the two rules close it. kDifficile's first sweep forces
// nothing: the two rules leave it open. kDouble has a 5 twice in row 0.
const std::string kNus = aide::retoucher(aide::kSolution, {{0, 0, '.'}, {1, 4, '.'}, {2, 8, '.'}});
const std::string kDouble = "55" + std::string(kNbCases - 2, '.');

// ligneDe's line with the grade after a tab.
std::string ligneNotee(const std::string& puzzle, const std::string& reste,
                       const std::string& note) {
    std::string ligne = ligneDe(puzzle, reste);
    ligne.insert(ligne.size() - 1, "\t" + note);
    return ligne;
}

TEST(Batch, GradeIsTheLastFieldOfEachPuzzlesLine) {
    const Dossier dossier;
    poser(dossier, "p.txt",
          "# c\n" + kNus + " a\n" + kFacile + "\n" + kDifficile + "\tb\tc\r\n" + kDouble + " d\n");
    const std::string attendu =
        "# c\n" + ligneNotee(kNus, "a", "naked-single") + ligneNotee(kFacile, "", "hidden-single") +
        ligneNotee(kDifficile, "b\tc", "open") + ligneNotee(kDouble, "d", "contradictory");
    for (const char* options : {" --grade", " --rules=singles --grade", " --grade --sweeps"}) {
        const Resultat resultat = lancer(dossier, kBatch + options + " p.txt");
        EXPECT_EQ(resultat.sortie, attendu) << options;
        EXPECT_EQ(resultat.erreurs, "") << options;
        EXPECT_EQ(resultat.statut, 0) << options;
    }
    // Under a filter, the input line as it is, then the grade, before a
    // CRLF line end.
    EXPECT_EQ(lancer(dossier, kBatch + " --grade -u p.txt").sortie,
              "# c\n" + kDifficile + "\tb\tc\topen\r\n" + kDouble + " d\tcontradictory\n");
}

// --max-rule keeps the input lines of the puzzles graded RULE or before,
// whatever --rules says, and the last of it, --solved and --unsolved
// counts.
TEST(Batch, MaxRuleKeepsThePuzzlesNoHarderThanTheRule) {
    const Dossier dossier;
    const std::string nus = kNus + " a\n";
    const std::string facile = kFacile + " b\n";
    poser(dossier, "p.txt", "# c\n" + nus + facile + kDifficile + "\n" + kDouble + "\n" + nus);
    const std::string seulsNus = "# c\n" + nus + nus;
    const std::string jusquaCachee = "# c\n" + nus + facile + nus;
    const std::string nusNotes = kNus + " a\tnaked-single\n";
    const std::string notees = "# c\n" + nusNotes + kFacile + " b\thidden-single\n" + nusNotes;
    for (const auto& [options, attendu] :
         {std::pair<std::string, std::string>{" --max-rule=naked-single", seulsNus},
          {" --max-rule=hidden-single", jusquaCachee},
          {" --rules=chains --max-rule=naked-single", seulsNus},
          {" --max-rule=naked-single --rules=chains", seulsNus},
          {" --max-rule=naked-single -s", jusquaCachee},
          {" -u --max-rule=hidden-single", jusquaCachee},
          {" --max-rule=hidden-single --grade", notees}}) {
        const Resultat resultat = lancer(dossier, kBatch + options + " p.txt");
        EXPECT_EQ(resultat.sortie, attendu) << options;
        EXPECT_EQ(resultat.statut, 0) << options;
    }
}

// Lines of the 17-clue collection, each past the two rules by the rule of
// its grade, as sudoku-explain --rules=chains tells its steps, with their
// grade at each stage: a stage that closes one leaves its solution, one
// that does not leaves what the ladder leaves.
struct Gradee {
    const char* puzzle;
    const char* id;  // its line in the collection
    std::array<const char*, kNbEtages> notes;
};
const char* const kO = "open";
// The stages' names, as --help gives them.
const std::array kNomsDesEtages = {"singles", "intersections", "subsets",
                                   "fish",    "wings",         "chains"};
const std::array kGradees = {
    // The two rules close it.
    Gradee{"000000010400000000020000000000050407008000300001090000300400200050100000000806000",
           "l1",
           {"hidden-single", "hidden-single", "hidden-single", "hidden-single", "hidden-single",
            "hidden-single"}},
    // The two rules stop with 30 open; three pointing pairs (9 in box 0
    // along row 2, 7 and 8 in box 2 along row 1) and they close it.
    Gradee{"000000012050400000000000030700600400001000000000080000920000800000510700000003000",
           "l7",
           {kO, "pointing", "pointing", "pointing", "pointing", "pointing"}},
    // Pointing, then claiming: 4 and 8 in row 6 all in box 7.
    Gradee{"000000012008030000000000040120500000000004700060000000507000300000620000000100000",
           "l5",
           {kO, "claiming", "claiming", "claiming", "claiming", "claiming"}},
    // Intersections leave 45 open; the naked pair {4,5} in row 0,
    // columns 5 and 6, goes on to the end.
    Gradee{"000000013020006000000900000100300000000050200009000040000120000900000800800000600",
           "l20",
           {kO, kO, "naked-pair", "naked-pair", "naked-pair", "naked-pair"}},
    // After four pointing pairs, an X-wing of 8, columns 3 and 8 over rows
    // 5 and 8. Subsets, which hold no fish, close it by a hidden pair
    // instead: the X-wing is ranked before hidden pairs, so from fish on
    // it comes first.
    Gradee{"000060850010400000000000000000700004800000010000020000608000200000100007300009000",
           "l6725",
           {kO, kO, "hidden-pair", "x-wing", "x-wing", "x-wing"}},
    // Fish leave 17 open; an XY-wing, pivot [0][5], pincers [1][3] and
    // [5][5], takes 6 from [2][5] and [5][3].
    Gradee{"000000017300080000000000000007100006000040300085000000200000840010700000000500000",
           "l69",
           {kO, kO, kO, kO, "xy-wing", "xy-wing"}},
    // Wings leave 27 open; a turbot fish of 5, [1][8]=[2][7]-[2][3]=[3][3],
    // takes 5 from [3][8].
    Gradee{"000000013040000080200060000609000400000800000000300000030100500000040706000000000",
           "l23",
           {kO, kO, kO, kO, kO, "x-chain"}},
    // Chains leave 43 open.
    Gradee{"000000031028000000000000000000208400730000060000500000160070000000400200300000000",
           "l257",
           {kO, kO, kO, kO, kO, kO}},
};

// The cells of `grille` as the tool writes them.
std::string casesDe(const Grille& grille) {
    std::string cases;
    for (const auto& ligne : grille) {
        for (const int v : ligne) {
            cases += v == 0 ? '.' : static_cast<char>('0' + v);
        }
    }
    return cases;
}

// The line of `g` at `etage` with --grade: its solution where the stage
// closes it, else what the ladder leaves of it from initTab, the way the
// explanation takes it.
std::string ligneGradee(const Gradee& g, Etage etage) {
    const std::string note = g.notes[static_cast<std::size_t>(etage)];
    Grille grille = aide::grilleDe(g.puzzle);
    int nbOuvertes = 0;
    if (note == kO) {
        TabCandidats tab;
        CasesOuvertes ouvertes;
        nbOuvertes =
            fermerParEtage(etage, grille, tab, ouvertes, initTab(kCote, grille, tab, ouvertes))
                .nbOuvertes;
    } else {
        const Grille puzzle = grille;
        EXPECT_EQ(reference::resoudre(puzzle, grille), 1) << g.puzzle;
    }
    return casesDe(grille) + "\t" + std::to_string(nbOuvertes) + "\t" + g.id + "\t" + note + "\n";
}

std::string fichierDesGradees() {
    std::string texte;
    for (const Gradee& g : kGradees) {
        texte += std::string(g.puzzle) + " " + g.id + "\n";
    }
    return texte;
}

TEST(Batch, EachStageClosesAndGradesWhatItsRulesClose) {
    const Dossier dossier;
    poser(dossier, "p.txt", fichierDesGradees());
    for (int e = 0; e < kNbEtages; ++e) {
        const auto etage = static_cast<Etage>(e);
        std::string attendu;
        std::string sansNote;
        for (const Gradee& g : kGradees) {
            const std::string ligne = ligneGradee(g, etage);
            attendu += ligne;
            // Without --grade, the same line but its last field.
            sansNote += ligne.substr(0, ligne.rfind('\t'));
            sansNote += '\n';
        }
        const std::string commande = kBatch + " p.txt --rules=" + kNomsDesEtages[e];
        const Resultat notee = lancer(dossier, commande + " --grade");
        EXPECT_EQ(notee.sortie, attendu) << commande;
        EXPECT_EQ(notee.statut, 0) << commande;
        EXPECT_EQ(lancer(dossier, commande).sortie, sansNote) << commande;
    }
}

// A rule keeps the fixtures graded at chains by it or a rule ranked
// before it: x-wing keeps l6725, which hidden pairs would close as well,
// and hidden-pair keeps it too, its grade being x-wing. The kept lines
// are the input's, read back as they are.
TEST(Batch, MaxRuleCutsASetByHardestRule) {
    const Dossier dossier;
    poser(dossier, "p.txt", fichierDesGradees());
    const auto lignesDe = [](std::initializer_list<int> rangs) {
        std::string texte;
        for (const int k : rangs) {
            const Gradee& g = kGradees[static_cast<std::size_t>(k)];
            texte += std::string(g.puzzle) + " " + g.id + "\n";
        }
        return texte;
    };
    for (const auto& [regle, gardees] : {
             std::pair<std::string, std::string>{"naked-single", ""},
             {"hidden-single", lignesDe({0})},
             {"pointing", lignesDe({0, 1})},
             {"claiming", lignesDe({0, 1, 2})},
             {"naked-pair", lignesDe({0, 1, 2, 3})},
             {"x-wing", lignesDe({0, 1, 2, 3, 4})},
             {"hidden-pair", lignesDe({0, 1, 2, 3, 4})},
             {"xy-wing", lignesDe({0, 1, 2, 3, 4, 5})},
             {"x-chain", lignesDe({0, 1, 2, 3, 4, 5, 6})},
             {"alternating-chain", lignesDe({0, 1, 2, 3, 4, 5, 6})},
         }) {
        const std::string option = " --max-rule=" + regle;
        const Resultat resultat = lancer(dossier, kBatch + option + " -j 3 p.txt");
        EXPECT_EQ(resultat.sortie, gardees) << option;
        EXPECT_EQ(resultat.statut, 0) << option;
        std::string relire = kBatch;
        relire.append(option).append(" p.txt | ").append(kBatch).append(option).append(" -j 1");
        const Resultat relue = lancer(dossier, relire);
        EXPECT_EQ(relue.sortie, gardees) << option;
    }
    // A page for the class, from the set as it is cut.
    const Resultat page = lancer(dossier, kBatch + " --max-rule=x-wing p.txt >classe.txt && " +
                                              aide::kExplain + " --html classe.html classe.txt");
    EXPECT_EQ(page.statut, 0) << page.erreurs;
    EXPECT_TRUE(std::filesystem::exists(dossier.chemin / "classe.html"));
}

TEST(Batch, BadLinesAreReportedAndSkippedAndTheRunGoesOn) {
    const Dossier dossier;
    const std::string longue(70'000, '1');
    // At the limit with its CRLF, a byte over it without.
    const std::string limite = kFacile + " " + std::string(65'536 - 82, 'x');
    poser(dossier, "p.txt",
          kFacile.substr(1) + "\n" +             // 80 cells
              kFacile + "\n" +                   // good
              kFacile + "5\n" +                  // 82 cells
              kFacile.substr(0, 40) + "x\n" +    // a letter among the cells
              kFacile + "x\n" +                  // a letter right after them
              longue + "\n" +                    // far too long
              kDifficile + "\n" +                //
              "\xEF\xBB\xBF" + kFacile + "\n" +  // a byte-order mark
              " \t\f\n" +                        // only whitespace: passed through
              limite + "\r\n" +                  // at the limit
              limite + "x\n" +                   //
              kFacile.substr(0, 40) + '\0' + kFacile.substr(41) + "\n");
    const Resultat resultat = lancer(dossier, kBatch + " p.txt -");
    const std::string cases =
        " cells, a puzzle has 81 ('1' to '9' for givens, '.' or '0' for blanks)\n";
    EXPECT_EQ(resultat.erreurs, "p.txt:1: found 80" + cases + "p.txt:3: found 82" + cases +
                                    "p.txt:4: 'x' is no cell ('1' to '9' givens, "
                                    "'.' or '0' blanks)\n"
                                    "p.txt:5: 'x' is no cell ('1' to '9' givens, "
                                    "'.' or '0' blanks)\n"
                                    "p.txt:6: line longer than 65536 bytes\n"
                                    "p.txt:8: a UTF-8 byte-order mark is no cell ('1' to '9' "
                                    "givens, '.' or '0' blanks)\n"
                                    "p.txt:11: line longer than 65536 bytes\n"
                                    "p.txt:12: the byte 0x00 is no cell ('1' to '9' givens, "
                                    "'.' or '0' blanks)\n");
    EXPECT_EQ(resultat.sortie, ligneDe(kFacile) + ligneDe(kDifficile) + " \t\f\n" +
                                   ligneDe(kFacile, std::string(65'536 - 82, 'x')));
    EXPECT_EQ(resultat.statut, 2);
}

// Past the first hundred bad lines the rest are counted, not told, the same
// for every thread count and across lots; so memory stays bounded by bad
// lines too, under however long a name.
TEST(Batch, PastAHundredBadLinesTheRestAreCounted) {
    const Dossier dossier;
    // Nested folders make a path of some 2,000 bytes, each under a name's limit.
    std::filesystem::path dossiers;
    for (int i = 0; i < 8; ++i) {
        dossiers /= std::string(250, static_cast<char>('a' + i));
    }
    std::filesystem::create_directories(dossier.chemin / dossiers);
    // 8 MiB of bad lines, 4 Mi of them, over many lots.
    std::string mauvaises;
    for (int i = 0; i < (1 << 22); ++i) {
        mauvaises += "x\n";
    }
    poser(dossier, (dossiers / "m.txt").string(), kFacile + "\n" + mauvaises);
    std::string attendu;
    for (int k = 2; k <= 101; ++k) {
        attendu += (dossiers / "m.txt").string() + ":" + std::to_string(k) +
                   ": 'x' is no cell ('1' to '9' givens, '.' or '0' blanks)\n";
    }
    attendu += "sudoku-batch: 4194204 more bad lines, not shown (the first 100 are)\n";
    // Telling each bad line under that name would take gigabytes: 600 MB
    // of address space is far more than the run needs, sanitizers aside,
    // though glibc reserves 64 MB of it for each thread's heap.
#if defined(__SANITIZE_ADDRESS__)
    const std::string plafond;
#else
    const std::string plafond = "ulimit -v 600000; ";
#endif
    for (const char* fils : {"-j 1", "-j 4"}) {
        const Resultat resultat = lancer(dossier, plafond + kBatch + " " + fils + " '" +
                                                      (dossiers / "m.txt").string() + "'");
        EXPECT_EQ(resultat.erreurs, attendu) << fils;
        EXPECT_EQ(resultat.sortie, ligneDe(kFacile)) << fils;
        EXPECT_EQ(resultat.statut, 2) << fils;
    }
}

// A byte-order mark that starts an input is no part of its first line, for
// every companion that reads shared puzzles; anywhere else it is no cell.
TEST(Batch, AByteOrderMarkThatStartsAnInputIsNoPartOfIt) {
    const Dossier dossier;
    const std::string marque = "\xEF\xBB\xBF";
    poser(dossier, "p.txt", marque + kFacile + " facile 12\n");
    poser(dossier, "q.txt", marque + "# deux\n" + kFacile + "\n" + kDifficile + "\n");
    struct Cas {
        std::string commande;
        std::string sortie;
    };
    for (const Cas& cas : {Cas{kBatch + " p.txt q.txt", ligneDe(kFacile, "facile 12") + "# deux\n" +
                                                            ligneDe(kFacile) + ligneDe(kDifficile)},
                           Cas{aide::kImport + " p.txt", aide::triplets(kFacile)},
                           Cas{aide::kExplain + " --grid --show=verdict p.txt",
                               "Verdict : résolue par les deux règles.\n"}}) {
        const Resultat resultat = lancer(dossier, cas.commande);
        EXPECT_EQ(resultat.sortie, cas.sortie) << cas.commande;
        EXPECT_EQ(resultat.erreurs, "") << cas.commande;
        EXPECT_EQ(resultat.statut, 0) << cas.commande;
    }
}

// A puzzle drawn over several lines, or the program's puzzle file, given
// to the batch, is said once to be one and sent to the tools that read it;
// its lines still count as bad. One bad line is told as it is.
TEST(Batch, APuzzleDrawnOverLinesOrAPuzzleFileIsSaidOnce) {
    const Dossier dossier;
    std::string neuf;  // nine lines of nine
    std::string dessine = "+-------+-------+-------+\n";
    for (std::size_t debut = 0; debut < kFacile.size(); debut += kCote) {
        const std::string rang = kFacile.substr(debut, kCote);
        neuf += rang + "\n";
        dessine +=
            "| " + rang.substr(0, 3) + " | " + rang.substr(3, 3) + " | " + rang.substr(6) + " |\n";
    }
    const std::string message =
        ": its lines make one puzzle together, as people share it (a drawn grid, or nine lines "
        "of nine), not one puzzle a line: turn it into the puzzle file with 'sudoku-import', or "
        "explain it with 'sudoku-explain --grid'\n";
    poser(dossier, "neuf.txt", neuf);
    poser(dossier, "dessine.txt", dessine);
    poser(dossier, "triplets.txt", aide::triplets(kFacile));
    poser(dossier, "intrus.txt", kFacile.substr(0, 40) + "x" + kFacile.substr(40) + "\n");
    poser(dossier, "une.txt", "5\n");
    // Too few cells for a puzzle: each line told, as any bad lines.
    poser(dossier, "huit.txt", neuf.substr(kCote + 1));
    const Resultat resultat = lancer(
        dossier, kBatch + " --stats neuf.txt dessine.txt triplets.txt intrus.txt une.txt huit.txt");
    EXPECT_EQ(resultat.sortie, "");
    EXPECT_EQ(
        resultat.erreurs.substr(0, resultat.erreurs.find("puzzles:")),
        "sudoku-batch: neuf.txt" + message + "sudoku-batch: dessine.txt" + message +
            "sudoku-batch: triplets.txt: it holds 'row column value' triples, the puzzle file "
            "that sudoku reads, not one puzzle a line: explain it with 'sudoku-explain FILE'\n"
            "intrus.txt:1: 'x' is no cell ('1' to '9' givens, '.' or '0' blanks)\n"
            "une.txt:1: found 1 cell, a puzzle has 81 ('1' to '9' for givens, '.' or '0' for "
            "blanks)\n" +
            [] {
                std::string lignes;
                for (int k = 1; k <= kCote - 1; ++k) {
                    lignes += "huit.txt:" + std::to_string(k) +
                              ": found 9 cells, a puzzle has 81 ('1' to '9' for givens, "
                              "'.' or '0' for blanks)\n";
                }
                return lignes;
            }());
    EXPECT_NE(resultat.erreurs.find("bad lines:         59\n"), std::string::npos);
    EXPECT_EQ(resultat.statut, 2);
}

TEST(Batch, OneThreadAndManyGiveTheSameBytes) {
    const std::vector<std::string> puzzles = aide::puzzles17();
    EXIGER_PUZZLES17(puzzles);
    const Dossier dossier;
    const Resultat un = lancer(dossier, kBatch + " -j 1 '" SUDOKU_PUZZLES17 "'");
    for (const char* fils : {" -j 3", " --jobs=16", ""}) {
        const Resultat plusieurs = lancer(dossier, kBatch + fils + " '" SUDOKU_PUZZLES17 "'");
        EXPECT_TRUE(plusieurs.sortie == un.sortie) << fils;
        EXPECT_EQ(plusieurs.statut, 0) << fils;
    }
}

// The same through the ladder, graded and counted, on a sample.
TEST(Batch, OneThreadAndManyGiveTheSameBytesThroughTheLadder) {
    const std::vector<std::string> puzzles = aide::puzzles17();
    EXIGER_PUZZLES17(puzzles);
    const Dossier dossier;
    std::string echantillon;
    for (std::size_t i = 0; i < puzzles.size(); i += 7) {
        echantillon += puzzles[i] + "\n";
    }
    poser(dossier, "p.txt", echantillon);
    const auto sansTemps = [](const std::string& erreurs) {
        return erreurs.substr(0, erreurs.find("time:"));
    };
    const char* const options = " --rules=chains --grade --stats p.txt";
    const Resultat un = lancer(dossier, kBatch + " -j 1" + options);
    EXPECT_EQ(std::count(un.sortie.begin(), un.sortie.end(), '\n'), (puzzles.size() + 6) / 7);
    for (const char* fils : {" -j 3", ""}) {
        const Resultat plusieurs = lancer(dossier, kBatch + fils + options);
        EXPECT_TRUE(plusieurs.sortie == un.sortie) << fils;
        EXPECT_EQ(sansTemps(plusieurs.erreurs), sansTemps(un.erreurs)) << fils;
        EXPECT_EQ(plusieurs.statut, 0) << fils;
    }
}

TEST(Batch, SplitWithGnuParallelGivesThePlainRunsOutput) {
    const std::vector<std::string> puzzles = aide::puzzles17();
    EXIGER_PUZZLES17(puzzles);
    const Dossier dossier;
    if (lancer(dossier, "command -v parallel").statut != 0) {
        GTEST_SKIP() << "GNU parallel is not installed";
    }
    const std::string entree = " < '" SUDOKU_PUZZLES17 "'";
    const Resultat seul = lancer(dossier, kBatch + entree);
    const Resultat reparti =
        lancer(dossier, "parallel --will-cite --pipe -k --block 256k " + kBatch + " -j 1" + entree);
    EXPECT_TRUE(reparti.sortie == seul.sortie);
    EXPECT_EQ(reparti.statut, 0) << reparti.erreurs;
}

TEST(Batch, InputsAndOutputThatFail) {
    const Dossier dossier;
    poser(dossier, "p.txt", kFacile + "\n");
    poser(dossier, "x.txt", "x\n");
    struct Cas {
        const char* commande;
        int statut;
        std::string sortie;
        const char* erreurs;
    };
    for (const Cas& cas : {
             // Standard input, alone or among files.
             Cas{" < p.txt", 0, ligneDe(kFacile), ""},
             Cas{" p.txt - p.txt < p.txt", 0,
                 ligneDe(kFacile) + ligneDe(kFacile) + ligneDe(kFacile), ""},
             // An input that cannot be read does not stop the others.
             Cas{" absent.txt p.txt", 1, ligneDe(kFacile),
                 "sudoku-batch: absent.txt: No such file or directory\n"},
             Cas{" . p.txt", 1, ligneDe(kFacile), "sudoku-batch: .: Is a directory\n"},
             Cas{" p.txt >/dev/full", 1, "",
                 "sudoku-batch: standard output: No space left on device\n"},
             Cas{" -j 0", 2, "",
                 "sudoku-batch: -j takes a whole number from 1 to 1024, not '0' (see --help)\n"},
             Cas{" --bogus", 2, "", "sudoku-batch: unknown option '--bogus' (see --help)\n"},
             Cas{" -j 1024 p.txt", 0, ligneDe(kFacile), ""},
             Cas{" -j 1025", 2, "",
                 "sudoku-batch: -j takes a whole number from 1 to 1024, not '1025' (see --help)\n"},
             Cas{" --jobs=2x", 2, "",
                 "sudoku-batch: -j takes a whole number from 1 to 1024, not '2x' (see --help)\n"},
             Cas{" - < x.txt", 2, "",
                 "standard input:1: 'x' is no cell ('1' to '9' givens, '.' or '0' blanks)\n"},
             // Named as written: a letter inside a cluster, a long option whole.
             Cas{" --stats -x-", 2, "", "sudoku-batch: unknown option '-x' (see --help)\n"},
             Cas{" --help=x", 2, "", "sudoku-batch: unknown option '--help=x' (see --help)\n"},
             Cas{" -sj", 2, "", "sudoku-batch: option '-j' needs an argument (see --help)\n"},
             // The names, exactly as --help gives them.
             Cas{" --rules=pairs p.txt", 2, "",
                 "sudoku-batch: --rules takes a stage among singles, intersections, subsets, "
                 "fish, wings and chains, not 'pairs' (see --help)\n"},
             Cas{" --rules=Singles", 2, "",
                 "sudoku-batch: --rules takes a stage among singles, intersections, subsets, "
                 "fish, wings and chains, not 'Singles' (see --help)\n"},
             Cas{" --max-rule=x-wings", 2, "",
                 "sudoku-batch: --max-rule takes a rule among naked-single, hidden-single, "
                 "pointing, claiming, naked-pair, x-wing, hidden-pair, naked-triple, swordfish, "
                 "hidden-triple, xy-wing, xyz-wing, naked-quad, jellyfish, hidden-quad, x-chain, "
                 "xy-chain and alternating-chain, not 'x-wings' (see --help)\n"},
             Cas{" --rules", 2, "",
                 "sudoku-batch: option '--rules' needs an argument (see --help)\n"},
             Cas{" --rules=wings p.txt", 0, ligneDe(kFacile), ""},
         }) {
        const Resultat resultat = lancer(dossier, "( " + kBatch + cas.commande + " )");
        EXPECT_EQ(resultat.sortie, cas.sortie) << cas.commande;
        EXPECT_EQ(resultat.erreurs, cas.erreurs) << cas.commande;
        EXPECT_EQ(resultat.statut, cas.statut) << cas.commande;
    }
    const Resultat aide = lancer(dossier, kBatch + " --help");
    EXPECT_EQ(aide.sortie.rfind("Usage: sudoku-batch [OPTION]... [FILE]...\n", 0), 0U);
    EXPECT_EQ(lancer(dossier, kBatch + " --version").sortie.rfind("sudoku-batch (sudoku) ", 0), 0U);
}

// Lines past the limit, wherever they fall against the blocks the input is
// read in (a quarter of a mebibyte): each is reported once, at its number,
// and the lines after it are still closed.
TEST(Batch, OverlongLinesAcrossReadBlocks) {
    const auto fois = [](const std::string& morceau, int n) {
        std::string texte;
        for (int k = 0; k < n; ++k) {
            texte += morceau;
        }
        return texte;
    };
    const std::string reste(65'536 - 82, 'x');
    const std::string limite = kFacile + " " + reste + "\n";
    const std::string trop = std::string(300'000, '1') + "\n";
    const std::string facile = kFacile + "\n";
    const std::string message = ": line longer than 65536 bytes\n";
    const std::string deux = "p.txt:1" + message + "p.txt:2" + message;
    struct Cas {
        const char* nom;
        std::string entree;
        std::string sortie;
        std::string erreurs;
    };
    for (const Cas& cas : {
             Cas{"one", trop + facile, ligneDe(kFacile), "p.txt:1" + message},
             Cas{"two in a row", fois(trop, 2) + facile, ligneDe(kFacile), deux},
             Cas{"last, without a line end", facile + trop.substr(1), ligneDe(kFacile),
                 "p.txt:2" + message},
             Cas{"at the limit", limite, ligneDe(kFacile, reste), ""},
             // Three such lines and a byte fill the first block of 2^18.
             Cas{"at the limit, across a block", fois(limite, 4) + kFacile,
                 fois(ligneDe(kFacile, reste), 4) + ligneDe(kFacile), ""},
         }) {
        const Dossier dossier;
        poser(dossier, "p.txt", cas.entree);
        const Resultat resultat = lancer(dossier, kBatch + " -j 2 p.txt");
        EXPECT_TRUE(resultat.sortie == cas.sortie) << cas.nom;
        EXPECT_EQ(resultat.erreurs, cas.erreurs) << cas.nom;
        EXPECT_EQ(resultat.statut, cas.erreurs.empty() ? 0 : 2) << cas.nom;
    }
}

// The whole summary but its time line: a bucket for the closed puzzles,
// then tens of open cells (the first from 1, the last to 81), a bar of at
// least one '#' for each bucket that is not empty, and the closed puzzles
// by hardest rule.
TEST(Batch, StatsSummaryInFull) {
    const auto resume = [](const std::string& entree, const std::string& options = "") {
        const Dossier dossier;
        poser(dossier, "p.txt", entree);
        const Resultat resultat = lancer(dossier, kBatch + options + " --stats p.txt >/dev/null");
        const std::size_t temps = resultat.erreurs.find("time:              ");
        EXPECT_NE(temps, std::string::npos) << resultat.erreurs;
        EXPECT_TRUE(resultat.erreurs.ends_with(" puzzles/s\n")) << resultat.erreurs;
        return std::pair{resultat.erreurs.substr(0, temps), resultat.statut};
    };
    // Rows 3 and 4, columns 5 and 8 hold 1 and 3 crosswise: blank, they
    // stay open whatever the rules do.
    const std::string rectangle =
        aide::retoucher(aide::kSolution, {{3, 5, '.'}, {3, 8, '.'}, {4, 5, '.'}, {4, 8, '.'}});
    // The last cell blank with no candidate (and a 9 twice in column 0).
    const std::string sansCandidat = aide::retoucher(aide::kSolution, {{8, 0, '9'}, {8, 8, '.'}});
    const std::string barre(40, '#');
    const std::string demi(20, '#');
    EXPECT_EQ(resume(kFacile + "\n" + rectangle + "\n" + kDifficile + "\n" + std::string(81, '.') +
                     "\n" + sansCandidat + "\nx\n"),
              std::pair(std::string("p.txt:6: 'x' is no cell ('1' to '9' givens, '.' or '0' "
                                    "blanks)\n"
                                    "puzzles:           5\n"
                                    "closed completely: 1 (20.0%)\n"
                                    "contradictory:     1\n"
                                    "bad lines:         1\n"
                                    "cells still open:\n"
                                    "  0             2 ") +
                            barre + "\n  1-9           1 " + demi + "\n  60-69         1 " + demi +
                            "\n  80-81         1 " + demi +
                            "\nclosed by hardest rule:\n"
                            "  hidden-single            1\n",
                        2));
    // The closed puzzles by hardest rule, in rank order, whatever the
    // input's; a rule that none needed is left out.
    EXPECT_EQ(resume(kFacile + "\n" + kNus + "\n" + kFacile + "\n").first,
              "puzzles:           3\n"
              "closed completely: 3 (100.0%)\n"
              "contradictory:     0\n"
              "bad lines:         0\n"
              "cells still open:\n"
              "  0             3 " +
                  barre +
                  "\nclosed by hardest rule:\n"
                  "  naked-single             1\n"
                  "  hidden-single            2\n");
    EXPECT_EQ(resume(""), std::pair(std::string("puzzles:           0\n"
                                                "closed completely: 0 (0.0%)\n"
                                                "contradictory:     0\n"
                                                "bad lines:         0\n"
                                                "cells still open:\n"),
                                    0));
    // Through the ladder, the fixtures' grades at chains, in rank order.
    EXPECT_EQ(resume(fichierDesGradees(), " --rules=chains").first,
              "puzzles:           8\n"
              "closed completely: 7 (87.5%)\n"
              "contradictory:     0\n"
              "bad lines:         0\n"
              "cells still open:\n"
              "  0             7 " +
                  barre + "\n  40-49         1 " + std::string(40 / 7, '#') +
                  "\nclosed by hardest rule:\n"
                  "  hidden-single            1\n"
                  "  pointing                 1\n"
                  "  claiming                 1\n"
                  "  naked-pair               1\n"
                  "  x-wing                   1\n"
                  "  xy-wing                  1\n"
                  "  x-chain                  1\n");
    // One bar in forty: still a '#'.
    std::string beaucoup;
    for (int k = 0; k < 50; ++k) {
        beaucoup += kFacile + "\n";
    }
    EXPECT_NE(resume(beaucoup + kDifficile + "\n").first.find("\n  60-69         1 #\n"),
              std::string::npos);
}

// Messages come in input order whatever the number of threads: the bad
// lines of a file, then an unreadable one, then the next file's.
TEST(Batch, StandardErrorTellsTheSameStoryForEveryThreadCount) {
    const Dossier dossier;
    std::string grand;
    for (int k = 0; k < 20'000; ++k) {
        grand += kFacile + "\n";
    }
    poser(dossier, "a.txt", grand + "x\n" + grand + "y\n");
    poser(dossier, "b.txt", "z\n");
    const std::string attendu = "a.txt:20001: 'x' is no cell ('1' to '9' givens, '.' or '0' "
                                "blanks)\n"
                                "a.txt:40002: 'y' is no cell ('1' to '9' givens, '.' or '0' "
                                "blanks)\n"
                                "sudoku-batch: absent.txt: No such file or directory\n"
                                "b.txt:1: 'z' is no cell ('1' to '9' givens, '.' or '0' blanks)\n";
    for (const char* fils : {" -j 1", " -j 2", " -j 8"}) {
        const Resultat resultat =
            lancer(dossier, kBatch + fils + " a.txt absent.txt b.txt >/dev/null");
        EXPECT_EQ(resultat.erreurs, attendu) << fils;
        EXPECT_EQ(resultat.statut, 1) << fils;
    }
}

// The progress line goes to a terminal only while the results go elsewhere.
// The tool reads its clock through the test's module (see horloge.cpp),
// which moves it on a second at each reading: every lot done is drawn,
// however fast the closing is.
TEST(Batch, ProgressOnlyWhenTheResultsAreNotOnTheTerminal) {
    const std::vector<std::string> puzzles = aide::puzzles17();
    EXIGER_PUZZLES17(puzzles);
    const Dossier dossier;
    std::string texte;
    for (const std::string& puzzle : puzzles) {
        texte += puzzle + "\n";
    }
    poser(dossier, "p.txt", texte);
    // script gives the command a terminal and copies what it shows to t.log;
    // the test's module comes before a sanitizer's runtime.
    const auto terminal = [&](const std::string& sortie) {
        lancer(dossier, std::string("script -qec \"env LD_PRELOAD=") + SUDOKU_HORLOGE +
                            " ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0 '" +
                            SUDOKU_BATCH_DYNAMIQUE + "'" + " -j 1 p.txt" + sortie + "\" t.log");
        return aide::contenuDe(dossier.chemin / "t.log");
    };
    const std::string redirige = terminal(" >out.txt");
    // Each drawing starts at the line's start and erases what a longer one
    // left: "\r<lines> lines, <rate> lines/s\033[K", the count growing.
    std::vector<long> comptes;
    for (std::size_t ou = redirige.find(" lines, "); ou != std::string::npos;
         ou = redirige.find(" lines, ", ou + 1)) {
        const std::size_t debut = redirige.rfind('\r', ou);
        ASSERT_NE(debut, std::string::npos);
        comptes.push_back(std::stol(redirige.substr(debut + 1, ou - debut - 1)));
        const std::size_t fin = redirige.find('\033', ou);
        ASSERT_NE(fin, std::string::npos);
        EXPECT_EQ(redirige.substr(fin, 3), "\033[K");
        EXPECT_EQ(redirige.find('\r', ou), redirige.find('\r', fin)) << "erased before the next";
        EXPECT_NE(redirige.substr(ou, fin - ou).find(" lines/s"), std::string::npos);
    }
    ASSERT_GE(comptes.size(), 2U) << redirige.substr(0, 200);
    EXPECT_TRUE(std::is_sorted(comptes.begin(), comptes.end()));
    EXPECT_LT(comptes.front(), comptes.back());
    EXPECT_EQ(comptes.back(), static_cast<long>(puzzles.size())) << "the last lot drawn too";
    // Cleared at the end (script adds lines of its own around the run).
    EXPECT_GT(redirige.rfind("\r\033[K"), redirige.rfind(" lines, "));
    EXPECT_EQ(aide::contenuDe(dossier.chemin / "out.txt"),
              lancer(dossier, kBatch + " -j 1 p.txt").sortie);
    const std::string affiche = terminal("");
    EXPECT_EQ(affiche.find(" lines, "), std::string::npos);
    EXPECT_EQ(affiche.find('\033'), std::string::npos);
}

// The progress line waits half a second, is redrawn at most ten times a
// second, tells the share done and the time left when the size is known,
// and is cleared once: at a set clock, so that every figure is exact.
TEST(Batch, ProgressLineAtASetClock) {
    using std::chrono::milliseconds;
    Progres progres;
    progres.actif = true;
    progres.lignes = 100;
    const auto a = [&](int ms) { return dessiner(progres, progres.debut + milliseconds(ms)); };
    EXPECT_EQ(a(499), "");
    EXPECT_EQ(a(500), "\r100 lines, 200 lines/s\033[K");
    EXPECT_EQ(a(599), "");
    progres.taille = 4000;
    progres.lus = 1000;
    EXPECT_EQ(a(1000), "\r100 lines, 100 lines/s,  25%, 0:03 left\033[K");
    progres.lus = 4000;
    EXPECT_EQ(a(1100), "\r100 lines, 91 lines/s, 100%, 0:00 left\033[K");
    EXPECT_EQ(effacer(progres), "\r\033[K");
    EXPECT_EQ(effacer(progres), "");
    progres.actif = false;
    EXPECT_EQ(a(5000), "");
}

// -j N runs N workers beside the thread that reads and writes; -j 1 none.
// By default the threads are one per core, that one included, from three
// cores up. Counted while the tool waits to open a FIFO, by then with every
// thread.
TEST(Batch, RunsTheWorkersAsked) {
    const Dossier dossier;
    // $1 is the option, if any.
    poser(dossier, "compter.sh",
          "rm -f f; mkfifo f\n" + kBatch +
              " $1 f >out.txt & p=$!\n"
              "i=0\n"
              "until [ \"$(cat /proc/$p/wchan)\" = wait_for_partner ] || [ $i -gt 1000 ]; do\n"
              "  sleep 0.01; i=$((i + 1))\n"
              "done\n"
              "sed -n 's/^Threads:\\t//p' /proc/$p/status\n"
              "echo '" +
              kFacile + "' >f\nwait $p\n");
    const auto coeurs = static_cast<int>(std::thread::hardware_concurrency());
    const int parDefaut = coeurs >= 3 ? coeurs : (coeurs == 2 ? 3 : 1);
    for (const auto& [option, threads] :
         {std::pair<std::string, int>{"-j 1", 1}, {"-j 3", 4}, {"-j 16", 17}, {"", parDefaut}}) {
        const Resultat resultat = lancer(dossier, "sh compter.sh '" + option + "'");
        EXPECT_EQ(resultat.sortie, std::to_string(threads) + "\n") << option;
        EXPECT_EQ(resultat.statut, 0) << option;
    }
}

}  // namespace
