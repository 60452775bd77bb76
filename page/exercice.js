"use strict";
/* global N, el, crayonDe, chiffresDe, dansUnite, doublesDe, etatApres, uniteIndice, ligneDe,
   kToutesMarques, majuscule, revenirUnPas, eleveDe, D, caseDe, uniteDe, bords, marquerChoix, dire, marquesDuMotif, crayonBarre */
/* exported nouvelExercice, noterChangement, defaire, refaire, garder, reprendre, libre, juste,
   valeursDeLExercice, verifierSaisie, finie, avisSur, dessinerExercice, premiereLibre */
// Practice: the learner fills the grid, each digit checked against the
// closing; hints follow the closing's order of steps (indices.js).

// The learner's grid and what the page knows of it.
const nouvelExercice = () => ({
  // The learner's digits, 0 for none, and pencil marks, bit d for the
  // digit d; digits typed go into the marks while `crayonne`.
  saisie: [],
  marques: [],
  crayonne: false,
  // The engine's candidates for the learner's grid, shown over the marks
  // while `candidatsMontres`.
  candidatsMontres: false,
  avant: null,
  indice: { etape: -1, niveau: 0 },
  // The ladder's steps that a hint has shown whole, by their index.
  montrees: new Set(),
  // Cell -> the digit the closing places there, and the closing's rules
  // in words; the cells that a hint filled, not the learner.
  attendu: new Map(),
  regles: "les deux règles",
  parIndice: new Set(),
  // The learner's digits that stand twice in a unit, as the engine finds
  // them in the grid: cell -> the unit.
  enDouble: new Map(),
  // The learner's grid before each change, to undo it, and after each
  // undo, to redo it.
  defaites: [],
  refaites: [],
});

const instantane = (ex) => ({
  saisie: ex.saisie.slice(),
  marques: ex.marques.slice(),
  parIndice: [...ex.parIndice],
});
function noterChangement(ex) {
  ex.defaites.push(instantane(ex));
  ex.refaites = [];
}
// Goes back, or forth, one change.
function revenir(vue, ex, depuis, vers, texte) {
  if (vue.mode !== "exercice") return;
  const etat = revenirUnPas(depuis, vers, instantane(ex));
  if (etat === null) return;
  ex.saisie = etat.saisie;
  ex.marques = etat.marques;
  ex.parIndice.clear();
  for (const k of etat.parIndice) ex.parIndice.add(k);
  ex.indice = { etape: -1, niveau: 0 };
  garder(vue, ex);
  verifierSaisie(vue, ex);
  dessinerExercice(vue, ex);
  dire(vue, texte);
}
const defaire = (vue, ex) =>
  revenir(vue, ex, ex.defaites, ex.refaites, "Dernière modification défaite.");
const refaire = (vue, ex) => revenir(vue, ex, ex.refaites, ex.defaites, "Modification refaite.");

// The learner's grid is kept under the puzzle itself, not the page's
// path: a page written again for another puzzle starts afresh.
const cleDeStockage = (P) => "sudoku-explique:" + P.depart.join(",");
function garder(vue, ex) {
  const cle = cleDeStockage(vue.P);
  try {
    localStorage.setItem(cle, JSON.stringify(ex.saisie));
    localStorage.setItem(cle + ":indices", JSON.stringify([...ex.parIndice]));
    localStorage.setItem(cle + ":crayon", JSON.stringify(ex.marques));
  } catch {
    // Storage may be off for local files: practice goes on without it.
  }
}
// Whether what storage gave back is a learner's grid of the puzzle P: a
// digit 1 to 9 or 0 in each cell, and digits only where it is blank.
const estGrilleDe = (P, g, max) =>
  Array.isArray(g) &&
  g.length === N * N &&
  g.every((v, k) => Number.isInteger(v) && v >= 0 && v <= max && (v === 0 || libre(P, k)));
const estMarques = (P, g) => estGrilleDe(P, g, kToutesMarques) && g.every((m) => (m & 1) === 0);
function reprendre(vue, ex) {
  const P = vue.P,
    cle = cleDeStockage(P);
  ex.saisie = P.depart.map(() => 0);
  ex.marques = P.depart.map(() => 0);
  ex.parIndice.clear();
  try {
    const gardee = JSON.parse(localStorage.getItem(cle) || "null");
    if (estGrilleDe(P, gardee, N)) ex.saisie = gardee;
    const crayon = JSON.parse(localStorage.getItem(cle + ":crayon") || "null");
    if (estMarques(P, crayon)) ex.marques = crayon;
    const indices = JSON.parse(localStorage.getItem(cle + ":indices") || "[]");
    for (const k of Array.isArray(indices) ? indices : []) {
      if (Number.isInteger(k) && k >= 0 && k < N * N && ex.saisie[k] !== 0) ex.parIndice.add(k);
    }
  } catch {
    // Nothing kept, or not readable: start afresh.
  }
  verifierSaisie(vue, ex);
}

const libre = (P, k) => P.depart[k] === 0;
const juste = (ex, k) =>
  ex.saisie[k] !== 0 &&
  !ex.enDouble.has(k) &&
  (!ex.attendu.has(k) || ex.attendu.get(k) === ex.saisie[k]);

// The grid as the learner has it: the givens and the learner's digits.
const valeursDeLExercice = (vue, ex) =>
  vue.P.depart.map((v, k) => (libre(vue.P, k) ? ex.saisie[k] : v));

