"use strict";
/* global N, $, el, remplacerControles, empreinte, compte, doublesDe, finDe, ligneDe, D, caseDe, bords,
   marquerChoix, dire, choisirPuzzle, changerMode, naviguer, listerPuzzles */
/* exported nouvelleEntree, ajouterPuzzles, dessinerNouvelle, ecrireNouvelle, expliquerNouvelle,
   reprendreMiennes, enregistrerMiennes, lireFichier */
// A new puzzle, entered cell by cell or pasted: the engine reads it with
// the tools' own readers, checks it and explains it, and it joins the
// page's puzzles, to walk and practise as they are.

// The learner's own puzzles, kept in the browser as collection lines
// ({nom, ligne}: a name and 81 cells) and read back when the page opens,
// at most as many as a page holds (the data's puzzlesMax). Pages opened
// from files share one storage in a browser, so they are kept under the
// page they were brought to: its name and a hash of its own puzzles,
// which the page holds before any is brought.
const nouvelleEntree = () => ({
  valeurs: Array(N * N).fill(0),
  // Puzzles added so far, for their names.
  nombres: { saisie: 0, collee: 0 },
  miennes: [],
  cle:
    "sudoku-explique:mes-grilles:" +
    D.nom +
    ":" +
    empreinte(D.puzzles.map((p) => p.nom + " " + p.depart.join(",")).join("\n")),
});
// A kept puzzle's name, read back from the browser's storage: the page's
// own are far shorter ("Grille collée 12", a file's name), so a longer one
// was not written by it.
const kNomGardeMax = 200;
const estMienne = (g) =>
  g !== null &&
  typeof g === "object" &&
  typeof g.nom === "string" &&
  g.nom.length <= kNomGardeMax &&
  typeof g.ligne === "string" &&
  /^[1-9.]{81}$/.test(g.ligne);
function garderMiennes(en) {
  try {
    localStorage.setItem(en.cle, JSON.stringify(en.miennes));
  } catch {
    // Storage may be off for local files: the puzzles stay for this visit.
  }
  $("b-enregistrer").hidden = en.miennes.length === 0;
}

// Adds the puzzles of the engine's answer to the page, a lone puzzle
// under `nom`, those of a set under the names the engine gives them, and
// keeps them among the learner's own; returns the index of the first.
function ajouterPuzzles(vue, en, reponse, nom, garder = true) {
  const premier = D.puzzles.length;
  for (const p of reponse.puzzles) {
    if (reponse.puzzles.length === 1) p.nom = nom;
    D.puzzles.push(p);
    const ligne = ligneDe(p.depart);
    if (garder && ligne !== null && en.miennes.length < D.puzzlesMax) {
      en.miennes.push({ nom: p.nom, ligne });
    }
  }
  if (garder) garderMiennes(en);
  $("b-annuler").hidden = false;
  listerPuzzles(vue);
  return premier;
}

// The grid being entered, as the engine finds it after each digit: a
// digit twice in a unit, a blank cell left without a candidate, and what
// the two rules make of it.
function dessinerNouvelle(vue, en) {
  const p = vue.moteur.expliquer("la grille saisie", ligneDe(en.valeurs)).puzzles[0];
  const doubles = doublesDe(p);
  for (let k = 0; k < N * N; ++k) {
    const td = vue.cellules[k];
    const classes = bords(k);
    const v = en.valeurs[k];
    td.replaceChildren();
    td.removeAttribute("aria-invalid");
    td.tabIndex = k === Math.max(vue.choisie, 0) ? 0 : -1;
    td.dataset.v = v;
    let dit = caseDe(k) + "\u202f: ";
    if (v !== 0) {
      classes.push("donnee");
      td.appendChild(el("span", "valeur", String(v)));
      dit += String(v);
    } else {
      dit += "vide";
    }
    const marque = doubles.has(k)
      ? "en double"
      : v === 0 && p.avant[k] === 0
        ? "aucun candidat"
        : "";
    if (marque) {
      classes.push("mal");
      td.setAttribute("aria-invalid", "true");
      td.appendChild(el("span", "marque", marque));
      dit += ", " + marque;
    }
    marquerChoix(vue, classes, k, en.valeurs);
    td.className = classes.join(" ");
    td.setAttribute("aria-label", dit);
  }
  $("lecture").replaceChildren(...p.lecture.map((l) => el("li", "", l)));
  const verdict = $("verdict");
  const fin = finDe(p, vue.echelle);
  verdict.textContent =
    (fin !== p ? "Avec les règles de l’échelle" : "Avec les deux règles") +
    "\u202f: " +
    fin.verdict;
  verdict.className = fin.sorte;
}

