// The page's script where it computes, under Node.js with no browser: the
// state after a step, a grid as a collection line, a puzzle's name and
// short verdict in the list; and the parts as the build joins them, each
// taking from the others only what one of them gives.
//   node script.test.mjs
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import vm from "node:vm";

const racine = path.join(path.dirname(fileURLToPath(import.meta.url)), "../..");
const parties = fs.readFileSync(path.join(racine, "page/scripts.txt"), "utf8").trim().split("\n");
const source = (partie) => fs.readFileSync(path.join(racine, partie), "utf8");

// The shared part, which touches no page, run as the page runs it.
const contexte = vm.createContext({});
vm.runInContext(source("page/commun.js"), contexte);
const { etatApres, etapesDe, ligneDe, libelleDe, etapeDe } = vm.runInContext(
  "({ etatApres, etapesDe, ligneDe, libelleDe, etapeDe })",
  contexte,
);

// A grid of 81 values with `cases` ({cell: value}) set, the rest `fond`.
const grille = (cases, fond = 0) => Array.from({ length: 81 }, (_, k) => cases[k] ?? fond);
const bits = (...chiffres) => chiffres.reduce((m, d) => m | (1 << d), 0);

test("the state after s steps: each step's digit placed, its list cleared, its digit struck from the lists it names", () => {
  const P = { depart: grille({ 0: 5 }), avant: grille({ 0: 0, 1: bits(1, 2), 2: bits(2, 3) }) };
  const etapes = [
    { k: 1, v: 1, retirees: [] },
    { k: 2, v: 3, retirees: [1, 80] },
  ];
  const cas = [
    [0, { 1: 0, 2: 0 }, { 1: bits(1, 2), 2: bits(2, 3) }, []],
    [1, { 1: 1, 2: 0 }, { 1: 0, 2: bits(2, 3) }, []],
    [2, { 1: 1, 2: 3 }, { 1: 0, 2: 0 }, [1, 80]],
  ];
  for (const [s, valeurs, masques, retires] of cas) {
    const etat = etatApres(P, etapes, s);
    assert.equal(etat.valeurs[0], 5, `after ${s}: the given stays`);
    for (const k of [1, 2]) {
      assert.equal(etat.valeurs[k], valeurs[k], `after ${s}: value of ${k}`);
      assert.equal(etat.masques[k], masques[k], `after ${s}: list of ${k}`);
    }
    assert.deepEqual([...etat.retires.keys()], retires, `after ${s}: struck by the last step`);
  }
  // A step's digit goes from a list that held more than it.
  const plus = etatApres({ depart: grille({}), avant: grille({}, bits(3, 4)) }, [etapes[1]], 1);
  assert.equal(plus.masques[1], bits(4));
  assert.equal(plus.masques[80], bits(4));
  assert.deepEqual(P.avant[1], bits(1, 2), "the puzzle's own lists are left as they are");
  // A ladder step strikes its digits from its cells and places nothing.
  const marche = {
    marche: true,
    retraits: [
      [1, bits(2)],
      [2, bits(2, 3)],
    ],
  };
  const apres = etatApres(P, [marche, etapes[0]], 1);
  assert.deepEqual([apres.valeurs[1], apres.masques[1], apres.masques[2]], [0, bits(1), 0]);
  assert.deepEqual(
    Array.from(apres.retires, ([k, m]) => [k, m]),
    marche.retraits,
  );
});

test("with the ladder, its steps come each after the sweep it follows, the two rules' closings between", () => {
  const D = {
    raisons: { seulCandidat: "seul", seulePlace: "@ @" },
    unites: [],
    regles: { 2: ["r"] },
  };
  const P = {
    etapes: [
      [1, 10, 1, -1, []],
      [2, 11, 2, -1, []],
    ],
    balayages: 3,
    echelle: {
      etapes: [
        [4, 12, 3, -1, []],
        [5, 13, 4, -1, []],
        [7, 14, 5, -1, []],
      ],
      marches: [
        [3, 2],
        [5, 2],
        [7, 2],
      ],
    },
  };
  const ordre = (echelle) =>
    [...etapesDe(D, P, echelle)].map((e) => (e.marche ? "m" + e.apres : String(e.k)));
  assert.deepEqual(ordre(true), ["10", "11", "m3", "12", "13", "m5", "14", "m7"]);
  assert.deepEqual(ordre(false), ["10", "11"], "the two rules alone: today's steps");
  assert.deepEqual(ordre(true).length, etapesDe(D, { ...P, echelle: undefined }, true).length + 6);
});

