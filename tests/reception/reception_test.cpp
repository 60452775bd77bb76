// What a text is, whatever its layout, and the same kind, fault and place
// from the command line and from the page's engine.
#include "aide.hpp"
#include "atelier.hpp"
#include "reception.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

using aide::Dossier;
using aide::kFacile;
using aide::lancer;
using sudoku::Diagnostic;
using sudoku::recevoir;
using sudoku::SorteTexte;

// kFacile's givens as triples, laid out every way the reader allows: one
// a line, two a line, all on one line, one number a line, tabs and CRLF,
// no line end after the last.
std::vector<std::string> dispositions() {
    std::vector<std::string> nombres;
    const std::string lignes = aide::triplets(kFacile);
    for (std::size_t i = 0; i < lignes.size();) {
        const std::size_t fin = lignes.find_first_of(" \n", i);
        nombres.push_back(lignes.substr(i, fin - i));
        i = fin + 1;
    }
    const auto joindre = [&](int parLigne, const std::string& entre, const std::string& fin) {
        std::string texte;
        for (std::size_t k = 0; k < nombres.size(); ++k) {
            texte += nombres[k];
            texte += (k + 1) % static_cast<std::size_t>(parLigne) == 0 ? fin : entre;
        }
        return texte;
    };
    std::string sansFin = lignes;
    sansFin.pop_back();
    return {lignes,
            joindre(6, " ", "\n"),
            joindre(static_cast<int>(nombres.size()), " ", ""),
            joindre(1, "\n", "\n"),
            joindre(3, "\t", "\r\n"),
            joindre(9, "  ", "\n\n"),
            sansFin};
}

TEST(Reception, TriplesAreTriplesWhateverTheirLayout) {
    for (const std::string& texte : dispositions()) {
        const sudoku::Reception recu = recevoir(texte, 0);
        EXPECT_EQ(recu.sorte, SorteTexte::triplets) << texte;
        EXPECT_EQ(recu.grille, aide::grilleDe(kFacile)) << texte;
        EXPECT_EQ(recu.bilan.triplets, 30) << texte;
    }
}

// Two collection lines of kFacile, with their ids.
std::string deuxLignes(const char* une, const char* autre) {
    std::string texte = kFacile;
    texte += ' ';
    texte += une;
    texte += '\n';
    texte += kFacile;
    texte += ' ';
    texte += autre;
    texte += '\n';
    return texte;
}