// Asks the engine which of the learner's digits stand twice in a unit,
// and what candidates the learner's grid leaves.
function verifierSaisie(vue, ex) {
  ex.enDouble.clear();
  if (vue.P === null) return;
  ex.avant = vue.P.avant;
  const texte =
    vue.moteur && ex.saisie.some((v) => v !== 0) ? ligneDe(valeursDeLExercice(vue, ex)) : null;
  if (texte === null) return;
  const lue = vue.moteur.expliquer("la grille de l’exercice", texte).puzzles[0];
  ex.avant = lue.avant;
  for (const [, u, a, b] of lue.doublons) {
    for (const k of [a, b])
      if (libre(vue.P, k) && ex.saisie[k] !== 0 && !ex.enDouble.has(k)) ex.enDouble.set(k, u);
  }
}

const finie = (vue, ex) => vue.P.depart.every((v, k) => !libre(vue.P, k) || juste(ex, k));

// What the page says of the learner's digit in cell k.
function avisSur(ex, k) {
  const v = ex.saisie[k];
  if (v === 0) return "";
  if (ex.enDouble.has(k)) {
    return "Faux\u202f: le " + v + " est deux fois dans " + uniteDe(ex.enDouble.get(k)) + ".";
  }
  if (!ex.attendu.has(k)) {
    return (
      majuscule(ex.regles) +
      " ne remplissent pas la case " +
      caseDe(k) +
      "\u202f: ce " +
      v +
      " est votre choix\u202f; «\u202fFinir avec les règles\u202f» dit où il mène."
    );
  }
  return ex.attendu.get(k) === v
    ? "Juste\u202f: le " + v + " va en " + caseDe(k) + "."
    : "Faux\u202f: le " + v + " ne va pas en " + caseDe(k) + ".";
}

function dessinerExercice(vue, ex) {
  const P = vue.P;
  const doubles = doublesDe(P);
  const cible = ex.indice.niveau > 0 ? vue.etapes[ex.indice.etape] : null;
  // A ladder step's pattern from the second hint on, and what it removes
  // at the third, on the candidates as they stand at that step.
  const marche = cible && cible.marche && ex.indice.niveau > 1 ? cible : null;
  const motif = marquesDuMotif(marche);
  const avantMarche = marche ? etatApres(P, vue.etapes, ex.indice.etape).masques : null;
  const barres = new Map(marche && ex.indice.niveau > 2 ? marche.retraits : []);
  const unites = !cible ? [] : cible.marche ? motif.unites : [uniteIndice(D.boites, cible)];
  const dansLesUnites = (k) => unites.some((u) => dansUnite(D.boites, u, k));
  const valeurs = valeursDeLExercice(vue, ex);
  const premiere = premiereLibre(P);
  for (let k = 0; k < N * N; ++k) {
    const td = vue.cellules[k];
    const classes = bords(k);
    td.replaceChildren();
    td.removeAttribute("aria-invalid");
    td.tabIndex = k === vue.choisie || (vue.choisie < 0 && k === premiere) ? 0 : -1;
    let dit = caseDe(k) + "\u202f: ";
    const v = valeurs[k];
    td.dataset.v = v;
    if (!libre(P, k)) {
      const eleve = eleveDe(P, k);
      classes.push(...(eleve ? eleve.classes : ["donnee"]));
      td.appendChild(el("span", "valeur", String(v)));
      dit += v + ", " + (eleve ? eleve.mots : "donnée");
      if (doubles.has(k)) classes.push("mal");
    } else if (v !== 0) {
      const bon = juste(ex, k);
      classes.push("saisie", bon ? (ex.attendu.has(k) ? "juste" : "libre") : "faux");
      td.appendChild(el("span", "valeur", String(v)));
      if (!bon) {
        td.setAttribute("aria-invalid", "true");
        td.appendChild(el("span", "marque", "faux"));
      } else if (ex.parIndice.has(k)) {
        classes.push("par-indice");
        td.appendChild(el("span", "marque indice", "indice"));
      }
      dit += v + ", " + avisSur(ex, k) + (ex.parIndice.has(k) ? " Placé par un indice." : "");
    } else if (marche && (motif.cases.has(k) || barres.has(k) || dansLesUnites(k))) {
      // The hint's cells and units show the candidates that the step reads.
      const barre = barres.get(k) || 0;
      td.appendChild(crayonBarre(avantMarche[k] & ~barre, barre, motif.noeuds.get(k) || 0));
      dit += "vide, candidats " + chiffresDe(avantMarche[k]).join(" ");
      if (barre !== 0) dit += ", " + chiffresDe(barre).join(" et ") + " à retirer";
    } else {
      // The engine's candidates on request, else the learner's own marks.
      const montres = ex.candidatsMontres;
      const masque = montres ? ex.avant[k] : ex.marques[k];
      if (masque !== 0) td.appendChild(crayonDe(masque, montres ? "" : "mien"));
      dit +=
        "vide" +
        (masque === 0
          ? ""
          : (montres ? ", candidats " : ", vos candidats ") + chiffresDe(masque).join(" "));
    }
    marquerChoix(vue, classes, k, valeurs);
    if (motif.cases.has(k)) classes.push("motif");
    else if (dansLesUnites(k)) classes.push("unite");
    if (barres.has(k)) classes.push("perd");
    td.className = classes.join(" ");
    td.setAttribute("aria-label", dit);
  }
}

const premiereLibre = (P) => P.depart.findIndex((v) => v === 0);
