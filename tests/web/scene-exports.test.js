// The scene's module and the page agree on its exports, which are declared
// once, at their functions (src/explorer/frame.cpp): every export the page
// reads is one the module has, and the module has none that nothing reads.
//   QUORVANE_SCENE_WASM=build-explorer/site/quorvane-explorer.wasm node --test scene-exports.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

const wasm = process.env.QUORVANE_SCENE_WASM;
const skip = !wasm && "QUORVANE_SCENE_WASM is not set";

const explorerDir = fileURLToPath(new URL("../../web/explorer/", import.meta.url));
const testsDir = fileURLToPath(new URL(".", import.meta.url));

// What the page reads of the instance besides the scene's functions: its
// memory, where the pictures are, and the start that sets up its buffers.
const PAGE_RUNTIME = ["memory", "_initialize"];
// What the toolchain exports from every standalone module, whether or not
// anything reads it: the function table and the allocator and stack entry
// points its own JavaScript glue would call.
const TOOLCHAIN = ["__indirect_function_table", "malloc", "stackSave", "stackRestore", "stackAlloc"];

// Every JavaScript file under `dir`, its folders' too.
const scripts = (dir) =>
  readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return scripts(path);
    return entry.name.endsWith(".js") ? [path] : [];
  });

// The module's names read off an object in `files` (`scene.quorvane_width()`),
// each with the files that read it.
function readIn(files) {
  const names = new Map();
  for (const file of files)
    for (const [, name] of readFileSync(file, "utf8").matchAll(/\.(quorvane_\w+)\b/g)) names.set(name, new Set([...(names.get(name) ?? []), file]));
  return names;
}

test("every export the page reads is the module's, and every export of the module is read", { skip }, () => {
  const exports = WebAssembly.Module.exports(new WebAssembly.Module(readFileSync(wasm)));
  const kinds = new Map(exports.map(({ name, kind }) => [name, kind]));
  const page = readIn(scripts(explorerDir));
  // The browser tests read the module directly too: the count of stages,
  // which they hold the page's plan of the stages against, is theirs alone.
  const tests = readIn(scripts(testsDir).filter((file) => file !== fileURLToPath(import.meta.url)));

  assert.ok(page.size > 0, "the page reads none of the module's functions: the pattern no longer finds them");
  const missing = [...page].filter(([name]) => kinds.get(name) !== "function").map(([name, files]) => `${name} (${[...files].join(", ")})`);
  assert.deepEqual(missing, [], "read by the page, not a function the module exports");
  assert.deepEqual(PAGE_RUNTIME.filter((name) => !kinds.has(name)), [], "the page's runtime exports");

  const own = [...kinds.keys()].filter((name) => !PAGE_RUNTIME.includes(name) && !TOOLCHAIN.includes(name));
  assert.deepEqual(own.filter((name) => !page.has(name) && !tests.has(name)), [], "exported, read by nothing");
});
