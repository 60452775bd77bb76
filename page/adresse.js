"use strict";
/* global $, el, etapesDe, finDe, verdictDit, etapeDeLaContradiction, libelleDe, nommer, D, dire, listerEtapes, montrerEtape, reprendre,
   dessinerExercice, dessinerNouvelle, preparerFiches */
/* exported choisirPuzzle, selonAdresse, choisirLesRegles, changerMode, naviguer, allerALaGrille, listerPuzzles */
// Modes, puzzles and the address, which follows the walk.

function choisirPuzzle(vue, ex, i) {
  vue.numero = i;
  vue.P = D.puzzles[i];
  vue.etapes = etapesDe(D, vue.P, vue.echelle);
  const fermetures = vue.etapes.flatMap((e, j) => (e.marche ? [] : [[e.k, j + 1]]));
  vue.placeeA = new Map(fermetures);
  ex.attendu.clear();
  for (const [k, j] of fermetures) ex.attendu.set(k, vue.etapes[j - 1].v);
  ex.regles = finDe(vue.P, vue.echelle) !== vue.P ? "les règles de l’échelle" : "les deux règles";
  ex.montrees.clear();
  // Where a learner's guess leads to a contradiction, the way to its step.
  vue.contradiction = vue.P.eleve ? etapeDeLaContradiction(vue.P, vue.etapes) : -1;
  $("b-contradiction").hidden = vue.contradiction < 1;
  $("b-contradiction").textContent = "Aller à la contradiction (étape " + vue.contradiction + ")";
  montrerLecture(vue);
  if ($("choix")) $("choix").value = String(i);
  $("b-grille-prec").disabled = i === 0;
  $("b-grille-suiv").disabled = i === D.puzzles.length - 1;
  listerEtapes(vue);
  reprendre(vue, ex);
  ex.defaites = [];
  ex.refaites = [];
  vue.choisie = -1;
  ex.indice = { etape: -1, niveau: 0 };
}

// The puzzle's reading and verdict, as the explanation gives them.
function montrerLecture(vue) {
  const verdict = $("verdict"),
    fin = finDe(vue.P, vue.echelle);
  verdict.textContent = verdictDit(fin);
  verdict.className = fin.sorte;
  $("lecture").replaceChildren(...vue.P.lecture.map((l) => el("li", "", l)));
}

// The class kept to the two rules ("#regles-deux-" before the rest), and
// the puzzle in a set.
const kDeuxRegles = "regles-deux-";
const prefixe = (vue) =>
  "#" +
  (vue.echelle ? "" : kDeuxRegles) +
  (D.puzzles.length > 1 ? "p" + (vue.numero + 1) + "-" : "");
function adresse(vue) {
  if (vue.mode === "nouvelle") return "#" + (vue.echelle ? "" : kDeuxRegles) + "nouvelle";
  if (vue.mode === "exercice") return prefixe(vue) + "exercice";
  if (vue.courante === vue.etapes.length && vue.courante > 0) return prefixe(vue) + "fin";
  return prefixe(vue) + (vue.courante === 0 ? "depart" : "etape-" + vue.courante);
}

// Shows what the address names: #etape-N, #fin, #exercice or #depart,
// after #pN- in a set of puzzles, and all after #regles-deux- for the two
// rules alone.
function selonAdresse(vue, ex, en) {
  const deux = /^#regles-deux(-|$)/.test(location.hash);
  const hash = deux ? "#" + location.hash.slice(1 + kDeuxRegles.length) : location.hash;
  // The sheets print the start grids, the same with either choice.
  if (location.hash !== "#fiches") garderLesRegles(vue, ex, deux);
  // The workshop holds no puzzle until the learner brings one.
  if (D.puzzles.length === 0) {
    changerMode(vue, ex, en, "nouvelle");
    return;
  }
  const fiches = location.hash === "#fiches";
  document.body.classList.toggle("toutes", fiches);
  if (fiches) {
    preparerFiches(() => {
      location.hash = prefixe(vue) + "depart";
    });
    return;
  }
  if (hash === "#nouvelle" && vue.moteur) {
    if (vue.P === null) choisirPuzzle(vue, ex, 0);
    changerMode(vue, ex, en, "nouvelle");
    return;
  }
  const m = /^#(?:p(\d+)(?:-|$))?(depart|fin|exercice|etape-(\d+))?$/.exec(hash) || [];
  const i = m[1] ? Math.min(D.puzzles.length, Math.max(1, Number(m[1]))) - 1 : 0;
  if (vue.P === null || i !== vue.numero) choisirPuzzle(vue, ex, i);
  const quoi = m[2] || "depart";
  changerMode(vue, ex, en, quoi === "exercice" ? "exercice" : "etapes");
  if (vue.mode === "etapes") {
    montrerEtape(vue, quoi === "fin" ? vue.etapes.length : m[3] ? Number(m[3]) : 0);
  }
  // An address that names nothing, or more than there is, is corrected
  // to what is shown.
  if (location.hash !== adresse(vue)) history.replaceState(null, "", adresse(vue));
}

