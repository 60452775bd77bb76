// The plain forms of the rules, for the differential tests.
#include "reference.hpp"

using namespace sudoku;

namespace reference {

namespace {

// Builds a grid's candidate lists and closes its cells by forced values, scanning units afresh
// each time. initTab fills the lists and the array of open cells; fermerGrille sweeps that array
// through fermerCase, which writes what admetUnique finds and strikes it from the lists of the
// row, column and box. Grid, lists and open array must stay in step between these calls. A box
// starts at the nearest multiple of 3 at or below an index: 7 gives 6.
int origine(int i) {
    while (i % 3 != 0) {
        --i;
    }
    return i;
}

bool contient(const Candidats& cand, int x) {
    for (int k = 0; k < cand.nombre; ++k) {
        if (cand.valeurs[k] == x) {
            return true;
        }
    }
    return false;
}

// Later values move down one place, so the list keeps its order, which decides what admetUnique
// tries first: {2, 5, 7} without 5 becomes {2, 7}. An absent x changes nothing, so a cell met
// twice, by row and by box, does no harm.
void retirer(Candidats& cand, int x) {
    for (int k = 0; k < cand.nombre; ++k) {
        if (cand.valeurs[k] == x) {
            for (int m = k; m + 1 < cand.nombre; ++m) {
                cand.valeurs[m] = cand.valeurs[m + 1];
            }
            --cand.nombre;
            return;
        }
    }
}

}  // namespace

int estCandidat(int v, int r, int c, int n, const Grille& grille) {
    // A filled cell admits no value, not even its own, which gives it an empty list in initTab.
    if (grille[r][c] != 0) {
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        if (grille[i][c] == v) {
            return 0;
        }
    }
    for (int j = 0; j < n; ++j) {
        if (grille[r][j] == v) {
            return 0;
        }
    }
    const int r0 = origine(r);
    const int c0 = origine(c);
    for (int i = r0; i < r0 + 3; ++i) {
        for (int j = c0; j < c0 + 3; ++j) {
            if (grille[i][j] == v) {
                return 0;
            }
        }
    }
    return 1;
}

int initTab(int n, const Grille& grille, TabCandidats& tab, CasesOuvertes& ouvertes) {
    int k = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            tab[r][c] = Candidats{};
            for (int v = 1; v <= 9; ++v) {
                if (estCandidat(v, r, c, n, grille) == 1) {
                    tab[r][c].valeurs[tab[r][c].nombre++] = v;
                }
            }
            // A blank cell without candidates is left out too, so a result of 0 does not prove the
            // grid full.
            if (tab[r][c].nombre > 0) {
                ouvertes[k++] = {r, c};
            }
        }
    }
    return k;
}

int admetUnique(int n, int r, int c, const Grille& grille, const TabCandidats& tab) {
    if (grille[r][c] != 0) {
        return 0;
    }
    const Candidats& liste = tab[r][c];
    if (liste.nombre == 1) {
        return liste.valeurs[0];
    }
    for (int k = 0; k < liste.nombre; ++k) {
        const int x = liste.valeurs[k];
        int fois = 0;
        for (int j = 0; j < n; ++j) {
            // The cell itself is skipped, or x would always be counted once and never pass for
            // unique.
            fois += j != c && grille[r][j] == 0 && contient(tab[r][j], x);
        }
        if (fois == 0) {
            return x;
        }
    }
    for (int k = 0; k < liste.nombre; ++k) {
        const int x = liste.valeurs[k];
        int fois = 0;
        for (int i = 0; i < n; ++i) {
            fois += i != r && grille[i][c] == 0 && contient(tab[i][c], x);
        }
        if (fois == 0) {
            return x;
        }
    }
    const int r0 = origine(r);
    const int c0 = origine(c);
    for (int k = 0; k < liste.nombre; ++k) {
        const int x = liste.valeurs[k];
        int fois = 0;
        for (int i = r0; i < r0 + 3; ++i) {
            for (int j = c0; j < c0 + 3; ++j) {
                fois += (i != r || j != c) && grille[i][j] == 0 && contient(tab[i][j], x);
            }
        }
        if (fois == 0) {
            return x;
        }
    }
    return 0;
}

// Returns the count unchanged when nothing is forced, which is how fermerGrille tells that the
// cell stayed. The cell must be among the first nbOuvertes entries, since the count drops by one
// without checking that it was found.
int fermerCase(int n, int r, int c, int nbOuvertes, Grille& grille, TabCandidats& tab,
               CasesOuvertes& ouvertes) {
    const int v = reference::admetUnique(n, r, c, grille, tab);
    if (v == 0) {
        return nbOuvertes;
    }
    grille[r][c] = v;
    tab[r][c].nombre = 0;
    int i = 0;
    while (i < nbOuvertes && !(ouvertes[i].ligne == r && ouvertes[i].colonne == c)) {
        ++i;
    }
    for (; i + 1 < nbOuvertes; ++i) {
        ouvertes[i] = ouvertes[i + 1];
    }
    --nbOuvertes;
    for (int j = 0; j < n; ++j) {
        retirer(tab[r][j], v);
    }
    for (int i2 = 0; i2 < n; ++i2) {
        retirer(tab[i2][c], v);
    }
    const int r0 = origine(r);
    const int c0 = origine(c);
    for (int i2 = r0; i2 < r0 + 3; ++i2) {
        for (int j = c0; j < c0 + 3; ++j) {
            retirer(tab[i2][j], v);
        }
    }
    return nbOuvertes;
}

int fermerGrille(int n, int nbOuvertes, Grille& grille, TabCandidats& tab,
                 CasesOuvertes& ouvertes) {
    if (nbOuvertes == 0) {
        return 0;
    }
    for (;;) {
        const int debut = nbOuvertes;
        int i = 0;
        while (i < nbOuvertes) {
            const int apres = reference::fermerCase(n, ouvertes[i].ligne, ouvertes[i].colonne,
                                                    nbOuvertes, grille, tab, ouvertes);
            // After a closing, the next open cell has shifted into place i, so i advances only
            // when nothing closed.
            if (apres == nbOuvertes) {
                ++i;
            }
            nbOuvertes = apres;
        }
        // A sweep that closes nothing would repeat itself for ever; any other shortens the array,
        // so the loop ends.
        if (nbOuvertes == 0 || nbOuvertes == debut) {
            return nbOuvertes;
        }
    }
}

}  // namespace reference
