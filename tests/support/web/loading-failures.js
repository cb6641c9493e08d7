// One page's table of ways it cannot start, run in one browser: each case
// answers some of the page's requests itself (route handlers by file name),
// or opens `file` from disk, or turns JavaScript off; `query` is added to
// the page's address. The status must then say
// `says` (with JavaScript off, the page's <noscript> sentence, `noScript`,
// and no "Loading…"), at once or, for what is still on its way, after the
// loader's 10 s; `settled(page, case)` checks what the page may no longer offer.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { withBrowser } from "./browser.js";

export async function checkLoadingFailures(t, { url, cases, noScript, settled }) {
  const dir = mkdtempSync(join(tmpdir(), "quorvane-failing-"));
  try {
    await withBrowser(async (browser) => {
      for (const [index, failure] of cases.entries()) {
        const { name, file, answer = {}, says, noScript: scriptsOff = false, query = "" } = failure;
        await t.test(name, async () => {
          const context = await browser.newContext({ javaScriptEnabled: !scriptsOff });
          const page = await context.newPage();
          for (const [request, handler] of Object.entries(answer)) await page.route(`**/${request}`, handler);
          let address = `${url}${query}`;
          if (file !== undefined) {
            writeFileSync(join(dir, `${index}.html`), file);
            address = pathToFileURL(join(dir, `${index}.html`)).href;
          }
          await page.goto(address, { waitUntil: scriptsOff ? "load" : "commit" });
          if (scriptsOff) {
            assert.match(await page.locator("body").innerText(), noScript);
            assert.equal(await page.locator("#status").isHidden(), true, "Loading… is shown with JavaScript off");
          } else {
            await page.locator("#status").filter({ hasText: says }).waitFor({ timeout: 15000 });
          }
          await settled(page, failure);
          await context.close();
        });
      }
    });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
