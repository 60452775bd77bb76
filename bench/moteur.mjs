// The engine in the page against the same sources built natively, in
// Debian's Chromium driven headless by playwright-core (tests/page): the
// engine's share of a page, how soon it is ready after the page loads, and
// the time a call to explain every 17-clue puzzle (read, close, write the
// answer), in the page and natively, round by round, each round with its
// own ratio. Within a round the two sides take turns over tenths of the
// puzzles, a few tenths of a second each, so that a shared machine's load,
// which moves from second to second, weighs on both sides alike. Node
// cannot call the native build in its own process without an addon built
// for it, so a native turn is one run of sudoku_atelier_natif over its
// tenth, its start (some 4 ms, under 2 % of the turn) in its time.
//   node bench/moteur.mjs BUILD [ROUNDS]   (BUILD: the default build, with
//                                          its page tool, engine and native
//                                          harness; ROUNDS: 5)
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const ici = path.dirname(fileURLToPath(import.meta.url));
const { chromium } = await import(
  path.join(ici, "../tests/page/node_modules/playwright-core/index.mjs")
);
const build = path.resolve(process.argv[2] || path.join(ici, "../build/default"));
const tours = Number(process.argv[3] || 5);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "sudoku-moteur-"));
const lignes = execFileSync("gzip", ["-dc", path.join(ici, "../data/puzzles17.txt.gz")], {
  encoding: "utf8",
  maxBuffer: 1 << 26,
})
  .split("\n")
  .filter(Boolean);

const page = path.join(scratch, "facile.html");
execFileSync(path.join(build, "sudoku-explain"), ["--html", page], {
  cwd: path.join(ici, "../examples/facile"),
  stdio: "ignore",
});
const html = fs.readFileSync(page, "latin1");
const moteur = /id="moteur">([^<]*)</.exec(html)[1].length;
console.log(`page for one puzzle: ${html.length} bytes, of which the engine ${moteur}`);

const navigateur = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: ["--disable-gpu"],
});
const pret = [];
for (let i = 0; i < 10; ++i) {
  const onglet = await navigateur.newPage();
  await onglet.goto("file://" + page);
  await onglet.waitForSelector("body[data-moteur=pret]");
  pret.push(
    await onglet.evaluate(() => {
      const chargee = performance.getEntriesByType("navigation")[0].loadEventEnd;
      return [performance.getEntriesByName("moteur-pret")[0].startTime, chargee];
    }),
  );
  await onglet.close();
}
const mediane = (xs) => xs.slice().sort((a, b) => a - b)[xs.length >> 1];
console.log(
  `engine ready: ${mediane(pret.map((p) => p[0])).toFixed(1)} ms after navigation, ` +
    `${mediane(pret.map((p) => p[0] - p[1])).toFixed(1)} ms after the load event (median of 10)`,
);

// The page's side: its own engine opened once, the texts handed over once,
// so that a turn times the calls alone.
const onglet = await navigateur.newPage();
await onglet.goto("file://" + page);
await onglet.waitForSelector("body[data-moteur=pret]");
await onglet.evaluate(async (textes) => {
  /* global octetsDuMoteur, ouvrirMoteur */
  const m = await ouvrirMoteur(await octetsDuMoteur(document.getElementById("moteur").textContent));
  window.tourDuBanc = (debut, fin) => {
    const t0 = performance.now();
    for (let i = debut; i < fin; ++i) m.expliquerTexte("la grille saisie", textes[i]);
    return performance.now() - t0;
  };
}, lignes);

const kTranches = 10;
const tranches = Array.from({ length: kTranches }, (_, t) => {
  const debut = Math.floor((t * lignes.length) / kTranches);
  const fin = Math.floor(((t + 1) * lignes.length) / kTranches);
  return { debut, fin, entree: Buffer.from(lignes.slice(debut, fin).join("\0") + "\0") };
});
const tourDeLaPage = (t) => onglet.evaluate(([d, f]) => window.tourDuBanc(d, f), [t.debut, t.fin]);
function tourNatif(t) {
  const debut = process.hrtime.bigint();
  const fait = spawnSync(path.join(build, "tests/sudoku_atelier_natif"), ["la grille saisie"], {
    input: t.entree,
    stdio: ["pipe", "ignore", "inherit"],
  });
  if (fait.status !== 0) throw new Error(`sudoku_atelier_natif: status ${fait.status}`);
  return Number(process.hrtime.bigint() - debut) / 1e6;
}

// Each tenth in turn on both sides, the side that goes first taking turns.
const parAppel = (ms) => (1000 * ms) / lignes.length;
console.log(`${lignes.length} puzzles explained, us a call, ${tours} rounds:`);
console.log("  round  in Chromium  native  ratio");
const ratios = [];
const enPage = [];
const natifs = [];
for (let tour = 1; tour <= tours; ++tour) {
  let a = 0,
    b = 0;
  for (const [k, t] of tranches.entries()) {
    if ((k + tour) % 2 === 0) {
      a += await tourDeLaPage(t);
      b += tourNatif(t);
    } else {
      b += tourNatif(t);
      a += await tourDeLaPage(t);
    }
  }
  enPage.push(parAppel(a));
  natifs.push(parAppel(b));
  ratios.push(a / b);
  console.log(
    `  ${String(tour).padStart(5)}  ${parAppel(a).toFixed(1).padStart(11)}  ` +
      `${parAppel(b).toFixed(1).padStart(6)}  ${(a / b).toFixed(2).padStart(5)}`,
  );
}
await navigateur.close();
console.log(
  `  median ${mediane(enPage).toFixed(1).padStart(11)}  ${mediane(natifs).toFixed(1).padStart(6)}` +
    `  ${mediane(ratios).toFixed(2).padStart(5)}` +
    ` (ratios ${Math.min(...ratios).toFixed(2)} to ${Math.max(...ratios).toFixed(2)})`,
);
fs.rmSync(scratch, { recursive: true, force: true });
