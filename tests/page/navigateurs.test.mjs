// The workshop's main paths in the browsers that classes and tablets use
// besides Chromium: Debian's Firefox ESR over WebDriver BiDi
// (puppeteer-core), and WebKit, Debian's WebKitGTK MiniBrowser through
// webkit2gtk-driver (selenium-webdriver), in a virtual display. The same
// scenario in each: a puzzle entered by keys, a duplicate marked, a puzzle
// pasted with a real Ctrl+V, its verdict and steps, practice holding to the
// rule, and "Fermer d'ici"; and the ladder's steps drawn and hinted. Exits
// 77 (skipped) where a browser, its driver or the engine is missing;
// SUDOKU_NAVIGATEURS_EXIGE=1 fails instead (CI).
//   node navigateurs.test.mjs [Firefox|WebKit]   one browser, or both
//   SUDOKU_EXPLAIN, SUDOKU_EXEMPLES, SUDOKU_MOTEUR, SUDOKU_CAPTURES as for page.test.mjs
//   SUDOKU_FIREFOX                    the Firefox ESR to run (default /usr/bin/firefox-esr)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { setTimeout as attendre } from "node:timers/promises";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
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
  marcheDessineeEtIndiquee,
  phraseDuVerdict,
  verdictDeLaLigne,
  verdictEnPage,
} from "./commun.mjs";

const kFirefox = process.env.SUDOKU_FIREFOX || "/usr/bin/firefox-esr";
const kWebKitDriver = "/usr/bin/WebKitWebDriver";
// The browser that webkit2gtk-driver drives, in the multiarch folder of
// whichever architecture the machine has.
const kMiniBrowser =
  fs
    .readdirSync("/usr/lib")
    .map((triplet) => `/usr/lib/${triplet}/webkit2gtk-4.1/MiniBrowser`)
    .find((chemin) => fs.existsSync(chemin)) ?? "/usr/lib/<multiarch>/webkit2gtk-4.1/MiniBrowser";

function sauter(raison) {
  const exige = process.env.SUDOKU_NAVIGATEURS_EXIGE === "1";
  console.log(`${exige ? "FAIL" : "SKIP"}: ${raison}`);
  process.exit(exige ? 1 : 77);
}

const kNavigateurs = ["Firefox", "WebKit"];
const choisi = process.argv[2];
if (choisi !== undefined && !kNavigateurs.includes(choisi)) {
  console.error(`unknown browser ${choisi}: one of ${kNavigateurs.join(", ")}`);
  process.exit(2);
}
const avecFirefox = choisi !== "WebKit";
const avecWebKit = choisi !== "Firefox";
if (process.env.SUDOKU_MOTEUR !== "1") sauter("the build made no engine for the pages");
for (const [chemin, paquet, pris] of [
  [kFirefox, "firefox-esr", avecFirefox],
  [kWebKitDriver, "webkit2gtk-driver", avecWebKit],
  [kMiniBrowser, "webkit2gtk-driver", avecWebKit],
]) {
  if (pris && !fs.existsSync(chemin)) sauter(`no ${chemin} (install Debian's ${paquet})`);
}
// WebKitGTK needs a display: the test runs itself again in a virtual one.
if (avecWebKit && !process.env.DISPLAY) {
  const moi = [fileURLToPath(import.meta.url), ...process.argv.slice(2)];
  const xvfb = spawnSync("xvfb-run", ["-a", process.execPath, ...moi], {
    stdio: "inherit",
  });
  if (xvfb.error) sauter("no xvfb-run (install Debian's xvfb)");
  process.exit(xvfb.status ?? 1);
}
let puppeteer, selenium;
try {
  puppeteer = (await import("puppeteer-core")).default;
  selenium = await import("selenium-webdriver");
} catch {
  sauter("puppeteer-core or selenium-webdriver is not installed (npm ci --prefix tests/page)");
}

const dossier = fs.mkdtempSync(path.join(os.tmpdir(), "sudoku-navigateurs-"));
after(() => fs.rmSync(dossier, { recursive: true, force: true }));

// What the scenario asks of a browser, whichever drives it.
//   aller(url), taille(largeur, hauteur), attendre(script), cliquer(css), taper(...touches),
//   texte(css), compter(css), executer(script, ...args), capturer(fichier), fermer()

// The named keys that the scenarios press.
const kTouches = ["Control", "ArrowRight", "ArrowLeft", "Backspace", "Enter", "End", "Home"];

