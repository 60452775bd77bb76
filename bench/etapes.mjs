// The walk from one step to the next in Debian's Chromium, driven headless
// by playwright-core (tests/page): the time a press of "Suivante" takes,
// from the click to the end of its work (the grid drawn again and laid
// out), on the page of examples/facile and on the longest
// 17-clue explanation (line 586 of the collection), at 1280 × 800, over
// three walks through every step; the median and the 90th percentile.
//   node bench/etapes.mjs BUILD   (BUILD: the default build, with its page tool)
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const ici = path.dirname(fileURLToPath(import.meta.url));
const { chromium } = await import(
  path.join(ici, "../tests/page/node_modules/playwright-core/index.mjs")
);
const build = path.resolve(process.argv[2] || path.join(ici, "../build/default"));
const explain = path.join(build, "sudoku-explain");
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "sudoku-etapes-"));
const kLigneLaPlusLongue = 586;
const kTours = 3;

const facile = path.join(scratch, "facile.html");
execFileSync(explain, ["--html", facile], {
  cwd: path.join(ici, "../examples/facile"),
  stdio: "ignore",
});
const lignes = execFileSync("gzip", ["-dc", path.join(ici, "../data/puzzles17.txt.gz")], {
  encoding: "utf8",
  maxBuffer: 1 << 26,
}).split("\n");
fs.writeFileSync(path.join(scratch, "p.txt"), lignes[kLigneLaPlusLongue - 1].slice(0, 81) + "\n");
const longue = path.join(scratch, "longue.html");
execFileSync(explain, ["--grid", "--html", longue, "p.txt"], { cwd: scratch, stdio: "ignore" });

const navigateur = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: ["--disable-gpu"],
});
for (const [nom, page] of [
  ["examples/facile", facile],
  [`line ${kLigneLaPlusLongue} of the 17-clue set`, longue],
]) {
  const onglet = await navigateur.newPage({ viewport: { width: 1280, height: 800 } });
  await onglet.goto("file://" + page);
  await onglet.waitForSelector("body[data-moteur=pret]");
  const [n, mediane, p90] = await onglet.evaluate(async (tours) => {
    /* global requestAnimationFrame */
    const etapes = document.querySelectorAll("#liste li > button").length;
    const image = () => new Promise((fait) => requestAnimationFrame(() => fait()));
    const fois = [];
    for (let tour = 0; tour < tours; ++tour) {
      document.getElementById("b-debut").click();
      for (let s = 0; s < etapes; ++s) {
        await image();
        const debut = performance.now();
        document.getElementById("b-suiv").click();
        // The layout that the step leaves to do counts too.
        void document.body.offsetHeight;
        fois.push(performance.now() - debut);
      }
    }
    fois.sort((a, b) => a - b);
    return [fois.length, fois[fois.length >> 1], fois[Math.floor(fois.length * 0.9)]];
  }, kTours);
  console.log(
    `${nom}: ${n} steps, median ${mediane.toFixed(2)} ms, 90th percentile ${p90.toFixed(2)} ms`,
  );
  await onglet.close();
}
await navigateur.close();
fs.rmSync(scratch, { recursive: true, force: true });
