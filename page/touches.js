"use strict";
/* global N, $, octetsDuMoteur, ouvrirMoteur, ligneDe, D, caseDe, construireGrille, dire,
   ajusterGrille, nouvelExercice, defaire, refaire, libre, avisSur, verifierSaisie,
   dessinerExercice, premiereLibre, ecrire, fermerDIci, donnerIndice, basculerCrayon,
   basculerCandidats, recommencer, nouvelleEntree, dessinerNouvelle, ecrireNouvelle, revenirSaisie,
   viderSaisie,
   expliquerNouvelle, reprendreMiennes, enregistrerMiennes, lireFichier, imprimerFiches,
   selonAdresse, choisirLesRegles, changerMode, naviguer, allerALaGrille, listerPuzzles */
// The page's start: its three records, what each button, key, paste and
// drop does with them, and the engine opened beside the page.

// The cell k chosen, to fill in practice or entry.
function choisirCase(vue, ex, en, k) {
  if (vue.mode === "nouvelle") {
    if (!vue.moteur) return;
    vue.choisie = k;
    dessinerNouvelle(vue, en);
    vue.cellules[k].focus();
    dire(vue, "Case " + caseDe(k) + "\u202f: tapez un chiffre.");
    return;
  }
  if (vue.mode !== "exercice") return;
  vue.choisie = k;
  dessinerExercice(vue, ex);
  vue.cellules[k].focus();
  dire(
    vue,
    libre(vue.P, k)
      ? avisSur(ex, k) || "Case " + caseDe(k) + "\u202f: tapez un chiffre."
      : "Case " + caseDe(k) + "\u202f: donnée.",
  );
}

// A key in practice or entry: arrows move, a digit writes, Delete
// erases, C switches to the pencil in practice.
// A digit, Delete or G typed on a button goes to the grid: the learner has
// just pressed "Indice", say, and goes on writing.
const kVersLaGrille = /^([1-9]|Delete|Backspace|g|G)$/;
function toucheEnSaisie(vue, ex, en, ev) {
  if (ev.target instanceof HTMLSelectElement) return;
  if (ev.target instanceof HTMLButtonElement && !kVersLaGrille.test(ev.key)) return;
  const nouvelle = vue.mode === "nouvelle";
  const ecrireIci = (k, v) => (nouvelle ? ecrireNouvelle(vue, en, k, v) : ecrire(vue, ex, k, v));
  const k = vue.choisie >= 0 ? vue.choisie : nouvelle ? 0 : premiereLibre(vue.P);
  const pas = { ArrowRight: 1, ArrowLeft: -1, ArrowDown: N, ArrowUp: -N }[ev.key];
  if (pas !== undefined) {
    ev.preventDefault();
    const suivante = k + pas;
    if (suivante >= 0 && suivante < N * N && Math.abs((suivante % N) - (k % N)) <= 1)
      choisirCase(vue, ex, en, suivante);
  } else if (/^[1-9]$/.test(ev.key)) {
    ev.preventDefault();
    ecrireIci(k, Number(ev.key));
  } else if (ev.key === "Delete" || ev.key === "Backspace") {
    ev.preventDefault();
    ecrireIci(k, 0);
  } else if (ev.key.toLowerCase() === "g") {
    // G leads to the grid from anywhere, past the buttons above it.
    ev.preventDefault();
    choisirCase(vue, ex, en, k);
  } else if (!nouvelle && ev.key.toLowerCase() === "c") {
    ev.preventDefault();
    basculerCrayon(vue, ex);
  }
}

