// ESLint's rules for every JavaScript file of the project. Its globs are read
// from the repository's top, where scripts/checks/lint runs it:
//   web/node_modules/.bin/eslint --config web/eslint.config.js web tests bench
import js from "@eslint/js";
import globals from "globals";

export default [
  js.configs.recommended,
  {
    linterOptions: { reportUnusedDisableDirectives: "error" },
    rules: {
      // A name declared and never read is a leftover or a misspelling; a
      // leading underscore marks a parameter kept for its position, and
      // ({ dropped, ...rest }) is how an object loses a key.
      "no-unused-vars": ["error", { argsIgnorePattern: "^_", ignoreRestSiblings: true, caughtErrors: "none" }],
      // == converts its operands; x == null, for null and undefined at once, is the one use kept.
      eqeqeq: ["error", "always", { null: "ignore" }],
      "prefer-const": "error",
      "no-throw-literal": "error",
      "no-self-compare": "error",
      "no-template-curly-in-string": "error",
      "no-unreachable-loop": "error",
      "no-constructor-return": "error",
      "no-new-wrappers": "error",
      "no-implied-eval": "error",
      "no-eval": "error",
      "array-callback-return": "error",
    },
  },
  {
    // The pages' scripts run in the browser, as modules unless named below.
    files: ["web/**/*.js"],
    languageOptions: { sourceType: "module", globals: globals.browser },
  },
  {
    // loading.js runs first in each page and gives the others its one name.
    files: ["web/**/*.js"],
    ignores: ["web/loading.js"],
    languageOptions: { globals: { quorvaneLoading: "readonly" } },
  },
  {
    // The loader, which a plain <script> element runs inside each page, first:
    // it shares the page's one global scope, gives the others its one name
    // (/* exported name */), and puts nothing else on window.
    files: ["web/loading.js"],
    languageOptions: { sourceType: "script" },
    rules: {
      "no-implicit-globals": "error",
      strict: ["error", "global"],
    },
  },
  {
    // The build's own step that reads the scene's facts from the explorer's
    // module runs under Node.js.
    files: ["web/module-facts.js"],
    languageOptions: { globals: globals.node },
  },
  {
    // The explorer's module's file name, which the build gives the bundler
    // (esbuild's --define, cmake/explorer.cmake).
    files: ["web/explorer/scene.js"],
    languageOptions: { globals: { quorvaneExplorerWasm: "readonly" } },
  },
  {
    // The program's JavaScript library, which Emscripten links in: the names
    // are its runtime's, and its preprocessor's {{{ }}} parse as plain blocks.
    files: ["web/runtime.js"],
    languageOptions: {
      sourceType: "script",
      globals: {
        mergeInto: "readonly",
        LibraryManager: "readonly",
        Asyncify: "readonly",
        Module: "readonly",
        callUserCallback: "readonly",
        runtimeKeepalivePush: "readonly",
        runtimeKeepalivePop: "readonly",
      },
    },
  },
  {
    // Node.js runs the tests and the benchmarks; the functions they hand to
    // page.evaluate run in the browser.
    files: ["tests/**/*.js", "bench/**/*.js"],
    languageOptions: { sourceType: "module", globals: { ...globals.node, ...globals.browser } },
  },
];
