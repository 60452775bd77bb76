"use strict";
/* global octetsDuMoteur, ouvrirMoteur */
// The build strips comments as text, not as a parser would
// (cmake/embarquer.cmake): each line's indentation, each line starting
// "//", each "/* */" and what follows "; // " go, in strings and templates
// too, so none may hold those or run over lines. A "//" after anything
// else than "; " stays in the page, as does one on the file's first line.

// The page draws what the explanation recorded and knows no rule: for each
// puzzle the start grid and lists, and for each step its cell, digit, unit,
// reason and the lists it took the digit from. A puzzle entered or pasted
// here is read, checked and explained by the engine that the page carries
// (moteur.js), which answers in the same form.
(function () {
  const D = JSON.parse(document.getElementById("donnees").textContent);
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
  // kNomMax characters, the whole name on hover.
  const kNomMax = 80;
  const remplacerControles = (texte, par) =>
    [...texte].map((c) => (c < " " || c === "\x7f" ? par : c)).join("");
  function nommer(element, nom, apres = "") {
    const propre = remplacerControles(nom, "\ufffd");
    element.textContent =
      (propre.length > kNomMax ? propre.slice(0, kNomMax - 1) + "…" : propre) + apres;
    element.title = propre + apres;
    return element;
  }

  // A text's 32-bit FNV-1a hash, in hexadecimal.
  function empreinte(texte) {
    let h = 0x811c9dc5;
    for (let i = 0; i < texte.length; ++i) h = Math.imul(h ^ texte.charCodeAt(i), 0x01000193);
    return (h >>> 0).toString(16).padStart(8, "0");
  }

  // A count and its noun, singular below 2, as French counts.
  const compte = (n, singulier, pluriel) => n + " " + (n < 2 ? singulier : pluriel);

  // Cell k's and unit u's names, as the page's data give them (units:
  // rows 0 to 8, columns 9 to 17, boxes 18 to 26; named from 1 to 9).
  const caseDe = (k) => D.cases[k];
  const uniteDe = (u) => D.unites[u];
  // Whether cell k is in unit u (rows 0 to 8, columns 9 to 17, boxes 18 to 26).
  const dansUnite = (u, k) =>
    u < N ? Math.floor(k / N) === u : u < 2 * N ? k % N === u - N : D.boites[k] === u - 2 * N;

  // The digits of a mask of candidates (bit d for the digit d), and the
  // mask drawn as small digits in their places.
  const chiffresDe = (masque) => [1, 2, 3, 4, 5, 6, 7, 8, 9].filter((d) => (masque >> d) & 1);
  function crayonDe(masque, classe) {
    const crayon = el("span", classe ? "crayon " + classe : "crayon");
    for (let d = 1; d <= N; ++d)
      crayon.appendChild(el("span", "", (masque >> d) & 1 ? String(d) : ""));
    return crayon;
  }

  // The cells that hold a digit given twice in a unit.
  const doublesDe = (p) => new Set(p.doublons.flatMap(([, , a, b]) => [a, b]));

  // The marks of the cell being filled, in a grid of `valeurs`: the cell,
  // the cells of its row, column and box, lightly, and the other copies
  // of its digit.
  function marquerChoix(classes, k, valeurs) {
    if (choisie < 0) return;
    const r = Math.floor(k / N),
      c = k % N,
      rc = Math.floor(choisie / N),
      cc = choisie % N;
    if (k === choisie) classes.push("choisie");
    else if (r === rc || c === cc || D.boites[k] === D.boites[choisie]) classes.push("voisine");
    if (k !== choisie && valeurs[choisie] !== 0 && valeurs[k] === valeurs[choisie])
      classes.push("meme-chiffre");
  }

  // A step: [sweep, cell, digit, unit or -1, lists it took the digit from,
  // emptied ones when there are some], and its reason in the data's words,
  // each "@" filled in turn by the digit and the unit.
  const etape = ([b, k, v, u, retirees, videes = []]) => ({
    b,
    k,
    v,
    u,
    raison:
      u < 0
        ? D.raisons.seulCandidat
        : D.raisons.seulePlace.replace("@", String(v)).replace("@", uniteDe(u)),
    retirees,
    videes,
  });

  let P = null; // the puzzle shown
  let numero = 0; // its index in D.puzzles
  let etapes = [];
  let courante = 0; // the step shown
  let mode = "etapes"; // or "exercice", or "nouvelle" while a puzzle is entered

  // ---------------------------------------------------------------------
  // The grid, built once: a table with its row and column headers.
  const table = $("grille"),
    cellules = [];
  const tete = table.createTHead().insertRow();
  const coin = el("th");
  coin.setAttribute("aria-hidden", "true");
  tete.appendChild(coin);
  // A row's or a column's header, numbered from 1 as the page counts.
  const enTete = (i, portee, mot) => {
    const th = el("th", "", String(i + 1));
    th.scope = portee;
    th.setAttribute("aria-label", mot + " " + (i + 1));
    return th;
  };
  for (let c = 0; c < N; ++c) tete.appendChild(enTete(c, "col", "colonne"));
  const corps = table.createTBody();
  for (let r = 0; r < N; ++r) {
    const ligne = corps.insertRow();
    ligne.appendChild(enTete(r, "row", "ligne"));
    for (let c = 0; c < N; ++c) {
      const td = ligne.insertCell();
      td.dataset.r = r;
      td.dataset.c = c;
      td.addEventListener("click", () => choisirCase(r * N + c));
      cellules.push(td);
    }
  }

  // Thick lines around each box.
  function bords(k) {
    const r = Math.floor(k / N),
      c = k % N;
    return [
      r === 0 || D.boites[k] !== D.boites[k - N] ? "b-haut" : "",
      c === 0 || D.boites[k] !== D.boites[k - 1] ? "b-gauche" : "",
      r === N - 1 ? "b-bas" : "",
      c === N - 1 ? "b-droite" : "",
    ].filter(Boolean);
  }

  // The grid, the lists and what the last step removed, after s steps.
  function etat(s) {
    const valeurs = P.depart.slice(),
      masques = P.avant.slice();
    let retires = [];
    for (let i = 0; i < s; ++i) {
      const e = etapes[i];
      valeurs[e.k] = e.v;
      masques[e.k] = 0;
      for (const p of e.retirees) masques[p] &= ~(1 << e.v);
      if (i === s - 1) retires = e.retirees;
    }
    return { valeurs, masques, retires: new Set(retires) };
  }

  // ---------------------------------------------------------------------
  // The walk through the steps.

  function dessinerEtape(s) {
    const { valeurs, masques, retires } = etat(s);
    const e = s > 0 ? etapes[s - 1] : null;
    const doubles = doublesDe(P);
    for (let k = 0; k < N * N; ++k) {
      const td = cellules[k],
        v = valeurs[k];
      const classes = bords(k);
      td.replaceChildren();
      td.dataset.v = v;
      td.removeAttribute("aria-invalid");
      td.removeAttribute("tabindex");
      let dit = caseDe(k) + "\u202f: ";
      if (v !== 0) {
        const donnee = P.depart[k] !== 0;
        classes.push(donnee ? "donnee" : "placee");
        td.appendChild(el("span", "valeur", String(v)));
        dit += v + (donnee ? ", donnée" : ", placée à l’étape " + placeeA.get(k));
        if (doubles.has(k)) {
          classes.push("mal");
          td.appendChild(el("span", "marque", "en double"));
          dit += ", en double";
        }
      } else if (masques[k] === 0) {
        classes.push("mal");
        td.appendChild(el("span", "marque", "aucun candidat"));
        dit += "vide, aucun candidat";
        if (e && retires.has(k)) {
          const crayon = el("span", "crayon");
          crayon.appendChild(el("span", "retire", String(e.v)));
          td.appendChild(crayon);
        }
      } else {
        const crayon = el("span", "crayon"),
          liste = [];
        for (let d = 1; d <= N; ++d) {
          const present = (masques[k] >> d) & 1,
            retire = e && d === e.v && retires.has(k);
          crayon.appendChild(
            el("span", retire ? "retire" : "", present || retire ? String(d) : ""),
          );
          if (present) liste.push(d);
        }
        td.appendChild(crayon);
        dit += "vide, candidats " + liste.join(" ");
        if (e && retires.has(k)) dit += ", le " + e.v + " vient d’être retiré";
      }
      if (e && k === e.k) {
        classes.push("ici");
        dit += ", placée à cette étape";
      } else if (e && e.u >= 0 && dansUnite(e.u, k)) classes.push("unite");
      td.className = classes.join(" ");
      td.setAttribute("aria-label", dit);
    }
  }

  const liste = $("liste");
  let boutons = [];
  let placeeA = new Map();

  // The steps, grouped by sweep.
  function listerEtapes() {
    liste.replaceChildren();
    boutons = [];
    let k = 0;
    for (let b = 1; b <= P.balayages; ++b) {
      const titre = el("li", "balayage", "Passage " + b);
      liste.appendChild(titre);
      const debut = k;
      for (; k < etapes.length && etapes[k].b === b; ++k) {
        const e = etapes[k],
          li = el("li");
        const bouton = el("button");
        bouton.appendChild(el("span", "numero", k + 1 + "."));
        bouton.appendChild(document.createTextNode(" " + e.v + " en " + caseDe(e.k)));
        bouton.appendChild(el("span", "raison", e.raison));
        bouton.type = "button";
        bouton.dataset.etape = k + 1;
        bouton.addEventListener("click", () => {
          naviguer(Number(bouton.dataset.etape));
          montrerGrille();
        });
        boutons.push(bouton);
        li.appendChild(bouton);
        liste.appendChild(li);
        for (const p of e.videes) {
          liste.appendChild(
            el("li", "videe", "La case " + caseDe(p) + " n’a plus aucun candidat."),
          );
        }
      }
      if (k === debut)
        titre.textContent += "\u202f: aucune case n’est forcée, les deux règles s’arrêtent là.";
    }
    if (P.balayages === 0) {
      liste.appendChild(el("li", "balayage", "Aucune case vide\u202f: rien à remplir."));
    }
  }

  // Brings the grid into view when a step is taken in the list with the
  // grid out of sight, as on a phone, where the list is below it.
  function montrerGrille() {
    const r = table.getBoundingClientRect();
    if (r.bottom < 0 || r.top > window.innerHeight) table.scrollIntoView({ block: "start" });
  }

  // Brings a step into view inside the list, when the list scrolls on its
  // own; the page itself stays where the reader put it.
  function montrer(bouton) {
    const haut = bouton.offsetTop,
      bas = haut + bouton.offsetHeight;
    if (haut < liste.scrollTop) liste.scrollTop = haut;
    else if (bas > liste.scrollTop + liste.clientHeight) liste.scrollTop = bas - liste.clientHeight;
  }

  function montrerEtape(s) {
    const total = etapes.length;
    courante = Math.max(0, Math.min(total, s));
    dessinerEtape(courante);
    boutons.forEach((b, i) => {
      if (i + 1 === courante) b.setAttribute("aria-current", "step");
      else b.removeAttribute("aria-current");
    });
    if (courante > 0) montrer(boutons[courante - 1]);
    const e = courante > 0 ? etapes[courante - 1] : null;
    $("etat").textContent = e
      ? "Étape " +
        courante +
        " sur " +
        total +
        "\u202f: " +
        e.v +
        " en " +
        caseDe(e.k) +
        " (" +
        e.raison +
        ")."
      : "Départ\u202f: " + compte(total, "étape", "étapes") + " à parcourir.";
    const active = document.activeElement;
    $("b-debut").disabled = $("b-prec").disabled = courante === 0;
    $("b-fin").disabled = $("b-suiv").disabled = courante === total;
    // A button that the walk just disabled keeps no focus: it goes to the
    // way back, or at the start to the way on, rather than to the page.
    if (active instanceof HTMLButtonElement && active.disabled) {
      (courante === 0 ? $("b-suiv") : $("b-prec")).focus();
    }
    document.body.classList.toggle("depart", courante === 0);
    ajusterGrille();
  }

  // ---------------------------------------------------------------------
  // Practice: the learner fills the grid, each digit checked against the
  // closing; hints follow the closing's order of steps.

  let saisie = []; // the learner's digits, 0 for none
  let marques = []; // the learner's pencil marks: bit d for the digit d
  let crayonne = false; // digits typed go into the pencil marks
  let candidatsMontres = false; // the engine's candidates shown over the marks
  let avantExercice = null; // those candidates, for the learner's grid
  let choisie = -1; // the cell being filled
  let indice = { etape: -1, niveau: 0 };
  const attendu = new Map(); // cell -> the digit the closing places there
  const parIndice = new Set(); // the cells that a hint filled, not the learner
  // The learner's grid before each change, to undo it, and after each undo,
  // to redo it.
  let defaites = [];
  let refaites = [];
  const instantane = () => ({
    saisie: saisie.slice(),
    marques: marques.slice(),
    parIndice: [...parIndice],
  });
  function noterChangement() {
    defaites.push(instantane());
    refaites = [];
  }
  // Goes back, or forth, one change.
  function revenir(depuis, vers, texte) {
    if (mode !== "exercice" || depuis.length === 0) return;
    vers.push(instantane());
    const etat = depuis.pop();
    saisie = etat.saisie;
    marques = etat.marques;
    parIndice.clear();
    for (const k of etat.parIndice) parIndice.add(k);
    indice = { etape: -1, niveau: 0 };
    garder();
    verifierSaisie();
    dessinerExercice();
    dire(texte);
  }
  const defaire = () => revenir(defaites, refaites, "Dernière modification défaite.");
  const refaire = () => revenir(refaites, defaites, "Modification refaite.");

  // The learner's grid is kept under the puzzle itself, not the page's
  // path: a page written again for another puzzle starts afresh.
  const cleDeStockage = () => "sudoku-explique:" + P.depart.join(",");
  function garder() {
    try {
      localStorage.setItem(cleDeStockage(), JSON.stringify(saisie));
      localStorage.setItem(cleDeStockage() + ":indices", JSON.stringify([...parIndice]));
      localStorage.setItem(cleDeStockage() + ":crayon", JSON.stringify(marques));
    } catch {
      // Storage may be off for local files: practice goes on without it.
    }
  }
  // Whether what storage gave back is a learner's grid of this puzzle: a
  // digit 1 to 9 or 0 in each cell, and digits only where it is blank.
  const estGrilleDe = (g, max) =>
    Array.isArray(g) &&
    g.length === N * N &&
    g.every((v, k) => Number.isInteger(v) && v >= 0 && v <= max && (v === 0 || libre(k)));
  // Pencil marks: bits 1 to 9.
  const kToutesMarques = (1 << (N + 1)) - 2;
  const estMarques = (g) => estGrilleDe(g, kToutesMarques) && g.every((m) => (m & 1) === 0);
  function reprendre() {
    saisie = P.depart.map(() => 0);
    marques = P.depart.map(() => 0);
    parIndice.clear();
    try {
      const gardee = JSON.parse(localStorage.getItem(cleDeStockage()) || "null");
      if (estGrilleDe(gardee, N)) saisie = gardee;
      const crayon = JSON.parse(localStorage.getItem(cleDeStockage() + ":crayon") || "null");
      if (estMarques(crayon)) marques = crayon;
      const indices = JSON.parse(localStorage.getItem(cleDeStockage() + ":indices") || "[]");
      for (const k of Array.isArray(indices) ? indices : []) {
        if (Number.isInteger(k) && k >= 0 && k < N * N && saisie[k] !== 0) parIndice.add(k);
      }
    } catch {
      // Nothing kept, or not readable: start afresh.
    }
    verifierSaisie();
  }

  const libre = (k) => P.depart[k] === 0;
  // The learner's digits that stand twice in a unit, as the engine finds
  // them in the grid: cell -> the unit.
  const enDouble = new Map();
  const juste = (k) =>
    saisie[k] !== 0 && !enDouble.has(k) && (!attendu.has(k) || attendu.get(k) === saisie[k]);

  // 81 values as a collection line's cells, as the engine reads them;
  // null where a value is no digit (a puzzle file may give one).
  const ligneDe = (valeurs) =>
    valeurs.every((v) => v >= 0 && v <= N)
      ? valeurs.map((v) => (v === 0 ? "." : String(v))).join("")
      : null;
  // The grid as the learner has it: the givens and the learner's digits.
  const valeursDeLExercice = () => P.depart.map((v, k) => (libre(k) ? saisie[k] : v));

  // Asks the engine which of the learner's digits stand twice in a unit,
  // and what candidates the learner's grid leaves.
  function verifierSaisie() {
    enDouble.clear();
    if (P === null) return;
    avantExercice = P.avant;
    const texte = moteur && saisie.some((v) => v !== 0) ? ligneDe(valeursDeLExercice()) : null;
    if (texte === null) return;
    const lue = moteur.expliquer("la grille de l’exercice", texte).puzzles[0];
    avantExercice = lue.avant;
    for (const [, u, a, b] of lue.doublons) {
      for (const k of [a, b])
        if (libre(k) && saisie[k] !== 0 && !enDouble.has(k)) enDouble.set(k, u);
    }
  }

  const finie = () => P.depart.every((v, k) => !libre(k) || juste(k));

  // What the page says of the learner's digit in cell k.
  function avisSur(k) {
    if (saisie[k] === 0) return "";
    if (enDouble.has(k)) {
      return (
        "Faux\u202f: le " + saisie[k] + " est deux fois dans " + uniteDe(enDouble.get(k)) + "."
      );
    }
    if (!attendu.has(k)) {
      return (
        "Les deux règles ne remplissent pas la case " +
        caseDe(k) +
        "\u202f: ce " +
        saisie[k] +
        " est votre choix\u202f; «\u202fFermer d’ici\u202f» dit où il mène."
      );
    }
    return attendu.get(k) === saisie[k]
      ? "Juste\u202f: le " + saisie[k] + " va en " + caseDe(k) + "."
      : "Faux\u202f: le " + saisie[k] + " ne va pas en " + caseDe(k) + ".";
  }

  function dessinerExercice() {
    const doubles = doublesDe(P);
    const cible = indice.niveau > 0 ? etapes[indice.etape] : null;
    const valeurs = valeursDeLExercice();
    for (let k = 0; k < N * N; ++k) {
      const td = cellules[k];
      const classes = bords(k);
      td.replaceChildren();
      td.removeAttribute("aria-invalid");
      td.tabIndex = k === choisie || (choisie < 0 && k === premiereLibre()) ? 0 : -1;
      let dit = caseDe(k) + "\u202f: ";
      const v = valeurs[k];
      td.dataset.v = v;
      if (!libre(k)) {
        classes.push("donnee");
        td.appendChild(el("span", "valeur", String(v)));
        dit += v + ", donnée";
        if (doubles.has(k)) classes.push("mal");
      } else if (v !== 0) {
        const bon = juste(k);
        classes.push("saisie", bon ? (attendu.has(k) ? "juste" : "libre") : "faux");
        td.appendChild(el("span", "valeur", String(v)));
        if (!bon) {
          td.setAttribute("aria-invalid", "true");
          td.appendChild(el("span", "marque", "faux"));
        } else if (parIndice.has(k)) {
          classes.push("par-indice");
          td.appendChild(el("span", "marque indice", "indice"));
        }
        dit += v + ", " + avisSur(k) + (parIndice.has(k) ? " Placé par un indice." : "");
      } else {
        // The engine's candidates on request, else the learner's own marks.
        const masque = candidatsMontres ? avantExercice[k] : marques[k];
        if (masque !== 0) td.appendChild(crayonDe(masque, candidatsMontres ? "" : "mien"));
        dit +=
          "vide" +
          (masque === 0
            ? ""
            : (candidatsMontres ? ", candidats " : ", vos candidats ") +
              chiffresDe(masque).join(" "));
      }
      marquerChoix(classes, k, valeurs);
      if (cible && dansUnite(uniteIndice(cible), k)) classes.push("unite");
      td.className = classes.join(" ");
      td.setAttribute("aria-label", dit);
    }
  }

  const premiereLibre = () => P.depart.findIndex((v) => v === 0);
  // The unit a hint shows: the step's own, or the box of a single candidate.
  const uniteIndice = (e) => (e.u >= 0 ? e.u : 2 * N + D.boites[e.k]);

  function dire(texte) {
    $("etat").textContent = texte;
    ajusterGrille();
  }

  // The grid as large as the window lets it be, its cells square: the
  // controls above it, the pad below it in practice or entry, and the side
  // column beside it on a wide window, all in view. Measured again after a
  // change, as the buttons above wrap by the width the grid gives them.
  const kCaseMin = 26; // px: still a cell to tap and to read
  const kLargeurACote = 48; // rem: from this window width the side column goes beside the grid
  const kColonneCote = 20; // rem: the side column's narrowest
  function ajusterGrille() {
    if (document.body.classList.contains("toutes")) return;
    const racine = document.documentElement;
    const rem = parseFloat(window.getComputedStyle(racine).fontSize);
    const principal = document.querySelector("main");
    const style = window.getComputedStyle(principal);
    const large =
      principal.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    // On a short, wide window the style sets the controls in a column
    // beside the grid, the pad among them.
    const plateau = window.getComputedStyle(document.querySelector(".plateau"));
    const aCote = plateau.display === "grid";
    const controles = aCote
      ? parseFloat(plateau.gridTemplateColumns.split(" ").pop()) + parseFloat(plateau.columnGap)
      : 0;
    const cote =
      !aCote && window.innerWidth >= kLargeurACote * rem
        ? kColonneCote * rem + parseFloat(style.columnGap)
        : 0;
    for (let fois = 0; fois < 2; ++fois) {
      const haut = cellules[0].getBoundingClientRect().top + window.scrollY;
      const entete = cellules[0].getBoundingClientRect().left - table.getBoundingClientRect().left;
      const dessous = mode === "etapes" || aCote ? 0 : $("pave").offsetHeight + rem;
      const parHauteur = (window.innerHeight - haut - dessous - rem / 2) / N;
      const parLargeur = (large - cote - controles - entete) / N;
      const taille = Math.max(kCaseMin, Math.floor(Math.min(parHauteur, parLargeur))) + "px";
      if (racine.style.getPropertyValue("--case-ecran") === taille) break;
      racine.style.setProperty("--case-ecran", taille);
    }
  }
  window.addEventListener("resize", ajusterGrille);

  function choisirCase(k) {
    if (mode === "nouvelle") {
      if (!moteur) return;
      choisie = k;
      dessinerNouvelle();
      cellules[k].focus();
      dire("Case " + caseDe(k) + "\u202f: tapez un chiffre.");
      return;
    }
    if (mode !== "exercice") return;
    choisie = k;
    dessinerExercice();
    cellules[k].focus();
    dire(
      libre(k)
        ? avisSur(k) || "Case " + caseDe(k) + "\u202f: tapez un chiffre."
        : "Case " + caseDe(k) + "\u202f: donnée.",
    );
  }

  function ecrire(k, v) {
    if (k < 0 || !libre(k)) return;
    if (crayonne && saisie[k] === 0) {
      crayonner(k, v);
      return;
    }
    noterChangement();
    saisie[k] = v;
    parIndice.delete(k);
    indice = { etape: -1, niveau: 0 };
    garder();
    verifierSaisie();
    dessinerExercice();
    cellules[k].focus();
    if (v !== 0 && finie())
      dire("Bravo\u202f! La grille est finie, et toutes ses cases sont justes.");
    else dire(v === 0 ? "Case " + caseDe(k) + " effacée." : avisSur(k));
  }

  // Closes with the two rules from the learner's grid, as a puzzle of its
  // own, once no digit of the learner's is wrong: the steps from there,
  // and whether the learner's own choices lead to a contradiction.
  function fermerDIci() {
    if (montrerFaux()) return;
    const texte = ligneDe(valeursDeLExercice());
    if (texte === null) return;
    const reponse = moteur.expliquer("la grille de l’exercice", texte);
    const i = ajouterPuzzles(reponse, P.nom + ", fermée d’ici");
    choisirPuzzle(i);
    changerMode("etapes");
    naviguer(0);
  }

  // Points first at a wrong digit of the learner's, if there is one: a
  // hint or a closing from a wrong grid would go against the page.
  function montrerFaux() {
    const faux = P.depart.findIndex((v, k) => libre(k) && saisie[k] !== 0 && !juste(k));
    if (faux < 0) return false;
    choisie = faux;
    indice = { etape: -1, niveau: 0 };
    dessinerExercice();
    dire("D’abord\u202f: " + avisSur(faux));
    return true;
  }

  // The first unit of cell k's row, column and box that holds cell j, or -1.
  const uniteCommune = (j, k) =>
    [Math.floor(k / N), N + (k % N), 2 * N + D.boites[k]].find((u) => dansUnite(u, j)) ?? -1;

  // The first step, in the closing's order, whose cell is not yet right.
  const etapeSuivante = () => etapes.findIndex((e) => saisie[e.k] !== e.v);

  function donnerIndice() {
    if (montrerFaux()) return;
    const i = etapeSuivante();
    if (i < 0) {
      dire(
        etapes.length === 0
          ? "Les deux règles ne placent aucun chiffre dans cette grille."
          : "Toutes les cases que les deux règles savent placer sont justes.",
      );
      return;
    }
    const e = etapes[i];
    // A digit of the learner's own choice where the rules leave the cell
    // open, which the step's digit would meet in a unit: named, not met.
    const choix = P.depart.findIndex(
      (v, k) => libre(k) && k !== e.k && saisie[k] === e.v && uniteCommune(k, e.k) >= 0,
    );
    if (choix >= 0) {
      choisie = choix;
      indice = { etape: -1, niveau: 0 };
      dessinerExercice();
      dire(
        "D’abord\u202f: votre " +
          e.v +
          " en " +
          caseDe(choix) +
          " va contre les deux règles, qui placent le " +
          e.v +
          " ailleurs dans " +
          uniteDe(uniteCommune(choix, e.k)) +
          ".",
      );
      return;
    }
    indice = { etape: i, niveau: indice.etape === i ? indice.niveau + 1 : 1 };
    const unite = uniteDe(uniteIndice(e));
    if (indice.niveau === 1) {
      dire(
        "Indice\u202f: " +
          (e.u >= 0
            ? "un chiffre n’a plus qu’une place dans " + unite + "."
            : "une case de " + unite + " n’a plus qu’un candidat."),
      );
    } else if (indice.niveau === 2) {
      dire(
        "Indice\u202f: " +
          (e.u >= 0
            ? "cherchez la seule place du " + e.v + " dans " + unite + "."
            : "une case de " + unite + " ne peut recevoir que le " + e.v + "."),
      );
    } else {
      noterChangement();
      saisie[e.k] = e.v;
      parIndice.add(e.k);
      indice = { etape: -1, niveau: 0 };
      garder();
      verifierSaisie();
      choisie = e.k;
      dire("Indice\u202f: " + e.v + " en " + caseDe(e.k) + " (" + e.raison + ").");
    }
    dessinerExercice();
  }

  // In pencil mode, a digit adds its mark to the blank cell k or takes it
  // away, and Delete clears the cell's marks.
  function crayonner(k, v) {
    noterChangement();
    marques[k] = v === 0 ? 0 : marques[k] ^ (1 << v);
    garder();
    dessinerExercice();
    cellules[k].focus();
    const reste = chiffresDe(marques[k]);
    dire(
      "Crayon, case " +
        caseDe(k) +
        "\u202f: " +
        (reste.length === 0 ? "aucun candidat noté." : "vos candidats " + reste.join(" ") + "."),
    );
  }

  function basculerCrayon() {
    crayonne = !crayonne;
    $("b-crayon").setAttribute("aria-pressed", String(crayonne));
    document.body.classList.toggle("crayonne", crayonne);
    dire(
      crayonne
        ? "Crayon\u202f: un chiffre tapé s’ajoute aux candidats de la case, ou s’en retire."
        : "Chiffres\u202f: un chiffre tapé remplit la case.",
    );
  }

  function basculerCandidats() {
    candidatsMontres = !candidatsMontres;
    $("b-candidats").setAttribute("aria-pressed", String(candidatsMontres));
    dessinerExercice();
    dire(
      candidatsMontres
        ? "Les candidats que laissent vos chiffres sont montrés."
        : "Vos propres candidats sont montrés.",
    );
  }

  function recommencer() {
    if (
      (saisie.some((v) => v !== 0) || marques.some((m) => m !== 0)) &&
      !window.confirm("Effacer tous vos chiffres de cette grille\u202f?")
    )
      return;
    noterChangement();
    saisie = P.depart.map(() => 0);
    marques = P.depart.map(() => 0);
    parIndice.clear();
    indice = { etape: -1, niveau: 0 };
    garder();
    verifierSaisie();
    dessinerExercice();
    dire("Grille remise à zéro.");
  }

  // ---------------------------------------------------------------------
  // A new puzzle, entered cell by cell or pasted: the engine reads it with
  // the tools' own readers, checks it and explains it, and it joins the
  // page's puzzles, to walk and practise as they are.

  let moteur = null;
  let entree = Array(N * N).fill(0); // the digits entered, 0 for none
  const nombres = { saisie: 0, collee: 0 }; // puzzles added so far, for their names

  // The learner's own puzzles, kept in the browser as collection lines
  // ({nom, ligne}: a name and 81 cells) and read back when the page opens.
  // Pages opened from files share one storage in a browser, so they are
  // kept under the page they were brought to: its name and a hash of its
  // own puzzles, which the page holds before any is brought.
  const cleDesMiennes =
    "sudoku-explique:mes-grilles:" +
    D.nom +
    ":" +
    empreinte(D.puzzles.map((p) => p.nom + " " + p.depart.join(",")).join("\n"));
  const kMiennesMax = 100;
  let miennes = [];
  const estMienne = (g) =>
    g !== null &&
    typeof g === "object" &&
    typeof g.nom === "string" &&
    g.nom.length <= 200 &&
    typeof g.ligne === "string" &&
    /^[1-9.]{81}$/.test(g.ligne);
  function garderMiennes() {
    try {
      localStorage.setItem(cleDesMiennes, JSON.stringify(miennes));
    } catch {
      // Storage may be off for local files: the puzzles stay for this visit.
    }
    $("b-enregistrer").hidden = miennes.length === 0;
  }

  // Adds the puzzles of the engine's answer to the page, a lone puzzle
  // under `nom`, those of a set under the names the engine gives them, and
  // keeps them among the learner's own; returns the index of the first.
  function ajouterPuzzles(reponse, nom, garder = true) {
    const premier = D.puzzles.length;
    for (const p of reponse.puzzles) {
      if (reponse.puzzles.length === 1) p.nom = nom;
      D.puzzles.push(p);
      const ligne = ligneDe(p.depart);
      if (garder && ligne !== null && miennes.length < kMiennesMax) {
        miennes.push({ nom: p.nom, ligne });
      }
    }
    if (garder) garderMiennes();
    $("b-annuler").hidden = false;
    listerPuzzles();
    return premier;
  }

  // The grid being entered, as the engine finds it after each digit: a
  // digit twice in a unit, a blank cell left without a candidate, and what
  // the two rules make of it.
  function dessinerNouvelle() {
    const p = moteur.expliquer("la grille saisie", ligneDe(entree)).puzzles[0];
    const doubles = doublesDe(p);
    for (let k = 0; k < N * N; ++k) {
      const td = cellules[k];
      const classes = bords(k);
      const v = entree[k];
      td.replaceChildren();
      td.removeAttribute("aria-invalid");
      td.tabIndex = k === Math.max(choisie, 0) ? 0 : -1;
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
      marquerChoix(classes, k, entree);
      td.className = classes.join(" ");
      td.setAttribute("aria-label", dit);
    }
    $("lecture").replaceChildren(...p.lecture.map((l) => el("li", "", l)));
    const verdict = $("verdict");
    verdict.textContent = "Avec les deux règles\u202f: " + p.verdict;
    verdict.className = p.sorte;
  }

  function ecrireNouvelle(k, v) {
    if (k < 0 || !moteur) return;
    entree[k] = v;
    dessinerNouvelle();
    cellules[k].focus();
    dire(v === 0 ? "Case " + caseDe(k) + " effacée." : "Case " + caseDe(k) + "\u202f: " + v + ".");
  }

  // The page's puzzle, or set, made of `texte` (a string or its bytes),
  // read under `nom` and listed as `nomDansLaListe`, shown at its start;
  // or what is wrong with the text, and where.
  function expliquerNouvelle(texte, nom, nomDansLaListe) {
    const reponse = moteur.expliquer(nom, texte);
    if (reponse.erreur !== undefined) {
      const ou =
        reponse.ligne > 0
          ? "ligne " + reponse.ligne + " du texte, colonne " + reponse.colonne + "\u202f: "
          : "";
      dire("Grille illisible\u202f: " + ou + reponse.erreur + ".");
      return;
    }
    choisirPuzzle(ajouterPuzzles(reponse, nomDansLaListe));
    changerMode("etapes");
    naviguer(0);
    if (reponse.puzzles.length > 1) {
      const mauvaises = reponse.mauvaises;
      dire(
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
  function reprendreMiennes() {
    let gardees = [];
    try {
      gardees = JSON.parse(localStorage.getItem(cleDesMiennes) || "[]");
    } catch {
      // Not readable: nothing to take back.
    }
    miennes = (Array.isArray(gardees) ? gardees : []).filter(estMienne).slice(0, kMiennesMax);
    for (const g of miennes)
      ajouterPuzzles(moteur.expliquer("la grille gardée", g.ligne), g.nom, false);
    $("b-enregistrer").hidden = miennes.length === 0;
  }

  // The learner's puzzles as a collection file, one a line with its name,
  // as sudoku-batch and sudoku-explain --html read it.
  function enregistrerMiennes() {
    const texte = miennes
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
  function lireFichier(fichier) {
    if (!moteur || !fichier) return;
    fichier
      .arrayBuffer()
      .then((octets) => expliquerNouvelle(new Uint8Array(octets), fichier.name, fichier.name));
  }

  // ---------------------------------------------------------------------
  // Modes, puzzles and the address, which follows the walk.

  function choisirPuzzle(i) {
    numero = i;
    P = D.puzzles[i];
    etapes = P.etapes.map(etape);
    placeeA = new Map(etapes.map((e, j) => [e.k, j + 1]));
    attendu.clear();
    for (const e of etapes) attendu.set(e.k, e.v);
    montrerLecture();
    if ($("choix")) $("choix").value = String(i);
    $("b-grille-prec").disabled = i === 0;
    $("b-grille-suiv").disabled = i === D.puzzles.length - 1;
    listerEtapes();
    reprendre();
    defaites = [];
    refaites = [];
    choisie = -1;
    indice = { etape: -1, niveau: 0 };
  }

  // The puzzle's reading and verdict, as the explanation gives them.
  function montrerLecture() {
    const verdict = $("verdict");
    verdict.textContent = "Verdict\u202f: " + P.verdict;
    verdict.className = P.sorte;
    $("lecture").replaceChildren(...P.lecture.map((l) => el("li", "", l)));
  }

  const prefixe = () => (D.puzzles.length > 1 ? "#p" + (numero + 1) + "-" : "#");
  function adresse() {
    if (mode === "nouvelle") return "#nouvelle";
    if (mode === "exercice") return prefixe() + "exercice";
    if (courante === etapes.length && courante > 0) return prefixe() + "fin";
    return prefixe() + (courante === 0 ? "depart" : "etape-" + courante);
  }

  // Shows what the address names: #etape-N, #fin, #exercice or #depart,
  // after #pN- in a set of puzzles.
  function selonAdresse() {
    // The workshop holds no puzzle until the learner brings one.
    if (D.puzzles.length === 0) {
      changerMode("nouvelle");
      return;
    }
    const fiches = location.hash === "#fiches";
    document.body.classList.toggle("toutes", fiches);
    if (fiches) {
      preparerFiches();
      return;
    }
    if (location.hash === "#nouvelle" && moteur) {
      if (P === null) choisirPuzzle(0);
      changerMode("nouvelle");
      return;
    }
    const m = /^#(?:p(\d+)(?:-|$))?(depart|fin|exercice|etape-(\d+))?$/.exec(location.hash) || [];
    const i = m[1] ? Math.min(D.puzzles.length, Math.max(1, Number(m[1]))) - 1 : 0;
    if (P === null || i !== numero) choisirPuzzle(i);
    const quoi = m[2] || "depart";
    changerMode(quoi === "exercice" ? "exercice" : "etapes");
    if (mode === "etapes") {
      montrerEtape(quoi === "fin" ? etapes.length : m[3] ? Number(m[3]) : 0);
    }
    // An address that names nothing, or more than there is, is corrected
    // to what is shown.
    if (location.hash !== adresse()) history.replaceState(null, "", adresse());
  }

  function changerMode(nouveau) {
    mode = nouveau;
    document.body.classList.toggle("exercice", mode === "exercice");
    document.body.classList.toggle("nouvelle", mode === "nouvelle");
    if (mode === "nouvelle") {
      choisie = -1;
      if (!moteur) {
        dire("Ouverture du moteur…");
        return;
      }
      dessinerNouvelle();
      dire("Nouvelle grille\u202f: choisissez une case et tapez un chiffre, ou collez une grille.");
      document.body.classList.remove("depart");
      return;
    }
    montrerLecture();
    $("b-mode").textContent = mode === "exercice" ? "Revoir les étapes" : "S’exercer";
    if (mode === "exercice") {
      dessinerExercice();
      dire(
        "Exercice\u202f: choisissez une case et tapez un chiffre\u202f; «\u202fIndice\u202f» aide pas à pas.",
      );
      document.body.classList.remove("depart");
    }
  }

  // Every move of the reader's goes into the history, so Back and Forward
  // walk it.
  function naviguer(s) {
    if (mode === "etapes") montrerEtape(s);
    const cible = adresse();
    if (location.hash !== cible) history.pushState(null, "", cible);
  }

  $("b-debut").addEventListener("click", () => naviguer(0));
  $("b-prec").addEventListener("click", () => naviguer(courante - 1));
  $("b-suiv").addEventListener("click", () => naviguer(courante + 1));
  $("b-fin").addEventListener("click", () => naviguer(etapes.length));
  $("b-mode").addEventListener("click", () => {
    changerMode(mode === "exercice" ? "etapes" : "exercice");
    naviguer(courante);
  });
  $("b-indice").addEventListener("click", donnerIndice);
  $("b-crayon").addEventListener("click", basculerCrayon);
  $("b-candidats").addEventListener("click", basculerCandidats);
  $("b-recommencer").addEventListener("click", recommencer);
  $("b-defaire").addEventListener("click", defaire);
  $("b-refaire").addEventListener("click", refaire);
  $("b-fermer").addEventListener("click", fermerDIci);
  for (const touche of document.querySelectorAll("#pave button")) {
    touche.addEventListener("click", () =>
      (mode === "nouvelle" ? ecrireNouvelle : ecrire)(choisie, Number(touche.dataset.chiffre)),
    );
  }
  for (const choix of document.querySelectorAll("input[name=fiche]")) {
    choix.addEventListener("change", () =>
      document.body.classList.toggle("sans-crayon", choix.value === "sans" && choix.checked),
    );
  }
  // What the two rules make of a puzzle, in a few words, for the list.
  function verdictCourt(p) {
    if (p.sorte !== "bloquee")
      return p.sorte === "resolue" ? "résolue par les deux règles" : "contradictoire";
    const vides = p.depart.filter((v) => v === 0).length - p.etapes.length;
    return "bloquée, " + compte(vides, "case vide", "cases vides");
  }

  // Goes to puzzle i of the set; a learner practising goes on practising.
  function allerALaGrille(i) {
    if (i < 0 || i >= D.puzzles.length) return;
    const enExercice = mode === "exercice";
    choisirPuzzle(i);
    changerMode(enExercice ? "exercice" : "etapes");
    naviguer(0);
  }

  // The list to pick a puzzle from, once the page holds more than one,
  // each with its verdict, between the previous and the next.
  function listerPuzzles() {
    if (D.puzzles.length < 2) return;
    let choix = $("choix");
    if (!choix) {
      choix = el("select");
      choix.id = "choix";
      choix.setAttribute("aria-label", "Grille");
      choix.addEventListener("change", () => allerALaGrille(Number(choix.value)));
      $("choix-grille").insertBefore(choix, $("b-grille-suiv"));
      $("choix-grille").hidden = false;
      $("b-toutes").hidden = false;
    }
    choix.replaceChildren(
      ...D.puzzles.map((p, i) => {
        const option = nommer(el("option"), p.nom, " — " + verdictCourt(p));
        option.value = String(i);
        return option;
      }),
    );
    choix.value = String(numero);
  }
  $("b-grille-prec").addEventListener("click", () => allerALaGrille(numero - 1));
  $("b-grille-suiv").addEventListener("click", () => allerALaGrille(numero + 1));
  listerPuzzles();
  $("b-toutes").addEventListener("click", () => {
    if (location.hash !== "#fiches") history.pushState(null, "", "#fiches");
    selonAdresse();
    // Printed, the page comes back from the sheets by itself.
    window.addEventListener("afterprint", () => history.back(), { once: true });
    window.print();
  });
  $("b-nouvelle").addEventListener("click", () => {
    changerMode("nouvelle");
    naviguer(courante);
  });
  $("b-commencer").addEventListener("click", () =>
    expliquerNouvelle(ligneDe(entree), "la grille saisie", "Grille saisie " + ++nombres.saisie),
  );
  $("b-vider").addEventListener("click", () => {
    entree.fill(0);
    choisie = -1;
    dessinerNouvelle();
    dire("Grille vidée.");
  });
  $("b-annuler").addEventListener("click", () => {
    changerMode("etapes");
    naviguer(0);
  });
  // A puzzle pasted anywhere, in any form the tools read.
  document.addEventListener("paste", (ev) => {
    if (!moteur) return;
    ev.preventDefault();
    expliquerNouvelle(
      ev.clipboardData.getData("text"),
      "la grille collée",
      "Grille collée " + ++nombres.collee,
    );
  });
  $("b-ouvrir").addEventListener("click", () => $("fichier").click());
  $("b-enregistrer").addEventListener("click", enregistrerMiennes);
  $("fichier").addEventListener("change", () => lireFichier($("fichier").files[0]));
  document.addEventListener("dragover", (ev) => {
    if (moteur && ev.dataTransfer.types.includes("Files")) ev.preventDefault();
  });
  document.addEventListener("drop", (ev) => {
    if (!moteur || ev.dataTransfer.files.length === 0) return;
    ev.preventDefault();
    lireFichier(ev.dataTransfer.files[0]);
  });

  // Every start grid, one a page, to print in one go: #fiches.
  function preparerFiches() {
    const feuilles = $("feuilles");
    feuilles.replaceChildren();
    const retour = el("button", "retour", "Revenir à la grille");
    retour.type = "button";
    retour.addEventListener("click", () => history.back());
    feuilles.appendChild(retour);
    D.puzzles.forEach((p, i) => {
      const feuille = el("section", "feuille");
      feuille.appendChild(nommer(el("h2"), p.nom));
      const t = el("table", "grille");
      for (let r = 0; r < N; ++r) {
        const ligne = t.insertRow();
        for (let c = 0; c < N; ++c) {
          const k = r * N + c,
            td = ligne.insertCell();
          td.className = bords(k).join(" ");
          if (p.depart[k] !== 0) {
            td.classList.add("donnee");
            td.appendChild(el("span", "valeur", String(p.depart[k])));
          } else {
            td.appendChild(crayonDe(p.avant[k], ""));
          }
        }
      }
      feuille.appendChild(t);
      feuille.appendChild(document.querySelector(".nom-date").cloneNode(true));
      feuille.dataset.puzzle = i + 1;
      feuilles.appendChild(feuille);
    });
  }

  document.addEventListener("keydown", (ev) => {
    // Ctrl+Z undoes a change of the learner's, Ctrl+Y or Ctrl+Shift+Z redoes it.
    const touche = ev.key.toLowerCase();
    if (mode === "exercice" && (ev.ctrlKey || ev.metaKey) && (touche === "z" || touche === "y")) {
      ev.preventDefault();
      if (touche === "y" || ev.shiftKey) refaire();
      else defaire();
      return;
    }
    if (ev.altKey || ev.ctrlKey || ev.metaKey) return;
    if (mode === "exercice" || mode === "nouvelle") {
      if (ev.target instanceof HTMLButtonElement || ev.target instanceof HTMLSelectElement) return;
      const nouvelle = mode === "nouvelle";
      const ecrireIci = nouvelle ? ecrireNouvelle : ecrire;
      const k = choisie >= 0 ? choisie : nouvelle ? 0 : premiereLibre();
      const pas = { ArrowRight: 1, ArrowLeft: -1, ArrowDown: N, ArrowUp: -N }[ev.key];
      if (pas !== undefined) {
        ev.preventDefault();
        const suivante = k + pas;
        if (suivante >= 0 && suivante < N * N && Math.abs((suivante % N) - (k % N)) <= 1)
          choisirCase(suivante);
      } else if (/^[1-9]$/.test(ev.key)) {
        ev.preventDefault();
        ecrireIci(k, Number(ev.key));
      } else if (ev.key === "Delete" || ev.key === "Backspace") {
        ev.preventDefault();
        ecrireIci(k, 0);
      } else if (!nouvelle && touche === "c") {
        ev.preventDefault();
        basculerCrayon();
      }
      return;
    }
    // A list or a choice keeps its own arrow keys.
    if (ev.target instanceof HTMLInputElement || ev.target instanceof HTMLSelectElement) return;
    const cible = {
      ArrowRight: courante + 1,
      ArrowLeft: courante - 1,
      Home: 0,
      End: etapes.length,
    }[ev.key];
    if (cible === undefined) return;
    ev.preventDefault();
    naviguer(cible);
  });
  window.addEventListener("popstate", selonAdresse);
  window.addEventListener("hashchange", selonAdresse);
  selonAdresse();

  // The engine opens beside the page, which works without it; a browser
  // too old for it only goes without new puzzles.
  $("b-annuler").hidden = D.puzzles.length === 0;
  const moteurEmballe = $("moteur").textContent.trim();
  if (moteurEmballe) {
    octetsDuMoteur(moteurEmballe)
      .then(ouvrirMoteur)
      .then((m) => {
        moteur = m;
        reprendreMiennes();
        $("b-nouvelle").hidden = false;
        $("b-fermer").hidden = false;
        $("b-candidats").hidden = false;
        $("b-ouvrir").hidden = false;
        verifierSaisie();
        if (mode === "exercice") dessinerExercice();
        performance.mark("moteur-pret");
        document.body.dataset.moteur = "pret";
        selonAdresse();
      })
      .catch(() => {
        document.body.dataset.moteur = "absent";
      });
  }
})();
