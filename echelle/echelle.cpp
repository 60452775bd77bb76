// The ladder's face: the stages and the rank of their rules, the marks the
// rules read, and the closing that hands over from the two rules to the
// ladder and back.
#include "crayon.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

namespace sudoku {

using echelle::Crayon;

namespace {

// The rank past the two rules; a stage is those of its rules in this order.
constexpr std::array kRang = {
    Technique::pointage,        Technique::reductionLigneBoite,
    Technique::paireNue,        Technique::xWing,
    Technique::paireCachee,     Technique::tripletNu,
    Technique::swordfish,       Technique::tripletCache,
    Technique::xyWing,          Technique::xyzWing,
    Technique::quadrupletNu,    Technique::jellyfish,
    Technique::quadrupletCache, Technique::chaineX,
};

// The rules of each stage, worked out when compiling.
struct Regles {
    std::array<Technique, kRang.size()> regles{};
    int nombre = 0;
};

constexpr std::array<Regles, kNbEtages> kReglesDesEtages = [] {
    std::array<Regles, kNbEtages> etages{};
    for (int e = 0; e < kNbEtages; ++e) {
        for (const Technique t : kRang) {
            if (static_cast<int>(etageDe(t)) <= e) {
                etages[e].regles[etages[e].nombre++] = t;
            }
        }
    }
    return etages;
}();

bool chercherSur(Technique t, const Crayon& crayon, Pas& pas) {
    switch (t) {
    case Technique::seulCandidat:
    case Technique::seulePlace: return false;  // the core's sweeps
    case Technique::pointage: return echelle::chercherPointage(crayon, pas);
    case Technique::reductionLigneBoite: return echelle::chercherReduction(crayon, pas);
    case Technique::paireNue: return echelle::chercherNu(2, crayon, pas);
    case Technique::tripletNu: return echelle::chercherNu(3, crayon, pas);
    case Technique::quadrupletNu: return echelle::chercherNu(4, crayon, pas);
    case Technique::paireCachee: return echelle::chercherCache(2, crayon, pas);
    case Technique::tripletCache: return echelle::chercherCache(3, crayon, pas);
    case Technique::quadrupletCache: return echelle::chercherCache(4, crayon, pas);
    case Technique::xWing: return echelle::chercherPoisson(2, crayon, pas);
    case Technique::swordfish: return echelle::chercherPoisson(3, crayon, pas);
    case Technique::jellyfish: return echelle::chercherPoisson(4, crayon, pas);
    case Technique::xyWing: return echelle::chercherXYWing(crayon, pas);
    case Technique::xyzWing: return echelle::chercherXYZWing(crayon, pas);
    case Technique::chaineX:
    case Technique::chaineXY:
    case Technique::chaineAlternee: return echelle::chercherChaine(crayon, pas);
    }
    return false;
}

// The list of `masque`'s digits into `cand`, ascending.
void ecrireCandidats(Masque masque, Candidats& cand) {
    cand = Candidats{};
    cand.masque = masque;
    for (int v = 1; v <= kCote; ++v) {
        if ((masque >> v & 1U) != 0) {
            cand.valeurs[cand.nombre++] = v;
        }
    }
}

// Whether a blank cell has no candidate left.
bool listeVidee(const Grille& grille, const TabCandidats& tab) {
    for (int r = 0; r < kCote; ++r) {
        for (int c = 0; c < kCote; ++c) {
            if (grille[r][c] == 0 && tab[r][c].masque == 0) {
                return true;
            }
        }
    }
    return false;
}

// The hardest of the rules that the journal's closings used.
Technique plusDureDes(const Journal& journal) {
    Technique plusDure = Technique::seulCandidat;
    for (int k = 0; k < journal.nbEtapes; ++k) {
        if (journal.etapes[k].regle != Regle::seulCandidat) {
            plusDure = Technique::seulePlace;
        }
    }
    return plusDure;
}

// Appends a run's journal to the whole's, its sweeps numbered on.
void prolonger(Journal& tout, const Journal& suite) {
    for (int k = 0; k < suite.nbEtapes; ++k) {
        Etape& e = tout.etapes[tout.nbEtapes++];
        e = suite.etapes[k];
        e.balayage += tout.balayages;
    }
    tout.balayages += suite.balayages;
}

}  // namespace

std::span<const Technique> reglesDe(Etage etage) {
    const Regles& r = kReglesDesEtages[static_cast<int>(etage)];
    return {r.regles.data(), static_cast<std::size_t>(r.nombre)};
}

std::span<const Technique> reglesJusqua(Technique t) {
    const Technique fin = t >= Technique::chaineX ? Technique::chaineX : t;
    const auto apres = std::find(kRang.begin(), kRang.end(), fin);
    return {kRang.data(),
            apres == kRang.end() ? 0 : static_cast<std::size_t>(apres - kRang.begin()) + 1};
}

bool chercher(Technique t, const Grille& grille, const TabCandidats& tab, Pas& pas) {
    return chercherSur(t, echelle::crayonDe(grille, tab), pas);
}

void appliquer(const Pas& pas, TabCandidats& tab) {
    for (int i = 0; i < pas.nbRetraits; ++i) {
        const Position p = positionDe(pas.retraits[i].cellule);
        Candidats& cand = tab[p.ligne][p.colonne];
        ecrireCandidats(static_cast<Masque>(cand.masque & ~pas.retraits[i].chiffres), cand);
    }
}

FinDEchelle fermerParRegles(std::span<const Technique> regles, Grille& grille, TabCandidats& tab,
                            CasesOuvertes& ouvertes, int nbOuvertes, Deroulement* d) {
    // Each run of the two rules has a journal of its own, which tells the
    // grade, and which the whole's takes on.
    const auto course = std::make_unique<Journal>();
    const auto pas = std::make_unique<Pas>();
    FinDEchelle fin;
    if (d != nullptr) {
        d->journal = Journal{};
        d->marches.clear();
    }
    const auto deuxRegles = [&] {
        nbOuvertes = fermerGrille(kCote, nbOuvertes, grille, tab, ouvertes, course.get());
        fin.plusDure = std::max(fin.plusDure, plusDureDes(*course));
        if (d != nullptr) {
            prolonger(d->journal, *course);
        }
    };
    deuxRegles();
    // The closing places no digit twice, nor does the ladder place any:
    // past the start, a contradiction is a list emptied.
    bool contradictoire = estContradictoire(grille, tab);
    while (nbOuvertes > 0 && !contradictoire) {
        const Crayon crayon = echelle::crayonDe(grille, tab);
        const auto trouvee = std::find_if(regles.begin(), regles.end(), [&](Technique t) {
            return chercherSur(t, crayon, *pas);
        });
        if (trouvee == regles.end()) {
            break;
        }
        appliquer(*pas, tab);
        fin.plusDure = std::max(fin.plusDure, pas->technique);
        if (d != nullptr) {
            d->marches.push_back({*pas, d->journal.balayages, d->journal.nbEtapes});
        }
        deuxRegles();
        contradictoire = listeVidee(grille, tab);
    }
    fin.nbOuvertes = nbOuvertes;
    fin.contradictoire = contradictoire;
    return fin;
}

FinDEchelle fermerParEtage(Etage etage, Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes,
                           int nbOuvertes, Deroulement* d) {
    return fermerParRegles(reglesDe(etage), grille, tab, ouvertes, nbOuvertes, d);
}

}  // namespace sudoku

