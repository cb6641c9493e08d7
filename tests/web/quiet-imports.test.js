// Every module of the pages does nothing when imported: imported under Node
// with no page, each in a process of its own, where every global a page
// offers (window, document, the timers, the clock, fetch, ...) throws when
// touched, no module throws or touches one. Only the pages' entries act as
// they load; they are named below with why.
//   node --test quiet-imports.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { existsSync, readdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { join, relative } from "node:path";

const web = fileURLToPath(new URL("../../web/", import.meta.url));

// The files under web/ that are not modules to import, or that start a page.
const ENTRIES = {
  "explorer/first.js": "the explorer's script, which starts it",
  "page.js": "the program's page's script, which starts it",
  "loading.js": "a classic script the build puts inside each page",
  "module-facts.js": "the build's script that writes the module's facts for the page",
  "runtime.js": "Emscripten's library, JavaScript once Emscripten fills it in",
  "eslint.config.js": "the linter's settings",
  "stylelint.config.js": "the linter's settings",
};
// What a page offers and Node does not, or does: each throws when touched.
const GLOBALS = [
  "window", "document", "location", "history", "navigator", "screen", "matchMedia", "getComputedStyle",
  "requestAnimationFrame", "cancelAnimationFrame", "ResizeObserver", "Option", "Image", "ImageData",
  "devicePixelRatio", "innerWidth", "innerHeight", "addEventListener", "localStorage", "sessionStorage",
  "performance", "fetch", "setTimeout", "setInterval", "queueMicrotask", "console", "WebAssembly", "atob",
  "quorvaneLoading", "quorvaneExplorerWasm",
];

// Imports the module at `url` with every global of GLOBALS a trap; prints
// what it touched or threw, and exits with 1 then.
const IMPORT = `
const [url, names] = [process.argv[1], JSON.parse(process.argv[2])];
const touched = [];
for (const name of names)
  Object.defineProperty(globalThis, name, {
    configurable: true,
    get() {
      touched.push(name);
      throw new Error("touched " + name);
    },
    set() {
      touched.push(name);
    },
  });
try {
  await import(url);
} catch (error) {
  process.stdout.write(touched.length ? "touched " + touched.join(", ") : "threw " + error.message);
  process.exit(1);
}
if (touched.length) {
  process.stdout.write("touched " + touched.join(", "));
  process.exit(1);
}
`;

const modulesIn = (dir) =>
  readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return entry.name === "node_modules" ? [] : modulesIn(path);
    return entry.name.endsWith(".js") ? [relative(web, path)] : [];
  });

// What importing `name` did: "" for nothing, else what it touched or threw.
const importOf = (name) =>
  new Promise((done) => {
    const url = new URL(name, `file://${web}`).href;
    execFile(process.execPath, ["--input-type=module", "-e", IMPORT, url, JSON.stringify(GLOBALS)], (error, stdout) =>
      done(error ? stdout || error.message : ""),
    );
  });

test("every module of web/ does nothing when imported, the pages' entries aside", async () => {
  for (const name of Object.keys(ENTRIES)) assert.ok(existsSync(join(web, name)), `${name} is listed but not there`);
  const modules = modulesIn(web).filter((name) => !Object.hasOwn(ENTRIES, name));
  assert.ok(modules.includes("explorer/state.js"), `the modules were not found in ${web}`);
  const done = await Promise.all(modules.map(async (name) => ({ name, did: await importOf(name) })));
  const acting = done.filter(({ did }) => did !== "").map(({ name, did }) => `${name}: ${did}`);
  assert.deepEqual(acting, [], "modules that act when imported");
});