// The page's size set by puppeteer's own default, not at launch: Firefox ESR
// before 141 knows no screen orientation, which puppeteer sets with a size.
const lancerFirefox = () =>
  puppeteer.launch({
    browser: "firefox",
    executablePath: kFirefox,
    headless: true,
    defaultViewport: null,
  });

// Sizes the page. Where the browser knows no screen orientation the size is
// taken all the same, without it: the page is measured once it has it.
async function tailler(onglet, width, height) {
  try {
    await onglet.setViewport({ width, height });
  } catch (e) {
    if (!/unknown command emulation\.setScreenOrientationOverride/.test(e.message)) throw e;
  }
  await onglet.waitForFunction(
    (l, h) => window.innerWidth === l && window.innerHeight === h,
    { timeout: 0 },
    width,
    height,
  );
}

async function firefox() {
  const navigateur = await lancerFirefox();
  const onglet = await navigateur.newPage();
  await tailler(onglet, 1280, 800);
  const erreurs = [];
  onglet.on("pageerror", (e) => erreurs.push(String(e)));
  const touches = Object.fromEntries(kTouches.map((t) => [t, t]));
  return {
    erreurs,
    aller: (url) => onglet.goto(url),
    taille: (width, height) => tailler(onglet, width, height),
    attendre: (script) => onglet.waitForFunction(script, { timeout: 0 }),
    cliquer: (css) => onglet.click(css),
    async taper(...suite) {
      for (const t of suite) {
        if (Array.isArray(t)) {
          await onglet.keyboard.down(touches[t[0]]);
          await onglet.keyboard.press(t[1]);
          await onglet.keyboard.up(touches[t[0]]);
        } else if (touches[t]) await onglet.keyboard.press(touches[t]);
        else await onglet.keyboard.type(t);
      }
    },
    texte: (css) => onglet.$eval(css, (e) => e.textContent),
    compter: (css) => onglet.$$eval(css, (e) => e.length),
    executer: (script, ...args) => onglet.evaluate(script, ...args),
    capturer: (fichier) => onglet.screenshot({ path: fichier }),
    fermer: () => navigateur.close(),
  };
}

// The port that the process `pid` listens on over TCP, found among its
// sockets, or null while it listens on none (or is gone).
function portEcoute(pid) {
  const sockets = new Set();
  let fds;
  try {
    fds = fs.readdirSync(`/proc/${pid}/fd`);
  } catch {
    return null;
  }
  for (const fd of fds) {
    try {
      const cible = fs.readlinkSync(`/proc/${pid}/fd/${fd}`);
      if (cible.startsWith("socket:[")) sockets.add(cible.slice(8, -1));
    } catch {
      // A descriptor closed meanwhile.
    }
  }
  const kEcoute = "0A";
  for (const ligne of fs.readFileSync(`/proc/${pid}/net/tcp`, "utf8").split("\n").slice(1)) {
    const champs = ligne.trim().split(/\s+/);
    if (champs[3] === kEcoute && sockets.has(champs[9]))
      return parseInt(champs[1].split(":")[1], 16);
  }
  return null;
}

// The WebKit driver on a port that the system gives it (--port=0), read
// from its own listening socket once it has one, so that no other process
// can take the port between its choice and the driver's binding; and a
// session of it.
async function piloteWebKit() {
  const pilote = spawn(kWebKitDriver, ["--port=0"], { stdio: "ignore" });
  let sortie = null;
  pilote.once("exit", (code, signal) => (sortie = signal ?? code));
  let port = null;
  while (port === null) {
    if (sortie !== null) throw new Error(`${kWebKitDriver} quit before it listened (${sortie})`);
    port = portEcoute(pilote.pid);
    if (port === null) await attendre(50);
  }
  const d = await new selenium.Builder()
    .usingServer(`http://127.0.0.1:${port}`)
    .withCapabilities({
      browserName: "MiniBrowser",
      "webkitgtk:browserOptions": { binary: kMiniBrowser, args: ["--automation"] },
    })
    .build();
  return { d, pilote };
}

