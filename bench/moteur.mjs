// The engine in the page against the same sources built natively, in
// Debian's Chromium driven headless by playwright-core (tests/page): the
// engine's share of a page, how soon it is ready after the page loads, and
// the time per puzzle to explain every 17-clue puzzle (read, close, write
// the page's data), in the page and natively, the best of 3 runs each.
//   node bench/moteur.mjs BUILD   (BUILD: the default build, with its page tool,
//                                  engine and native harness)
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

const onglet = await navigateur.newPage();
await onglet.goto("file://" + page);
await onglet.waitForSelector("body[data-moteur=pret]");
const dansLaPage = await onglet.evaluate(async (textes) => {
  /* global octetsDuMoteur, ouvrirMoteur */
  const m = await ouvrirMoteur(await octetsDuMoteur(document.getElementById("moteur").textContent));
  let meilleur = Infinity;
  for (let run = 0; run < 3; ++run) {
    const debut = performance.now();
    for (const t of textes) m.expliquerTexte("la grille saisie", t);
    meilleur = Math.min(meilleur, performance.now() - debut);
  }
  return meilleur;
}, lignes);
await navigateur.close();

fs.writeFileSync(path.join(scratch, "in.bin"), lignes.join("\0") + "\0");
let natif = Infinity;
for (let run = 0; run < 3; ++run) {
  const debut = process.hrtime.bigint();
  spawnSync(path.join(build, "tests/sudoku_atelier_natif"), ["la grille saisie"], {
    input: fs.readFileSync(path.join(scratch, "in.bin")),
    stdio: ["pipe", "ignore", "inherit"],
  });
  natif = Math.min(natif, Number(process.hrtime.bigint() - debut) / 1e6);
}
const parPuzzle = (ms) => ((1000 * ms) / lignes.length).toFixed(1);
console.log(`${lignes.length} puzzles explained:`);
console.log(
  `  in Chromium: ${(dansLaPage / 1000).toFixed(2)} s, ${parPuzzle(dansLaPage)} us per puzzle`,
);
console.log(`  native:      ${(natif / 1000).toFixed(2)} s, ${parPuzzle(natif)} us per puzzle`);
console.log(`  ratio:       ${(dansLaPage / natif).toFixed(2)}`);
fs.rmSync(scratch, { recursive: true, force: true });
