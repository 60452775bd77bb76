"use strict";
/* global $, chiffresDe, majuscule, fini, uniteCommune, uniteIndice, ligneDe, D, caseDe, uniteDe, dire,
   noterChangement, garder, libre, juste, valeursDeLExercice, verifierSaisie, finie, avisSur,
   dessinerExercice, ajouterPuzzles, choisirPuzzle, changerMode, naviguer */
/* exported ecrire, fermerDIci, donnerIndice, basculerCrayon, basculerCandidats, recommencer */
// What the learner does in practice: a digit, a pencil mark, a hint, a
// closing from the learner's grid, and starting again.

function ecrire(vue, ex, k, v) {
  if (k < 0 || !libre(vue.P, k)) return;
  if (ex.crayonne && ex.saisie[k] === 0) {
    crayonner(vue, ex, k, v);
    return;
  }
  noterChangement(ex);
  ex.saisie[k] = v;
  ex.parIndice.delete(k);
  ex.indice = { etape: -1, niveau: 0 };
  garder(vue, ex);
  verifierSaisie(vue, ex);
  dessinerExercice(vue, ex);
  vue.cellules[k].focus();
  if (v === 0 || !direBravo(vue, ex))
    dire(vue, v === 0 ? "Case " + caseDe(k) + " effacée." : avisSur(ex, k));
}

// The grid finished rightly, whoever placed its last digit: said, and true.
function direBravo(vue, ex) {
  if (!finie(vue, ex)) return false;
  dire(vue, "Bravo\u202f! La grille est finie, et toutes ses cases sont justes.");
  return true;
}

// A grid closed from the learner's is named after its puzzle, once
// however often it is closed again.
const kFinie = ", finie avec les règles";

// Closes with the two rules from the learner's grid, as a puzzle of its
// own, once no digit of the learner's is wrong: the steps from there,
// and whether the learner's own choices lead to a contradiction.
function fermerDIci(vue, ex, en) {
  if (montrerFaux(vue, ex)) return;
  const texte = ligneDe(valeursDeLExercice(vue, ex));
  if (texte === null) return;
  const reponse = vue.moteur.expliquer("la grille de l’exercice", texte);
  const choix = [];
  // A grid closed once already keeps the learner's digits it had.
  const eleve = vue.P.depart.map((v, k) => {
    if (!libre(vue.P, k)) return vue.P.eleve ? vue.P.eleve[k] : ".";
    if (ex.saisie[k] === 0) return ".";
    if (ex.parIndice.has(k)) return "i";
    if (ex.attendu.has(k)) return "m";
    choix.push(ex.saisie[k] + " en " + caseDe(k));
    return "c";
  });
  if (reponse.puzzles.length === 1) reponse.puzzles[0].eleve = eleve.join("");
  const nom = vue.P.nom.endsWith(kFinie) ? vue.P.nom : vue.P.nom + kFinie;
  const i = ajouterPuzzles(vue, en, reponse, nom);
  choisirPuzzle(vue, ex, i);
  changerMode(vue, ex, en, "etapes");
  naviguer(vue, 0);
  if (choix.length > 0 && vue.contradiction >= 0) {
    dire(
      vue,
      (choix.length === 1
        ? "Votre " + choix[0] + " mène"
        : "Vos choix, le " + choix.join(" et le ") + ", mènent") +
        " à une contradiction" +
        (vue.contradiction > 0
          ? "\u202f: une case n’a plus aucun chiffre possible à l’étape " + vue.contradiction + "."
          : "."),
    );
  }
}

// Points first at a wrong digit of the learner's, if there is one: a
// hint or a closing from a wrong grid would go against the page.
function montrerFaux(vue, ex) {
  const faux = vue.P.depart.findIndex(
    (v, k) => libre(vue.P, k) && ex.saisie[k] !== 0 && !juste(ex, k),
  );
  if (faux < 0) return false;
  vue.choisie = faux;
  ex.indice = { etape: -1, niveau: 0 };
  dessinerExercice(vue, ex);
  dire(vue, "À corriger d’abord. " + avisSur(ex, faux));
  return true;
}

// Whether the learner has gone past step i: a closing's cell is right; a
// ladder step has been shown by a hint, or the closing after it is right.
function passee(vue, ex, i) {
  const e = vue.etapes[i];
  if (!e.marche) return ex.saisie[e.k] === e.v;
  const suivante = vue.etapes.findIndex((f, j) => j > i && !f.marche);
  return ex.montrees.has(i) || (suivante >= 0 && passee(vue, ex, suivante));
}