async function webkit() {
  const { By, Key } = selenium;
  const { d, pilote } = await piloteWebKit();
  const touches = {
    Control: Key.CONTROL,
    ArrowRight: Key.ARROW_RIGHT,
    ArrowLeft: Key.ARROW_LEFT,
    Backspace: Key.BACK_SPACE,
    Enter: Key.ENTER,
    End: Key.END,
    Home: Key.HOME,
  };
  const corps = (script) => `return (${script.toString()})(...arguments);`;
  return {
    erreurs: [],
    aller: (url) => d.get(url),
    // The window's size; the page then has what the browser's frame leaves.
    taille: (width, height) => d.manage().window().setRect({ width, height }),
    attendre: (script) => d.wait(() => d.executeScript(corps(script)), 0),
    cliquer: async (css) => (await d.findElement(By.css(css))).click(),
    async taper(...suite) {
      const actions = d.actions();
      for (const t of suite) {
        if (Array.isArray(t)) actions.keyDown(touches[t[0]]).sendKeys(t[1]).keyUp(touches[t[0]]);
        else actions.sendKeys(touches[t] || t);
      }
      await actions.perform();
    },
    texte: (css) =>
      d.executeScript(`return document.querySelector(arguments[0]).textContent;`, css),
    compter: (css) =>
      d.executeScript(`return document.querySelectorAll(arguments[0]).length;`, css),
    executer: (script, ...args) => d.executeScript(corps(script), ...args),
    capturer: async (fichier) => fs.writeFileSync(fichier, await d.takeScreenshot(), "base64"),
    async fermer() {
      await d.quit();
      pilote.kill();
    },
  };
}

// A text put on the clipboard and pasted on the page with a real Ctrl+V, as
// a person does: a made-up paste event carries no data in Firefox.
async function coller(n, texte) {
  await n.executer((t) => {
    const zone = document.createElement("textarea");
    zone.id = "presse-papiers";
    zone.value = t;
    document.body.appendChild(zone);
    zone.select();
  }, texte);
  await n.taper(["Control", "c"]);
  await n.executer(() => {
    document.getElementById("presse-papiers").remove();
    document.body.focus();
  });
  await n.taper(["Control", "v"]);
}

const etapesMontrees = async (n) =>
  (
    await n.executer(() =>
      [...document.querySelectorAll("#liste li:not(.marche) > button")].map((b) => b.textContent),
    )
  ).map(etapeDeLaListe);

let page, classe;
before(() => {
  page = ecrirePageDans(dossier, facile(), "facile.html").page;
  classe = ecrirePageDans(dossier, collection(), "classe.html").page;
});

const captures = process.env.SUDOKU_CAPTURES || dossier;

