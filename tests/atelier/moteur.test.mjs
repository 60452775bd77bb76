// The engine in the page held to the native one, under Node: the same
// answer, byte for byte (the closed grid, the open count, every step of
// the journal, the verdict, and the reading's French diagnostics with
// their place), for 17-clue puzzles, random and contradictory puzzles, and
// the bad inputs of the fuzz corpora, each given as a line, a drawn grid
// and the triples of a puzzle file, and a set too large for the answer's
// first room. SUDOKU_COMPLET=1 takes every 17-clue
// puzzle and 20,000 random ones. An answer holds the puzzles alone, the
// names and words being the page's.
//   node moteur.test.mjs   (with SUDOKU_MOTEUR_WASM, SUDOKU_MOTEUR_NATIF,
//                           SUDOKU_PUZZLES17 and SUDOKU_CORPUS set)
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import readline from "node:readline";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const ici = path.dirname(fileURLToPath(import.meta.url));
const complet = process.env.SUDOKU_COMPLET === "1";
const kNom = "la grille saisie";

async function moteur() {
  const code = fs.readFileSync(path.join(ici, "../../page/moteur.js"), "utf8");
  const ouvrirMoteur = new Function(code + "\nreturn ouvrirMoteur;")();
  return ouvrirMoteur(fs.readFileSync(process.env.SUDOKU_MOTEUR_WASM));
}

// A generator of numbers from a seed, so that a failure can be rerun.
function hasard(graine) {
  let x = graine >>> 0 || 1;
  return (n) => {
    x ^= x << 13;
    x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5;
    x >>>= 0;
    return x % n;
  };
}

// The three forms of a puzzle of 81 cells ('0' a blank).
const ligne = (cases) => cases;
const dessin = (cases) =>
  Array.from({ length: 9 }, (_, r) =>
    Array.from({ length: 9 }, (_, c) => cases[9 * r + c].replace("0", ".")).join(" "),
  ).join("\n") + "\n";
const triplets = (cases) =>
  [...cases].map((v, k) => (v === "0" ? "" : `${Math.floor(k / 9)} ${k % 9} ${v}\n`)).join("");

// Random grids: a few givens anywhere, most of them contradictory, and a
// solved-looking mass of them, with now and then a byte that is no cell.
function auHasard(n, graine) {
  const tirer = hasard(graine);
  const textes = [];
  for (let i = 0; i < n; ++i) {
    const cases = Array(81).fill("0");
    const donnees = tirer(4) === 0 ? 40 + tirer(41) : tirer(30);
    for (let d = 0; d < donnees; ++d) cases[tirer(81)] = String(1 + tirer(9));
    let texte = [ligne, dessin, triplets][tirer(3)](cases.join(""));
    if (tirer(5) === 0) {
      const ou = tirer(texte.length + 1);
      texte = texte.slice(0, ou) + "x#-+ \t\u00e9"[tirer(7)] + texte.slice(ou);
    }
    textes.push(texte);
  }
  return textes;
}

function textes() {
  const lignes = fs.readFileSync(process.env.SUDOKU_PUZZLES17, "utf8").split("\n").filter(Boolean);
  const pris = complet ? lignes : lignes.filter((_, i) => i % 40 === 0);
  const formes = [ligne, dessin, triplets];
  const liste = pris.map((l, i) => {
    const cases = l.slice(0, 81).replace(/\./g, "0");
    return i % 10 === 0 ? l : formes[i % 3](cases);
  });
  liste.push(...auHasard(complet ? 20000 : 2000, 27));
  const corpus = process.env.SUDOKU_CORPUS;
  for (const dossier of fs.readdirSync(corpus)) {
    for (const f of fs.readdirSync(path.join(corpus, dossier))) {
      liste.push(fs.readFileSync(path.join(corpus, dossier, f), "latin1"));
    }
  }
  liste.push("", "\uFEFF0 0 5\n", "0 0 5\n0 0 5\n", "9 9 9\n", "1 1 x\n", "123\n");
  // A NUL ends a text for the native side: none may hold one.
  return liste.map((t) => t.replace(/\0/g, " "));
}

