// axe-core, as the browser tests' lock pins it (tests/web/package-lock.json),
// run on a page: its violations as it is now.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";

let source;

// Each violation as "rule: the selectors of the elements it found"; the
// script goes into the page at its first call there.
export async function axeViolations(page) {
  if (!(await page.evaluate(() => typeof window.axe?.run === "function"))) {
    source ??= readFileSync(createRequire(new URL("../../web/package.json", import.meta.url)).resolve("axe-core/axe.min.js"), "utf8");
    await page.addScriptTag({ content: source });
  }
  return page.evaluate(() => window.axe.run().then((result) => result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(", ")}`)));
}
