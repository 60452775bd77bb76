"use strict";
/* exported octetsDuMoteur, ouvrirMoteur */
// The build strips comments as text, not as a parser would
// (cmake/embarquer.cmake): each line's indentation, each line starting
// "//", each "/* */" and what follows "; // " go, in strings and templates
// too, so none may hold those or run over lines. A "//" after anything
// else than "; " stays in the page, as does one on the file's first line.

// The engine in the page: the WebAssembly module built from the library's
// own sources, and the calls that the page makes to it. This layer only
// converts, text into the module's memory and its JSON answer back: every
// rule, reading and word of the answer is the engine's.

// The module's bytes from the page, where they travel gzipped in base64.
async function octetsDuMoteur(base64) {
  const gz = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const flux = new Blob([gz]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Uint8Array(await new Response(flux).arrayBuffer());
}

async function ouvrirMoteur(octets) {
  const module = await WebAssembly.compile(octets);
  // The C library's streams can ask the system to write, seek or close a
  // file; no call of the engine does on its memory streams, so each is
  // answered "not supported" (ENOSYS).
  const kNonPrisEnCharge = 52;
  const imports = {};
  for (const { module: nom, name } of WebAssembly.Module.imports(module)) {
    imports[nom] = imports[nom] || {};
    imports[nom][name] = () => kNonPrisEnCharge;
  }
  const x = (await WebAssembly.instantiate(module, imports)).exports;
  x._initialize();
  const encodeur = new TextEncoder();
  const decodeur = new TextDecoder();
  // Room for an answer; a larger one is asked for again with its size.
  let place = 1 << 16;

  // Calls f with the bytes in the module's memory, freed after.
  function avecOctets(octetsTexte, f) {
    const p = x.malloc(Math.max(1, octetsTexte.length));
    new Uint8Array(x.memory.buffer, p, octetsTexte.length).set(octetsTexte);
    try {
      return f(p, octetsTexte.length);
    } finally {
      x.free(p);
    }
  }

  // The engine's answer for the puzzle in `texte` (a string, or its bytes)
  // under the name `nom`, as JSON text: {puzzles} as the page's data has
  // them, whose names and words the page carries once (and, for a set,
  // mauvaises), or {erreur, ligne, colonne}.
  function expliquerTexte(nom, texte) {
    const octets = typeof texte === "string" ? encodeur.encode(texte) : texte;
    return avecOctets(encodeur.encode(nom), (pn, n) =>
      avecOctets(octets, (pt, t) => {
        for (;;) {
          const ps = x.malloc(place);
          try {
            const longueur = x.sudoku_expliquer(pn, n, pt, t, ps, place) >>> 0;
            if (longueur <= place) {
              return decodeur.decode(new Uint8Array(x.memory.buffer, ps, longueur));
            }
            place = longueur;
          } finally {
            x.free(ps);
          }
        }
      }),
    );
  }

  return { expliquerTexte, expliquer: (nom, texte) => JSON.parse(expliquerTexte(nom, texte)) };
}