function donnerIndice(vue, ex) {
  if (montrerFaux(vue, ex)) return;
  const etapes = vue.etapes;
  // The first step, in the closing's order, that the learner has not made.
  const i = etapes.findIndex((e, j) => !passee(vue, ex, j));
  if (i < 0) {
    if (direBravo(vue, ex)) return;
    dire(
      vue,
      etapes.length === 0
        ? majuscule(ex.regles) + " ne placent aucun chiffre dans cette grille."
        : "Toutes les cases que " + ex.regles + " savent placer sont justes.",
    );
    return;
  }
  const e = etapes[i];
  if (e.marche) {
    indiceDeMarche(vue, ex, i);
    return;
  }
  // A digit of the learner's own choice where the rules leave the cell
  // open, which the step's digit would meet in a unit: named, not met.
  const choix = vue.P.depart.findIndex(
    (v, k) =>
      libre(vue.P, k) && k !== e.k && ex.saisie[k] === e.v && uniteCommune(D.boites, k, e.k) >= 0,
  );
  if (choix >= 0) {
    vue.choisie = choix;
    ex.indice = { etape: -1, niveau: 0 };
    dessinerExercice(vue, ex);
    dire(
      vue,
      "D’abord\u202f: votre " +
        e.v +
        " en " +
        caseDe(choix) +
        " va contre " +
        ex.regles +
        ", qui placent le " +
        e.v +
        " ailleurs dans " +
        uniteDe(uniteCommune(D.boites, choix, e.k)) +
        ".",
    );
    return;
  }
  ex.indice = { etape: i, niveau: ex.indice.etape === i ? ex.indice.niveau + 1 : 1 };
  const unite = uniteDe(uniteIndice(D.boites, e));
  if (ex.indice.niveau === 1) {
    dire(
      vue,
      "Indice\u202f: " +
        (e.u >= 0
          ? "un chiffre n’a plus qu’une place dans " + unite + "."
          : "une case de " + unite + " n’a plus qu’un chiffre possible."),
    );
  } else if (ex.indice.niveau === 2) {
    dire(
      vue,
      "Indice\u202f: " +
        (e.u >= 0
          ? "cherchez la seule place du " + e.v + " dans " + unite + "."
          : "une case de " + unite + " ne peut recevoir que le " + e.v + "."),
    );
  } else {
    noterChangement(ex);
    ex.saisie[e.k] = e.v;
    ex.parIndice.add(e.k);
    ex.indice = { etape: -1, niveau: 0 };
    garder(vue, ex);
    verifierSaisie(vue, ex);
    vue.choisie = e.k;
    if (!direBravo(vue, ex))
      dire(vue, "Indice\u202f: " + e.v + " en " + caseDe(e.k) + " (" + e.raison + ").");
  }
  dessinerExercice(vue, ex);
}

// The hints of a ladder step i: the rule and where to look, then its
// pattern on the grid, then what it removes, struck; the step is then made.
function indiceDeMarche(vue, ex, i) {
  const m = vue.etapes[i];
  const niveau = ex.indice.etape === i ? ex.indice.niveau + 1 : 1;
  ex.indice = { etape: i, niveau };
  if (niveau === 3) ex.montrees.add(i);
  dire(
    vue,
    [
      "Indice\u202f: " + m.indice,
      "Indice, " + m.nom + "\u202f: les cases du motif sont encadrées, ses unités en bleu.",
      // The step's words hold their own colon.
      "Indice, " + fini(m.texte) + " Les chiffres possibles retirés sont barrés.",
    ][niveau - 1],
  );
  dessinerExercice(vue, ex);
}

// In pencil mode, a digit adds its mark to the blank cell k or takes it
// away, and Delete clears the cell's marks.
function crayonner(vue, ex, k, v) {
  noterChangement(ex);
  ex.marques[k] = v === 0 ? 0 : ex.marques[k] ^ (1 << v);
  garder(vue, ex);
  dessinerExercice(vue, ex);
  vue.cellules[k].focus();
  const reste = chiffresDe(ex.marques[k]);
  dire(
    vue,
    "Crayon, case " +
      caseDe(k) +
      "\u202f: " +
      (reste.length === 0 ? "aucun chiffre noté." : "vous avez noté " + reste.join(" ") + "."),
  );
}

function basculerCrayon(vue, ex) {
  ex.crayonne = !ex.crayonne;
  $("b-crayon").setAttribute("aria-pressed", String(ex.crayonne));
  document.body.classList.toggle("crayonne", ex.crayonne);
  dire(
    vue,
    ex.crayonne
      ? "Crayon\u202f: un chiffre tapé s’ajoute aux petits chiffres de la case, ou s’en retire."
      : "Chiffres\u202f: un chiffre tapé remplit la case.",
  );
}

function basculerCandidats(vue, ex) {
  ex.candidatsMontres = !ex.candidatsMontres;
  $("b-candidats").setAttribute("aria-pressed", String(ex.candidatsMontres));
  dessinerExercice(vue, ex);
  dire(
    vue,
    ex.candidatsMontres
      ? "Les chiffres encore possibles, d’après vos chiffres, sont montrés."
      : "Vos propres notes au crayon sont montrées.",
  );
}

function recommencer(vue, ex) {
  if (
    (ex.saisie.some((v) => v !== 0) || ex.marques.some((m) => m !== 0)) &&
    !window.confirm("Effacer tous vos chiffres de cette grille\u202f?")
  )
    return;
  noterChangement(ex);
  ex.saisie = vue.P.depart.map(() => 0);
  ex.marques = vue.P.depart.map(() => 0);
  ex.parIndice.clear();
  ex.indice = { etape: -1, niveau: 0 };
  garder(vue, ex);
  verifierSaisie(vue, ex);
  dessinerExercice(vue, ex);
  dire(vue, "Grille remise à zéro.");
}
