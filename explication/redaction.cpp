// The explanation's sentences in its two notations, the report's and the
// page's: the names of cells and units, a step's reason, the reading and
// the verdict.
#include "explication.hpp"

#include "noms.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sudoku {

namespace {

// French puts a narrow no-break space (U+202F) before ":" and ";".
constexpr std::string_view kFine = "\u202f";

// " : " as the report writes it, or with the page's narrow space.
std::string deuxPoints(Notation n) {
    return n == Notation::page ? std::string(kFine) + ": " : " : ";
}

// What the page adds to a number counted from 0, as people count.
int depuis(Notation n) {
    return n == Notation::page ? 1 : 0;
}

// The cells named one after the other; on the page, whose cell names hold
// a comma, joined by "et".
std::string listeDe(const std::vector<Position>& cases, Notation n) {
    std::string texte;
    for (const Position p : cases) {
        texte += (texte.empty() ? "" : n == Notation::page ? " et " : ", ") + caseDe(p, n);
    }
    return texte;
}
}  // namespace

std::vector<std::string> lignesLecture(const Explication& e, Notation n) {
    const bool page = n == Notation::page;
    const std::string deux = deuxPoints(n);
    std::vector<std::string> lignes;
    const std::string_view entreeStandard =
        page ? kEntreeStandardDansLaPage : kEntreeStandardEnFrancais;
    const std::string nom = e.entreeStandard ? std::string(entreeStandard) : nomAffichable(e.nom);
    std::string t = "Lecture de " + nom + deux;
    // The page counts what a learner sees: the cells given and those left
    // to fill, once.
    if (page) {
        t += compte(e.donnees, "case donnée", "cases données");
    } else {
        t += e.partageLu ? "81 cases" : compte(e.triplets, "triplet", "triplets");
        t += ", " + compte(e.donnees, "donnée", "données");
    }
    t += ", " + compte(kNbCases - e.donnees, "case vide", "cases vides") + ".";
    lignes.push_back(t);
    for (const Position p : e.horsChiffres) {
        const std::string valeur = std::to_string(e.depart[p.ligne][p.colonne]);
        std::string ligne;
        if (page) {
            ligne = "En " + caseDe(p, n) + ", la valeur " + valeur;
            ligne += " n’est pas un chiffre de 1 à 9" + deux + "elle n’exclut aucun candidat.";
        } else {
            ligne = "Valeur hors de 1 à 9 en " + caseDe(p) + " : " + valeur +
                    " (elle n'exclut aucun candidat)";
        }
        lignes.push_back(ligne);
    }
    for (const Doublon& d : e.doublons) {
        lignes.push_back("Le " + std::to_string(d.chiffre) + " est donné deux fois dans " +
                         uniteDe(d.unite, d.numero, n) + deux + caseDe(d.premiere, n) + " et " +
                         caseDe(d.seconde, n) + (page ? "." : ""));
    }
    for (const Position p : e.sansCandidat) {
        lignes.push_back("Case vide sans candidat au départ" + deux + caseDe(p, n) +
                         (page ? "." : " (elle n'est pas comptée parmi les cases ouvertes)"));
    }
    if (!page) {
        lignes.push_back("Cases ouvertes au départ : " + std::to_string(e.nbOuvertesAvant));
    }
    return lignes;
}

std::string uniteDe(Unite u, int numero, Notation n) {
    return remplirTrous(kUnitesNommees[static_cast<int>(u)], {std::to_string(numero + depuis(n))});
}

std::string caseDe(Position p, Notation n) {
    if (n == Notation::page) {
        return remplirTrous(kCaseDansLaPage,
                            {std::to_string(p.ligne + 1), std::to_string(p.colonne + 1)});
    }
    return caseDuFichier(p);
}

int numeroUniteDe(const Etape& f) {
    switch (f.regle) {
    case Regle::seulCandidat: break;
    case Regle::ligne: return f.cellule.ligne;
    case Regle::colonne: return f.cellule.colonne;
    case Regle::boite: return numeroBoite(f.cellule.ligne, f.cellule.colonne);
    }
    return -1;
}

std::string raisonDEtape(const Etape& f) {
    if (f.regle == Regle::seulCandidat) {
        return std::string(kRaisonSeulCandidat);
    }
    return remplirTrous(kRaisonSeulePlace, {std::to_string(f.valeur),
                                            uniteDe(uniteDeRegle(f.regle), numeroUniteDe(f))});
}

std::string enNotation(std::string_view mots, Notation n) {
    if (n != Notation::page) {
        return std::string(mots);
    }
    std::string texte;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        const bool avantPonctuation =
            mots[i] == ' ' && i + 1 < mots.size() && (mots[i + 1] == ':' || mots[i + 1] == ';');
        if (mots[i] == '\'') {
            texte += "’";
        } else if (avantPonctuation) {
            texte += kFine;
        } else {
            texte += mots[i];
        }
    }
    return texte;
}

