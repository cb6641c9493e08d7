// Every page of the site through the W3C Nu Html Checker (vnu.jar, pinned in
// package-lock.json, on Debian's Java runtime): each file as served, and each
// page as the browser shows it once it has started, the explorer's in every
// language. Any message at all fails: an error, a warning or an info.
//   QUORVANE_SITE=build-web/site node --test html-checker.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { withBrowser, openPage } from "../support/web/browser.js";
import { serveSite } from "../support/web/serve.js";
import { STARTED } from "../support/web/explorer.js";
import { languages as explorerLanguages } from "../../web/explorer/strings/tables.js";

const site = process.env.QUORVANE_SITE;
const skip = !site && "QUORVANE_SITE is not set";
const vnuJar = String(createRequire(import.meta.url)("vnu-jar"));

// The site's pages and what shows that each has started.
const explorer = { started: STARTED, languages: explorerLanguages };
const program = { started: "text=Running", languages: [null] };
const PAGES = { "index.html": explorer, "quorvane.html": explorer, "program.html": program, "quorvane-program.html": program };

// The checker's messages on FILES, each as "file:line: type: message".
function check(files) {
  // Debian's Java, never a runtime that vnu-jar's own helper would download.
  const run = spawnSync("java", ["-jar", vnuJar, "--format", "json", ...files], { encoding: "utf8" });
  assert.ifError(run.error && new Error(`cannot run java (${run.error.code}): apt-get install default-jre-headless`));
  const { messages } = JSON.parse(run.stderr);
  assert.ok(messages.length > 0 || run.status === 0, `vnu exited with ${run.status}: ${run.stderr}`);
  return messages.map(({ url, lastLine, type, subType, message }) =>
    ({ where: `${url.replace(/^.*\//, "")}:${lastLine}`, type: subType ? `${type} ${subType}` : type, message }));
}
const shown = (messages) => messages.map(({ where, type, message }) => `${where}: ${type}: ${message}`);

test("the site's pages are the ones checked here", { skip }, () => {
  assert.deepEqual(readdirSync(site).filter((name) => name.endsWith(".html")).sort(), Object.keys(PAGES).sort());
});

test("each page of the site as served passes the Nu Html Checker", { skip }, () => {
  // The explorer's headings get their words from its strings table when it
  // starts; the page as shown, checked below, has them.
  const messages = check(Object.keys(PAGES).map((name) => join(site, name)))
    .filter(({ type, message }) => !(type === "info warning" && message === "Empty heading."));
  assert.deepEqual(shown(messages), []);
});

test("each page as shown once it has started, in each language, passes the Nu Html Checker", { skip }, async () => {
  const server = await serveSite(site);
  const dir = mkdtempSync(join(tmpdir(), "quorvane-html-"));
  try {
    const files = [];
    await withBrowser(async (browser) => {
      for (const [name, { started, languages }] of Object.entries(PAGES))
        for (const language of languages) {
          const { page, problems } = await openPage(browser, `${server.url}${name}${language ? `?lang=${language}` : ""}`);
          await page.locator(started).waitFor();
          assert.deepEqual(problems, [], name);
          const file = join(dir, `${language ?? "page"}-${name}`);
          writeFileSync(file, await page.content());
          files.push(file);
          await page.close();
        }
    });
    assert.deepEqual(shown(check(files)), []);
  } finally {
    server.close();
    rmSync(dir, { recursive: true, force: true });
  }
});