for (const [nom, ouvrirNavigateur] of [
  ["Firefox ESR", firefox, avecFirefox],
  ["WebKit", webkit, avecWebKit],
].filter(([, , pris]) => pris)) {
  const prefixe = path.join(captures, nom.split(" ")[0].toLowerCase());
  test(`${nom}: a puzzle entered and pasted, checked, explained, practised and closed from there`, async () => {
    const n = await ouvrirNavigateur();
    try {
      await n.aller("file://" + page);
      await n.attendre(() => document.body.dataset.moteur === "pret");
      // Entered by keys: a second 5 in row 0 is marked, with the row named.
      await n.cliquer("#b-nouvelle");
      await n.cliquer("#grille td[data-r='0'][data-c='0']");
      await n.taper("5", "ArrowRight", "5");
      assert.equal(await n.compter("#grille td.mal"), 2);
      assert.match(await n.texte("#lecture"), /Le 5 est donné deux fois dans la ligne 1/);
      // And said as it is typed, for a reader who cannot see the marks.
      assert.equal(
        await n.texte("#etat"),
        `Case ligne 1, colonne 2${F}: 5. En double${F}: le 5 est deux fois dans la ligne 1.`,
      );
      assert.match(
        await n.texte("#verdict"),
        /^Avec les deux règles, la grille est impossible à finir \(contradictoire\)/,
      );
      fs.mkdirSync(captures, { recursive: true });
      await n.capturer(prefixe + "-saisie.png");
      await n.cliquer("#b-annuler");
      // Pasted: the difficult example, its verdict and its steps.
      const cases = casesDuFichier(difficile());
      await coller(n, enLigne(cases));
      await n.attendre(() => document.querySelectorAll("#choix option").length === 2);
      assert.equal(
        await n.texte("#verdict"),
        `La grille est bloquée, 60 cases restent vides${F}: aucune règle jusqu’à l’étage des chaînes ne trouve plus rien.`,
      );
      const etapes = etapesDuTexte(difficile());
      assert.deepEqual(await etapesMontrees(n), etapes);
      // Practice: a given's digit again in its row is wrong, the row named.
      await n.cliquer("#b-mode");
      const fermees = new Set(etapes.map(([r, c]) => 9 * r + c));
      const k = cases.findIndex((v, i) => v === 0 && !fermees.has(i));
      const r = Math.floor(k / 9);
      const donne = cases.slice(9 * r, 9 * r + 9).find((v) => v !== 0);
      await n.cliquer(`#grille td[data-r='${r}'][data-c='${k % 9}']`);
      await n.taper(String(donne));
      assert.equal(
        await n.texte("#etat"),
        `Faux${F}: le ${donne} est deux fois dans la ligne ${r + 1}.`,
      );
      // A hint names the wrong digit first, and places nothing.
      await n.cliquer("#b-indice");
      assert.equal(
        await n.texte("#etat"),
        `À corriger d’abord. Faux${F}: le ${donne} est deux fois dans la ligne ${r + 1}.`,
      );
      await n.capturer(prefixe + "-indice.png");
      // Closed from the learner's grid, a digit of the learner's own choice
      // in that cell, one that stands twice nowhere: typed after the hint's
      // button, it goes to the cell the hint named.
      await n.taper("Backspace");
      const grille = cases.slice();
      for (let v = 1; v <= 9; ++v) {
        grille[k] = v;
        if (!verdictDeLaLigne(enLigne(grille)).includes("en double")) break;
      }
      await n.taper(String(grille[k]));
      await n.cliquer("#b-fermer");
      await n.attendre(() => document.querySelectorAll("#choix option").length === 3);
      assert.equal(
        await n.texte("#verdict"),
        phraseDuVerdict(verdictEnPage(verdictDeLaLigne(enLigne(grille), ["--rules=chains"]))),
      );
      // The choice stays the learner's, not a given.
      assert.equal(await n.compter("#grille td.eleve.choix"), 1);
      assert.equal(await n.compter("#grille td.donnee"), cases.filter((v) => v !== 0).length);
      await n.capturer(prefixe + "-fermee.png");
      assert.deepEqual(n.erreurs, []);
    } finally {
      await n.fermer();
    }
  });

  test(`${nom}: a pointing pair, a naked pair, an X-wing and a chain drawn as their rules say, and hinted`, async () => {
    const n = await ouvrirNavigateur();
    try {
      for (const cas of kMarches) {
        const capture = `${prefixe}-echelle-${cas.regle}.png`;
        await marcheDessineeEtIndiquee(n, path.join(dossier, "echelle"), cas, capture);
      }
      assert.deepEqual(n.erreurs, []);
    } finally {
      await n.fermer();
    }
  });

  test(`${nom}: the grid keeps its size in practice on a set and in the workshop`, async () => {
    const n = await ouvrirNavigateur();
    try {
      const pages = { classe, atelier: process.env.SUDOKU_ATELIER };
      const tailles = [
        [1280, 800, 70],
        [1920, 1080, 100],
        [390, 844, 36],
      ];
      await grilleASaTaille(n, pages, tailles, prefixe);
      assert.deepEqual(n.erreurs, []);
    } finally {
      await n.fermer();
    }
  });

  test(`${nom}: the whole grid in view and square at every step, focus kept, undo`, async () => {
    const n = await ouvrirNavigateur();
    try {
      for (const [largeur, hauteur] of [
        [1280, 800],
        [1920, 1080],
        [390, 844],
      ]) {
        await n.taille(largeur, hauteur);
        await n.aller("file://" + page + "?" + largeur + "#depart");
        // Measured once the engine has opened and brought its buttons.
        await n.attendre(() => document.body.dataset.moteur === "pret");
        for (let s = 0; s <= 51; ++s) {
          const vue = await n.executer(grilleEnVue);
          assert.ok(vue.dedans, `${largeur}, step ${s}: the grid is cut`);
          assert.ok(vue.ecart <= 2, `${largeur}, step ${s}: ${vue.ecart} px off square`);
          await n.taper("ArrowRight");
        }
      }
      // At the walk's end the focus stays on a control.
      await n.cliquer("#b-prec");
      await n.taper("Enter");
      const actif = () => n.executer(() => document.activeElement.id);
      assert.equal(await actif(), "b-prec");
      // Practice: a digit typed, undone and redone.
      await n.cliquer("#b-mode");
      await n.cliquer("#grille td[data-r='0'][data-c='2']");
      const valeur = () => n.texte("#grille td[data-r='0'][data-c='2']");
      await n.taper("4");
      assert.match(await valeur(), /^4/);
      await n.taper(["Control", "z"]);
      assert.equal(await valeur(), "");
      await n.taper(["Control", "y"]);
      assert.match(await valeur(), /^4/);
      // The focus stays on the cell being filled.
      assert.equal(await n.executer(() => document.activeElement.tagName), "TD");
      await n.capturer(prefixe + "-exercice.png");
      assert.deepEqual(n.erreurs, []);
    } finally {
      await n.fermer();
    }
  });
}

