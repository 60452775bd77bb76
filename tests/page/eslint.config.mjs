// ESLint's recommended rules over the page's scripts and their tests,
// beside the package that pins the linter; run from the root (the patterns
// below are relative to it), with the page's parts as page/scripts.txt
// lists them:
//   tests/page/node_modules/.bin/eslint -c tests/page/eslint.config.mjs $(cat page/scripts.txt) page/moteur.js tests/page/page.test.mjs tests/page/navigateurs.test.mjs tests/page/commun.mjs tests/page/script.test.mjs tests/atelier/moteur.test.mjs bench/moteur.mjs bench/etapes.mjs
import js from "./node_modules/@eslint/js/src/index.js";

export default [
  {
    // The page's parts, joined into one function by the build: each names
    // in a comment what it takes from the others (global) and gives them
    // (exported).
    files: ["page/*.js"],
    ignores: ["page/moteur.js"],
    ...js.configs.recommended,
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: "script",
      globals: {
        document: "readonly",
        window: "readonly",
        location: "readonly",
        history: "readonly",
        localStorage: "readonly",
        HTMLButtonElement: "readonly",
        HTMLSelectElement: "readonly",
        HTMLInputElement: "readonly",
        performance: "readonly",
        URL: "readonly",
        Blob: "readonly",
        Uint8Array: "readonly",
      },
    },
  },
  {
    // The engine's layer, which the page's script follows in one script.
    files: ["page/moteur.js"],
    ...js.configs.recommended,
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: "script",
      globals: {
        WebAssembly: "readonly",
        TextEncoder: "readonly",
        TextDecoder: "readonly",
        Blob: "readonly",
        Response: "readonly",
        DecompressionStream: "readonly",
        atob: "readonly",
      },
    },
  },
  {
    // The tests and the page's benchmarks, run by Node; the callbacks they
    // give the browser run there.
    files: [
      "tests/page/page.test.mjs",
      "tests/page/navigateurs.test.mjs",
      "tests/page/commun.mjs",
      "tests/page/script.test.mjs",
      "tests/atelier/moteur.test.mjs",
      "bench/moteur.mjs",
      "bench/etapes.mjs",
    ],
    ...js.configs.recommended,
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: "module",
      globals: {
        process: "readonly",
        console: "readonly",
        Buffer: "readonly",
        document: "readonly",
        location: "readonly",
        window: "readonly",
        performance: "readonly",
        getComputedStyle: "readonly",
        localStorage: "readonly",
        DataTransfer: "readonly",
        DragEvent: "readonly",
        File: "readonly",
        ClipboardEvent: "readonly",
        Event: "readonly",
      },
    },
  },
];
