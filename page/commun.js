"use strict";
/* exported N, $, el, nomDUnite, remplacerControles, texteDuNom, libelleDe, nommer, empreinte, compte, dansUnite,
   chiffresDe, crayonDe, doublesDe, etapeDe, etapesDe, finDe, etatApres, ligneDe, uniteCommune,
   uniteIndice, kToutesMarques, majuscule, fini, revenirUnPas,
   verdictDit, etapeDeLaContradiction, eleveDe */
// The build joins the page's script files in the order of page/scripts.txt
// into one function and strips their comments as text, not as a parser
// would (cmake/embarquer.cmake): each line's indentation, each line
// starting "//", each "/* */" and what follows "; // " go, in strings and
// templates too, so none may hold those or run over lines. A "//" after
// anything else than "; " stays in the page.

// The page draws what the explanation recorded and knows no rule: for each
// puzzle the start grid and lists, and for each step its cell, digit, unit,
// reason and the lists it took the digit from. A puzzle entered or pasted
// here is read, checked and explained by the engine that the page carries
// (moteur.js), which answers in the same form. This file holds what every
// part shares and touches no page, so that Node.js tests it as it is.

const N = 9;
const $ = (id) => document.getElementById(id);
const el = (nom, classe, texte) => {
  const e = document.createElement(nom);
  if (classe) e.className = classe;
  if (texte !== undefined) e.textContent = texte;
  return e;
};

// A puzzle's name as the page shows it, wherever it shows it: a control
// byte as U+FFFD, as the page's header shows the file's name, and at most
// kNomMax characters, the whole name on hover. The list to pick a puzzle
// from is as wide as its longest name: at 80 characters, with the verdict
// after it, it still fits beside the buttons on a laptop's window.
const kNomMax = 80;
const remplacerControles = (texte, par) =>
  [...texte].map((c) => (c < " " || c === "\x7f" ? par : c)).join("");
// {texte, titre}: what the page writes, and the whole name for the hover.
function texteDuNom(nom, apres = "") {
  const propre = remplacerControles(nom, "\ufffd");
  return {
    texte: (propre.length > kNomMax ? propre.slice(0, kNomMax - 1) + "…" : propre) + apres,
    titre: propre + apres,
  };
}
// How the closing ends, with the ladder (`echelle`) where the puzzle
// has its steps, else with the two rules: {verdict, court, sorte, balayages}.
const finDe = (p, echelle) => (echelle && p.echelle ? p.echelle : p);
// A puzzle of the list to pick from: its name and what the rules make of
// it, in the data's few words.
const libelleDe = (p, echelle) => texteDuNom(p.nom, " — " + finDe(p, echelle).court);
// `element` showing a name so shortened.
function nommer(element, { texte, titre }) {
  element.textContent = texte;
  element.title = titre;
  return element;
}

// A text's 32-bit FNV-1a hash, in hexadecimal.
function empreinte(texte) {
  let h = 0x811c9dc5;
  for (let i = 0; i < texte.length; ++i) h = Math.imul(h ^ texte.charCodeAt(i), 0x01000193);
  return (h >>> 0).toString(16).padStart(8, "0");
}

// A text with its first letter a capital, and with its full stop at the
// end.
const majuscule = (texte) => texte.charAt(0).toUpperCase() + texte.slice(1);
const fini = (texte) => texte + (/[.!?]$/.test(texte) ? "" : ".");

// A verdict as one sentence with one colon: the data's verdict after
// "la grille est", and `avec` (the rules) before it when given; a
// contradiction said in a child's words, the exact word kept for the teacher.
const kContradictoire = "contradictoire";
const verdictDit = (fin, avec = "") =>
  (avec ? avec + ", la grille est " : "La grille est ") +
  (fin.verdict.startsWith(kContradictoire)
    ? "impossible à finir (" + kContradictoire + ")" + fin.verdict.slice(kContradictoire.length)
    : fin.verdict);

// A count and its noun, singular below 2, as French counts.
const compte = (n, singulier, pluriel) => n + " " + (n < 2 ? singulier : pluriel);

// Whether cell k is in unit u (rows 0 to 8, columns 9 to 17, boxes 18 to
// 26), `boites` giving each cell's box.
const dansUnite = (boites, u, k) =>
  u < N ? Math.floor(k / N) === u : u < 2 * N ? k % N === u - N : boites[k] === u - 2 * N;
// The first unit of cell k's row, column and box that holds cell j, or -1.
const uniteCommune = (boites, j, k) =>
  [Math.floor(k / N), N + (k % N), 2 * N + boites[k]].find((u) => dansUnite(boites, u, j)) ?? -1;
// The unit a hint shows: the step's own, or the box of a single candidate.
const uniteIndice = (boites, e) => (e.u >= 0 ? e.u : 2 * N + boites[e.k]);