// Where a canvas is painted in the colour "rgb(r, g, b)", give or take
// `tolerance`, within the box `dans` when given: the box that holds the
// rows mostly of that colour, leaving out the stray pixels at the edges of
// other marks (anti-aliasing).
function zoneDeCouleur(canvas, couleur, tolerance, dans = null) {
  const [r, g, b] = couleur.match(/\d+/g).map(Number);
  const d = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  const parLigne = Array.from({ length: canvas.height }, () => []);
  for (let i = 0; i < d.length; i += 4) {
    const [x, y] = [(i / 4) % canvas.width, Math.floor(i / 4 / canvas.width)];
    const dedans =
      !dans || (x >= dans.gauche && x <= dans.droite && y >= dans.haut && y <= dans.bas);
    const proche = [r, g, b].every((v, k) => Math.abs(d[i + k] - v) <= tolerance);
    if (dedans && proche) parLigne[y].push(x);
  }
  const plus = Math.max(...parLigne.map((l) => l.length));
  const lignes = [...parLigne.keys()].filter((y) => parLigne[y].length > plus / 2);
  const xs = lignes.flatMap((y) => parLigne[y]);
  return {
    haut: Math.min(...lignes),
    bas: Math.max(...lignes),
    gauche: Math.min(...xs),
    droite: Math.max(...xs),
    plus,
  };
}

const testFirefox = avecFirefox ? test : () => {};
testFirefox(
  "Firefox ESR prints a step on one A4 page, its unit shaded where the unit is, backgrounds off",
  async () => {
    const navigateur = await lancerFirefox();
    try {
      // Step 12 of the easy example fills [4][7] from row 4.
      const onglet = await navigateur.newPage();
      await tailler(onglet, 794, 1123);
      await onglet.goto("file://" + page + "#etape-12");
      // The shade's and the current cell's colours on paper, from the
      // page's print style.
      const [unite, ici] = await onglet.evaluate(() => {
        const impression = [...document.styleSheets[0].cssRules].find(
          (r) => r.media?.mediaText === "print",
        );
        const racine = [...impression.cssRules].find((r) => r.selectorText === ":root").style;
        return ["--unite", "--ici"].map((v) => {
          const hex = racine.getPropertyValue(v).trim();
          return `rgb(${[1, 3, 5].map((k) => parseInt(hex.slice(k, k + 2), 16)).join(", ")})`;
        });
      });
      // Printed as a person prints it, with the browser's default of no backgrounds.
      const pdf = path.join(dossier, "etape-12.pdf");
      fs.writeFileSync(pdf, await onglet.pdf({ format: "A4" }));
      // Read back as an image, by the browser's own PDF viewer.
      const lecteur = await navigateur.newPage();
      await tailler(lecteur, 900, 1250);
      await lecteur.goto("file://" + pdf);
      await lecteur.waitForFunction(
        () => window.PDFViewerApplication?.pdfViewer?.getPageView(0)?.renderingState === 3,
        { timeout: 0 },
      );
      const canvas = await lecteur.$(".page canvas");
      const ombre = await lecteur.evaluate(zoneDeCouleur, canvas, unite, 12);

      const pages = await lecteur.evaluate(() => window.PDFViewerApplication.pagesCount);
      assert.equal(pages, 1);
      // A row: nine cells side by side, eight shaded, the current cell among them.
      const [large, haut] = [ombre.droite - ombre.gauche, ombre.bas - ombre.haut];
      assert.ok(large > 7 * haut && large < 10 * haut, `a shade of ${large} × ${haut} px`);
      const cadre = await lecteur.evaluate(zoneDeCouleur, canvas, ici, 12, ombre);
      const [l, h] = [cadre.droite - cadre.gauche, cadre.bas - cadre.haut];
      assert.ok(l > haut / 2 && Math.abs(l - h) < haut / 4, `the current cell: ${l} × ${h} px`);
      await lecteur.screenshot({ path: path.join(captures, "firefox-impression.png") });
    } finally {
      await navigateur.close();
    }
  },
);
