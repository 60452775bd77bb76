// The page that sudoku-explain --html writes, in a real browser: the
// system's Chromium, driven headless by playwright-core. Run by CTest with
// the built programs in the environment; exits 77 (skipped) where Chromium
// or the driver is missing. The checks come in groups, each a CTest test of
// its own that runs beside the others:
//
//   node page.test.mjs [GROUP]        one of kGroupes, or every group
//
//   SUDOKU_EXPLAIN, SUDOKU_PROGRAMME  the built programs
//   SUDOKU_EXEMPLES                   the examples folder
//   SUDOKU_PUZZLES17                  the 17-clue puzzles, unpacked by the build
//   SUDOKU_CAPTURES                   where screenshots go (optional)
//   SUDOKU_MOTEUR=1                   the build made the engine: the pages carry it
//   SUDOKU_ATELIER                    the workshop page, made with the engine
//   SUDOKU_CHROMIUM                   the browser (default: chromium on PATH)
//   SUDOKU_NAVIGATEUR_EXIGE=1         fail instead of skipping (CI)
//   SUDOKU_COMPLET=1                  the long checks: axe-core on every view, every
//                                     window size over every step
import { test as testDeNode, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import {
  casesDuFichier,
  collection,
  difficile,
  ecrirePageDans,
  enLigne,
  etapeDeLaListe,
  etapesDuTexte,
  F,
  facile,
  grilleASaTaille,
  grilleEnVue,
  kMarches,
  kUnites,
  marcheDessineeEtIndiquee,
  phraseDuVerdict,
  texteDe,
  verdictDeLaLigne,
  verdictEnPage,
} from "./commun.mjs";

function sauter(raison) {
  const exige = process.env.SUDOKU_NAVIGATEUR_EXIGE === "1";
  console.log(`${exige ? "FAIL" : "SKIP"}: ${raison}`);
  process.exit(exige ? 1 : 77);
}

function trouverChromium() {
  if (process.env.SUDOKU_CHROMIUM) return process.env.SUDOKU_CHROMIUM;
  for (const dossier of (process.env.PATH || "").split(path.delimiter)) {
    for (const nom of ["chromium", "chromium-browser"]) {
      const chemin = path.join(dossier, nom);
      if (fs.existsSync(chemin)) return chemin;
    }
  }
  return null;
}

const chromiumChemin = trouverChromium();
if (!chromiumChemin)
  sauter("no chromium on PATH (install Debian's chromium or set SUDOKU_CHROMIUM)");
let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch {
  sauter("playwright-core is not installed (npm ci --prefix tests/page)");
}

const kGroupes = ["Etapes", "Affichage", "Exercice", "Atelier", "Accessibilite"];
const groupeChoisi = process.argv[2];
if (groupeChoisi !== undefined && !kGroupes.includes(groupeChoisi)) {
  console.error(`unknown group ${groupeChoisi}: one of ${kGroupes.join(", ")}`);
  process.exit(2);
}
// A check of the group `groupe`, left out when another group is run.
const test = (groupe, nom, f) => {
  if (!kGroupes.includes(groupe)) throw new Error(`no group ${groupe}`);
  if (groupeChoisi === undefined || groupeChoisi === groupe) testDeNode(nom, f);
};

const explain = process.env.SUDOKU_EXPLAIN;
// The tests of what the engine does in the page; a build without the
// toolchain for it writes pages without it, and they are skipped.
const avecMoteur = process.env.SUDOKU_MOTEUR === "1";
const testMoteur = (groupe, nom, f) =>
  test(groupe, nom, (t) => (avecMoteur ? f(t) : t.skip("the build made no engine for the pages")));
const programme = process.env.SUDOKU_PROGRAMME;
const exemples = process.env.SUDOKU_EXEMPLES;
const captures = process.env.SUDOKU_CAPTURES;
const complet = process.env.SUDOKU_COMPLET === "1";
const dossier = fs.mkdtempSync(path.join(os.tmpdir(), "sudoku-page-"));
let navigateur;

before(async () => {
  navigateur = await chromium.launch({
    executablePath: chromiumChemin,
    // This machine's network is closed: no background connections.
    args: [
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
    ],
  });
});

after(async () => {
  await navigateur?.close();
  fs.rmSync(dossier, { recursive: true, force: true });
});

// What the text explanation says of a line's puzzle, in the few words of
// the page's list of puzzles.
const verdictCourt = (ligne) =>
  " — " +
  verdictDeLaLigne(ligne)
    .replace(/\.$/, "")
    .replace(/ cases? ouvertes? : .*$/, (m) => (/cases/.test(m) ? " cases vides" : " case vide"));

const ecrirePage = (fichier, nomPage, options = []) =>
  ecrirePageDans(dossier, fichier, nomPage, options);

// Opens a page, failing the test on any console error or uncaught exception.
// The page is measured once its engine has opened, or failed to, since the
// buttons that the engine brings change the layout: however busy the
// machine, the page is then as a person sees it.
// In `contexte`, when given, pages share their storage as a browser's do.
async function ouvrir(page, adresse = "", taille = { width: 1280, height: 800 }, contexte = null) {
  const onglet = contexte ? await contexte.newPage() : await navigateur.newPage();
  await onglet.setViewportSize(taille);
  const erreurs = [];
  onglet.on("console", (m) => {
    if (m.type() === "error") erreurs.push(m.text());
  });
  onglet.on("pageerror", (e) => erreurs.push(String(e)));
  onglet.on("request", (r) => {
    if (!r.url().startsWith("file:")) erreurs.push("request " + r.url());
  });
  await onglet.goto("file://" + page + adresse);
  await onglet.waitForFunction(moteurOuvert, null, { timeout: 0 });
  return { onglet, erreurs };
}

// Whether the page's engine has opened, or failed to, or the page carries none.
const moteurOuvert = () =>
  document.body.dataset.moteur !== undefined ||
  document.getElementById("moteur").textContent.trim() === "";

// Takes a screenshot named `nom` into SUDOKU_CAPTURES, or the scratch
// folder without it.
async function capturer(onglet, nom, pleinePage = false) {
  const dossierCaptures = captures || dossier;
  fs.mkdirSync(dossierCaptures, { recursive: true });
  await onglet.screenshot({ path: path.join(dossierCaptures, nom), fullPage: pleinePage });
}

// The grid as the page shows it: 81 values, row-major, 0 for blank.
async function grilleMontree(onglet) {
  return onglet.$$eval("#grille td[data-r]", (cases) =>
    cases.map((td) => [Number(td.dataset.r), Number(td.dataset.c), Number(td.dataset.v)]),
  );
}

// The program's closed grid: the second framed grid of its report.
function grilleFermeeDuProgramme(dossierPuzzle) {
  const rapport = execFileSync(programme, [], { cwd: dossierPuzzle, encoding: "utf8" });
  const lignes = rapport.split("\n").filter((l) => l.startsWith("|"));
  assert.equal(lignes.length, 18);
  return lignes.slice(9).flatMap((l) => l.replaceAll("|", " ").trim().split(/\s+/).map(Number));
}

test("Etapes", "the page for the easy example loads clean and lists every step", async () => {
  const { page, statut } = ecrirePage(facile(), "facile.html");
  assert.equal(statut, 0);
  const { onglet, erreurs } = await ouvrir(page);
  const etapes = etapesDuTexte(facile());
  assert.equal(etapes.length, 51);
  assert.equal(await onglet.locator("#liste button[data-etape]").count(), etapes.length);
  assert.equal(await onglet.textContent("#verdict"), "La grille est résolue par les deux règles.");
  assert.equal(await onglet.getAttribute("#verdict", "class"), "resolue");
  // Before any click: the start grid, givens apart, pencil marks in the blanks.
  assert.equal(await onglet.locator("#grille td.donnee").count(), 30);
  assert.equal(await onglet.locator("#grille td[data-v='0'] .crayon").count(), 51);
  assert.equal(await onglet.textContent("#grille td[data-r='0'][data-c='2'] .crayon"), "124");
  assert.deepEqual(erreurs, []);
  await onglet.close();
});

test(
  "Etapes",
  "the arrow key shows the first step's cell and digit, End and #fin the closed grid",
  async () => {
    const { page } = ecrirePage(facile(), "facile.html");
    const { onglet, erreurs } = await ouvrir(page);
    const [r, c, v] = etapesDuTexte(facile())[0];
    await onglet.keyboard.press("ArrowRight");
    const cellule = onglet.locator(`#grille td[data-r='${r}'][data-c='${c}']`);
    assert.equal(await cellule.getAttribute("data-v"), String(v));
    assert.match(await cellule.getAttribute("class"), /\bici\b/);
    assert.match(
      await onglet.textContent("#etat"),
      new RegExp(`^Étape 1 sur 51${F}: ${v} en ligne ${r + 1}, colonne ${c + 1} \\(`),
    );
    // Worked out by hand: step 3 ([1][8] = 8) takes the 8 from [1][6] only,
    // step 4 ([2][0] = 1) the 1 from [6][0] and [8][0]; struck through there.
    const barres = () =>
      onglet.$$eval("#grille .crayon .retire", (s) =>
        s.map((e) => `${e.closest("td").dataset.r}${e.closest("td").dataset.c}:${e.textContent}`),
      );
    await onglet.keyboard.press("ArrowRight");
    await onglet.keyboard.press("ArrowRight");
    assert.deepEqual(await barres(), ["16:8"]);
    await onglet.keyboard.press("ArrowRight");
    assert.deepEqual(await barres(), ["60:1", "80:1"]);

    const fermee = grilleFermeeDuProgramme(path.dirname(facile()));
    await onglet.keyboard.press("End");
    assert.deepEqual(
      (await grilleMontree(onglet)).map(([, , x]) => x),
      fermee,
    );
    await onglet.keyboard.press("Home");
    assert.equal(await cellule.getAttribute("data-v"), "0");

    const parAdresse = await ouvrir(page, "#fin");
    assert.deepEqual(
      (await grilleMontree(parAdresse.onglet)).map(([, , x]) => x),
      fermee,
    );
    assert.deepEqual([...erreurs, ...parAdresse.erreurs], []);
    await onglet.close();
    await parAdresse.onglet.close();
  },
);

test(
  "Etapes",
  "keyboard alone: a step in the list is reached with Tab and taken with Enter",
  async () => {
    const { page } = ecrirePage(facile(), "facile.html");
    const { onglet } = await ouvrir(page);
    for (let i = 0; i < 40; ++i) {
      await onglet.keyboard.press("Tab");
      if (await onglet.evaluate(() => document.activeElement?.dataset?.etape === "1")) break;
    }
    assert.equal(await onglet.evaluate(() => document.activeElement?.dataset?.etape), "1");
    await onglet.keyboard.press("Tab");
    await onglet.keyboard.press("Enter");
    assert.equal(
      await onglet.getAttribute("#liste button[data-etape='2']", "aria-current"),
      "step",
    );
    // The grid is a table with row and column headers.
    assert.equal(await onglet.locator("#grille th[scope='col']").count(), 9);
    assert.equal(await onglet.locator("#grille th[scope='row']").count(), 9);
    await onglet.close();
  },
);

test(
  "Etapes",
  "a contradictory puzzle shows its contradiction in colour and in words",
  async () => {
    // Row 0's two blanks can take only 5; the 3 at [3][1] repeats row 3's and box 3's.
    const solution =
      "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
    const cases = [...solution];
    cases[0] = "0";
    cases[1] = "0";
    cases[3 * 9 + 1] = "3";
    const fichier = path.join(dossier, "contradiction", "p.txt");
    fs.mkdirSync(path.dirname(fichier), { recursive: true });
    fs.writeFileSync(fichier, cases.join("") + "\n");
    const { page, statut } = ecrirePage(fichier, "contradiction.html", ["--grid"]);
    assert.equal(statut, 3);
    const { onglet, erreurs } = await ouvrir(page, "#fin");
    assert.equal(await onglet.getAttribute("#verdict", "class"), "contradictoire");
    assert.match(
      await onglet.textContent("#verdict"),
      // What the grid marks is named, the digits twice first; a cell that
      // empties in the closing is counted, marked at its step.
      new RegExp(
        `\\(contradictoire\\)${F}: le 3 en double en ligne 4, colonne 2 et ligne 4, colonne 9${F}; .*${F}; 1 case se vide en suivant les règles\\.$`,
      ),
    );
    const vide = onglet.locator("#grille td[data-r='0'][data-c='1']");
    assert.match(await vide.textContent(), /aucun candidat/);
    assert.match(await vide.getAttribute("class"), /\bmal\b/);
    for (const [r, c] of [
      [3, 1],
      [3, 8],
      [5, 2],
    ]) {
      const double = onglet.locator(`#grille td[data-r='${r}'][data-c='${c}']`);
      assert.match(await double.textContent(), /en double/);
    }
    assert.match(
      await onglet.textContent("#liste"),
      /La case ligne 1, colonne 2 n’a plus aucun candidat\./,
    );
    // The sweeps' headings in the text's words, typeset as French is.
    // Status 3 for a contradictory puzzle: the steps are written all the same.
    const { stdout } = spawnSync(process.env.SUDOKU_EXPLAIN, ["--grid", "--show=steps", "p.txt"], {
      cwd: path.dirname(fichier),
      encoding: "utf8",
    });
    const titres = stdout
      .split("\n")
      .filter((l) => /^Passage \d/.test(l))
      .map((l) => l.replace(" : ", F + ": ").replaceAll("'", "’"));
    assert.deepEqual(titres, [
      "Passage 1",
      `Passage 2${F}: aucune case n’est forcée, les deux règles s’arrêtent là.`,
    ]);
    assert.deepEqual(await onglet.locator("#liste li.balayage").allTextContents(), titres);
    await capturer(onglet, "contradiction.png");
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

test(
  "Etapes",
  "a file name is shown as text: markup, UTF-8, a control byte, the template's own mark",
  async () => {
    // [name on disk, name as shown]: in the heading a control byte becomes
    // U+FFFD; the reading list escapes it as the text explanation does.
    for (const [nom, montre] of [
      [`<b id="x">&amp;'"<i>.txt`, `<b id="x">&amp;'"<i>.txt`],
      ["\u0800.txt", "\u0800.txt"],
      ["a\x1fb.txt", "a\ufffdb.txt"],
      ["@NOM@", "@NOM@"],
    ]) {
      const fichier = path.join(dossier, "nom", nom);
      fs.mkdirSync(path.dirname(fichier), { recursive: true });
      fs.copyFileSync(facile(), fichier);
      const { page } = ecrirePage(fichier, "nom.html");
      const { onglet, erreurs } = await ouvrir(page);
      assert.equal(await onglet.textContent(".fichier"), montre);
      assert.equal(await onglet.title(), `Sudoku expliqué${F}: ` + montre);
      assert.equal(await onglet.locator("b#x").count(), 0);
      assert.equal(
        await onglet.textContent("#lecture li"),
        "Lecture de " +
          montre.replace("\ufffd", "\\x1F") +
          `${F}: 30 cases données, 51 cases vides.`,
      );
      // The data parsed: every step is listed.
      assert.equal(await onglet.locator("#liste button[data-etape]").count(), 51);
      assert.deepEqual(erreurs, [], nom);
      await onglet.close();
      fs.rmSync(fichier);
    }
  },
);

test(
  "Etapes",
  "a set's names, however long and whatever bytes they hold, are shown by one rule",
  async () => {
    const ids = path.join(dossier, "ensemble", "ids.txt");
    fs.mkdirSync(path.dirname(ids), { recursive: true });
    const [l1, l2] = fs
      .readFileSync(path.join(exemples, "collection.txt"), "utf8")
      .split("\n")
      .filter((l) => /^\d/.test(l))
      .map((l) => l.slice(0, 81));
    // "Grille 3 (ligne 3 du fichier) : " is 32 characters: names of 80,
    // shown whole, and of 81, cut to 79 and "…".
    const [de80, de81] = [48, 49].map((n) => "y".repeat(n));
    fs.writeFileSync(
      ids,
      `${l1} ${"x".repeat(60000)}\n${l2} a\u0001b\u001fc\n${l1} ${de80}\n${l1} ${de81}\n`,
    );
    const { page } = ecrirePage(ids, "ids.html");
    const { onglet, erreurs } = await ouvrir(page);
    assert.equal(await onglet.evaluate(() => document.documentElement.scrollWidth), 1280);
    const [longue, controles, a80, a81] = await onglet.$$eval("#choix option", (o) =>
      o.map((x) => [x.textContent, x.title]),
    );
    const [coupe] = longue[0].split(" — ");
    assert.equal(coupe.length, 80);
    assert.ok(coupe.endsWith("…"));
    const nom = (n, id) => `Grille ${n} (ligne ${n} du fichier)${F}: ${id}`;
    assert.equal(nom(3, de80).length, 80);
    assert.deepEqual(a80, [nom(3, de80) + verdictCourt(l1), nom(3, de80) + verdictCourt(l1)]);
    assert.deepEqual(a81, [
      nom(4, de81).slice(0, 79) + "…" + verdictCourt(l1),
      nom(4, de81) + verdictCourt(l1),
    ]);
    // Each name ends with what the two rules make of the puzzle.
    assert.equal(
      longue[1],
      `Grille 1 (ligne 1 du fichier)${F}: ` + "x".repeat(60000) + verdictCourt(l1),
    );
    assert.deepEqual(controles, [
      `Grille 2 (ligne 2 du fichier)${F}: a\ufffdb\ufffdc` + verdictCourt(l2),
      `Grille 2 (ligne 2 du fichier)${F}: a\ufffdb\ufffdc` + verdictCourt(l2),
    ]);
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

test("Etapes", "the longest 17-clue explanation makes a small page that renders", async () => {
  const source = process.env.SUDOKU_PUZZLES17;
  // Line 586: the most data of the collection, 64 closings among 35 steps
  // of the ladder.
  const ligne = fs.readFileSync(source, "utf8").split("\n")[585];
  const fichier = path.join(dossier, "long", "p.txt");
  fs.mkdirSync(path.dirname(fichier), { recursive: true });
  fs.writeFileSync(fichier, ligne + "\n");
  const { page, statut } = ecrirePage(fichier, "long.html", ["--grid"]);
  assert.equal(statut, 0);
  // 128 KB with the ladder, its data written compactly.
  assert.ok(fs.statSync(page).size < 128 * 1024, `page of ${fs.statSync(page).size} bytes`);
  const { onglet, erreurs } = await ouvrir(page);
  assert.equal(await onglet.locator("#liste li:not(.marche) > button").count(), 64);
  const marches = texteDe(fichier, "steps", ["--grid", "--rules=chains"]).match(/^ {6}\S/gm);
  assert.equal(await onglet.locator("#liste li.marche > button").count(), marches.length);
  assert.equal(await onglet.locator("#grille td[data-r]").count(), 81);
  assert.deepEqual(erreurs, []);
  await onglet.close();
});

// The driver's page as the shared scenarios ask for it (commun.mjs).
const pilote = (onglet) => ({
  aller: (url) => onglet.goto(url),
  attendre: (f) => onglet.waitForFunction(f, null, { timeout: 0 }),
  executer: (f, ...args) => onglet.evaluate(`(${f})(...${JSON.stringify(args)})`),
  cliquer: (css) => onglet.click(css),
  taper: async (...touches) => {
    for (const t of touches) await onglet.keyboard.press(t);
  },
  texte: (css) => onglet.textContent(css),
  capturer: (fichier) => onglet.screenshot({ path: fichier }),
  taille: (width, height) => onglet.setViewportSize({ width, height }),
});

testMoteur(
  "Etapes",
  "a pointing pair, a naked pair, an X-wing and a chain: each drawn as its rule says, and hinted",
  async () => {
    const dossierCaptures = captures || dossier;
    fs.mkdirSync(dossierCaptures, { recursive: true });
    for (const [nom, taille] of [
      ["", { width: 1280, height: 800 }],
      ["-telephone", { width: 390, height: 844 }],
    ]) {
      for (const cas of kMarches) {
        const { onglet, erreurs } = await ouvrir(process.env.SUDOKU_ATELIER, "", taille);
        const capture = path.join(dossierCaptures, `echelle-${cas.regle}${nom}.png`);
        await marcheDessineeEtIndiquee(pilote(onglet), path.join(dossier, "echelle"), cas, capture);
        assert.deepEqual(erreurs, []);
        await onglet.close();
      }
    }
  },
);

test(
  "Etapes",
  "#regles-deux keeps to the two rules: today's steps and verdict, the choice in the address",
  async () => {
    // The fifth 17-clue puzzle: the two rules leave it open, the ladder closes it.
    const fichier = path.join(dossier, "deux", "p.txt");
    fs.mkdirSync(path.dirname(fichier), { recursive: true });
    fs.writeFileSync(
      fichier,
      fs.readFileSync(process.env.SUDOKU_PUZZLES17, "utf8").split("\n")[4] + "\n",
    );
    const { page } = ecrirePage(fichier, "deux.html", ["--grid"]);
    const deux = etapesEnClair(fichier, ["--grid"]);
    const verdict = (options) =>
      phraseDuVerdict(
        verdictEnPage(
          texteDe(fichier, "verdict", ["--grid", ...options])
            .replace(/^Verdict : /, "")
            .trim(),
        ),
      );
    const { onglet, erreurs } = await ouvrir(page, "#regles-deux");
    const liste = () =>
      onglet.$$eval("#liste button[data-etape]", (b) =>
        b.map((x) => x.textContent.replace(/^\d+\. /, "")),
      );
    const enClair = (e) => e.replace(/ \((.*)\)$/, "$1");
    assert.deepEqual(await liste(), deux.map(enClair));
    assert.equal(await onglet.textContent("#verdict"), verdict([]));
    assert.equal(await onglet.locator("#liste .echelle, #liste .marche, #liste .regle").count(), 0);
    assert.equal(await onglet.isChecked("#regles-deux"), true);
    assert.equal(await onglet.evaluate(() => location.hash), "#regles-deux-depart");
    // Unchecked: the ladder after them, and the address without the choice.
    await onglet.keyboard.press("End");
    await onglet.uncheck("#regles-deux");
    assert.equal(await onglet.evaluate(() => location.hash), `#etape-${deux.length}`);
    assert.equal(await onglet.textContent("#verdict"), verdict(["--rules=chains"]));
    assert.ok((await onglet.locator("#liste .marche").count()) > 0);
    await onglet.goBack();
    assert.equal(await onglet.isChecked("#regles-deux"), true);
    assert.deepEqual(await liste(), deux.map(enClair));
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

// The steps of the text explanation, "[r][c] = v  reason" with rows,
// columns and boxes from 0, as the page says them: "v en ligne r+1,
// colonne c+1 (reason)", counted from 1.
function etapesEnClair(fichier, options = []) {
  const texte = texteDe(fichier, "steps", options);
  return [...texte.matchAll(/^ +\d+\. \[(\d)\]\[(\d)\] = (\d) {2}(.*)$/gm)].map(
    ([, r, c, v, raison]) =>
      `${v} en ligne ${Number(r) + 1}, colonne ${Number(c) + 1} (` +
      raison.replace(/(ligne|colonne|boîte) (\d)$/, (_, u, n) => `${u} ${Number(n) + 1}`) +
      ")",
  );
}

test(
  "Etapes",
  "each step shades the unit that forced it, as the text explanation names it",
  async () => {
    const { page } = ecrirePage(facile(), "facile.html");
    const { onglet, erreurs } = await ouvrir(page);
    const texte = texteDe(facile(), "steps");
    const etapes = [...texte.matchAll(/^ +\d+\. \[(\d)\]\[(\d)\] = \d {2}(.*)$/gm)];
    assert.equal(etapes.length, 51);
    for (const [, r, c, raison] of etapes) {
      await onglet.keyboard.press("ArrowRight");
      // The unit's other cells, worked out from its name: boxes left to
      // right, then top to bottom.
      const m = /dans la (ligne|colonne|boîte) (\d)$/.exec(raison);
      const attendues = [];
      for (let k = 0; k < 81; k++) {
        const [i, j] = [Math.floor(k / 9), k % 9];
        const dedans =
          m &&
          (m[1] === "ligne"
            ? i === Number(m[2])
            : m[1] === "colonne"
              ? j === Number(m[2])
              : 3 * Math.floor(i / 3) + Math.floor(j / 3) === Number(m[2]));
        if (dedans && !(i === Number(r) && j === Number(c))) attendues.push(`${i}${j}`);
      }
      const ombrees = await onglet.$$eval("#grille td.unite", (cases) =>
        cases.map((td) => td.dataset.r + td.dataset.c),
      );
      assert.deepEqual(ombrees, attendues, `[${r}][${c}]: ${raison}`);
    }
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

test(
  "Etapes",
  "#etape-N opens on the text explanation's step N, and Back and Forward walk the steps",
  async () => {
    const { page } = ecrirePage(facile(), "facile.html");
    const enClair = etapesEnClair(facile());
    for (const n of [1, 12, 51]) {
      const { onglet, erreurs } = await ouvrir(page, "#etape-" + n);
      assert.equal(await onglet.textContent("#etat"), `Étape ${n} sur 51${F}: ${enClair[n - 1]}.`);
      assert.equal(
        await onglet.getAttribute(`#liste button[data-etape='${n}']`, "aria-current"),
        "step",
      );
      assert.deepEqual(erreurs, []);
      await onglet.close();
    }
    const { onglet, erreurs } = await ouvrir(page, "#etape-12");
    await onglet.keyboard.press("ArrowRight");
    await onglet.click("#b-suiv");
    assert.equal(await onglet.evaluate(() => location.hash), "#etape-14");
    await onglet.goBack();
    assert.equal(await onglet.evaluate(() => location.hash), "#etape-13");
    assert.match(await onglet.textContent("#etat"), new RegExp(`^Étape 13 sur 51${F}: `));
    await onglet.goBack();
    assert.match(await onglet.textContent("#etat"), new RegExp(`^Étape 12 sur 51${F}: `));
    await onglet.goForward();
    assert.match(await onglet.textContent("#etat"), new RegExp(`^Étape 13 sur 51${F}: `));
    await onglet.keyboard.press("End");
    assert.equal(await onglet.evaluate(() => location.hash), "#fin");
    await onglet.keyboard.press("Home");
    assert.equal(await onglet.evaluate(() => location.hash), "#depart");
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

test(
  "Etapes",
  "focus stays on a control at the walk's ends, and an address is what is shown",
  async () => {
    const { page } = ecrirePage(facile(), "facile.html");
    const { onglet, erreurs } = await ouvrir(page, "#etape-50");
    await onglet.focus("#b-suiv");
    await onglet.keyboard.press("Enter");
    assert.equal(await onglet.evaluate(() => location.hash), "#fin");
    assert.equal(await onglet.evaluate(() => document.activeElement.id), "b-prec");
    await onglet.click("#b-debut");
    assert.equal(await onglet.evaluate(() => document.activeElement.id), "b-suiv");
    // A choice keeps its own arrow keys: the steps stay where they are.
    await onglet.click("input[name=fiche][value=avec]");
    await onglet.keyboard.press("ArrowRight");
    assert.equal(await onglet.evaluate(() => location.hash), "#depart");
    assert.equal(await onglet.isChecked("input[name=fiche][value=sans]"), true);
    // One mark for the mode: its words, no pressed state besides.
    assert.equal(await onglet.getAttribute("#b-mode", "aria-pressed"), null);
    for (const [adresse, montree] of [
      ["#etape-52", "#fin"],
      ["#p2", "#depart"],
      ["#rien", "#depart"],
    ]) {
      await onglet.evaluate((a) => (location.hash = a), adresse);
      assert.equal(await onglet.evaluate(() => location.hash), montree, adresse);
    }
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

test("Affichage", "on a phone, a step taken in the list brings the grid into view", async () => {
  const { page } = ecrirePage(facile(), "facile.html");
  const { onglet, erreurs } = await ouvrir(page, "", { width: 390, height: 844 });
  await onglet.click("#liste button[data-etape='40']");
  const haut = await onglet.evaluate(
    () => document.getElementById("grille").getBoundingClientRect().top,
  );
  assert.ok(haut > -1 && haut < 844, `the grid at ${haut} px`);
  assert.deepEqual(erreurs, []);
  await onglet.close();
});

test("Affichage", "the controls stay put over every step, on a laptop and on a phone", async () => {
  const { page } = ecrirePage(facile(), "facile.html");
  for (const taille of [
    { width: 1280, height: 800 },
    { width: 390, height: 844 },
  ]) {
    const { onglet, erreurs } = await ouvrir(page, "", taille);
    const places = new Set();
    for (let s = 0; s <= 51; ++s) {
      const places2 = await onglet.evaluate(() =>
        ["b-prec", "b-suiv", "b-mode"]
          .map((id) => {
            const r = document.getElementById(id).getBoundingClientRect();
            return `${Math.round(r.left)},${Math.round(r.top)}`;
          })
          .join(" "),
      );
      places.add(places2);
      await onglet.keyboard.press("ArrowRight");
    }
    assert.equal(places.size, 1, `${taille.width}: ${[...places].join(" | ")}`);
    // The step numbers end at one column.
    const fins = await onglet.$$eval("#liste .numero", (n) =>
      n.map((e) => Math.round(e.getBoundingClientRect().right)),
    );
    assert.equal(new Set(fins).size, 1);
    assert.deepEqual(erreurs, []);
    await onglet.close();
  }
});

test(
  "Affichage",
  "the whole grid shows, square, at every step: laptop, projector, 150 % zoom, phone",
  async () => {
    const { page } = ecrirePage(facile(), "facile.html");
    // 150 % zoom on a 1280 × 800 screen leaves 853 × 533 CSS pixels.
    const tailles = [
      [{ width: 1280, height: 800 }, 50],
      [{ width: 390, height: 844 }, 36],
    ];
    if (complet)
      tailles.push([{ width: 1920, height: 1080 }, 80], [{ width: 853, height: 533 }, 26]);
    for (const [taille, coteMin] of tailles) {
      const { onglet, erreurs } = await ouvrir(page, "", taille);
      // Candidates large enough to read, struck ones as large.
      const police = await onglet.$eval("#grille .crayon", (e) => getComputedStyle(e).fontSize);
      assert.ok(parseFloat(police) >= 10, `${taille.width}: candidates at ${police}`);
      const cotes = new Set();
      for (let s = 0; s <= 51; ++s) {
        const vue = await onglet.evaluate(grilleEnVue);
        assert.ok(vue.dedans, `${taille.width} × ${taille.height}, step ${s}: the grid is cut`);
        assert.ok(vue.ecart <= 2, `${taille.width}, step ${s}: cells ${vue.ecart} px off square`);
        cotes.add(Math.round(vue.cote));
        await onglet.keyboard.press("ArrowRight");
      }
      assert.equal(cotes.size, 1, `${taille.width}: one size over the steps`);
      assert.ok([...cotes][0] >= coteMin, `${taille.width}: cells of ${[...cotes][0]} px`);
      // In practice, the pad below the grid shows too.
      await onglet.click("#b-mode");
      const vue = await onglet.evaluate(grilleEnVue);
      assert.ok(vue.dedans && vue.ecart <= 2, `${taille.width}: practice ${JSON.stringify(vue)}`);
      assert.deepEqual(erreurs, []);
      await onglet.close();
    }
  },
);

// WCAG's contrast ratio of two colours given as "rgb(r, g, b)".
function contraste(a, b) {
  const luminance = (css) => {
    const [r, g, v] = css.match(/\d+/g).map((x) => {
      const c = Number(x) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * v;
  };
  const [l1, l2] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (l1 + 0.05) / (l2 + 0.05);
}

test(
  "Affichage",
  "every mark stands out by 3:1, in the light and the dark theme, and in forced colours",
  async () => {
    const { page } = ecrirePage(facile(), "facile.html");
    for (const theme of ["light", "dark"]) {
      const { onglet } = await ouvrir(page, "#etape-4");
      await onglet.emulateMedia({ colorScheme: theme });
      const style = (selecteur, propriete) =>
        onglet.$eval(selecteur, (e, p) => getComputedStyle(e)[p], propriete);
      // Step 4 fills [2][0] from row 2, and strikes the 1 from [6][0] and [8][0].
      // An unmarked cell shows the page's background.
      const fond = await style("body", "backgroundColor");
      assert.equal(
        await style("#grille td[data-r='8'][data-c='8']", "backgroundColor"),
        "rgba(0, 0, 0, 0)",
      );
      const marques = {
        unite: await style("#grille td.unite", "backgroundColor"),
        ici: await style("#grille td.ici", "backgroundColor"),
        cadre: await style("#grille td.ici", "outlineColor"),
        barre: await style("#grille .retire", "color"),
        donnee: await style("#grille td.donnee .valeur", "color"),
        placee: await style("#grille td.placee .valeur", "color"),
      };
      for (const [nom, couleur] of Object.entries(marques))
        assert.ok(contraste(couleur, fond) >= 3, `${theme} ${nom}: ${couleur} on ${fond}`);
      // The digit on the current cell and on the shade stays readable.
      const surIci = await style("#grille td.ici .valeur", "color");
      assert.ok(contraste(surIci, marques.ici) >= 4.5, `${theme}: ${surIci} on ${marques.ici}`);
      const surUnite = await style("#grille td.unite .valeur", "color");
      assert.ok(contraste(surUnite, marques.unite) >= 4.5, `${theme}: ${surUnite} on the shade`);
      await onglet.close();
    }
    // With the system's own colours, the shade is the highlight colour and
    // the current cell keeps a frame.
    const { onglet } = await ouvrir(page, "#etape-4");
    await onglet.emulateMedia({ forcedColors: "active" });
    const [unite, fond, cadre] = await onglet.evaluate(() => [
      getComputedStyle(document.querySelector("#grille td.unite")).backgroundColor,
      getComputedStyle(document.body).backgroundColor,
      getComputedStyle(document.querySelector("#grille td.ici")).outlineStyle,
    ]);
    assert.ok(contraste(unite, fond) >= 3, `forced colours: ${unite} on ${fond}`);
    assert.notEqual(cadre, "none");
    await onglet.close();
  },
);

// The fill colours that a PDF's pages paint, from their content streams.
function couleursDuPdf(pdf) {
  const couleurs = new Set();
  for (const [, flux] of pdf.toString("latin1").matchAll(/stream\r?\n([\s\S]*?)endstream/g)) {
    let texte;
    try {
      texte = zlib.inflateSync(Buffer.from(flux, "latin1")).toString("latin1");
    } catch {
      continue;
    }
    for (const [, r, g, b] of texte.matchAll(/([\d.]+) ([\d.]+) ([\d.]+) rg/g))
      couleurs.add([r, g, b].map((x) => Math.round(Number(x) * 255)).join(","));
  }
  return couleurs;
}
const pagesDuPdf = (pdf) => (pdf.toString("latin1").match(/\/Type\s*\/Page[^s]/g) || []).length;

test(
  "Affichage",
  "printed: a step and #fin on one A4 page with their shade, worksheets with square cells",
  async () => {
    // With the browser's default setting, backgrounds off (Chromium's
    // default for a PDF), the shade and the current cell are still painted.
    const longue = fs.readFileSync(process.env.SUDOKU_PUZZLES17, "utf8").split("\n")[15242];
    const fichier = path.join(dossier, "imprime", "long.txt");
    fs.mkdirSync(path.dirname(fichier), { recursive: true });
    fs.writeFileSync(fichier, longue + "\n");
    // A short one: the easy example with its first 30 closings given.
    const courte = casesDuFichier(facile());
    for (const [r, c, v] of etapesDuTexte(facile()).slice(0, 30)) courte[9 * r + c] = v;
    const fichierCourt = path.join(dossier, "imprime", "court.txt");
    fs.writeFileSync(fichierCourt, enLigne(courte) + "\n");
    const pages = [
      [ecrirePage(facile(), "facile.html").page, "#etape-12"],
      [ecrirePage(fichier, "long.html", ["--grid"]).page, "#fin"],
      [ecrirePage(fichierCourt, "court.html", ["--grid"]).page, "#etape-1"],
    ];
    for (const [page, adresse] of pages) {
      const { onglet } = await ouvrir(page, adresse, { width: 794, height: 1123 });
      await onglet.emulateMedia({ media: "print" });
      // The current cell, and the unit when a unit forced the step.
      const imprimees = await onglet.evaluate(() =>
        [...document.querySelectorAll("#grille td.ici, #grille td.unite")].map(
          (td) => getComputedStyle(td).backgroundColor,
        ),
      );
      assert.ok(imprimees.length >= 1);
      const pdf = await onglet.pdf({ format: "A4" });
      assert.equal(pagesDuPdf(pdf), 1, adresse);
      const couleurs = couleursDuPdf(pdf);
      for (const css of imprimees) {
        const rgb = css.match(/\d+/g).join(",");
        assert.ok(couleurs.has(rgb), `${adresse}: ${css} painted`);
      }
      // Every step is on the page, struck candidates large enough to read;
      // a few steps take the room at the page's own size.
      assert.equal(await onglet.locator("#liste button[data-etape]").last().isVisible(), true);
      const police = await onglet.$eval("#liste", (l) => getComputedStyle(l).fontSize);
      assert.equal(police, page.endsWith("court.html") ? "12px" : "8.66667px", adresse);
      if (adresse === "#etape-12") {
        const taille = await onglet.$eval("#grille .retire", (e) => getComputedStyle(e).fontSize);
        assert.ok(parseFloat(taille) >= 10, `struck candidates at ${taille}`);
      }
      await capturer(onglet, `impression-${adresse.slice(1)}.png`, true);
      await onglet.close();
    }
    // The start state is a worksheet: square cells as large as the page
    // allows, a line for the learner's name and the date.
    for (const fiche of ["avec", "sans"]) {
      const { onglet } = await ouvrir(pages[0][0], "#depart", { width: 794, height: 1123 });
      await onglet.check(`input[name=fiche][value=${fiche}]`);
      await onglet.emulateMedia({ media: "print" });
      assert.equal(await onglet.locator("#liste").isVisible(), false);
      assert.equal(await onglet.locator("#grille .crayon").first().isVisible(), fiche === "avec");
      assert.equal(await onglet.locator(".plateau .nom-date").isVisible(), true);
      const tailles = await onglet.$$eval("#grille td", (t) =>
        t.map((td) => [td.getBoundingClientRect().width, td.getBoundingClientRect().height]),
      );
      // 96 px to the inch: 18 mm is 68 px.
      for (const [l, h] of tailles) {
        assert.ok(Math.abs(l - h) <= 2 && l >= 68, `a cell of ${l} × ${h} px`);
      }
      await capturer(onglet, `fiche-${fiche}.png`, true);
      assert.equal(pagesDuPdf(await onglet.pdf({ format: "A4" })), 1, fiche);
      await onglet.close();
    }
  },
);

test(
  "Exercice",
  "practice: a right digit is taken, a wrong one marked, and three hints in order",
  async () => {
    const { page } = ecrirePage(facile(), "exercice.html");
    const { onglet, erreurs } = await ouvrir(page, "#exercice");
    const [[r1, c1, v1], [r2, c2, v2]] = etapesDuTexte(facile());
    const cellule = (r, c) => onglet.locator(`#grille td[data-r='${r}'][data-c='${c}']`);
    assert.equal(await onglet.locator("#verdict").isVisible(), false, "no verdict to give it away");
    assert.equal(await onglet.locator("#liste").isVisible(), false, "no steps to give it away");
    // The cell chosen shows its row, column and box, and the other copies of
    // its digit: [0][0] holds a given 5.
    await cellule(0, 0).click();
    assert.equal(await onglet.locator("#grille td.voisine").count(), 20);
    const cinq = casesDuFichier(facile()).filter((v) => v === 5).length;
    assert.equal(await onglet.locator("#grille td.meme-chiffre").count(), cinq - 1);
    await cellule(r1, c1).click();
    await onglet.keyboard.press(String(v1));
    assert.equal(await cellule(r1, c1).getAttribute("data-v"), String(v1));
    assert.equal(await cellule(r1, c1).getAttribute("aria-invalid"), null);
    assert.match(await onglet.textContent("#etat"), /^Juste/);
    // Undone and redone, by the keys and by the buttons.
    await onglet.keyboard.press("Control+z");
    assert.equal(await cellule(r1, c1).getAttribute("data-v"), "0");
    await onglet.keyboard.press("Control+y");
    assert.equal(await cellule(r1, c1).getAttribute("data-v"), String(v1));
    await onglet.click("#b-defaire");
    assert.equal(await cellule(r1, c1).getAttribute("data-v"), "0");
    await onglet.click("#b-refaire");
    assert.equal(await cellule(r1, c1).getAttribute("data-v"), String(v1));
    // What is undone stays undone in the grid the browser keeps.
    await onglet.keyboard.press("Control+z");
    await onglet.reload();
    assert.equal(await cellule(r1, c1).getAttribute("data-v"), "0");
    await cellule(r1, c1).click();
    await onglet.keyboard.press(String(v1));
    await cellule(r2, c2).click();
    const faux = v2 === 9 ? 1 : v2 + 1;
    await onglet.keyboard.press(String(faux));
    assert.equal(await cellule(r2, c2).getAttribute("aria-invalid"), "true");
    assert.match(
      await onglet.textContent("#etat"),
      new RegExp(`^Faux${F}: le ${faux} ne va pas en`),
    );
    await onglet.keyboard.press("Backspace");
    assert.equal(await cellule(r2, c2).getAttribute("aria-invalid"), null);
    // The first step is done: the hints are about the second, unit first.
    await onglet.click("#b-indice");
    assert.match(
      await onglet.textContent("#etat"),
      new RegExp(`^Indice${F}: un chiffre n’a plus qu’une place dans `),
    );
    assert.equal(await onglet.locator("#grille td.unite").count(), 9);
    await onglet.click("#b-indice");
    assert.match(
      await onglet.textContent("#etat"),
      new RegExp(`^Indice${F}: cherchez la seule place du ${v2} `),
    );
    // Each grade adds to the last: the unit stays shaded.
    assert.equal(await onglet.locator("#grille td.unite").count(), 9);
    await onglet.click("#b-indice");
    assert.equal(await cellule(r2, c2).getAttribute("data-v"), String(v2));
    assert.equal(await onglet.textContent("#etat"), `Indice${F}: ${etapesEnClair(facile())[1]}.`);
    // The hint's digit is told apart from the learner's own.
    const parIndice = async (r, c) =>
      /\bpar-indice\b/.test(await cellule(r, c).getAttribute("class"));
    assert.deepEqual([await parIndice(r1, c1), await parIndice(r2, c2)], [false, true]);
    // Kept in the browser for this page, and cleared on request.
    await onglet.reload();
    assert.equal(await cellule(r2, c2).getAttribute("data-v"), String(v2));
    assert.equal(await cellule(r1, c1).getAttribute("data-v"), String(v1));
    assert.deepEqual([await parIndice(r1, c1), await parIndice(r2, c2)], [false, true]);
    await cellule(r1 + 1, c1).click();
    await onglet.keyboard.press("ArrowUp");
    await onglet.keyboard.press("Delete");
    assert.equal(await cellule(r1, c1).getAttribute("data-v"), "0");
    // Asked first: a learner who says no keeps the grid.
    onglet.once("dialog", (d) => d.dismiss());
    await onglet.click("#b-recommencer");
    assert.equal(await cellule(r2, c2).getAttribute("data-v"), String(v2));
    onglet.once("dialog", (d) => d.accept());
    await onglet.click("#b-recommencer");
    assert.equal(await cellule(r2, c2).getAttribute("data-v"), "0");
    // Printed from practice: the grid, without the digit pad.
    await onglet.emulateMedia({ media: "print" });
    assert.equal(await onglet.locator("#pave").isVisible(), false);
    await onglet.emulateMedia({ media: "screen" });
    await capturer(onglet, "exercice.png");
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

test(
  "Etapes",
  "a set of puzzles: one page, a list to pick from, bad lines as sudoku-batch says them",
  async () => {
    const lignes = fs.readFileSync(process.env.SUDOKU_PUZZLES17, "utf8").split("\n");
    const fichier = path.join(dossier, "ensemble", "classe.txt");
    fs.mkdirSync(path.dirname(fichier), { recursive: true });
    fs.writeFileSync(
      fichier,
      `# la classe\n${lignes[0]}\n${lignes[1]} seconde\n12345\n${lignes[2]}\n`,
    );
    const resultat = spawnSync(
      explain,
      ["--html", path.join(dossier, "classe.html"), "classe.txt"],
      {
        cwd: path.dirname(fichier),
        encoding: "utf8",
      },
    );
    assert.equal(resultat.status, 2);
    assert.equal(
      resultat.stderr,
      "classe.txt:4: found 5 cells, a puzzle has 81 ('1' to '9' for givens, '.' or '0' for blanks)\n" +
        `sudoku-explain: page written to ${path.join(dossier, "classe.html")}\n`,
    );
    const page = path.join(dossier, "classe.html");
    const { onglet, erreurs } = await ouvrir(page);
    const noms = await onglet.$$eval("#choix option", (o) => o.map((e) => e.textContent));
    assert.deepEqual(noms, [
      "Grille 1 (ligne 2 du fichier)" + verdictCourt(lignes[0]),
      `Grille 2 (ligne 3 du fichier)${F}: seconde` + verdictCourt(lignes[1]),
      "Grille 3 (ligne 5 du fichier)" + verdictCourt(lignes[2]),
    ]);
    // The next and previous puzzles, a button each, none past the ends.
    assert.equal(await onglet.isDisabled("#b-grille-prec"), true);
    await onglet.click("#b-grille-suiv");
    assert.equal(await onglet.evaluate(() => location.hash), "#p2-depart");
    await onglet.click("#b-grille-suiv");
    assert.equal(await onglet.isDisabled("#b-grille-suiv"), true);
    await onglet.click("#b-grille-prec");
    await onglet.click("#b-grille-prec");
    // Each puzzle its own steps, those of the text explanation of its line.
    const seule = path.join(dossier, "ensemble", "seconde.txt");
    fs.writeFileSync(seule, lignes[1] + "\n");
    const attendues = etapesEnClair(seule, ["--grid"]);
    await onglet.selectOption("#choix", "1");
    assert.equal(await onglet.evaluate(() => location.hash), "#p2-depart");
    assert.equal(await onglet.locator("#liste button[data-etape]").count(), attendues.length);
    await onglet.keyboard.press("ArrowRight");
    assert.equal(
      await onglet.textContent("#etat"),
      `Étape 1 sur ${attendues.length}${F}: ${attendues[0]}.`,
    );
    // A learner practising goes on practising on the puzzle chosen.
    await onglet.click("#b-mode");
    await onglet.selectOption("#choix", "0");
    assert.equal(await onglet.evaluate(() => location.hash), "#p1-exercice");
    assert.equal(await onglet.locator("#pave").isVisible(), true);
    const parAdresse = await ouvrir(page, "#p2-etape-3");
    assert.equal(
      await parAdresse.onglet.textContent("#etat"),
      `Étape 3 sur ${attendues.length}${F}: ${attendues[2]}.`,
    );
    // A puzzle past the set's end is corrected to the last one, shown.
    await parAdresse.onglet.evaluate(() => (location.hash = "#p31-depart"));
    const derniere = await parAdresse.onglet.locator("#choix option").count();
    assert.equal(await parAdresse.onglet.evaluate(() => location.hash), `#p${derniere}-depart`);
    // "Imprimer toutes les fiches" prints the sheets, then comes back by itself.
    await parAdresse.onglet.evaluate(() => {
      window.print = () => window.dispatchEvent(new Event("afterprint"));
    });
    await parAdresse.onglet.click("#b-toutes");
    await parAdresse.onglet.waitForFunction(() => location.hash !== "#fiches");
    assert.match(await parAdresse.onglet.evaluate(() => location.hash), /^#p\d+-depart$/);
    // Every worksheet in one print, one a page.
    const fiches = await ouvrir(page, "#fiches", { width: 794, height: 1123 });
    await fiches.onglet.emulateMedia({ media: "print" });
    const pdf = (await fiches.onglet.pdf({ format: "A4" })).toString("latin1");
    assert.equal((pdf.match(/\/Type\s*\/Page[^s]/g) || []).length, 3);
    assert.deepEqual([...erreurs, ...parAdresse.erreurs, ...fiches.erreurs], []);
    for (const o of [onglet, parAdresse.onglet, fiches.onglet]) await o.close();

    // Thirty 17-clue puzzles make a page below 170 KB besides the engine it
    // carries, which adds at most 80 KB, with 5 KB to spare for what the
    // page learns next: the ladder's steps take some 2 KB of data a puzzle
    // that climbs it, 18 of these 30.
    const trente = path.join(dossier, "ensemble", "trente.txt");
    fs.writeFileSync(
      trente,
      lignes
        .filter((l, i) => l && i % 1600 === 0)
        .slice(0, 30)
        .join("\n") + "\n",
    );
    const grande = ecrirePage(trente, "trente.html");
    assert.equal(grande.statut, 0);
    const moteur = /<script type="application\/octet-stream" id="moteur">([^<]*)</.exec(
      fs.readFileSync(grande.page, "latin1"),
    )[1].length;
    assert.ok(moteur < 80 * 1000, `${moteur} bytes of engine`);
    const sansMoteur = fs.statSync(grande.page).size - moteur;
    assert.ok(sansMoteur < (170 - 5) * 1024, `${sansMoteur} bytes besides the engine`);
    const { onglet: o30, erreurs: e30 } = await ouvrir(grande.page);
    assert.equal(await o30.locator("#choix option").count(), 30);
    assert.deepEqual(e30, []);
    await o30.close();
  },
);

// The steps as the page lists them for the puzzle shown: [r, c, v] each,
// from 0, as the text explanation counts.
async function etapesMontrees(onglet) {
  const textes = await onglet.$$eval("#liste li:not(.marche) > button", (b) =>
    b.map((x) => x.textContent),
  );
  return textes.map(etapeDeLaListe);
}

// A paste as the browser makes one, with the text on the clipboard.
async function coller(onglet, texte) {
  await onglet.evaluate((t) => {
    const donnees = new DataTransfer();
    donnees.setData("text/plain", t);
    document.dispatchEvent(new ClipboardEvent("paste", { clipboardData: donnees, bubbles: true }));
  }, texte);
}

testMoteur(
  "Atelier",
  "a new puzzle: entered by keys and by the pad, checked at once, explained by the engine",
  async () => {
    const { page } = ecrirePage(facile(), "facile.html");
    const { onglet, erreurs } = await ouvrir(page);
    await onglet.waitForSelector("body[data-moteur=pret]");
    await onglet.click("#b-nouvelle");
    assert.match(onglet.url(), /#nouvelle$/);
    assert.equal(await onglet.locator("#grille td.donnee").count(), 0);
    // The easy example, typed row by row.
    const facileLigne = casesDuFichier(facile());
    await onglet.click("#grille td[data-r='0'][data-c='0']");
    for (let k = 0; k < 81; ++k) {
      if (facileLigne[k] !== 0) await onglet.keyboard.type(String(facileLigne[k]));
      if (k < 80) await onglet.keyboard.press(k % 9 === 8 ? "ArrowDown" : "ArrowRight");
      if (k % 9 === 8 && k < 80)
        for (let i = 0; i < 8; ++i) await onglet.keyboard.press("ArrowLeft");
    }
    assert.equal(await onglet.locator("#grille td.donnee").count(), 30);
    // One cell in the Tab order, the one being filled.
    assert.deepEqual(
      await onglet.$$eval("#grille td[tabindex='0']", (t) =>
        t.map((x) => x.dataset.r + x.dataset.c),
      ),
      ["88"],
    );
    assert.equal(await onglet.locator("#grille td[tabindex='-1']").count(), 80);
    assert.equal(
      await onglet.textContent("#verdict"),
      "Avec les deux règles, la grille est résolue par les deux règles.",
    );
    // A second 5 in row 0, by the pad: both marked, the row and the box named.
    await onglet.click("#grille td[data-r='0'][data-c='2']");
    await onglet.click("#pave button[data-chiffre='5']");
    assert.equal(await onglet.locator("#grille td.mal").count(), 2);
    assert.equal(
      await onglet.textContent("#grille td[data-r='0'][data-c='2'] .marque"),
      "en double",
    );
    const lecture = await onglet.textContent("#lecture");
    assert.match(
      lecture,
      new RegExp(
        `Le 5 est donné deux fois dans la ligne 1${F}: ligne 1, colonne 1 et ligne 1, colonne 3\\.`,
      ),
    );
    assert.match(lecture, /Le 5 est donné deux fois dans la boîte 1/);
    assert.match(
      await onglet.textContent("#verdict"),
      /^Avec les deux règles, la grille est impossible à finir \(contradictoire\)/,
    );
    await capturer(onglet, "saisie.png");
    await onglet.keyboard.press("Backspace");
    assert.equal(await onglet.locator("#grille td.mal").count(), 0);
    // A blank cell that no digit fits is marked: [0][2], whose row and box
    // leave it 1, 2 and 4, once they are given elsewhere in its column.
    const colonne = [
      [3, 2],
      [1, 4],
      [8, 1],
    ];
    for (const [r, v] of colonne) {
      await onglet.click(`#grille td[data-r='${r}'][data-c='2']`);
      await onglet.keyboard.press(String(v));
    }
    assert.deepEqual(
      await onglet.$$eval("#grille td.mal", (t) => t.map((x) => x.dataset.r + x.dataset.c)),
      ["02"],
    );
    assert.equal(
      await onglet.textContent("#grille td[data-r='0'][data-c='2'] .marque"),
      "aucun candidat",
    );
    for (const [r] of colonne) {
      await onglet.click(`#grille td[data-r='${r}'][data-c='2']`);
      await onglet.keyboard.press("Delete");
    }
    // Explained: the same steps as the text explanation of the same puzzle.
    await onglet.click("#b-commencer");
    assert.deepEqual(await etapesMontrees(onglet), etapesDuTexte(facile()));
    assert.match(
      await onglet.textContent("#lecture"),
      new RegExp(`^Lecture de la grille saisie${F}: 30 cases données, 51 cases vides`),
    );
    assert.equal(await onglet.inputValue("#choix"), "1");
    assert.match(onglet.url(), /#p2-depart$/);
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

testMoteur(
  "Atelier",
  "entry as practice has it: undo, kept, asked before clearing; practised with no step shown",
  async () => {
    const { onglet, erreurs } = await ouvrir(process.env.SUDOKU_ATELIER);
    await onglet.waitForSelector("body[data-moteur=pret]");
    // Nothing is judged before there is a puzzle.
    assert.equal(await onglet.textContent("#verdict"), "");
    assert.equal(await onglet.textContent("#lecture"), "");
    // The easy example's first row typed: 5 3 . . 7 . . . .
    await onglet.click("#grille td[data-r='0'][data-c='0']");
    for (const v of "53..7") {
      if (v !== ".") await onglet.keyboard.press(v);
      await onglet.keyboard.press("ArrowRight");
    }
    // A digit typed on a button goes to the chosen cell, [0][5]; a 5
    // there is told twice in row 1, for a reader who cannot see it.
    await onglet.focus("#b-exercer");
    await onglet.keyboard.press("5");
    const cellule = (c) => `#grille td[data-r='0'][data-c='${c}']`;
    assert.equal(await onglet.getAttribute(cellule(5), "data-v"), "5");
    assert.equal(
      await onglet.textContent("#etat"),
      `Case ligne 1, colonne 6${F}: 5. En double${F}: le 5 est deux fois dans la ligne 1.`,
    );
    // Undone and redone, by key and by button.
    await onglet.keyboard.press("Control+z");
    assert.equal(await onglet.getAttribute(cellule(5), "data-v"), "0");
    await onglet.click("#b-refaire");
    assert.equal(await onglet.getAttribute(cellule(5), "data-v"), "5");
    await onglet.click("#b-defaire");
    assert.equal(await onglet.getAttribute(cellule(5), "data-v"), "0");
    // On a phone, the sentence is in view with the grid and the pad.
    await onglet.setViewportSize({ width: 390, height: 844 });
    await onglet.click(cellule(5));
    await onglet.click("#pave button[data-chiffre='5']");
    const etat = await onglet.locator("#etat").boundingBox();
    assert.ok(etat.y >= 0 && etat.y + etat.height <= 844, `the sentence at ${etat.y}`);
    assert.match(await onglet.textContent("#etat"), /deux fois dans la ligne 1\.$/);
    await capturer(onglet, "saisie-double-telephone.png");
    await onglet.setViewportSize({ width: 1280, height: 800 });
    await onglet.click("#b-defaire");
    // Kept across a reload.
    await onglet.reload();
    await onglet.waitForSelector("body[data-moteur=pret]");
    assert.equal(await onglet.locator("#grille td.donnee").count(), 3);
    // G leads from a button to the grid.
    await onglet.focus("#b-vider");
    await onglet.keyboard.press("g");
    assert.equal(await onglet.evaluate(() => document.activeElement.tagName), "TD");
    // "Vider" asks first; declined, the grid stays.
    const questions = [];
    onglet.once("dialog", (d) => {
      questions.push(d.message());
      d.dismiss();
    });
    await onglet.click("#b-vider");
    assert.deepEqual(questions, [`Effacer tous les chiffres de cette grille${F}?`]);
    assert.equal(await onglet.locator("#grille td.donnee").count(), 3);
    // A paste that fails uses up no number.
    await coller(onglet, "pas une grille");
    await coller(onglet, enLigne(casesDuFichier(facile())));
    assert.match(await onglet.textContent("#lecture"), /30 cases données/);
    await coller(onglet, enLigne(casesDuFichier(difficile())));
    assert.deepEqual(
      await onglet.$$eval("#choix option", (o) => o.map((x) => x.textContent.split(" — ")[0])),
      ["Grille collée 1", "Grille collée 2"],
    );
    // Practised straight from entry, the steps out of view.
    await onglet.click("#b-nouvelle");
    await onglet.click("#b-exercer");
    assert.match(onglet.url(), /#p3-exercice$/);
    assert.equal(await onglet.locator("#grille td.donnee").count(), 3);
    assert.equal(await onglet.isVisible("#liste"), false);
    assert.equal(await onglet.isVisible("#verdict"), false);
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

testMoteur(
  "Atelier",
  "a puzzle pasted anywhere, in each form the tools read; a bad one says where",
  async () => {
    const { page } = ecrirePage(facile(), "facile.html");
    const { onglet, erreurs } = await ouvrir(page);
    await onglet.waitForSelector("body[data-moteur=pret]");
    const cases = [...enLigne(casesDuFichier(difficile()))];
    const ligne = cases.join("");
    const dessin = Array.from({ length: 9 }, (_, r) =>
      cases.slice(9 * r, 9 * r + 9).join(" "),
    ).join("\n");
    const formes = [ligne, ligne + " une id", dessin, fs.readFileSync(difficile(), "utf8")];
    for (const [i, texte] of formes.entries()) {
      await coller(onglet, texte);
      assert.equal(await onglet.inputValue("#choix"), String(i + 1));
      assert.deepEqual(await etapesMontrees(onglet), etapesDuTexte(difficile()));
      // The ladder finds nothing more.
      assert.equal(
        await onglet.textContent("#verdict"),
        `La grille est bloquée, 60 cases restent vides${F}: aucune règle jusqu’à l’étage des chaînes ne trouve plus rien.`,
      );
    }
    await coller(onglet, "0 0 5\n0 9 1\n");
    assert.equal(
      await onglet.textContent("#etat"),
      `Grille illisible, ligne 2 du texte, caractère 3${F}: colonne 10 hors de 1 à 9 (comptée de 1 comme sur la page).`,
    );
    await coller(onglet, ligne.slice(1));
    assert.match(
      await onglet.textContent("#etat"),
      new RegExp(`^Grille illisible${F}: 80 cases trouvées, une grille en a 81`),
    );
    // More puzzles than a page holds are read, not unreadable.
    await coller(onglet, (ligne + "\n").repeat(101));
    assert.equal(
      await onglet.textContent("#etat"),
      `Trop pour une page${F}: ce texte contient 101 grilles, une par ligne${F}; une page en tient au plus 100.`,
    );
    assert.equal(await onglet.locator("#choix option").count(), 5);
    // No request leaves the page, engine and all.
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

testMoteur(
  "Atelier",
  "a file opened or dropped on the page: a puzzle file, or a collection as a set",
  async () => {
    const { page } = ecrirePage(facile(), "facile.html");
    const { onglet, erreurs } = await ouvrir(page);
    await onglet.waitForSelector("body[data-moteur=pret]");
    await onglet.setInputFiles("#fichier", facile());
    await onglet.waitForFunction(() => document.querySelectorAll("#choix option").length === 2);
    assert.equal(
      await onglet.textContent("#choix option[value='1']"),
      "sudoku_test6.txt — résolue par les deux règles",
    );
    assert.deepEqual(await etapesMontrees(onglet), etapesDuTexte(facile()));
    // A collection dropped on the page: a set, with a bad line left aside.
    const collection = fs.readFileSync(path.join(exemples, "collection.txt"), "utf8") + "123\n";
    await onglet.evaluate((texte) => {
      const donnees = new DataTransfer();
      donnees.items.add(new File([texte], "classe.txt", { type: "text/plain" }));
      document.dispatchEvent(new DragEvent("drop", { dataTransfer: donnees, bubbles: true }));
    }, collection);
    await onglet.waitForFunction(() => document.querySelectorAll("#choix option").length === 4);
    assert.equal(
      await onglet.textContent("#etat"),
      `2 grilles ajoutées${F}; 1 ligne sans grille laissée de côté.`,
    );
    assert.equal(
      await onglet.textContent("#choix option[value='3']"),
      `Grille 2 (ligne 3)${F}: difficile — bloquée, 60 cases vides`,
    );
    // The lines of a text brought to the page, dropped as this one or pasted.
    assert.match(
      await onglet.textContent("#lecture"),
      new RegExp(`^Lecture de classe\\.txt, ligne 2${F}: `),
    );
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

testMoteur(
  "Atelier",
  "the learner's own puzzles: kept in the browser, checked when read back, saved as a collection",
  async () => {
    const { page } = ecrirePage(facile(), "facile.html");
    const { onglet, erreurs } = await ouvrir(page);
    await onglet.waitForSelector("body[data-moteur=pret]");
    const ligne = enLigne(casesDuFichier(difficile()));
    await coller(onglet, ligne);
    await onglet.click("#b-nouvelle");
    await onglet.click("#grille td[data-r='0'][data-c='0']");
    await onglet.keyboard.press("5");
    await onglet.click("#b-commencer");
    await onglet.reload();
    await onglet.waitForSelector("body[data-moteur=pret]");
    const noms = () =>
      onglet.$$eval("#choix option", (o) => o.map((x) => x.textContent.split(" — ")[0]));
    assert.deepEqual(await noms(), ["sudoku_test6.txt", "Grille collée 1", "Grille saisie 1"]);
    // Saved as one collection line a puzzle, which the tools read.
    const [telechargement] = await Promise.all([
      onglet.waitForEvent("download"),
      onglet.click("#b-enregistrer"),
    ]);
    assert.equal(telechargement.suggestedFilename(), "mes-grilles.txt");
    const fichier = path.join(dossier, "mes-grilles.txt");
    await telechargement.saveAs(fichier);
    const cinq = "5" + ".".repeat(80);
    assert.equal(
      fs.readFileSync(fichier, "utf8"),
      `${ligne} Grille collée 1\n${cinq} Grille saisie 1\n`,
    );
    const batch = spawnSync(path.join(path.dirname(explain), "sudoku-batch"), [fichier], {
      encoding: "utf8",
    });
    assert.equal(batch.status, 0);
    assert.equal(batch.stdout.split("\n").length, 3);
    // What storage gives back is checked: only a name and 81 cells are read.
    await onglet.evaluate(
      (g) => {
        const cle = Object.keys(localStorage).find((c) => c.startsWith("sudoku-explique:mes-"));
        localStorage.setItem(cle, JSON.stringify(g));
      },
      [
        null,
        { nom: 5, ligne: cinq },
        { nom: "x", ligne: "abc" },
        { nom: "<b>y</b>", ligne: cinq },
        "z",
      ],
    );
    await onglet.reload();
    await onglet.waitForSelector("body[data-moteur=pret]");
    assert.deepEqual(await noms(), ["sudoku_test6.txt", "<b>y</b>"]);
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

testMoteur(
  "Atelier",
  "what a learner brings stays on the page it was brought to, in a browser that shares storage",
  async () => {
    // Pages opened from files share one storage in a browser, as in one context here.
    const contexte = await navigateur.newContext();
    const lignes = fs
      .readFileSync(path.join(exemples, "collection.txt"), "utf8")
      .split("\n")
      .filter((l) => /^\d/.test(l));
    const fichier = path.join(dossier, "apart", "classe.txt");
    fs.mkdirSync(path.dirname(fichier), { recursive: true });
    fs.writeFileSync(fichier, lignes.join("\n") + "\n");
    const pages = {
      atelier: process.env.SUDOKU_ATELIER,
      classe: ecrirePage(fichier, "apart-classe.html").page,
      facile: ecrirePage(facile(), "apart-facile.html").page,
    };
    const ouvrirLa = (nom, adresse = "") =>
      ouvrir(pages[nom], adresse, { width: 1280, height: 800 }, contexte);
    const noms = (onglet) =>
      onglet.$$eval("#choix option", (o) => o.map((x) => x.textContent.split(" — ")[0]));
    const propres = [
      `Grille 1 (ligne 1 du fichier)${F}: facile`,
      `Grille 2 (ligne 2 du fichier)${F}: difficile`,
    ];
    const erreurs = [];
    // A puzzle pasted in the workshop, and one in the easy example's page.
    for (const [nom, ligne] of [
      ["atelier", enLigne(casesDuFichier(difficile()))],
      ["facile", lignes[1].slice(0, 81)],
    ]) {
      const o = await ouvrirLa(nom);
      await o.onglet.waitForSelector("body[data-moteur=pret]");
      await coller(o.onglet, ligne);
      erreurs.push(...o.erreurs);
      await o.onglet.close();
    }
    // The set shows its own puzzles, and prints them alone.
    const classe = await ouvrirLa("classe");
    assert.deepEqual(await noms(classe.onglet), propres);
    await classe.onglet.evaluate(() => (location.hash = "#fiches"));
    assert.equal(await classe.onglet.locator(".feuille").count(), 2);
    // Each of the others, what was brought to it.
    const atelier = await ouvrirLa("atelier");
    await atelier.onglet.waitForSelector("body[data-moteur=pret]");
    assert.deepEqual(await noms(atelier.onglet), []);
    assert.match(await atelier.onglet.textContent("#verdict"), /60 cases restent vides/);
    assert.equal(await atelier.onglet.locator("#b-enregistrer").isVisible(), true);
    const seule = await ouvrirLa("facile");
    await seule.onglet.waitForSelector("body[data-moteur=pret]");
    assert.deepEqual(await noms(seule.onglet), ["sudoku_test6.txt", "Grille collée 1"]);
    // A page written again for another puzzle at the same path starts afresh.
    ecrirePage(difficile(), "apart-facile.html");
    await seule.onglet.reload();
    await seule.onglet.waitForSelector("body[data-moteur=pret]");
    assert.equal(await seule.onglet.locator("#choix-grille").isVisible(), false);
    for (const o of [classe, atelier, seule]) {
      erreurs.push(...o.erreurs);
      await o.onglet.close();
    }
    assert.deepEqual(erreurs, []);
    await contexte.close();
  },
);

testMoteur(
  "Exercice",
  "a hint never goes against the page: a wrong digit, or a choice the rules forbid, is named first",
  async () => {
    const erreurs = [];
    const indices = async (onglet, fois) => {
      for (let i = 0; i < fois; ++i) await onglet.click("#b-indice");
    };
    const choisie = (onglet) =>
      onglet.$eval("#grille td.choisie", (td) => 9 * Number(td.dataset.r) + Number(td.dataset.c));
    // A wrong digit in the row of the first step, the digit that step places.
    const { page } = ecrirePage(facile(), "indice-faux.html");
    const f = await ouvrir(page, "#exercice");
    await f.onglet.waitForSelector("body[data-moteur=pret]");
    const [[r1, c1, v1]] = etapesDuTexte(facile());
    const cases = casesDuFichier(facile());
    const faux = [...Array(9).keys()]
      .map((c) => 9 * r1 + c)
      .find((k) => k !== 9 * r1 + c1 && !cases[k]);
    await f.onglet.click(`#grille td[data-r='${r1}'][data-c='${faux % 9}']`);
    await f.onglet.keyboard.press(String(v1));
    await indices(f.onglet, 3);
    assert.match(
      await f.onglet.textContent("#etat"),
      new RegExp(`^À corriger d’abord. Faux${F}: le ${v1} `),
    );
    assert.equal(await choisie(f.onglet), faux);
    await capturer(f.onglet, "indice-faux.png");
    assert.equal(
      await f.onglet.getAttribute(`#grille td[data-r='${r1}'][data-c='${c1}']`, "data-v"),
      "0",
    );
    erreurs.push(...f.erreurs);
    await f.onglet.close();
    // A digit of the learner's own choice, in a cell the rules leave open,
    // in the row of the first step, the digit that step places: the fifth
    // 17-clue puzzle's first step puts a 3 in row 3, whose second cell the
    // rules leave open and no 3 rules out.
    const cinquieme = fs.readFileSync(process.env.SUDOKU_PUZZLES17, "utf8").split("\n")[4];
    const fichier = path.join(dossier, "indice-choix.txt");
    fs.writeFileSync(fichier, cinquieme + "\n");
    const [[r, c, v]] = etapesDuTexte(fichier, ["--grid"]);
    assert.deepEqual([r, c, v], [2, 8, 3]);
    // The two rules alone: the ladder would close the cell.
    const o = await ouvrir(
      ecrirePage(fichier, "indice-choix.html", ["--grid"]).page,
      "#regles-deux-exercice",
    );
    await o.onglet.waitForSelector("body[data-moteur=pret]");
    await o.onglet.click("#grille td[data-r='2'][data-c='1']");
    await o.onglet.keyboard.press("3");
    assert.match(await o.onglet.textContent("#etat"), /est votre choix/);
    await indices(o.onglet, 3);
    assert.equal(
      await o.onglet.textContent("#etat"),
      `D’abord${F}: votre 3 en ligne 3, colonne 2 va contre les deux règles, qui placent le 3 ailleurs dans la ligne 3.`,
    );
    assert.equal(await choisie(o.onglet), 9 * 2 + 1);
    assert.equal(await o.onglet.locator("#grille td.faux").count(), 0);
    assert.equal(await o.onglet.getAttribute("#grille td[data-r='2'][data-c='8']", "data-v"), "0");
    erreurs.push(...o.erreurs);
    await o.onglet.close();
    assert.deepEqual(erreurs, []);
  },
);

testMoteur(
  "Exercice",
  "practice holds to the rule: a digit twice in a unit is wrong, even where the rules leave the cell open",
  async () => {
    const { page } = ecrirePage(difficile(), "difficile.html");
    const { onglet, erreurs } = await ouvrir(page, "#exercice");
    await onglet.waitForSelector("body[data-moteur=pret]");
    const cases = casesDuFichier(difficile());
    const fermees = new Set(etapesDuTexte(difficile()).map(([r, c]) => 9 * r + c));
    // An open cell that the rules leave open, and a digit given in its row.
    const k = cases.findIndex((v, i) => v === 0 && !fermees.has(i));
    const r = Math.floor(k / 9);
    const donne = cases.slice(9 * r, 9 * r + 9).find((v) => v !== 0);
    await onglet.click(`#grille td[data-r='${r}'][data-c='${k % 9}']`);
    await onglet.keyboard.press(String(donne));
    assert.equal(
      await onglet.textContent("#etat"),
      `Faux${F}: le ${donne} est deux fois dans la ligne ${r + 1}.`,
    );
    assert.equal(
      await onglet.getAttribute(`#grille td[data-r='${r}'][data-c='${k % 9}']`, "aria-invalid"),
      "true",
    );
    // Not closed upon: "Fermer d'ici" names it first.
    await onglet.click("#b-fermer");
    assert.match(
      await onglet.textContent("#etat"),
      new RegExp(`^À corriger d’abord. Faux${F}: le `),
    );
    assert.match(onglet.url(), /#exercice$/);
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

testMoteur(
  "Exercice",
  "\"Fermer d'ici\" closes from the learner's grid as sudoku-batch does, and names where a guess leads",
  async () => {
    // The fifth 17-clue puzzle, which the two rules leave open.
    const cinquieme = fs.readFileSync(process.env.SUDOKU_PUZZLES17, "utf8").split("\n")[4];
    const fichier = path.join(dossier, "cinquieme.txt");
    fs.writeFileSync(fichier, cinquieme + "\n");
    const { page } = ecrirePage(fichier, "cinquieme.html", ["--grid"]);
    // The two rules alone first: the ladder closes this puzzle.
    const { onglet, erreurs } = await ouvrir(page, "#regles-deux-exercice");
    await onglet.waitForSelector("body[data-moteur=pret]");
    const cases = [...cinquieme.slice(0, 81)].map((x) => (x === "." ? 0 : Number(x)));
    const etapes = etapesDuTexte(fichier, ["--grid"]);
    // The learner's own choice in a cell the rules leave open: the first
    // digit, in the first such cell, that sudoku-explain finds leads to a
    // contradiction.
    const fermees = new Set(etapes.map(([r, c]) => 9 * r + c));
    let choix = null;
    for (let k = 0; k < 81 && !choix; ++k) {
      if (cases[k] !== 0 || fermees.has(k)) continue;
      for (let v = 1; v <= 9 && !choix; ++v) {
        const essai = cases.slice();
        essai[k] = v;
        const verdict = verdictDeLaLigne(enLigne(essai));
        if (verdict.startsWith("contradictoire") && !verdict.includes("en double"))
          choix = { k, v, verdict };
      }
    }
    assert.ok(choix, "a guess that leads to a contradiction");
    assert.match(choix.verdict, /cases? sans candidat \[\d\]\[\d\]/);
    const caseDuChoix = `#grille td[data-r='${Math.floor(choix.k / 9)}'][data-c='${choix.k % 9}']`;
    await onglet.click(caseDuChoix);
    await onglet.keyboard.press(String(choix.v));
    assert.match(
      await onglet.textContent("#etat"),
      new RegExp(`est votre choix${F}; «${F}Finir avec les règles${F}» dit où il mène\\.$`),
    );
    await onglet.click("#b-fermer");
    assert.equal(
      await onglet.textContent("#verdict"),
      phraseDuVerdict(verdictEnPage(choix.verdict)),
    );
    assert.equal(await onglet.inputValue("#choix"), "1");
    // The guess stays the learner's, named, and the way to the step where
    // a cell is left with no digit: the first such step.
    const trace = async () => {
      assert.match(await onglet.getAttribute(caseDuChoix, "class"), /\beleve\b.*\bchoix\b/);
      assert.doesNotMatch(await onglet.getAttribute(caseDuChoix, "class"), /\bdonnee\b/);
      assert.match(await onglet.getAttribute(caseDuChoix, "aria-label"), /, votre choix$/);
      assert.equal(
        await onglet.locator("#grille td.donnee").count(),
        cases.filter((v) => v !== 0).length,
      );
    };
    await trace();
    const nommee = new RegExp(
      `^Votre ${choix.v} en ligne ${Math.floor(choix.k / 9) + 1}, colonne ${(choix.k % 9) + 1} ` +
        `mène à une contradiction${F}: une case n’a plus aucun chiffre possible à l’étape (\\d+)\\.$`,
    );
    const [, etape] = nommee.exec(await onglet.textContent("#etat")) || [];
    assert.ok(etape, await onglet.textContent("#etat"));
    await onglet.click("#b-contradiction");
    assert.match(onglet.url(), new RegExp(`#regles-deux-p2-etape-${etape}$`));
    const sansChiffre = () =>
      onglet.locator("#grille td.mal", { hasText: "aucun candidat" }).count();
    assert.ok((await sansChiffre()) > 0);
    await onglet.keyboard.press("ArrowLeft");
    assert.equal(await sansChiffre(), 0);
    // Kept so across a reload.
    await onglet.reload();
    await onglet.waitForSelector("body[data-moteur=pret]");
    await onglet.selectOption("#choix", "1");
    await trace();
    // Closed again from there: the guess still the learner's, the name not
    // nested.
    const noms = () =>
      onglet.$$eval("#choix option", (o) => o.map((x) => x.textContent.split(" — ")[0]));
    await onglet.click("#b-mode");
    await onglet.click("#b-fermer");
    await trace();
    const [, uneFois, deuxFois] = await noms();
    assert.equal(deuxFois, uneFois);
    assert.match(uneFois, /^cinquieme\.txt, finie avec les règles$/);
    // A grid partly filled with right digits: closed from there, the grid
    // that sudoku-batch gives for it.
    await onglet.selectOption("#choix", "0");
    await onglet.click("#b-mode");
    onglet.once("dialog", (d) => d.accept());
    await onglet.click("#b-recommencer");
    const partielle = cases.slice();
    for (const [r, c, v] of etapes.slice(0, 2)) {
      await onglet.click(`#grille td[data-r='${r}'][data-c='${c}']`);
      await onglet.keyboard.press(String(v));
      partielle[9 * r + c] = v;
    }
    await onglet.click("#b-fermer");
    for (const [r, c] of etapes.slice(0, 2))
      assert.match(
        await onglet.getAttribute(`#grille td[data-r='${r}'][data-c='${c}']`, "class"),
        /\beleve\b/,
      );
    await onglet.keyboard.press("End");
    const batch = execFileSync(path.join(path.dirname(explain), "sudoku-batch"), [], {
      input: enLigne(partielle) + "\n",
      encoding: "utf8",
    }).split("\t")[0];
    assert.equal(enLigne((await grilleMontree(onglet)).map(([, , x]) => x)), batch);
    // With the ladder, which closes it: a whole grid, each unit holding every
    // digit once, on from where the two rules stop.
    await onglet.selectOption("#choix", "0");
    await onglet.click("#b-mode");
    await onglet.uncheck("#regles-deux");
    await onglet.click("#b-fermer");
    await onglet.keyboard.press("End");
    const fermee = (await grilleMontree(onglet)).map(([, , x]) => x);
    for (const [u, cases] of kUnites.entries())
      assert.deepEqual(
        cases.map((k) => fermee[k]).sort(),
        [1, 2, 3, 4, 5, 6, 7, 8, 9],
        `unit ${u}`,
      );
    assert.ok([...batch].every((x, k) => x === "." || Number(x) === fermee[k]));
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

test(
  "Exercice",
  "what the browser keeps is the learner's grid of that puzzle, or nothing",
  async () => {
    const { page } = ecrirePage(facile(), "garde.html");
    const { onglet, erreurs } = await ouvrir(page, "#exercice");
    const cases = casesDuFichier(facile());
    const cle = "sudoku-explique:" + cases.join(",");
    const libre = cases.findIndex((v) => v === 0);
    const [[r1, c1, v1]] = etapesDuTexte(facile());
    const mauvaises = [
      Array(81).fill(null),
      Array(81).fill("x".repeat(40000)),
      cases.map((v, k) => (k === 9 * r1 + c1 ? String(v1) : 0)),
      cases.map((v) => v || 5), // digits over the givens
      { longueur: 81 },
    ];
    for (const gardee of mauvaises) {
      await onglet.evaluate(([c, g]) => localStorage.setItem(c, JSON.stringify(g)), [cle, gardee]);
      await onglet.reload();
      assert.equal(
        await onglet.locator("#grille td.saisie").count(),
        0,
        JSON.stringify(gardee).slice(0, 40),
      );
    }
    // A learner's grid is read back; another puzzle at the same path starts afresh.
    const bonne = cases.map((v, k) => (k === libre ? 1 + (cases[k + 1] % 9) : 0));
    await onglet.evaluate(([c, g]) => localStorage.setItem(c, JSON.stringify(g)), [cle, bonne]);
    await onglet.reload();
    assert.equal(await onglet.locator("#grille td.saisie").count(), 1);
    ecrirePage(difficile(), "garde.html");
    await onglet.reload();
    assert.equal(await onglet.locator("#grille td.saisie").count(), 0);
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

testMoteur(
  "Atelier",
  "the workshop: a page with no puzzle opens on an empty grid, and a puzzle entered there is explained",
  async () => {
    const atelier = process.env.SUDOKU_ATELIER;
    const { onglet, erreurs } = await ouvrir(atelier, "", { width: 390, height: 844 });
    await onglet.waitForSelector("body[data-moteur=pret]");
    assert.match(await onglet.getAttribute("body", "class"), /\bnouvelle\b/);
    assert.equal(await onglet.locator("#b-annuler").isVisible(), false);
    assert.equal(await onglet.locator("#grille td.donnee").count(), 0);
    await onglet.click("#grille td[data-r='4'][data-c='4']");
    await onglet.click("#pave button[data-chiffre='7']");
    assert.match(
      await onglet.textContent("#lecture"),
      new RegExp(`^Lecture de la grille saisie${F}: 1 case donnée, 80 cases vides\\.`),
    );
    await capturer(onglet, "atelier-telephone.png");
    await coller(onglet, fs.readFileSync(facile(), "utf8"));
    assert.deepEqual(await etapesMontrees(onglet), etapesDuTexte(facile()));
    assert.match(onglet.url(), /#depart$/);
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

testMoteur(
  "Affichage",
  "the grid keeps its size in practice on a set and in the workshop: laptop, projector, phone",
  async () => {
    const dossierCaptures = captures || dossier;
    fs.mkdirSync(dossierCaptures, { recursive: true });
    const { onglet, erreurs } = await ouvrir(process.env.SUDOKU_ATELIER);
    const pages = {
      classe: ecrirePageDans(dossier, collection(), "mise-classe.html").page,
      atelier: process.env.SUDOKU_ATELIER,
    };
    const tailles = [
      [1280, 800, 70],
      [1920, 1080, 100],
      [390, 844, 36],
    ];
    await grilleASaTaille(pilote(onglet), pages, tailles, path.join(dossierCaptures, "mise"));
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

test("Affichage", "laptop, phone and print: screenshots, and print fits one A4 page", async () => {
  const { page } = ecrirePage(facile(), "facile.html");
  for (const [nom, taille] of [
    ["portable", { width: 1280, height: 800 }],
    ["telephone", { width: 390, height: 844 }],
  ]) {
    const { onglet, erreurs } = await ouvrir(page, "", taille);
    for (let i = 0; i < 3; ++i) await onglet.keyboard.press("ArrowRight");
    // Nothing sticks out sideways.
    assert.ok(
      await onglet.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth),
    );
    await capturer(onglet, `page-${nom}.png`);
    assert.deepEqual(erreurs, []);
    await onglet.close();
  }
  const { onglet } = await ouvrir(page, "#fin", { width: 794, height: 1123 });
  await onglet.emulateMedia({ media: "print" });
  assert.equal(await onglet.locator(".commandes").isVisible(), false);
  await capturer(onglet, "page-impression.png", true);
  const pdf = (await onglet.pdf({ format: "A4" })).toString("latin1");
  assert.equal((pdf.match(/\/Type\s*\/Page[^s]/g) || []).length, 1, "one A4 page");
  await onglet.close();
});

// Every text the page shows or says of itself: its visible words, the
// names it gives to cells and controls, and what it hovers.
function textesDeLaPage() {
  const textes = [document.body.innerText, document.title];
  for (const e of document.querySelectorAll("[aria-label], [title]")) {
    textes.push(e.getAttribute("aria-label") || "", e.getAttribute("title") || "");
  }
  return textes.join("\n");
}

testMoteur(
  "Atelier",
  "the page's French is typeset: no plain space before ; : ! ?, none inside « », no '",
  async () => {
    // A file name free of those signs, so that only the page's own words count.
    const fichier = path.join(dossier, "typo", "grille.txt");
    fs.mkdirSync(path.dirname(fichier), { recursive: true });
    fs.copyFileSync(facile(), fichier);
    const { page } = ecrirePage(fichier, "typo.html");
    const { onglet, erreurs } = await ouvrir(page, "#etape-3");
    await onglet.waitForSelector("body[data-moteur=pret]");
    const vus = [await onglet.evaluate(textesDeLaPage)];
    const [[r, c, v]] = etapesDuTexte(facile());
    const gestes = [
      () => onglet.keyboard.press("End"),
      () => onglet.click("#b-mode"),
      () => onglet.click(`#grille td[data-r='${r}'][data-c='${c}']`),
      () => onglet.keyboard.press(String(v === 9 ? 1 : v + 1)),
      () => onglet.keyboard.press(String(v)),
      () => onglet.click("#b-indice"),
      () => onglet.click("#b-indice"),
      () => onglet.click("#b-crayon"),
      () => onglet.click("#b-candidats"),
      () => onglet.click("#b-nouvelle"),
      () => onglet.keyboard.press("5"),
      () => onglet.keyboard.press("ArrowRight"),
      () => onglet.keyboard.press("5"),
      () => coller(onglet, "0 0 5\n0 9 1\n"),
    ];
    for (const geste of gestes) {
      await geste();
      vus.push(await onglet.evaluate(textesDeLaPage));
    }
    for (const texte of vus) {
      assert.doesNotMatch(texte, / [;:!?]/);
      assert.doesNotMatch(texte, /« | »/);
      assert.doesNotMatch(texte, /'/);
    }
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

test(
  "Exercice",
  "focus never falls to the page after a key, in the steps and in practice",
  async () => {
    const { page } = ecrirePage(facile(), "facile.html");
    const { onglet, erreurs } = await ouvrir(page, "#etape-49");
    const surLaPage = () => onglet.evaluate(() => document.activeElement === document.body);
    await onglet.focus("#b-suiv");
    for (const touche of ["Enter", "Enter", "Enter", "ArrowLeft", "Home", "End", "Tab", "Enter"]) {
      await onglet.keyboard.press(touche);
      assert.equal(await surLaPage(), false, touche);
    }
    await onglet.click("#b-mode");
    await onglet.click("#grille td[data-r='0'][data-c='2']");
    for (const touche of [
      "4",
      "ArrowRight",
      "ArrowDown",
      "c",
      "2",
      "Backspace",
      "Control+z",
      "Control+y",
    ]) {
      await onglet.keyboard.press(touche);
      assert.equal(await surLaPage(), false, touche);
    }
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

testMoteur(
  "Exercice",
  "pencil marks: the learner's own small digits, undone, kept; the engine's candidates on request",
  async () => {
    const { page } = ecrirePage(facile(), "crayon.html");
    const { onglet, erreurs } = await ouvrir(page, "#exercice");
    await onglet.waitForSelector("body[data-moteur=pret]");
    const cellule = (r, c) => onglet.locator(`#grille td[data-r='${r}'][data-c='${c}']`);
    // [0][2] is blank; the learner notes 1, 4 and 9 there, in pencil.
    await cellule(0, 2).click();
    await onglet.keyboard.press("c");
    assert.equal(await onglet.getAttribute("#b-crayon", "aria-pressed"), "true");
    for (const t of ["1", "4", "9", "7", "7"]) await onglet.keyboard.press(t);
    assert.equal(await cellule(0, 2).getAttribute("data-v"), "0");
    const mes = () => onglet.textContent("#grille td[data-r='0'][data-c='2'] .crayon.mien");
    assert.equal(await mes(), "149");
    await onglet.keyboard.press("Control+z");
    assert.equal(await mes(), "1479");
    await onglet.keyboard.press("Control+y");
    // A 9 typed in [0][3], and the marks, are kept in the browser, 9 and all.
    await onglet.keyboard.press("c");
    await cellule(0, 3).click();
    await onglet.keyboard.press("9");
    await onglet.reload();
    await onglet.waitForSelector("body[data-moteur=pret]");
    assert.equal(await mes(), "149");
    assert.equal(await cellule(0, 3).getAttribute("data-v"), "9");
    await cellule(0, 3).click();
    await onglet.keyboard.press("Delete");
    // Out of pencil mode a digit fills the cell, over the marks.
    await cellule(0, 2).click();
    await onglet.keyboard.press("4");
    assert.equal(await cellule(0, 2).getAttribute("data-v"), "4");
    // The engine's candidates, for the learner's grid: with the 4 at [0][2],
    // [0][5] has 2, 6 and 8 left, where the start left it 2, 4, 6 and 8 (the
    // text explanation's "before" grid).
    await onglet.click("#b-candidats");
    assert.equal(await onglet.textContent("#grille td[data-r='0'][data-c='5'] .crayon"), "268");
    await cellule(0, 2).click();
    await onglet.keyboard.press("Backspace");
    assert.equal(await onglet.textContent("#grille td[data-r='0'][data-c='5'] .crayon"), "2468");
    await onglet.click("#b-candidats");
    assert.equal(await mes(), "149");
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

// The start grid that the text explanation draws: for each cell, its given
// digit as a string, or its candidates as an array.
function departDuTexte(fichier, options = []) {
  const texte = texteDe(fichier, "before", options);
  // Each band of three rows: three lines a row, and a line between rows.
  const lignes = texte.split("\n").filter((l) => /^\|/.test(l));
  assert.equal(lignes.length, 33);
  const cases = [];
  for (let r = 0; r < 9; ++r) {
    const debut = 11 * Math.floor(r / 3) + 4 * (r % 3);
    const morceaux = lignes.slice(debut, debut + 3).map((l) => l.split(/[|:]/).slice(1, 10));
    for (let c = 0; c < 9; ++c) {
      const trois = morceaux.map((m) => m[c].trim());
      cases.push(
        trois.every((t) => /^[\d.] [\d.] [\d.]$/.test(t))
          ? trois
              .join(" ")
              .split(" ")
              .filter((x) => x !== ".")
          : trois[1],
      );
    }
  }
  return cases;
}

test(
  "Exercice",
  "hint after hint walks every step, each naming its unit counted from 1",
  async () => {
    const { page } = ecrirePage(facile(), "indices.html");
    const { onglet, erreurs } = await ouvrir(page, "#exercice");
    const etapes = etapesDuTexte(facile());
    const raisons = etapesEnClair(facile());
    // Pressed from the page itself: a hundred and fifty presses, quickly.
    const indice = () => onglet.evaluate(() => document.getElementById("b-indice").click());
    for (let i = 0; i < etapes.length; ++i) {
      await indice();
      const unite = /seule place du \d dans (la \S+ \d)\)$/.exec(raisons[i]);
      const [r, c, v] = etapes[i];
      const boite = `la boîte ${3 * Math.floor(r / 3) + Math.floor(c / 3) + 1}`;
      assert.equal(
        await onglet.textContent("#etat"),
        unite
          ? `Indice${F}: un chiffre n’a plus qu’une place dans ${unite[1]}.`
          : `Indice${F}: une case de ${boite} n’a plus qu’un chiffre possible.`,
        `step ${i + 1}`,
      );
      // The third press fills the step's cell, and the next hint is about the next step.
      await indice();
      await indice();
      const cellule = `#grille td[data-r='${r}'][data-c='${c}']`;
      assert.equal(await onglet.getAttribute(cellule, "data-v"), String(v), `step ${i + 1}`);
    }
    assert.equal(await onglet.locator("#grille td[data-v='0']").count(), 0);
    // Finished by a hint: said so, and again at the next press.
    const bravo = `Bravo${F}! La grille est finie, et toutes ses cases sont justes.`;
    assert.equal(await onglet.textContent("#etat"), bravo);
    await indice();
    assert.equal(await onglet.textContent("#etat"), bravo);
    // The last digit typed by the learner, wrong and then right: finished.
    const [r, c, v] = etapes[etapes.length - 1];
    await onglet.click(`#grille td[data-r='${r}'][data-c='${c}']`);
    await onglet.keyboard.press(String(v === 9 ? 1 : v + 1));
    assert.match(await onglet.textContent("#etat"), new RegExp(`^Faux${F}: `));
    await onglet.keyboard.press(String(v));
    assert.equal(await onglet.textContent("#etat"), bravo);
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

test(
  "Exercice",
  "practice says what the two rules are, and its legend names colours, or forms without them",
  async () => {
    const { page } = ecrirePage(facile(), "legende.html");
    const { onglet, erreurs } = await ouvrir(page, "#exercice");
    assert.match(
      await onglet.textContent(".deux-regles"),
      /^Les deux règles\u202f: .*\(seul candidat\).*\(seule place\)\.$/,
    );
    assert.equal(await onglet.isVisible(".deux-regles"), true);
    const legende = onglet.locator(".legende.exercice-seul");
    assert.equal(await legende.isVisible(), true);
    const couleurs = /\b(vert|violet|rouge|bleu)\b/;
    assert.match(await legende.innerText(), couleurs);
    await onglet.emulateMedia({ forcedColors: "active" });
    const formes = await legende.innerText();
    assert.doesNotMatch(formes, couleurs);
    assert.match(formes, /Case encadrée, marquée «\u202ffaux\u202f»/);
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

test(
  "Exercice",
  "the grid's promises: its lines, the Tab order, givens untouched, the selected cell",
  async () => {
    const { page } = ecrirePage(facile(), "promesses.html");
    const { onglet, erreurs } = await ouvrir(page, "#etape-12");
    // Thick lines around the boxes: above rows 0, 3 and 6, left of columns 0, 3 and 6.
    const epais = (classe) =>
      onglet.$$eval(`#grille td.${classe}`, (t) => t.map((x) => x.dataset.r + x.dataset.c));
    const attendues = (f) => {
      const liste = [];
      for (let k = 0; k < 81; ++k)
        if (f(Math.floor(k / 9), k % 9)) liste.push(`${Math.floor(k / 9)}${k % 9}`);
      return liste;
    };
    assert.deepEqual(
      await epais("b-haut"),
      attendues((r) => r % 3 === 0),
    );
    assert.deepEqual(
      await epais("b-gauche"),
      attendues((r, c) => c % 3 === 0),
    );
    // "Précédente" goes back one step.
    await onglet.click("#b-prec");
    assert.equal(await onglet.evaluate(() => location.hash), "#etape-11");
    assert.match(await onglet.textContent("#etat"), new RegExp(`^Étape 11 sur 51${F}: `));
    // The mode button says what it does, and does it.
    assert.equal(await onglet.textContent("#b-mode"), "S’exercer");
    await onglet.click("#b-mode");
    assert.equal(await onglet.textContent("#b-mode"), "Revoir les étapes");
    assert.match(await onglet.getAttribute("body", "class"), /\bexercice\b/);
    const cellule = (r, c) => onglet.locator(`#grille td[data-r='${r}'][data-c='${c}']`);
    const choisie = () =>
      onglet.evaluate(() => {
        const td = document.activeElement;
        return td.classList.contains("choisie") ? td.dataset.r + td.dataset.c : null;
      });
    const dansLOrdre = () => onglet.locator("#grille td[tabindex='0']").count();
    assert.equal(await dansLOrdre(), 1);
    // Rows and columns named from 1, as the page counts.
    const tetes = await onglet.$$eval("#grille th[scope]", (t) =>
      t.map((th) => `${th.textContent} ${th.getAttribute("aria-label")}`),
    );
    const neuf = [1, 2, 3, 4, 5, 6, 7, 8, 9];
    assert.deepEqual(tetes, [
      ...neuf.map((i) => `${i} colonne ${i}`),
      ...neuf.map((i) => `${i} ligne ${i}`),
    ]);
    // A digit typed on a given changes nothing.
    await cellule(0, 0).click();
    await onglet.keyboard.press("9");
    assert.equal(await cellule(0, 0).getAttribute("data-v"), "5");
    assert.equal(await onglet.locator("#grille td.saisie").count(), 0);
    // The arrow keys move the selected cell, and stop at the grid's edge.
    for (const [touche, ou] of [
      ["ArrowRight", "01"],
      ["ArrowDown", "11"],
      ["ArrowLeft", "10"],
      ["ArrowLeft", "10"],
      ["ArrowUp", "00"],
      ["ArrowUp", "00"],
    ]) {
      await onglet.keyboard.press(touche);
      assert.equal(await choisie(), ou, touche);
      assert.equal(await dansLOrdre(), 1, touche);
    }
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

test(
  "Exercice",
  "a set keeps each puzzle's practice apart, and one step is said in the singular",
  async () => {
    const [l1, l2] = fs
      .readFileSync(path.join(exemples, "collection.txt"), "utf8")
      .split("\n")
      .filter((l) => /^\d/.test(l));
    const fichier = path.join(dossier, "deux", "deux.txt");
    fs.mkdirSync(path.dirname(fichier), { recursive: true });
    fs.writeFileSync(fichier, `${l1}\n${l2}\n`);
    const { page } = ecrirePage(fichier, "deux.html");
    const { onglet, erreurs } = await ouvrir(page, "#p1-exercice");
    // A blank cell of each puzzle, a digit in each.
    const libre = (ligne) => [...ligne].findIndex((x) => x === "." || x === "0");
    const ecrireDans = async (k, v) => {
      await onglet.click(`#grille td[data-r='${Math.floor(k / 9)}'][data-c='${k % 9}']`);
      await onglet.keyboard.press(String(v));
    };
    const [k1, k2] = [libre(l1), libre(l2)];
    await ecrireDans(k1, 1);
    await onglet.click("#b-grille-suiv");
    assert.equal(await onglet.evaluate(() => location.hash), "#p2-exercice");
    await ecrireDans(k2, 2);
    const valeur = (k) =>
      onglet.getAttribute(`#grille td[data-r='${Math.floor(k / 9)}'][data-c='${k % 9}']`, "data-v");
    await onglet.reload();
    assert.equal(await valeur(k2), "2");
    await onglet.click("#b-grille-prec");
    assert.equal(await valeur(k1), "1");
    assert.equal(await onglet.locator("#grille td.saisie").count(), 1);
    assert.deepEqual(erreurs, []);
    await onglet.close();

    // The solution with one blank, one step said as one, and with two.
    const solution = grilleFermeeDuProgramme(path.dirname(facile())).join("");
    for (const [vides, dit] of [
      [1, "1 étape"],
      [2, "2 étapes"],
    ]) {
      const seule = path.join(dossier, "deux", `${vides}.txt`);
      fs.writeFileSync(seule, ".".repeat(vides) + solution.slice(vides) + "\n");
      const une = await ouvrir(ecrirePage(seule, `${vides}.html`, ["--grid"]).page);
      assert.equal(await une.onglet.textContent("#etat"), `Départ${F}: ${dit} à parcourir.`);
      await une.onglet.close();
    }
  },
);

test(
  "Affichage",
  "the printed sheets show each puzzle's givens and its blanks' candidates",
  async () => {
    const fichier = path.join(dossier, "feuilles", "deux.txt");
    fs.mkdirSync(path.dirname(fichier), { recursive: true });
    const lignes = fs
      .readFileSync(path.join(exemples, "collection.txt"), "utf8")
      .split("\n")
      .filter((l) => /^\d/.test(l));
    fs.writeFileSync(fichier, lignes.join("\n") + "\n");
    const { page } = ecrirePage(fichier, "feuilles.html");
    const { onglet, erreurs } = await ouvrir(page, "#fiches");
    const feuilles = await onglet.$$eval(".feuille", (f) =>
      f.map((feuille) =>
        [...feuille.querySelectorAll("td")].map((td) =>
          td.querySelector(".crayon")
            ? [...td.querySelectorAll(".crayon span")].map((s) => s.textContent).filter(Boolean)
            : td.textContent,
        ),
      ),
    );
    assert.equal(feuilles.length, lignes.length);
    for (const [i, ligne] of lignes.entries()) {
      const seule = path.join(dossier, "feuilles", `${i}.txt`);
      fs.writeFileSync(seule, ligne.slice(0, 81) + "\n");
      assert.deepEqual(feuilles[i], departDuTexte(seule, ["--grid"]), `sheet ${i + 1}`);
    }
    // Each sheet numbers its rows and columns as the page does.
    const numeros = ["1", "2", "3", "4", "5", "6", "7", "8", "9"];
    for (const entetes of await onglet.$$eval(".feuille", (f) =>
      f.map((feuille) => [
        [...feuille.querySelectorAll("thead th[scope=col]")].map((th) => th.textContent),
        [...feuille.querySelectorAll("tbody th[scope=row]")].map((th) => th.textContent),
      ]),
    ))
      assert.deepEqual(entetes, [numeros, numeros]);
    // Opened directly, the sheets print from a button of their own, and
    // lead back to the page's start, not out of the page.
    assert.equal(await onglet.locator("#feuilles button", { hasText: "Imprimer" }).count(), 1);
    await onglet.click('#feuilles button:has-text("Revenir à la grille")');
    await onglet.waitForFunction(() => location.hash === "#p1-depart");
    assert.equal(await onglet.isVisible("#grille"), true);
    assert.equal(await onglet.isVisible("#feuilles"), false);
    assert.deepEqual(erreurs, []);
    await onglet.close();
  },
);

// axe-core's violations on the page as it stands, by rule and target.
// Every rule, or only the rules named.
async function violationsAxe(onglet, regles = null) {
  if (!(await onglet.evaluate(() => "axe" in window))) {
    await onglet.addScriptTag({
      path: createRequire(import.meta.url).resolve("axe-core/axe.min.js"),
    });
  }
  const resultat = await onglet.evaluate(
    (r) => window.axe.run(document, r ? { runOnly: r } : {}),
    regles,
  );
  return resultat.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`);
}

testMoteur("Accessibilite", "axe-core finds no violation on any view, in both themes", async () => {
  const { page } = ecrirePage(facile(), "axe.html");
  const lignes = fs
    .readFileSync(path.join(exemples, "collection.txt"), "utf8")
    .split("\n")
    .filter((l) => /^\d/.test(l));
  const fichier = path.join(dossier, "axe", "deux.txt");
  fs.mkdirSync(path.dirname(fichier), { recursive: true });
  fs.writeFileSync(fichier, lignes.join("\n") + "\n");
  const ensemble = ecrirePage(fichier, "axe-ensemble.html").page;
  // The naked pair of kMarches, its step past the two rules.
  const paire = path.join(dossier, "axe", "paire.txt");
  const ligne149 = fs.readFileSync(process.env.SUDOKU_PUZZLES17, "utf8").split("\n")[148];
  fs.writeFileSync(paire, ligne149 + "\n");
  const echelle = ecrirePage(paire, "axe-echelle.html", ["--grid"]).page;
  const marche = "#etape-" + (etapesDuTexte(paire, ["--grid"]).length + 1);
  const [[r, c, v]] = etapesDuTexte(facile());
  const toutes = [
    [page, "#depart", []],
    [page, "#etape-12", [], "toujours"],
    [page, "#fin", []],
    [
      page,
      "#exercice",
      [`#grille td[data-r='${r}'][data-c='${c}']`, String(v === 9 ? 1 : v + 1)],
      "toujours",
    ],
    [page, "#exercice", ["#b-indice", "#b-crayon"]],
    [page, "#nouvelle", ["#grille td[data-r='0'][data-c='1']", "5"], "toujours"],
    [echelle, marche, [], "toujours"],
    [ensemble, "#p2-etape-1", []],
    [ensemble, "#fiches", []],
  ];
  // By default a step, practice and entry; every view in the long checks.
  const vues = toutes.filter(([, , , toujours]) => complet || toujours);
  for (const [fichierPage, adresse, gestes] of vues) {
    const { onglet, erreurs } = await ouvrir(fichierPage, adresse);
    await onglet.waitForSelector("body[data-moteur=pret]");
    for (const geste of gestes) {
      if (geste.length === 1) await onglet.keyboard.press(geste);
      else await onglet.click(geste);
    }
    assert.deepEqual(await violationsAxe(onglet), [], `${adresse} ${gestes}`);
    // In the dark theme, what changes is the colours.
    await onglet.emulateMedia({ colorScheme: "dark" });
    assert.deepEqual(await violationsAxe(onglet, ["color-contrast"]), [], `dark ${adresse}`);
    assert.deepEqual(erreurs, []);
    await onglet.close();
  }
});
