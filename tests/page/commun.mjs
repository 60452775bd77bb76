// What the page tests share, in every browser: the built programs, the
// examples, and what the text explanation says of a puzzle, against which
// the pages are held.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

export const explain = process.env.SUDOKU_EXPLAIN;
const exemples = process.env.SUDOKU_EXEMPLES;

export const facile = () => path.join(exemples, "facile", "sudoku_test6.txt");
export const difficile = () => path.join(exemples, "difficile", "sudoku_test6.txt");
export const collection = () => path.join(exemples, "collection.txt");

// Writes into `dossier` the page for the puzzle file `fichier` (run from
// its folder); returns the page's path and the exit status.
export function ecrirePageDans(dossier, fichier, nomPage, options = []) {
  const page = path.join(dossier, nomPage);
  const resultat = spawnSync(explain, [...options, "--html", page, path.basename(fichier)], {
    cwd: path.dirname(fichier),
  });
  assert.equal(resultat.stdout.length, 0, "the page goes to its file, nothing to standard output");
  return { page, statut: resultat.status };
}

// What the text explanation shows of a puzzle file: `partie` as --show
// names it, run from the file's folder.
export const texteDe = (fichier, partie, options = []) =>
  execFileSync(explain, [...options, "--show=" + partie, path.basename(fichier)], {
    cwd: path.dirname(fichier),
    encoding: "utf8",
  });

// The steps of the text explanation that fill a cell: [r, c, v] for each.
export function etapesDuTexte(fichier, options = []) {
  return [
    ...texteDe(fichier, "steps", options).matchAll(/^ +\d+\. \[(\d)\]\[(\d)\] = (\d) {2}/gm),
  ].map((m) => m.slice(1).map(Number));
}

// A puzzle file's 81 values, row-major, 0 for blank.
export function casesDuFichier(fichier) {
  const cases = Array(81).fill(0);
  for (const l of fs.readFileSync(fichier, "utf8").trim().split("\n")) {
    const [r, c, v] = l.trim().split(/\s+/).map(Number);
    cases[9 * r + c] = v;
  }
  return cases;
}
export const enLigne = (cases) => cases.map((v) => (v === 0 ? "." : String(v))).join("");

// The verdict of sudoku-explain on a grid given as a line.
export function verdictDeLaLigne(ligne, options = []) {
  // Status 3 for a contradictory puzzle: the verdict is on standard output all the same.
  const { stdout } = spawnSync(explain, [...options, "--grid", "--show=verdict", "-"], {
    input: ligne + "\n",
  });
  return stdout
    .toString()
    .replace(/^Verdict : /, "")
    .trim();
}

// The narrow no-break space that French puts before ":" and ";".
export const F = "\u202f";

// A step as the page lists it, "v en ligne r, colonne c" counted from 1,
// as [r, c, v] counted from 0, as the text explanation counts.
export function etapeDeLaListe(texte) {
  const [, v, r, c] = /(\d) en ligne (\d), colonne (\d)/.exec(texte).map(Number);
  return [r - 1, c - 1, v];
}

