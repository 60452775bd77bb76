// ESLint's recommended rules over the page's script and its browser test,
// beside the package that pins the linter; run from the root (the patterns
// below are relative to it):
//   tests/page/node_modules/.bin/eslint -c tests/page/eslint.config.mjs explication/page/page.js tests/page/page.test.mjs
import js from "./node_modules/@eslint/js/src/index.js";

export default [
  {
    files: ["explication/page/page.js"],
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
      },
    },
  },
  {
    files: ["tests/page/page.test.mjs"],
    ...js.configs.recommended,
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: "module",
      // The callbacks given to the browser run there.
      globals: {
        process: "readonly",
        console: "readonly",
        document: "readonly",
        location: "readonly",
        window: "readonly",
        getComputedStyle: "readonly",
      },
    },
  },
];