namespace sudoku::echelle {

namespace {

// Each cell's bit in the places of its row, its column and its box: the
// marks are built at every step of the ladder.
constexpr std::array<std::array<std::uint16_t, 3>, kNbCases> kBitsDesCases = [] {
    std::array<std::array<std::uint16_t, 3>, kNbCases> bits{};
    for (int k = 0; k < kNbCases; ++k) {
        for (std::size_t i = 0; i < kUnitesDesCases[k].size(); ++i) {
            bits[k][i] = static_cast<std::uint16_t>(1U << rangDans(kUnitesDesCases[k][i], k));
        }
    }
    return bits;
}();

}  // namespace

Crayon crayonDe(const Grille& grille, const TabCandidats& tab) {
    Crayon crayon;
    for (int k = 0; k < kNbCases; ++k) {
        const Position p = positionDe(static_cast<IndiceCase>(k));
        if (grille[p.ligne][p.colonne] != 0) {
            continue;
        }
        const auto m = static_cast<Masque>(tab[p.ligne][p.colonne].masque & kTousLesChiffres);
        crayon.cases[k] = m;
        const std::array<std::uint8_t, 3>& unites = kUnitesDesCases[k];
        const std::array<std::uint16_t, 3>& bits = kBitsDesCases[k];
        for (unsigned reste = m; reste != 0; reste &= reste - 1) {
            const int v = std::countr_zero(reste);
            crayon.cellulesDe[v].ajouter(k);
            for (std::size_t i = 0; i < unites.size(); ++i) {
                crayon.places[unites[i]][v] |= bits[i];
            }
        }
    }
    return crayon;
}

void retirer(Pas& pas, int k, Masque chiffres) {
    if (chiffres == 0) {
        return;
    }
    if (pas.nbRetraits > 0 && pas.retraits[pas.nbRetraits - 1].cellule == k) {
        pas.retraits[pas.nbRetraits - 1].chiffres |= chiffres;
        return;
    }
    pas.retraits[pas.nbRetraits++] = {static_cast<IndiceCase>(k), chiffres};
}

void rangerRetraits(Pas& pas) {
    std::array<Masque, kNbCases> parCase{};
    for (int i = 0; i < pas.nbRetraits; ++i) {
        parCase[pas.retraits[i].cellule] |= pas.retraits[i].chiffres;
    }
    pas.nbRetraits = 0;
    for (int k = 0; k < kNbCases; ++k) {
        retirer(pas, k, parCase[k]);
    }
}

void commencer(Pas& pas, Technique t) {
    pas.technique = t;
    pas.forme = Forme::aucune;
    pas.chiffres = 0;
    pas.nbCases = 0;
    pas.nbUnites = 0;
    pas.nbNoeuds = 0;
    pas.nbRetraits = 0;
}

}  // namespace sudoku::echelle