function toucheDeLaPage(vue, ex, en, ev) {
  // Ctrl+Z undoes a change of the learner's, Ctrl+Y or Ctrl+Shift+Z redoes it.
  const touche = ev.key.toLowerCase();
  if ((ev.ctrlKey || ev.metaKey) && (touche === "z" || touche === "y")) {
    const avant = touche === "y" || ev.shiftKey;
    if (vue.mode === "nouvelle") revenirSaisie(vue, en, avant);
    else if (vue.mode === "exercice") (avant ? refaire : defaire)(vue, ex);
    else return;
    ev.preventDefault();
    return;
  }
  if (ev.altKey || ev.ctrlKey || ev.metaKey) return;
  if (vue.mode === "exercice" || vue.mode === "nouvelle") {
    toucheEnSaisie(vue, ex, en, ev);
    return;
  }
  // A list or a choice keeps its own arrow keys.
  if (ev.target instanceof HTMLInputElement || ev.target instanceof HTMLSelectElement) return;
  const cible = {
    ArrowRight: vue.courante + 1,
    ArrowLeft: vue.courante - 1,
    Home: 0,
    End: vue.etapes.length,
  }[ev.key];
  if (cible === undefined) return;
  ev.preventDefault();
  naviguer(vue, cible);
}

// The buttons of the steps, of practice and of the list of puzzles.
function ecouterBoutons(vue, ex, en) {
  const clic = (id, f) => $(id).addEventListener("click", f);
  clic("b-debut", () => naviguer(vue, 0));
  clic("b-prec", () => naviguer(vue, vue.courante - 1));
  clic("b-suiv", () => naviguer(vue, vue.courante + 1));
  clic("b-fin", () => naviguer(vue, vue.etapes.length));
  clic("b-contradiction", () => naviguer(vue, vue.contradiction));
  clic("b-mode", () => {
    changerMode(vue, ex, en, vue.mode === "exercice" ? "etapes" : "exercice");
    naviguer(vue, vue.courante);
  });
  clic("b-indice", () => donnerIndice(vue, ex));
  clic("b-crayon", () => basculerCrayon(vue, ex));
  clic("b-candidats", () => basculerCandidats(vue, ex));
  clic("b-recommencer", () => recommencer(vue, ex));
  clic("b-defaire", () =>
    vue.mode === "nouvelle" ? revenirSaisie(vue, en, false) : defaire(vue, ex),
  );
  clic("b-refaire", () =>
    vue.mode === "nouvelle" ? revenirSaisie(vue, en, true) : refaire(vue, ex),
  );
  clic("b-fermer", () => fermerDIci(vue, ex, en));
  for (const touche of document.querySelectorAll("#pave button")) {
    touche.addEventListener("click", () => {
      const v = Number(touche.dataset.chiffre);
      if (vue.mode === "nouvelle") ecrireNouvelle(vue, en, vue.choisie, v);
      else ecrire(vue, ex, vue.choisie, v);
    });
  }
  for (const choix of document.querySelectorAll("input[name=fiche]")) {
    choix.addEventListener("change", () =>
      document.body.classList.toggle("sans-crayon", choix.value === "sans" && choix.checked),
    );
  }
  clic("b-grille-prec", () => allerALaGrille(vue, ex, en, vue.numero - 1));
  clic("b-grille-suiv", () => allerALaGrille(vue, ex, en, vue.numero + 1));
  // The list to pick from is made with the second puzzle (adresse.js).
  $("choix-grille").addEventListener("change", (ev) => {
    if (ev.target.id === "choix") allerALaGrille(vue, ex, en, Number(ev.target.value));
  });
  clic("b-toutes", () => imprimerFiches(() => selonAdresse(vue, ex, en)));
  $("regles-deux").addEventListener("change", (ev) =>
    choisirLesRegles(vue, ex, en, ev.target.checked),
  );
}