function ecrireNouvelle(vue, en, k, v) {
  if (k < 0 || !vue.moteur) return;
  en.valeurs[k] = v;
  dessinerNouvelle(vue, en);
  vue.cellules[k].focus();
  dire(
    vue,
    v === 0 ? "Case " + caseDe(k) + " effacée." : "Case " + caseDe(k) + "\u202f: " + v + ".",
  );
}

// The page's puzzle, or set, made of `texte` (a string or its bytes),
// read under `nom` and listed as `nomDansLaListe`, shown at its start;
// or what is wrong with the text, and where.
function expliquerNouvelle(vue, ex, en, texte, nom, nomDansLaListe) {
  const reponse = vue.moteur.expliquer(nom, texte);
  if (reponse.erreur !== undefined) {
    const ou =
      reponse.ligne > 0
        ? "ligne " + reponse.ligne + " du texte, colonne " + reponse.colonne + "\u202f: "
        : "";
    dire(vue, "Grille illisible\u202f: " + ou + reponse.erreur + ".");
    return;
  }
  choisirPuzzle(vue, ex, ajouterPuzzles(vue, en, reponse, nomDansLaListe));
  changerMode(vue, ex, en, "etapes");
  naviguer(vue, 0);
  if (reponse.puzzles.length > 1) {
    const mauvaises = reponse.mauvaises;
    dire(
      vue,
      reponse.puzzles.length +
        " grilles ajoutées" +
        (mauvaises > 0
          ? "\u202f; " +
            compte(mauvaises, "ligne sans grille laissée", "lignes sans grille laissées") +
            " de côté."
          : "."),
    );
  }
}

// The learner's puzzles kept from an earlier visit, each checked before
// it is read again; anything else is set aside.
function reprendreMiennes(vue, en) {
  let gardees = [];
  try {
    gardees = JSON.parse(localStorage.getItem(en.cle) || "[]");
  } catch {
    // Not readable: nothing to take back.
  }
  en.miennes = (Array.isArray(gardees) ? gardees : []).filter(estMienne).slice(0, D.puzzlesMax);
  for (const g of en.miennes)
    ajouterPuzzles(vue, en, vue.moteur.expliquer("la grille gardée", g.ligne), g.nom, false);
  $("b-enregistrer").hidden = en.miennes.length === 0;
}

// The learner's puzzles as a collection file, one a line with its name,
// as sudoku-batch and sudoku-explain --html read it.
function enregistrerMiennes(en) {
  const texte = en.miennes
    .map((g) => g.ligne + " " + remplacerControles(g.nom, " ") + "\n")
    .join("");
  const lien = el("a");
  lien.href = URL.createObjectURL(new Blob([texte], { type: "text/plain" }));
  lien.download = "mes-grilles.txt";
  document.body.appendChild(lien);
  lien.click();
  lien.remove();
  URL.revokeObjectURL(lien.href);
}

// A file opened or dropped on the page: a puzzle file, a shared puzzle
// or a collection, read as its bytes.
function lireFichier(vue, ex, en, fichier) {
  if (!vue.moteur || !fichier) return;
  fichier
    .arrayBuffer()
    .then((octets) =>
      expliquerNouvelle(vue, ex, en, new Uint8Array(octets), fichier.name, fichier.name),
    );
}
