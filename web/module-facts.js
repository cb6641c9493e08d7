// Writes the scene's facts as the explorer's module says them (scene.js's
// factsOf), as one JSON object, for web/write-page.py to fill the page's
// {{width}} and {{height}} in with: the page's HTML and its script take the
// facts from the same module, never from a second copy.
//   node web/module-facts.js MODULE.wasm OUTPUT.json
import { readFileSync, renameSync, writeFileSync } from "node:fs";
import { factsOf, instantiateScene } from "./explorer/scene.js";

const [module, output] = process.argv.slice(2);
if (!module || !output) {
  console.error("usage: node web/module-facts.js MODULE.wasm OUTPUT.json");
  process.exit(2);
}
const exports = await instantiateScene(readFileSync(module));
exports._initialize();
// Whole or not at all: a file cut short must not look like the facts.
writeFileSync(`${output}.part`, `${JSON.stringify(factsOf(exports))}\n`);
renameSync(`${output}.part`, output);