// Each kind, and for a text of none the reader it is told in the terms of
// and the place it names (0 for a count with no byte to blame).
TEST(Reception, EachTextItsKindAndItsFault) {
    std::string trop(sudoku::kOctetsRecusMax + 1, ' ');
    std::string dessin80 = aide::cadre(kFacile);  // '0' blanks, bars: one cell dropped
    dessin80.erase(dessin80.find('3'), 1);
    std::string rangs80;  // nine lines of nine, digits run together
    for (int r = 0; r < 9; ++r) {
        rangs80 += kFacile.substr(static_cast<std::size_t>(r) * 9, 9) + "\n";
    }
    std::replace(rangs80.begin(), rangs80.end(), '.', '0');
    rangs80.erase(rangs80.find('1'), 1);
    struct Cas {
        std::string texte;
        SorteTexte sorte;
        Diagnostic diagnostic = Diagnostic::triplets;
        sudoku::Endroit endroit{};
    };
    const std::string facile = kFacile;
    for (const Cas& cas : {
             Cas{"", SorteTexte::triplets},
             Cas{" \n\t\n", SorteTexte::triplets},
             Cas{facile, SorteTexte::partage},
             Cas{facile + " une id\n", SorteTexte::partage},
             Cas{"\xEF\xBB\xBF" + facile + "\n", SorteTexte::partage},
             Cas{aide::cadre(kFacile), SorteTexte::partage},
             Cas{deuxLignes("a", "b"), SorteTexte::collection},
             Cas{trop, SorteTexte::tropGrand},
             // Triples gone wrong are told by the triples reader.
             Cas{"0 0 5\n0 1 x\n", SorteTexte::rien, Diagnostic::triplets, {2, 5}},
             Cas{"0 0 5 0 1 x\n", SorteTexte::rien, Diagnostic::triplets, {1, 11}},
             Cas{"\xEF\xBB\xBF"
                 "0 0 5\n",
                 SorteTexte::rien,
                 Diagnostic::triplets,
                 {1, 1}},
             Cas{"0 0 5\n0 0 6\n", SorteTexte::rien, Diagnostic::triplets, {2, 1}},
             Cas{"0 0 - 5\n", SorteTexte::rien, Diagnostic::triplets, {1, 5}},
             // The longest number still starts a triple.
             Cas{"-2147483648 0 5\n", SorteTexte::rien, Diagnostic::triplets, {1, 1}},
             Cas{"-2147483649 0 5\n", SorteTexte::rien, Diagnostic::triplets, {1, 1}},
             Cas{"0 0", SorteTexte::rien, Diagnostic::triplets, {1, 1}},
             // Anything else by its cells, and the typo among them.
             Cas{"abc", SorteTexte::rien, Diagnostic::cases},
             Cas{"123\n", SorteTexte::rien, Diagnostic::cases},
             Cas{"-21474836480 0 5\n", SorteTexte::rien, Diagnostic::cases},
             Cas{facile.substr(1), SorteTexte::rien, Diagnostic::cases},
             Cas{facile.substr(0, 40) + "x" + facile.substr(41),
                 SorteTexte::rien,
                 Diagnostic::cases,
                 {1, 41}},
             Cas{facile.substr(0, 80) + "x\n", SorteTexte::rien, Diagnostic::cases, {1, 81}},
             Cas{"\xEF\xBB\xBF" + facile.substr(0, 80) + "x",
                 SorteTexte::rien,
                 Diagnostic::cases,
                 {1, 84}},
             Cas{dessin80, SorteTexte::rien, Diagnostic::cases},
             Cas{rangs80, SorteTexte::rien, Diagnostic::cases},
         }) {
        const sudoku::Reception recu = recevoir(cas.texte, 0);
        const std::string debut = cas.texte.substr(0, 40);
        ASSERT_EQ(recu.sorte, cas.sorte) << debut;
        if (cas.sorte == SorteTexte::rien) {
            EXPECT_EQ(recu.diagnostic, cas.diagnostic) << debut;
            const sudoku::Endroit endroit = sudoku::endroitDe(recu);
            EXPECT_EQ(endroit.ligne, cas.endroit.ligne) << debut;
            EXPECT_EQ(endroit.colonne, cas.endroit.colonne) << debut;
        }
    }
}

// A set's bad lines: the first ones kept to be told, all of them counted.
TEST(Reception, ASetKeepsItsFirstBadLinesAndCountsThemAll) {
    std::string texte = kFacile + " un\n" + kFacile + " deux\n";
    for (int i = 0; i < 3000; ++i) {
        texte += "x\n";
    }
    const sudoku::Reception recu = recevoir(texte, 1);
    ASSERT_EQ(recu.sorte, SorteTexte::collection);
    EXPECT_EQ(recu.ensemble.nbPuzzles, 2);
    EXPECT_EQ(recu.ensemble.puzzles.size(), 1U);
    EXPECT_EQ(recu.ensemble.mauvaises.nombre, 3000);
    ASSERT_EQ(recu.ensemble.mauvaises.dites.size(), sudoku::kMauvaisesDitesMax);
    EXPECT_EQ(recu.ensemble.mauvaises.dites.front().numero, 3);
    EXPECT_EQ(recu.ensemble.mauvaises.dites.back().numero,
              2 + static_cast<long>(sudoku::kMauvaisesDitesMax));
}

