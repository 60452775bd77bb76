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

// The steps of the text explanation: [r, c, v] for each.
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
export function verdictDeLaLigne(ligne) {
  // Status 3 for a contradictory puzzle: the verdict is on standard output all the same.
  const { stdout } = spawnSync(explain, ["--grid", "--show=verdict", "-"], { input: ligne + "\n" });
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

// The text explanation's verdict, without "Verdict : ", as the page words
// it: cells counted from 1, and French typesetting.
export function verdictEnPage(verdict) {
  const nom = (r, c) => `ligne ${Number(r) + 1}, colonne ${Number(c) + 1}`;
  const bloquee = /^bloquée, (\d+) cases? ouvertes? : (.*)$/.exec(verdict);
  if (bloquee) {
    const [, n, suite] = bloquee;
    return `bloquée${F}: ${n} ${n === "1" ? "case reste vide" : "cases restent vides"}, ${suite}`;
  }
  if (!verdict.startsWith("contradictoire")) return verdict;
  const causes = [];
  const sans = /cases? sans candidat ((?:\[\d\]\[\d\](?:, )?)+)/.exec(verdict);
  if (sans) {
    const cases = [...sans[1].matchAll(/\[(\d)\]\[(\d)\]/g)].map(([, r, c]) => nom(r, c));
    causes.push(`${cases.length > 1 ? "cases" : "case"} sans candidat en ${cases.join(" et ")}`);
  }
  for (const [, d, r1, c1, r2, c2] of verdict.matchAll(
    /(\d) en double en \[(\d)\]\[(\d)\] et \[(\d)\]\[(\d)\]/g,
  ))
    causes.push(`le ${d} en double en ${nom(r1, c1)} et ${nom(r2, c2)}`);
  return (
    "contradictoire" + causes.map((c, i) => (i === 0 ? F + ": " : F + "; ") + c).join("") + "."
  );
}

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