// The rules the page shows: the ladder, or the two rules alone (`deux`).
function garderLesRegles(vue, ex, deux) {
  if (vue.echelle !== deux) return;
  vue.echelle = !deux;
  $("regles-deux").checked = deux;
  if (vue.P !== null) choisirPuzzle(vue, ex, vue.numero);
  listerPuzzles(vue);
}

// The choice of the rules made on the page: the mode shown again with
// them, the walk where it was or at their last step.
function choisirLesRegles(vue, ex, en, deux) {
  const courante = vue.courante;
  garderLesRegles(vue, ex, deux);
  if (vue.P === null) return;
  changerMode(vue, ex, en, vue.mode);
  naviguer(vue, Math.min(courante, vue.etapes.length));
}

function changerMode(vue, ex, en, nouveau) {
  vue.mode = nouveau;
  vue.peint = [];
  document.body.classList.toggle("exercice", nouveau === "exercice");
  document.body.classList.toggle("nouvelle", nouveau === "nouvelle");
  if (nouveau === "nouvelle") {
    vue.choisie = -1;
    if (!vue.moteur) {
      dire(vue, "Ouverture du moteur…");
      return;
    }
    dessinerNouvelle(vue, en);
    dire(
      vue,
      "Nouvelle grille\u202f: choisissez une case et tapez un chiffre, ou collez une grille.",
    );
    document.body.classList.remove("depart");
    return;
  }
  montrerLecture(vue);
  $("b-mode").textContent = nouveau === "exercice" ? "Revoir les étapes" : "S’exercer";
  if (nouveau === "exercice") {
    dessinerExercice(vue, ex);
    dire(
      vue,
      "Exercice\u202f: choisissez une case et tapez un chiffre\u202f; «\u202fIndice\u202f» aide pas à pas.",
    );
    document.body.classList.remove("depart");
  }
}

// Every move of the reader's goes into the history, so Back and Forward
// walk it.
function naviguer(vue, s) {
  if (vue.mode === "etapes") montrerEtape(vue, s);
  const cible = adresse(vue);
  if (location.hash !== cible) history.pushState(null, "", cible);
}

// Goes to puzzle i of the set; a learner practising goes on practising.
function allerALaGrille(vue, ex, en, i) {
  if (i < 0 || i >= D.puzzles.length) return;
  const enExercice = vue.mode === "exercice";
  choisirPuzzle(vue, ex, i);
  changerMode(vue, ex, en, enExercice ? "exercice" : "etapes");
  naviguer(vue, 0);
}

// The list to pick a puzzle from, once the page holds more than one,
// each with its verdict, between the previous and the next; its choice
// is heard on its group (touches.js).
function listerPuzzles(vue) {
  if (D.puzzles.length < 2) return;
  let choix = $("choix");
  if (!choix) {
    choix = el("select");
    choix.id = "choix";
    choix.setAttribute("aria-label", "Grille");
    $("choix-grille").insertBefore(choix, $("b-grille-suiv"));
    $("choix-grille").hidden = false;
    $("b-toutes").hidden = false;
  }
  choix.replaceChildren(
    ...D.puzzles.map((p, i) => {
      const option = nommer(el("option"), libelleDe(p, vue.echelle));
      option.value = String(i);
      return option;
    }),
  );
  choix.value = String(vue.numero);
}