// The digits of a mask of candidates (bit d for the digit d), and the
// mask drawn as small digits in their places.
const chiffresDe = (masque) => [1, 2, 3, 4, 5, 6, 7, 8, 9].filter((d) => (masque >> d) & 1);
function crayonDe(masque, classe) {
  const crayon = el("span", classe ? "crayon " + classe : "crayon");
  for (let d = 1; d <= N; ++d)
    crayon.appendChild(el("span", "", (masque >> d) & 1 ? String(d) : ""));
  return crayon;
}
// Pencil marks: bits 1 to 9.
const kToutesMarques = (1 << (N + 1)) - 2;

// The cells that hold a digit given twice in a unit.
const doublesDe = (p) => new Set(p.doublons.flatMap(([, , a, b]) => [a, b]));

// A step of the data D: [sweep, cell, digit, unit or -1, lists it took the
// digit from, emptied ones when there are some], and its reason in the
// data's words, each "@" filled in turn by the digit and the unit.
// Unit u's name (rows 0 to 8, columns 9 to 17, boxes 18 to 26), from its
// kind's pattern in the page's data, counted from 1.
const nomDUnite = (D, u) => D.unites[Math.floor(u / 9)].replace("@", String((u % 9) + 1));

const etapeDe = (D, [b, k, v, u, retirees, videes = []]) => ({
  b,
  k,
  v,
  u,
  raison:
    u < 0
      ? D.raisons.seulCandidat
      : D.raisons.seulePlace.replace("@", String(v)).replace("@", nomDUnite(D, u)),
  retirees,
  videes,
});

// The puzzle P's steps: the two rules' closings, and with the ladder
// (`echelle`) the ladder's steps ("marche": true) each after the sweep it
// follows, among the closings that the two rules make after them.
function etapesDe(D, P, echelle) {
  const fermetures = P.etapes.map((e) => etapeDe(D, e));
  if (!echelle || !P.echelle) return fermetures;
  const apres = P.echelle.etapes.map((e) => etapeDe(D, e));
  const marches = P.echelle.marches.map(
    ([apres, regle, suite, indice, cases, unites, retraits, chaine, nom = D.regles[regle][0]]) => ({
      marche: true,
      apres,
      regle,
      nom,
      texte: nom + suite,
      indice,
      cases,
      unites,
      retraits,
      chaine,
    }),
  );
  const toutes = fermetures.concat(apres);
  const suite = [];
  for (let i = 0, j = 0; i < toutes.length || j < marches.length;) {
    if (j < marches.length && (i === toutes.length || marches[j].apres < toutes[i].b))
      suite.push(marches[j++]);
    else suite.push(toutes[i++]);
  }
  return suite;
}

// The grid, the lists and what the last step removed (cell -> mask of
// the digits struck), after s of the puzzle P's steps.
function etatApres(P, etapes, s) {
  const valeurs = P.depart.slice(),
    masques = P.avant.slice();
  let retires = [];
  for (let i = 0; i < s; ++i) {
    const e = etapes[i];
    if (e.marche) {
      retires = e.retraits;
    } else {
      valeurs[e.k] = e.v;
      masques[e.k] = 0;
      retires = e.retirees.map((p) => [p, 1 << e.v]);
    }
    for (const [p, m] of retires) masques[p] &= ~m;
  }
  return { valeurs, masques, retires: new Map(retires) };
}

// The first step after which a blank cell has no candidate left (0 at
// the start), or -1 when none does.
function etapeDeLaContradiction(P, etapes) {
  for (let s = 0; s <= etapes.length; ++s) {
    const { valeurs, masques } = etatApres(P, etapes, s);
    if (valeurs.some((v, k) => v === 0 && masques[k] === 0)) return s;
  }
  return -1;
}

// A puzzle closed from a learner's grid keeps the learner's digits apart
// from its givens ("eleve": a letter a cell, "." for none): cell k's
// classes and words, or undefined for a given or a blank.
const kEleve = {
  m: { classes: ["eleve"], mots: "votre chiffre" },
  i: { classes: ["eleve", "par-indice"], mots: "placé par un indice" },
  c: { classes: ["eleve", "choix"], mots: "votre choix" },
};
const eleveDe = (P, k) => (P.eleve ? kEleve[P.eleve[k]] : undefined);

// 81 values as a collection line's cells, as the engine reads them;
// null where a value is no digit (a puzzle file may give one).
const ligneDe = (valeurs) =>
  valeurs.every((v) => v >= 0 && v <= N)
    ? valeurs.map((v) => (v === 0 ? "." : String(v))).join("")
    : null;

// One change undone, or redone: the state `actuel` goes onto `vers` and
// the one before it comes off `depuis`; null when there is none.
function revenirUnPas(depuis, vers, actuel) {
  if (depuis.length === 0) return null;
  vers.push(actuel);
  return depuis.pop();
}