// The buttons, the paste and the drop that bring a new puzzle.
function ecouterEntree(vue, ex, en) {
  const clic = (id, f) => $(id).addEventListener("click", f);
  clic("b-nouvelle", () => {
    changerMode(vue, ex, en, "nouvelle");
    naviguer(vue, vue.courante);
  });
  // The grid entered, explained, or practised without its steps shown.
  const saisie = (mode) =>
    expliquerNouvelle(
      vue,
      ex,
      en,
      ligneDe(en.valeurs),
      "la grille saisie",
      () => "Grille saisie " + ++en.nombres.saisie,
      mode,
    );
  clic("b-commencer", () => saisie("etapes"));
  clic("b-exercer", () => saisie("exercice"));
  clic("b-vider", () => viderSaisie(vue, en));
  clic("b-annuler", () => {
    changerMode(vue, ex, en, "etapes");
    naviguer(vue, 0);
  });
  // A puzzle pasted anywhere, in any form the tools read.
  document.addEventListener("paste", (ev) => {
    if (!vue.moteur) return;
    ev.preventDefault();
    const nom = () => "Grille collée " + ++en.nombres.collee;
    expliquerNouvelle(vue, ex, en, ev.clipboardData.getData("text"), "la grille collée", nom);
  });
  clic("b-ouvrir", () => $("fichier").click());
  clic("b-enregistrer", () => enregistrerMiennes(en));
  $("fichier").addEventListener("change", () => lireFichier(vue, ex, en, $("fichier").files[0]));
  document.addEventListener("dragover", (ev) => {
    if (vue.moteur && ev.dataTransfer.types.includes("Files")) ev.preventDefault();
  });
  document.addEventListener("drop", (ev) => {
    if (!vue.moteur || ev.dataTransfer.files.length === 0) return;
    ev.preventDefault();
    lireFichier(vue, ex, en, ev.dataTransfer.files[0]);
  });
}

// The engine opens beside the page, which works without it; a browser
// too old for it only goes without new puzzles.
const kEchauffement = 3;
function ouvrirLeMoteur(vue, ex, en) {
  const moteurEmballe = $("moteur").textContent.trim();
  if (!moteurEmballe) return;
  octetsDuMoteur(moteurEmballe)
    .then(ouvrirMoteur)
    .then((m) => {
      vue.moteur = m;
      reprendreMiennes(vue, en);
      for (const id of ["b-nouvelle", "b-fermer", "b-candidats", "b-ouvrir"]) $(id).hidden = false;
      verifierSaisie(vue, ex);
      if (vue.mode === "exercice") dessinerExercice(vue, ex);
      performance.mark("moteur-pret");
      document.body.dataset.moteur = "pret";
      selonAdresse(vue, ex, en);
      // The browser compiles the engine's busiest paths for speed once they
      // have run a while: the puzzle shown, run a few times now, spares the
      // learner's first digits twice the wait.
      const depart = vue.P && ligneDe(vue.P.depart);
      for (let fois = 0; depart && fois < kEchauffement; ++fois) m.expliquerTexte("", depart);
    })
    .catch(() => {
      document.body.dataset.moteur = "absent";
    });
}

function demarrer() {
  // The view: the puzzle shown, its index in D.puzzles, its steps, the
  // step shown, the mode ("etapes", "exercice", or "nouvelle" while a
  // puzzle is entered), the cell being filled, the grid's cells and what
  // the steps drew in them, the engine once open, whether the ladder's
  // rules follow the two rules, and the step where a learner's guess meets
  // a contradiction.
  const vue = {
    P: null,
    numero: 0,
    etapes: [],
    courante: 0,
    mode: "etapes",
    choisie: -1,
    boutons: [],
    placeeA: new Map(),
    cellules: [],
    peint: [],
    moteur: null,
    echelle: true,
    contradiction: -1,
  };
  const ex = nouvelExercice(),
    en = nouvelleEntree();
  vue.cellules = construireGrille((k) => choisirCase(vue, ex, en, k));
  ecouterBoutons(vue, ex, en);
  ecouterEntree(vue, ex, en);
  listerPuzzles(vue);
  window.addEventListener("resize", () => ajusterGrille(vue));
  document.addEventListener("keydown", (ev) => toucheDeLaPage(vue, ex, en, ev));
  window.addEventListener("popstate", () => selonAdresse(vue, ex, en));
  window.addEventListener("hashchange", () => selonAdresse(vue, ex, en));
  selonAdresse(vue, ex, en);
  $("b-annuler").hidden = D.puzzles.length === 0;
  ouvrirLeMoteur(vue, ex, en);
}

demarrer();
