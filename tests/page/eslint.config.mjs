// ESLint's recommended rules over the page's scripts and their tests,
// beside the package that pins the linter; run from the root (the patterns
// below are relative to it):
//   tests/page/node_modules/.bin/eslint -c tests/page/eslint.config.mjs page/page.js page/moteur.js tests/page/page.test.mjs tests/page/navigateurs.test.mjs tests/page/commun.mjs tests/atelier/moteur.test.mjs bench/moteur.mjs
import js from "./node_modules/@eslint/js/src/index.js";

export default [
  {
    files: ["page/page.js"],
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
    // The tests and the engine's benchmark, run by Node; the callbacks they
    // give the browser run there.
    files: [
      "tests/page/page.test.mjs",
      "tests/page/navigateurs.test.mjs",
      "tests/page/commun.mjs",
      "tests/atelier/moteur.test.mjs",
      "bench/moteur.mjs",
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
