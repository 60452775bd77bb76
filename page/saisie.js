"use strict";
/* global N, $, el, remplacerControles, empreinte, compte, doublesDe, finDe, ligneDe, revenirUnPas, D, caseDe,
   uniteDe, bords, verdictDit, marquerChoix, dire, choisirPuzzle, changerMode, naviguer, listerPuzzles */
/* exported nouvelleEntree, ajouterPuzzles, dessinerNouvelle, ecrireNouvelle, revenirSaisie, viderSaisie,
   expliquerNouvelle,
   reprendreMiennes, enregistrerMiennes, lireFichier */
// A new puzzle, entered cell by cell or pasted: the engine reads it with
// the tools' own readers, checks it and explains it, and it joins the
// page's puzzles, to walk and practise as they are.

// The learner's own puzzles, kept in the browser as collection lines
// ({nom, ligne, eleve}: a name, 81 cells and, for a grid closed from
// the learner's, which were the learner's) and read back when the page opens,
// at most as many as a page holds (the data's puzzlesMax). Pages opened
// from files share one storage in a browser, so they are kept under the
// page they were brought to: its name and a hash of its own puzzles,
// which the page holds before any is brought.
// The grid being entered is kept beside them, and undone as practice is.
function nouvelleEntree() {
  const page =
    D.nom + ":" + empreinte(D.puzzles.map((p) => p.nom + " " + p.depart.join(",")).join("\n"));
  return {
    valeurs: Array(N * N).fill(0),
    defaites: [],
    refaites: [],
    // Puzzles added so far, for their names.
    nombres: { saisie: 0, collee: 0 },
    miennes: [],
    cle: "sudoku-explique:mes-grilles:" + page,
    cleSaisie: "sudoku-explique:saisie:" + page,
  };
}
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
  /^[1-9.]{81}$/.test(g.ligne) &&
  (g.eleve === undefined || (typeof g.eleve === "string" && /^[.mic]{81}$/.test(g.eleve)));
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
      en.miennes.push(p.eleve ? { nom: p.nom, ligne, eleve: p.eleve } : { nom: p.nom, ligne });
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
  // Nothing is judged before there is a digit.
  const vide = en.valeurs.every((v) => v === 0);
  $("lecture").replaceChildren(...(vide ? [] : p.lecture.map((l) => el("li", "", l))));
  const verdict = $("verdict");
  const fin = finDe(p, vue.echelle);
  verdict.textContent = vide
    ? ""
    : verdictDit(fin, fin !== p ? "Avec les règles de l’échelle" : "Avec les deux règles");
  verdict.className = vide ? "" : fin.sorte;
  return p;
}

// The grid being entered, kept in the browser across a reload.
function garderSaisie(en) {
  try {
    localStorage.setItem(en.cleSaisie, JSON.stringify(en.valeurs));
  } catch {
    // Storage may be off for local files: the grid stays for this visit.
  }
}
function reprendreSaisie(en) {
  try {
    const g = JSON.parse(localStorage.getItem(en.cleSaisie) || "null");
    if (
      Array.isArray(g) &&
      g.length === N * N &&
      g.every((v) => Number.isInteger(v) && v >= 0 && v <= N)
    )
      en.valeurs = g;
  } catch {
    // Not readable: an empty grid.
  }
}

// Sets the grid being entered to `valeurs`, the grid before noted for
// undo unless it is itself undone or redone.
function changerSaisie(vue, en, valeurs, noter = true) {
  if (noter) {
    en.defaites.push(en.valeurs);
    en.refaites = [];
  }
  en.valeurs = valeurs;
  garderSaisie(en);
  return dessinerNouvelle(vue, en);
}

// What a reader is told of cell k just written: its digit and, when it
// stands twice in a unit or leaves a cell without a digit possible, where.
function avisSurLaSaisie(p, k, v) {
  if (v === 0) return "Case " + caseDe(k) + " effacée.";
  const doublon = p.doublons.find(([, , a, b]) => a === k || b === k);
  const vides = p.depart.filter((w, j) => w === 0 && p.avant[j] === 0).length;
  return (
    "Case " +
    caseDe(k) +
    "\u202f: " +
    v +
    "." +
    (doublon
      ? " En double\u202f: le " + v + " est deux fois dans " + uniteDe(doublon[1]) + "."
      : vides > 0
        ? " " +
          compte(vides, "case vide n’a", "cases vides n’ont") +
          " plus aucun chiffre possible."
        : "")
  );
}

function ecrireNouvelle(vue, en, k, v) {
  if (k < 0 || !vue.moteur) return;
  const valeurs = en.valeurs.slice();
  valeurs[k] = v;
  const p = changerSaisie(vue, en, valeurs);
  vue.cellules[k].focus();
  dire(vue, avisSurLaSaisie(p, k, v));
}

// Undoes, or redoes, one change of the grid being entered.
function revenirSaisie(vue, en, refaire) {
  const [depuis, vers] = refaire ? [en.refaites, en.defaites] : [en.defaites, en.refaites];
  const valeurs = revenirUnPas(depuis, vers, en.valeurs);
  if (valeurs === null) return;
  changerSaisie(vue, en, valeurs, false);
  dire(vue, refaire ? "Modification refaite." : "Dernière modification défaite.");
}

// Clears the grid being entered, once the learner has said so.
function viderSaisie(vue, en) {
  if (
    en.valeurs.some((v) => v !== 0) &&
    !window.confirm("Effacer tous les chiffres de cette grille\u202f?")
  )
    return;
  vue.choisie = -1;
  changerSaisie(vue, en, Array(N * N).fill(0));
  dire(vue, "Grille vidée.");
}

// The page's puzzle, or set, made of `texte` (a string or its bytes),
// read under `nom` and listed under the name that `nomDansLaListe()`
// gives once it is read, shown in `mode` at its start;
// or what is wrong with the text, and where.
function expliquerNouvelle(vue, ex, en, texte, nom, nomDansLaListe, mode = "etapes") {
  const reponse = vue.moteur.expliquer(nom, texte);
  if (reponse.erreur !== undefined) {
    const ou =
      reponse.ligne > 0
        ? ", ligne " + reponse.ligne + " du texte, caractère " + reponse.colonne
        : "";
    dire(
      vue,
      (reponse.trop ? "Trop pour une page\u202f: " : "Grille illisible" + ou + "\u202f: ") +
        reponse.erreur +
        ".",
    );
    return;
  }
  choisirPuzzle(vue, ex, ajouterPuzzles(vue, en, reponse, nomDansLaListe()));
  changerMode(vue, ex, en, mode);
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
  for (const g of en.miennes) {
    const reponse = vue.moteur.expliquer("la grille gardée", g.ligne);
    if (g.eleve) reponse.puzzles[0].eleve = g.eleve;
    ajouterPuzzles(vue, en, reponse, g.nom, false);
  }
  $("b-enregistrer").hidden = en.miennes.length === 0;
  reprendreSaisie(en);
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
      expliquerNouvelle(vue, ex, en, new Uint8Array(octets), fichier.name, () => fichier.name),
    );
}