// French typesetting: the narrow no-break space before ":" and ";", and
// the apostrophe.
const typographie = (texte) => texte.replace(/ ([:;])/g, F + "$1").replace(/'/g, "’");

// The text explanation's verdict, without "Verdict : ", as the page words
// it: cells counted from 1, and French typesetting; of a contradiction,
// the digits twice in a unit first, then the first `auDepart` cells without
// a candidate, empty at the start, and the others, emptied since, counted.
export function verdictEnPage(verdict, auDepart = 0) {
  const nom = (r, c) => `ligne ${Number(r) + 1}, colonne ${Number(c) + 1}`;
  const bloquee = /^bloquée, (\d+) cases? ouvertes? : (.*)$/.exec(verdict);
  if (bloquee) {
    const [, n, suite] = bloquee;
    return `bloquée${F}: ${n} ${n === "1" ? "case reste vide" : "cases restent vides"}, ${suite}`;
  }
  if (!verdict.startsWith("contradictoire")) return typographie(verdict);
  const causes = [];
  for (const [, d, r1, c1, r2, c2] of verdict.matchAll(
    /(\d) en double en \[(\d)\]\[(\d)\] et \[(\d)\]\[(\d)\]/g,
  ))
    causes.push(`le ${d} en double en ${nom(r1, c1)} et ${nom(r2, c2)}`);
  const sans = /cases? sans candidat ((?:\[\d\]\[\d\](?:, )?)+)/.exec(verdict);
  const cases = sans ? [...sans[1].matchAll(/\[(\d)\]\[(\d)\]/g)].map(([, r, c]) => nom(r, c)) : [];
  const [depart, videes] = [cases.slice(0, auDepart), cases.slice(auDepart)];
  if (depart.length > 0)
    causes.push(`${depart.length > 1 ? "cases" : "case"} sans candidat en ${depart.join(" et ")}`);
  if (videes.length > 0)
    causes.push(
      `${videes.length} ${videes.length > 1 ? "cases se vident" : "case se vide"} en suivant les règles`,
    );
  return (
    "contradictoire" + causes.map((c, i) => (i === 0 ? F + ": " : F + "; ") + c).join("") + "."
  );
}

// The page's verdict sentence for a verdict in the page's words, after
// `avec` (the rules) when given: one colon, and a contradiction said
// plainly with its exact word.
export const phraseDuVerdict = (verdict, avec = "") =>
  (avec ? `${avec}, la grille est ` : "La grille est ") +
  verdict.replace(/^contradictoire/, "impossible à finir (contradictoire)");

// Where the grid is, and how its cells stand: whether it is wholly in the
// window, and the widest gap between a cell's width and its height.
export function grilleEnVue() {
  const cellules = [...document.querySelectorAll("#grille td")].map((td) =>
    td.getBoundingClientRect(),
  );
  const pave = document.getElementById("pave").getBoundingClientRect();
  const dedans = (r) =>
    r.top >= 0 && r.left >= 0 && r.bottom <= window.innerHeight && r.right <= window.innerWidth;
  return {
    dedans: cellules.every(dedans) && (pave.height === 0 || dedans(pave)),
    ecart: Math.max(...cellules.map((r) => Math.abs(r.width - r.height))),
    cote: cellules[0].width,
  };
}

// The ladder's steps that the browsers draw and hint: a 17-clue puzzle
// (its line in the collection) whose first step past the two rules is of
// the rule, right after them, and the check of that rule on the drawing.
export const kMarches = [
  { ligne: 13, regle: "pointage", verifier: pointageVu },
  { ligne: 149, regle: "paire-nue", verifier: paireNueVue },
  { ligne: 45987, regle: "x-wing", verifier: xWingVu },
  { ligne: 190, regle: "chaine", verifier: chaineXVue },
];

// The grid as the page draws it (run in the page): for each cell its
// candidates shown, struck and in bold (a chain's), and whether it is
// framed as the pattern, shaded, or marked as losing candidates.
export function grilleDessinee() {
  return [...document.querySelectorAll("#grille td[data-r]")].map((td) => {
    const chiffres = (css) =>
      [...td.querySelectorAll(".crayon span" + css)].map((s) => Number(s.textContent));
    return {
      candidats: chiffres(":not(:empty)"),
      barres: chiffres(".retire"),
      gras: chiffres(".noeud"),
      motif: td.classList.contains("motif"),
      unite: td.classList.contains("unite"),
      perd: td.classList.contains("perd"),
    };
  });
}

// Rows, columns and boxes as cells, numbered as the page's data numbers them.
export const kUnites = Array.from({ length: 27 }, (_, u) =>
  Array.from({ length: 81 }, (_, k) => k).filter((k) => {
    const [r, c] = [Math.floor(k / 9), k % 9];
    return u < 9
      ? r === u
      : u < 18
        ? c === u - 9
        : 3 * Math.floor(r / 3) + Math.floor(c / 3) === u - 18;
  }),
);
const voit = (a, b) => a !== b && kUnites.some((u) => u.includes(a) && u.includes(b));
const cellules = (g, f) => g.flatMap((x, k) => (f(x, k) ? [k] : []));
const avec = (g, d) => (k) => g[k].candidats.includes(d);

// What a step's drawing shows: its framed cells, the digits struck and
// where, the one digit it strikes when it strikes one only.
function lu(g) {
  const motif = cellules(g, (x) => x.motif);
  const perdent = cellules(g, (x) => x.barres.length > 0);
  const chiffres = [...new Set(perdent.flatMap((k) => g[k].barres))];
  assert.ok(motif.length > 0 && perdent.length > 0, "a pattern framed and candidates struck");
  assert.deepEqual(
    cellules(g, (x) => x.perd),
    perdent,
    "the cells that lose candidates marked",
  );
  return { motif, perdent, chiffres, d: chiffres.length === 1 ? chiffres[0] : 0 };
}

// The units shaded: every cell of them that is not framed.
function ombrees(g, unites) {
  const dedans = new Set(unites.flatMap((u) => kUnites[u]));
  assert.deepEqual(
    cellules(g, (x) => x.unite),
    cellules(g, (x, k) => dedans.has(k) && !x.motif),
    "the pattern's units shaded",
  );
}

// A digit's places in a box all in one row or column: it leaves the rest of
// that line.
function pointageVu(g) {
  const { motif, perdent, d } = lu(g);
  const boite = kUnites.findIndex((u, i) => i >= 18 && motif.every((k) => u.includes(k)));
  const ligne = kUnites.findIndex((u, i) => i < 18 && motif.every((k) => u.includes(k)));
  assert.ok(d > 0 && boite >= 0 && ligne >= 0, "one digit's places in a box and a line");
  assert.deepEqual(kUnites[boite].filter(avec(g, d)), motif, "every place of the digit in the box");
  const ailleurs = kUnites[ligne].filter((k) => !kUnites[boite].includes(k) && avec(g, d)(k));
  assert.deepEqual(perdent, ailleurs, "struck from the rest of the line");
  ombrees(g, [boite, ligne]);
}

// Two cells of a unit with the same two candidates only: those leave the
// unit's other cells.
function paireNueVue(g) {
  const { motif, perdent, chiffres } = lu(g);
  assert.equal(motif.length, 2);
  const [a, b] = motif.map((k) => g[k].candidats);
  assert.deepEqual(a, b, "the same candidates");
  assert.equal(a.length, 2, "two of them");
  const unites = kUnites.flatMap((u, i) => (motif.every((k) => u.includes(k)) ? [i] : []));
  const ailleurs = unites.flatMap((u) =>
    kUnites[u].filter((k) => !motif.includes(k) && a.some((d) => avec(g, d)(k))),
  );
  assert.deepEqual(
    perdent,
    [...new Set(ailleurs)].sort((x, y) => x - y),
  );
  assert.ok(
    chiffres.every((d) => a.includes(d)),
    "only the pair's digits struck",
  );
  ombrees(g, unites);
}

// A digit in two lines only at the same two places across: it leaves the
// rest of the two lines across.
function xWingVu(g) {
  const { motif, perdent, d } = lu(g);
  assert.equal(motif.length, 4);
  const lignes = [...new Set(motif.map((k) => Math.floor(k / 9)))];
  const colonnes = [...new Set(motif.map((k) => 9 + (k % 9)))];
  assert.ok(d > 0 && lignes.length === 2 && colonnes.length === 2, "a rectangle's corners");
  const coins = (us) =>
    us.every((u) => kUnites[u].filter(avec(g, d)).every((k) => motif.includes(k)));
  const [bases, couvertures] = coins(lignes) ? [lignes, colonnes] : [colonnes, lignes];
  assert.ok(coins(bases), "the digit's only places in two lines");
  const ailleurs = couvertures.flatMap((u) =>
    kUnites[u].filter((k) => !motif.includes(k) && avec(g, d)(k)),
  );
  assert.deepEqual(
    perdent,
    ailleurs.sort((x, y) => x - y),
  );
  ombrees(g, [...bases, ...couvertures]);
}

// A single digit's chain: strong links (the digit's two places in a unit)
// and weak ones (cells that see each other) in turn, the first and last
// strong, the digit in bold in its cells; it leaves the cells that see both
// ends.
function chaineXVue(g) {
  const { motif, perdent, d } = lu(g);
  assert.ok(d > 0, "one digit");
  assert.ok(
    motif.every((k) => g[k].gras.includes(d)),
    "the chain's digit in bold",
  );
  const fort = (a, b) =>
    kUnites.some((u) => u.includes(a) && u.includes(b) && u.filter(avec(g, d)).length === 2);
  const ordres = (reste) =>
    reste.length <= 1
      ? [reste]
      : reste.flatMap((x) => ordres(reste.filter((y) => y !== x)).map((o) => [x, ...o]));
  const juste = ordres(motif).find(
    (o) =>
      o.every((k, i) => i === 0 || (i % 2 === 1 ? fort(o[i - 1], k) : voit(o[i - 1], k))) &&
      perdent.every((k) => voit(k, o[0]) && voit(k, o[o.length - 1])),
  );
  assert.ok(juste, "the framed cells make a chain whose ends the struck cells both see");
}

// A puzzle of kMarches in the browser `n` (aller, attendre, executer, cliquer,
// texte, capturer): written as a page from its line, its first step past
// the two rules drawn as its rule says, then hinted in practice from the
// two rules' end, the hints drawing what the step drew, and the digit after
// it checked against the ladder's closing.
export async function marcheDessineeEtIndiquee(n, dossier, cas, capture) {
  const lignes = fs.readFileSync(process.env.SUDOKU_PUZZLES17, "utf8").split("\n");
  const ligne = lignes[cas.ligne - 1].slice(0, 81);
  const fichier = path.join(dossier, cas.regle, "p.txt");
  fs.mkdirSync(path.dirname(fichier), { recursive: true });
  fs.writeFileSync(fichier, ligne + "\n");
  const { page } = ecrirePageDans(path.dirname(fichier), fichier, "p.html", ["--grid"]);
  const deux = etapesDuTexte(fichier, ["--grid"]);
  const toutes = etapesDuTexte(fichier, ["--grid", "--rules=chains"]);
  const s = deux.length + 1;
  await n.aller(`file://${page}#etape-${s}`);
  await n.attendre(() => document.body.dataset.moteur === "pret");
  const etape = await n.executer(grilleDessinee);
  cas.verifier(etape);
  // The step's words, one colon to the sentence.
  assert.match(await n.texte("#etat"), new RegExp(`^Étape ${s} sur \\d+, [^:]*${F}:[^:]*$`));
  await n.capturer(capture);
  // The learner's grid at the two rules' end, kept as the page keeps it.
  const depart = [...ligne].map((x) => (x === "." ? 0 : Number(x)));
  const saisie = depart.map(() => 0);
  for (const [r, c, v] of deux) saisie[9 * r + c] = v;
  await n.executer(
    (cle, g) => localStorage.setItem(cle, JSON.stringify(g)),
    "sudoku-explique:" + depart.join(","),
    saisie,
  );
  await n.aller(`file://${page}?indices#exercice`);
  await n.attendre(() => document.body.dataset.moteur === "pret");
  const dessin = async () =>
    (await n.executer(grilleDessinee)).map((x) => [x.motif, x.unite, x.barres]);
  const attendu = etape.map((x) => [x.motif, x.unite, x.barres]);
  const vide = attendu.map(() => [false, false, []]);
  const sansBarres = attendu.map(([m, u]) => [m, u, []]);
  for (const dessine of [vide, sansBarres, attendu]) {
    await n.cliquer("#b-indice");
    assert.match(await n.texte("#etat"), new RegExp(`^Indice(${F}:|,) [^:]*(${F}:[^:]*)?$`));
    assert.deepEqual(await dessin(), dessine, cas.regle);
  }
  await n.capturer(capture.replace(/\.png$/, "-indice.png"));
  // The digit after it, as the ladder's closing places it.
  const [r, c, v] = toutes[deux.length];
  await n.cliquer(`#grille td[data-r='${r}'][data-c='${c}']`);
  await n.taper(String(v));
  assert.equal(
    await n.texte("#etat"),
    `Juste${F}: le ${v} va en ligne ${r + 1}, colonne ${c + 1}.`,
  );
}

// The layout as a class meets it (run in the page): the cells' side, the
// digits', headers' and step words' sizes, whether the grid and the pad
// are wholly in the window, and whether every key's and every mark's
// words show whole, a mark in a small cell being a corner without words.
export function miseEnPage() {
  const rect = (e) => e.getBoundingClientRect();
  const dedans = (r) =>
    r.top >= 0 && r.left >= 0 && r.bottom <= window.innerHeight && r.right <= window.innerWidth;
  const taille = (css) => {
    const e = document.querySelector(css);
    return e ? parseFloat(getComputedStyle(e).fontSize) : 0;
  };
  // Give or take the pixel that rounding a line's height may add.
  const entier = (e) => e.scrollWidth <= e.clientWidth + 1 && e.scrollHeight <= e.clientHeight + 1;
  const cellules = [...document.querySelectorAll("#grille td")];
  const pave = document.getElementById("pave");
  const touches = [...pave.querySelectorAll("button")].filter((b) => b.offsetWidth > 0);
  const marques = [...document.querySelectorAll("#grille .marque")].map((m) => {
    const [a, c] = [rect(m), rect(m.parentElement)];
    const dansLaCase = a.top >= c.top && a.bottom <= c.bottom + 0.5;
    // Words smaller than this are no words to read.
    const lisible = parseFloat(getComputedStyle(m).fontSize) >= 7;
    return m.clientWidth === 0 ? "coin" : entier(m) && dansLaCase && lisible ? "mots" : "coupée";
  });
  return {
    fenetre: [window.innerWidth, window.innerHeight],
    cote: rect(cellules[0]).width,
    ecart: Math.max(...cellules.map((r) => Math.abs(rect(r).width - rect(r).height))),
    chiffre: taille("#grille .valeur"),
    entete: taille("#grille th[scope=col]"),
    mots: taille("#etat"),
    dedans:
      cellules.every((c) => dedans(rect(c))) && (pave.offsetHeight === 0 || dedans(rect(pave))),
    touches: touches.length === 0 || touches.every(entier),
    marques,
  };
}

// The example's givens typed into the workshop's grid, row by row.
async function entrerGrille(n, cases) {
  for (let r = 0; r < 9; ++r) {
    await n.cliquer(`#grille td[data-r='${r}'][data-c='0']`);
    const touches = cases.slice(9 * r, 9 * r + 9).flatMap((v, c) => {
      const chiffre = v === 0 ? [] : [String(v)];
      return c < 8 ? [...chiffre, "ArrowRight"] : chiffre;
    });
    await n.taper(...touches);
  }
}

// The grid keeps its size whatever the page says, in the browser `n`
// (taille, aller, attendre, cliquer, taper, executer, capturer) at each of
// `tailles` ([width, height, smallest cell]): practising on the set
// `classe`, the controls take no room from the grid that the steps view
// gives it on a landscape window, and the pad is in view; in the workshop `atelier`, a wrong
// digit, whose verdict runs long, and a duplicate change neither; on a
// projector the headers and the step's words grow with the cells; every
// key's and every mark's words show whole. Screenshots under `prefixe`.
export async function grilleASaTaille(n, { classe, atelier }, tailles, prefixe) {
  const pret = () => document.body.dataset.moteur === "pret";
  const facileEnCases = casesDuFichier(facile());
  for (const [largeur, hauteur, coteMin] of tailles) {
    const ou = `${largeur} × ${hauteur}`;
    await n.taille(largeur, hauteur);
    await n.aller(`file://${classe}?${largeur}#etape-1`);
    await n.attendre(pret);
    const etapes = await n.executer(miseEnPage);
    assert.ok(etapes.dedans && etapes.ecart <= 2, `${ou}, steps: ${JSON.stringify(etapes)}`);
    assert.ok(etapes.cote >= coteMin, `${ou}, steps: cells of ${etapes.cote} px`);
    // The headers and the step's words in proportion to the cells.
    assert.ok(etapes.entete >= Math.max(12, etapes.cote / 4), `${ou}: headers ${etapes.entete} px`);
    assert.ok(etapes.mots >= Math.min(16, etapes.cote / 5), `${ou}: step words ${etapes.mots} px`);
    await n.cliquer("#b-mode");
    await n.cliquer("#grille td[data-r='0'][data-c='2']");
    await n.taper("4");
    const exercice = await n.executer(miseEnPage);
    await n.capturer(`${prefixe}-exercice-${largeur}.png`);
    assert.ok(exercice.dedans && exercice.touches, `${ou}, practice: ${JSON.stringify(exercice)}`);
    // On a landscape window the controls go beside the grid rather than
    // shrink it; on a phone they stand above it, and the pad below.
    const attendu = largeur > hauteur ? etapes.cote - 1 : coteMin;
    assert.ok(exercice.cote >= attendu, `${ou}: ${exercice.cote} px in practice`);
    assert.ok(exercice.chiffre >= exercice.cote / 2, `${ou}: digits of ${exercice.chiffre} px`);
    await n.aller(`file://${atelier}?${largeur}`);
    await n.attendre(pret);
    await entrerGrille(n, facileEnCases);
    const saisie = await n.executer(miseEnPage);
    // Row 1, column 3 takes a 4: a 1 there leaves cells without a
    // candidate only in the closing, a 5 stands twice in row 1.
    for (const faux of ["1", "5"]) {
      await n.cliquer("#grille td[data-r='0'][data-c='2']");
      await n.taper(faux);
      const apres = await n.executer(miseEnPage);
      assert.ok(apres.dedans && apres.touches, `${ou}, ${faux}: ${JSON.stringify(apres)}`);
      assert.equal(apres.cote, saisie.cote, `${ou}: a ${faux} moved the grid`);
      assert.ok(!apres.marques.includes("coupée"), `${ou}: marks ${apres.marques}`);
      // The verdict names no cell that the grid does not mark: the cells
      // that the 1 leaves without a candidate empty only in the closing.
      const verdict = await n.executer(() => document.getElementById("verdict").textContent);
      if (faux === "1") assert.doesNotMatch(verdict, /ligne \d, colonne \d/, verdict);
    }
    await n.capturer(`${prefixe}-atelier-${largeur}.png`);
  }
}
