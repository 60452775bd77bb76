// Arbitrary bytes as the puzzle file, through the whole run: reading with
// its diagnostics, the table, the closing, both grids and listings written
// to a sink, and the explanation of what was read.
#include "explication.hpp"
#include "page.hpp"
#include "sudoku.hpp"
#include "verifier.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

using namespace sudoku;

namespace {

// A rejection names a byte of the input, and the right one.
void verifierBilan(std::string_view texte, EtatLecture etat, const BilanLecture& bilan) {
    verifier(bilan.triplets >= 0 && bilan.triplets <= kNbCases);
    verifier((etat == EtatLecture::lue) == (bilan.faute == Faute::aucune));
    if (etat != EtatLecture::rejetee) {
        return;
    }
    const std::size_t ou = decalage(texte, bilan.ligne, bilan.colonne);
    verifier(ou < texte.size());
    if (bilan.faute == Faute::caractere || bilan.faute == Faute::signeSeul) {
        verifier(static_cast<unsigned char>(texte[ou]) == bilan.octet);
    }
    verifier(ou == bilan.decalage);
    verifier(!raisonDuRejet(bilan, texte, Langue::anglais).empty());
}

// The page's data cannot end its script element early, whatever the name.
void verifierPage(const Explication& e) {
    const std::string page = pageExplication(e);
    const std::string debut = R"(<script type="application/json" id="donnees">)";
    const std::size_t donnees = page.find(debut);
    verifier(donnees != std::string::npos);
    const std::size_t fin = page.find("</script>", donnees);
    verifier(fin != std::string::npos);
    const std::string_view json =
        std::string_view(page).substr(donnees + debut.size(), fin - donnees - debut.size());
    verifier(json.find('<') == std::string_view::npos && json.starts_with(R"({"nom":)"));
}

// The explanation ends with its verdict, which agrees with the closing.
void verifierExplication(const Grille& grille, const BilanLecture& bilan, const char* nom) {
    Explication e;
    e.nom = nom;
    e.triplets = bilan.triplets;
    expliquer(grille, e);
    const std::string texte = texteExplication(e, kToutesParties);
    verifier(!texte.empty() && texte.back() == '\n');
    const std::size_t derniere = texte.rfind('\n', texte.size() - 2);
    const std::string_view verdict =
        std::string_view(texte).substr(derniere == std::string::npos ? 0 : derniere + 1);
    verifier(verdict.starts_with("Verdict : "));
    verifier(verdict.starts_with("Verdict : contradictoire") == estContradictoire(e.fin, e.apres));
    verifier(e.journal.nbEtapes == e.nbOuvertesAvant - e.nbOuvertesApres);
    verifierPage(e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    // One sink for the whole session: what is written is not looked at.
    static std::FILE* const sortie = std::fopen("/dev/null", "w");
    // fmemopen wants a buffer of at least one byte; "r" reads `taille` of it.
    std::uint8_t vide = 0;
    std::FILE* entree =
        fmemopen(taille > 0 ? const_cast<std::uint8_t*>(donnees) : &vide, taille, "r");
    verifier(entree != nullptr);

    Grille grille;
    TabCandidats tab;
    CasesOuvertes ouvertes;
    BilanLecture bilan;
    const EtatLecture etat = lireFlux(entree, grille, &bilan);
    verifier(etat == EtatLecture::lue || etat == EtatLecture::rejetee);
    verifier(etat == EtatLecture::lue || grille == Grille{});
    verifierBilan({reinterpret_cast<const char*>(donnees), taille}, etat, bilan);
    // The input's first bytes, up to a NUL, stand for a file name.
    constexpr std::size_t kLongueurNom = 24;
    const std::string nom(reinterpret_cast<const char*>(donnees), std::min(taille, kLongueurNom));
    verifierExplication(grille, bilan, nom.c_str());

    ecrireGrille(kCote, grille, sortie);
    int nbOuvertes = initTab(kCote, grille, tab, ouvertes);
    ecrireCand(kCote, tab, nbOuvertes, ouvertes, sortie);
    const int debut = nbOuvertes;
    nbOuvertes = fermerGrille(kCote, nbOuvertes, grille, tab, ouvertes);
    verifier(nbOuvertes >= 0 && nbOuvertes <= debut);
    ecrireGrille(kCote, grille, sortie);
    ecrireCand(kCote, tab, nbOuvertes, ouvertes, sortie);

    std::fclose(entree);
    return 0;
}