std::string verdictCourt(const Explication& e) {
    switch (e.issue) {
    case Issue::resolue: return "résolue par les deux règles";
    case Issue::bloquee: return "bloquée, " + compte(e.nbOuvertesApres, "case vide", "cases vides");
    case Issue::contradictoire: break;
    }
    return "contradictoire";
}

namespace {

// "contradictoire" and its causes: the lists empty at the start and
// `videes`, emptied since, and the digits given twice. The page names what
// its grid marks, the digits given twice first, then the lists empty at
// the start, and only counts those emptied since, which its steps show.
std::string contradictionEnMots(const Explication& e, const std::vector<Position>& videes,
                                Notation n) {
    const bool page = n == Notation::page;
    std::vector<std::string> causes;
    std::vector<Position> sans = e.sansCandidat;
    if (!page) {
        sans.insert(sans.end(), videes.begin(), videes.end());
    }
    if (!sans.empty()) {
        causes.push_back(std::string(sans.size() == 1 ? "case" : "cases") + " sans candidat " +
                         (page ? "en " : "") + listeDe(sans, n));
    }
    if (page && !videes.empty()) {
        causes.push_back(
            compte(static_cast<long>(videes.size()), "case se vide", "cases se vident") +
            " en suivant les règles");
    }
    std::size_t doublesDits = 0;
    for (auto d = e.doublons.begin(); d != e.doublons.end(); ++d) {
        // Two cells of one row or column and one box are a pair once.
        const auto memePaire = [&](const Doublon& autre) {
            return autre.chiffre == d->chiffre && autre.premiere == d->premiere &&
                   autre.seconde == d->seconde;
        };
        if (std::any_of(e.doublons.begin(), d, memePaire)) {
            continue;
        }
        ++doublesDits;
        causes.push_back((page ? "le " : "") + std::to_string(d->chiffre) + " en double en " +
                         caseDe(d->premiere, n) + " et " + caseDe(d->seconde, n));
    }
    if (page) {
        const auto premier = static_cast<std::ptrdiff_t>(causes.size() - doublesDits);
        std::rotate(causes.begin(), causes.begin() + premier, causes.end());
    }
    std::string t = "contradictoire";
    for (std::size_t i = 0; i < causes.size(); ++i) {
        t += (!page ? ", " : i == 0 ? deuxPoints(n) : std::string(kFine) + "; ") + causes[i];
    }
    return t + ".";
}

// The stages' names in French, as the verdict tells the last one.
constexpr std::array<std::string_view, kNbEtages> kEtages = {
    "des deux règles", "des intersections", "des sous-ensembles",
    "des poissons",    "des ailes",         "des chaînes"};

std::string etageEnMots(Etage etage) {
    return "l'étage " + std::string(kEtages[static_cast<int>(etage)]);
}

}  // namespace

std::string verdictDe(const Explication& e, Notation n) {
    const bool page = n == Notation::page;
    switch (e.issue) {
    case Issue::resolue: return "résolue par les deux règles.";
    case Issue::bloquee:
        if (page) {
            return "bloquée" + deuxPoints(n) +
                   compte(e.nbOuvertesApres, "case reste vide", "cases restent vides") +
                   ", les deux règles ne suffisent pas ici.";
        }
        return "bloquée, " + compte(e.nbOuvertesApres, "case ouverte", "cases ouvertes") +
               " : les deux règles ne suffisent pas ici.";
    case Issue::contradictoire: break;
    }
    return contradictionEnMots(e, e.videes, n);
}

std::string verdictDEchelle(const Explication& e, Notation n) {
    switch (e.issueEchelle) {
    case Issue::resolue:
        return enNotation(
            "résolue jusqu'à " + etageEnMots(etageDe(e.plusDure)) +
                " ; la règle la plus difficile : " + std::string(nomDeTechnique(e.plusDure)) + ".",
            n);
    case Issue::bloquee:
        return enNotation(
            "bloquée, " + compte(e.nbOuvertesEchelle, "case reste vide", "cases restent vides") +
                " : aucune règle jusqu'à " + etageEnMots(e.etage) + " ne trouve plus rien.",
            n);
    case Issue::contradictoire: break;
    }
    return contradictionEnMots(e, e.videesEchelle, n);
}

std::string verdictCourtDEchelle(const Explication& e) {
    switch (e.issueEchelle) {
    case Issue::resolue: return "résolue avec la règle " + std::string(nomDeTechnique(e.plusDure));
    case Issue::bloquee:
        return "bloquée, " + compte(e.nbOuvertesEchelle, "case vide", "cases vides");
    case Issue::contradictoire: break;
    }
    return "contradictoire";
}

}  // namespace sudoku