// "L:C" from the two numbers that follow `avant` and `entre` in `texte`,
// as a place is written; `absent` where `avant` is not there.
std::string endroitApres(std::string_view texte, std::string_view avant, std::string_view entre,
                         const char* absent) {
    const std::size_t debut = texte.find(avant);
    if (debut == std::string_view::npos) {
        return absent;
    }
    const std::string_view reste = texte.substr(debut + avant.size());
    const std::size_t finLigne = reste.find_first_not_of("0123456789");
    const std::string_view ligne = reste.substr(0, finLigne);
    if (!reste.substr(finLigne).starts_with(entre)) {
        return "?";
    }
    const std::string_view apres = reste.substr(finLigne + entre.size());
    return std::string(ligne) + ":" +
           std::string(apres.substr(0, apres.find_first_not_of("0123456789")));
}

// A place from "p.txt:L:C: ...", or from "... at line L, column C is no
// cell"; "0:0" where a message names none.
std::string endroitDuMessage(std::string_view erreurs, bool parSesCases) {
    return parSesCases ? endroitApres(erreurs, "at line ", ", column ", "0:0")
                       : endroitApres(erreurs.substr(0, erreurs.find('\n')), "p.txt:", ":", "?");
}

// sudoku-explain and the page's engine receive every text alike: a text
// the tool explains, or points to --grid or to a set, the engine answers
// with that page's puzzles; for any other, both name the same place, in the
// terms of the same reader.
TEST(Reception, TheToolAndThePagesEngineAgree) {
    std::vector<std::string> textes = dispositions();
    const std::string facile = kFacile;
    for (const std::string& texte : std::initializer_list<std::string>{
             "", "0 0 5\n0 1 x\n", std::string(sudoku::kMarqueUtf8) + "0 0 5\n", "0 0 5\n0 0 6\n",
             "-2147483648 0 5\n", "abc", "123\n", facile, facile.substr(1),
             facile.substr(0, 40) + "x" + facile.substr(41), facile.substr(0, 80) + "x\n",
             aide::cadre(kFacile), deuxLignes("un", "deux\nx"), "9 9 9\n", "0 0 5,0 1 3\n"}) {
        textes.push_back(texte);
    }
    for (const auto& entree : std::filesystem::recursive_directory_iterator(SUDOKU_CORPUS)) {
        if (entree.is_regular_file()) {
            textes.push_back(aide::contenuDe(entree.path()));
        }
    }
    const Dossier dossier;
    for (const std::string& texte : textes) {
        aide::ecrireFichier(dossier.chemin / "p.txt", texte);
        const std::string debut = texte.substr(0, 40);
        const std::string reponse = sudoku::expliquerTexte("p.txt", texte);
        const aide::Resultat lu = lancer(dossier, aide::kExplain + " p.txt >/dev/null");
        const bool partage = lu.erreurs.find("as people share it (81 cells") != std::string::npos;
        const bool ensemble = lu.erreurs.find("holds a collection") != std::string::npos;
        if (lu.statut != 0 && lu.statut != 3 && !partage && !ensemble) {
            ASSERT_EQ(lu.statut, 2) << debut;
            const bool parSesCases = lu.erreurs.find("either") != std::string::npos;
            EXPECT_EQ(endroitApres(reponse, "\"ligne\":", ",\"colonne\":", "?"),
                      endroitDuMessage(lu.erreurs, parSesCases))
                << debut << "\n"
                << lu.erreurs << reponse;
            continue;
        }
        const aide::Resultat page =
            lancer(dossier, aide::kExplain + (partage ? " --grid --html=- p.txt 2>/dev/null"
                                                      : " --html=- p.txt 2>/dev/null"));
        std::string attendue = ensemble ? aide::reponseDEnsembleDeLaPage(page.sortie)
                                        : aide::reponseDeLaPage(page.sortie);
        if (ensemble) {
            // What the engine adds to a set's puzzles: its bad lines.
            attendue.insert(attendue.size() - 1, R"(,"mauvaises":)");
            attendue.insert(attendue.size() - 1,
                            std::to_string(recevoir(texte, 0).ensemble.mauvaises.nombre));
        }
        EXPECT_EQ(reponse, attendue) << debut;
    }
}

}  // namespace
