// The explorer's site, served for one test file's tests: its folder (from
// QUORVANE_EXPLORER_SITE), why its tests are skipped when none is given, and
// its server while they run (`served.server.url`).
import { after, before } from "node:test";
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { serveSite } from "./serve.js";

// The parts of the explorer's script in `site` that the page fetches only
// once its first picture is shown: every explorer-HASH.js but those its page
// preloads, which the first picture needs.
export function laterParts(site) {
  const preloaded = [...readFileSync(join(site, "index.html"), "utf8").matchAll(/<link rel="modulepreload" href="([^"]+)">/g)].map((found) => found[1]);
  return readdirSync(site).filter((name) => /^explorer-\w+\.js$/.test(name) && !preloaded.includes(name));
}

// The parts of the script in `site` that fetch `part` as they load, and those
// that fetch them, on up: a part the browser cannot fetch fails the import of
// each, and the page names the one it imported.
export function importersOf(site, part) {
  const parts = readdirSync(site).filter((name) => /^explorer(-\w+)?\.js$/.test(name));
  const found = new Set();
  const add = (name) => {
    for (const other of parts)
      if (!found.has(other) && readFileSync(join(site, other), "utf8").includes(`"./${name}"`)) {
        found.add(other);
        add(other);
      }
  };
  add(part);
  return [...found];
}

export function serveExplorerSite() {
  const site = process.env.QUORVANE_EXPLORER_SITE;
  const served = { site, skip: !site && "QUORVANE_EXPLORER_SITE is not set", server: null };
  before(async () => {
    if (!served.skip) served.server = await serveSite(site);
  });
  after(() => served.server?.close());
  return served;
}