// What an answer holds: a puzzle's or a set's puzzles, or what is wrong.
const champsDeReponse = ["puzzles", "puzzles,mauvaises", "erreur,ligne,colonne"];

test("the WebAssembly engine answers as the native one, byte for byte", async () => {
  const m = await moteur();
  const liste = textes();
  const natif = spawn(process.env.SUDOKU_MOTEUR_NATIF, [kNom], {
    stdio: ["pipe", "pipe", "inherit"],
  });
  const sortie = readline.createInterface({ input: natif.stdout, crlfDelay: Infinity });
  const fin = new Promise((fait) => natif.on("close", fait));
  // Latin-1 bytes go to both sides as the same bytes.
  natif.stdin.end(Buffer.concat(liste.map((t) => Buffer.from(t + "\0", "latin1"))));
  let i = 0;
  const sortes = { erreur: 0, resolue: 0, bloquee: 0, contradictoire: 0 };
  for await (const attendue of sortie) {
    const texte = liste[i++];
    const reponse = m.expliquerTexte(kNom, Buffer.from(texte, "latin1"));
    assert.equal(reponse, attendue, `text ${i - 1}: ${JSON.stringify(texte.slice(0, 200))}`);
    const lue = JSON.parse(reponse);
    // The puzzles alone: their names and words are the page's.
    assert.ok(
      champsDeReponse.some((champs) => champs === Object.keys(lue).join()),
      `text ${i - 1}: ${Object.keys(lue)}`,
    );
    ++sortes[lue.erreur !== undefined ? "erreur" : lue.puzzles[0].sorte];
  }
  assert.equal(await fin, 0);
  assert.equal(i, liste.length);
  // The texts reach every kind of answer, each many times.
  for (const [sorte, n] of Object.entries(sortes)) assert.ok(n >= 50, `${n} of ${sorte}`);
});

test("a diagnostic says, in French, what is wrong and where", async () => {
  const m = await moteur();
  const cas = [
    ["1 1 x\n", { ligne: 1, colonne: 5 }, "« x » ne peut ni commencer ni continuer un nombre"],
    ["0 0 5\n0 0 6\n", { ligne: 2, colonne: 1 }, "case ligne 1, colonne 1 donnée une seconde fois"],
    [
      "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..7",
      {},
      "80 cases trouvées",
    ],
    [
      "53..7....6..195....98....6.8...6...34..8.3..17..x2...6.6....28....419..5....8..79",
      { ligne: 1, colonne: 49 },
      "« x » n’est pas une case",
    ],
  ];
  for (const [texte, place, extrait] of cas) {
    const r = m.expliquer(kNom, texte);
    assert.ok(r.erreur.includes(extrait), `${JSON.stringify(texte)}: ${r.erreur}`);
    if (place.ligne) assert.deepEqual([r.ligne, r.colonne], [place.ligne, place.colonne]);
  }
});

test("an answer over the first room asked for comes back whole, as the native one", async () => {
  const m = await moteur();
  // Sixty 17-clue puzzles pasted as a set: an answer well over 64 KiB.
  const lignes = fs.readFileSync(process.env.SUDOKU_PUZZLES17, "utf8").split("\n").slice(0, 60);
  const texte = lignes.join("\n") + "\n";
  const natif = spawnSync(process.env.SUDOKU_MOTEUR_NATIF, [kNom], {
    input: texte + "\0",
    maxBuffer: 1 << 26,
  });
  assert.equal(natif.status, 0);
  const attendue = natif.stdout.toString("utf8").replace(/\n$/, "");
  assert.ok(attendue.length > 64 * 1024, `${attendue.length} bytes`);
  // Twice: once the room grows, and once more with the room grown.
  for (let fois = 0; fois < 2; ++fois) {
    const reponse = m.expliquerTexte(kNom, texte);
    // Told by their lengths and first difference: the whole is over 100 KB.
    let ecart = 0;
    while (ecart < reponse.length && reponse[ecart] === attendue[ecart]) ++ecart;
    assert.ok(
      reponse === attendue,
      `${reponse.length} characters for ${attendue.length}, apart at ${ecart}`,
    );
    assert.equal(JSON.parse(reponse).puzzles.length, 60);
  }
});