test("a grid as a collection line: digits, '.' for a blank, none when a value is no digit", () => {
  const cas = [
    [grille({}), ".".repeat(81)],
    [grille({ 0: 5, 80: 9 }), "5" + ".".repeat(79) + "9"],
    [grille({ 40: 10 }), null],
    [grille({ 40: -1 }), null],
  ];
  for (const [valeurs, ligne] of cas) assert.equal(ligneDe(valeurs), ligne);
});

test("a puzzle in the list: its name, shortened past 80 characters, and its short verdict", () => {
  const long = "n".repeat(100);
  const cas = [
    [
      "facile",
      "résolue par les deux règles",
      "facile — résolue par les deux règles",
      "facile — résolue par les deux règles",
    ],
    [
      "a\tb",
      "bloquée, 1 case vide",
      "a\ufffdb — bloquée, 1 case vide",
      "a\ufffdb — bloquée, 1 case vide",
    ],
    [long, "contradictoire", "n".repeat(79) + "… — contradictoire", long + " — contradictoire"],
    ["n".repeat(80), "contradictoire", "n".repeat(80) + " — contradictoire", null],
  ];
  for (const [nom, court, texte, titre] of cas) {
    const libelle = libelleDe({ nom, court, echelle: { court: "autre" } }, false);
    assert.equal(libelle.texte, texte);
    assert.equal(libelle.titre, titre ?? texte);
    assert.equal(libelleDe({ nom, court: "x", echelle: { court } }, true).titre, titre ?? texte);
  }
});

test("a step's reason in the data's words, the digit and the unit filled in", () => {
  const D = {
    raisons: { seulCandidat: "seul candidat de la case", seulePlace: "seule place du @ dans @" },
    unites: ["la ligne @", "la colonne @", "la boîte @"],
  };
  assert.equal(etapeDe(D, [1, 0, 5, -1, []]).raison, "seul candidat de la case");
  const e = etapeDe(D, [2, 3, 7, 19, [4], [5]]);
  assert.equal(e.raison, "seule place du 7 dans la boîte 2", "units 18 to 26 are boxes 1 to 9");
  assert.deepEqual([e.b, e.k, e.v, e.u, e.retirees, e.videes], [2, 3, 7, 19, [4], [5]]);
  assert.deepEqual([...etapeDe(D, [1, 0, 5, -1, []]).videes], [], "no list emptied");
});

// The names a part's comment lists after `mot` ("global" or "exported").
const nomsDe = (texte, mot) =>
  [...texte.matchAll(new RegExp(`/\\* ${mot} ([^*]*)\\*/`, "g"))].flatMap((m) =>
    m[1].split(/[\s,]+/).filter(Boolean),
  );

test("every part of the page's script is joined, and takes only what a part or the engine gives", () => {
  const surDisque = fs
    .readdirSync(path.join(racine, "page"))
    .filter((f) => f.endsWith(".js") && f !== "moteur.js")
    .map((f) => "page/" + f);
  assert.deepEqual([...surDisque].sort(), [...parties].sort(), "page/scripts.txt lists each part");
  const donnes = new Set(nomsDe(source("page/moteur.js"), "exported"));
  for (const partie of parties)
    for (const nom of nomsDe(source(partie), "exported")) donnes.add(nom);
  for (const partie of parties) {
    for (const nom of nomsDe(source(partie), "global"))
      assert.ok(donnes.has(nom), `${partie} takes ${nom}, which no part gives`);
  }
  // A part's top-level names share one function with every other's.
  const vus = new Map();
  for (const partie of parties) {
    for (const [, nom] of source(partie).matchAll(/^(?:const|let|function) ([\w$]+)/gm)) {
      assert.ok(!vus.has(nom), `${nom} is declared by ${vus.get(nom)} and ${partie}`);
      vus.set(nom, partie);
    }
  }
});
