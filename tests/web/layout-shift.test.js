// The explorer does not shift as it loads and plays: the browser's own
// layout-shift entries, summed over the load and a second of playing, in
// every language, on a laptop and a phone, with the script and the module
// arriving late, as over a network, so that the page is shown before them.
//   QUORVANE_EXPLORER_SITE=build-explorer/site node --test layout-shift.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { withBrowser } from "../support/web/browser.js";
import { whenStarted } from "../support/web/explorer.js";
import { laterParts, serveExplorerSite } from "../support/web/explorer-site.js";
import { languages } from "../../web/explorer/strings/tables.js";
import en from "../../web/explorer/strings/en.js";

const served = serveExplorerSite();
const { site, skip } = served;

// What a person notices at the least, by the measure browsers report.
const MOST_SHIFT = 0.01;
const LATE_MS = 300;
const SCREENS = [
  ["a laptop", { viewport: { width: 1366, height: 768 } }],
  ["a phone", { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
];

test("no layout shift while the explorer loads and plays, in every language, on a laptop and a phone", { skip }, () =>
  withBrowser(async (browser) => {
    const shifted = [];
    for (const [screen, options] of SCREENS)
      for (const language of languages) {
        const page = await browser.newPage(options);
        await page.route(/\.(js|wasm)$/, async (route) => {
          await new Promise((done) => setTimeout(done, LATE_MS));
          await route.continue();
        });
        await page.goto(`${served.server.url}?lang=${language}`);
        await whenStarted(page);
        await page.waitForTimeout(1000);
        const shifts = await page.evaluate(
          () =>
            new Promise((done) => {
              new PerformanceObserver((list) =>
                done(
                  list
                    .getEntries()
                    .filter((entry) => !entry.hadRecentInput)
                    .map((entry) => ({
                      value: entry.value,
                      moved: entry.sources.map((source) => {
                        const node = source.node;
                        const name = node ? `${node.nodeName.toLowerCase()}${node.id ? `#${node.id}` : ""}${node.className ? `.${node.className}` : ""}` : "?";
                        return `${name} ${JSON.stringify(source.previousRect)} -> ${JSON.stringify(source.currentRect)}`;
                      }),
                    })),
                ),
              ).observe({ type: "layout-shift", buffered: true });
              // No entry at all: nothing shifted.
              setTimeout(() => done([]), 500);
            }),
        );
        const total = shifts.reduce((sum, { value }) => sum + value, 0);
        if (total > MOST_SHIFT)
          shifted.push(`${screen}, ${language}: the page shifted by ${total.toFixed(4)}:\n${shifts.map((s) => `${s.value.toFixed(4)}: ${s.moved.join("; ")}`).join("\n")}`);
        await page.close();
      }
    assert.deepEqual(shifted, []);
  }));

test("the page's words are in its HTML before any script runs: the default language's, with the title and the languages offered; its module preloaded", { skip }, async () => {
  const html = await (await fetch(served.server.url)).text();
  const escaped = (words) => words.replaceAll("&", "&amp;").replaceAll("<", "&lt;").replaceAll(">", "&gt;").replaceAll('"', "&quot;");
  for (const [what, expected] of [
    ["the title", `<title>${escaped(en.title)}</title>`],
    ["the heading", `data-s="heading">${escaped(en.heading)}<`],
    ["a button", `data-s="turnBack" disabled>${escaped(en.turnBack)}<`],
    ["an aria-label", `data-s-label="pictureLabel" aria-label="${escaped(en.pictureLabel)}"`],
    ["the languages", `<option value="en" lang="en" selected>${escaped(en.language)}</option>`],
    // Asked for with the page, not once the script has run.
    ["the module's preload", '<link rel="preload" href="quorvane-explorer.wasm" as="fetch" type="application/wasm" crossorigin>'],
  ])
    assert.ok(html.includes(expected), `${what}: ${expected} not in the page`);
  // The single file has its module inside: nothing to ask for.
  assert.doesNotMatch(readFileSync(join(site, "quorvane.html"), "utf8"), /rel="preload"/);
});

// Installed before the page's scripts: what the page shows in the browser's
// frame right after its first picture is put.
function watchFirstPicture() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (window.quorvaneFirstPicture !== undefined) return;
    window.quorvaneFirstPicture = null;
    requestAnimationFrame(() => {
      window.quorvaneFirstPicture = {
        canvas: getComputedStyle(document.getElementById("canvas")).visibility,
        labels: document.getElementById("labels").hidden,
        play: document.getElementById("play").disabled,
        // Rendered at all (laid out and painted), if unseen: the parts below the picture.
        below: ["#show fieldset", "#mathematics h2", "#legend"].filter((selector) => document.querySelector(selector).checkVisibility()),
      };
    });
  };
}

// In the frame of the first picture the canvas shows, while the controls
// still wait for the start, and what lies below the picture is not even laid out.
const FIRST_PICTURE_ALONE = { canvas: "visible", labels: true, play: true, below: [] };

test("the first picture is on screen before the rest of the page is set up or laid out, its labels placed after it", { skip }, () =>
  withBrowser(async (browser) => {
    const page = await browser.newPage(SCREENS[1][1]);
    await page.addInitScript(watchFirstPicture);
    await page.goto(served.server.url);
    await whenStarted(page);
    assert.deepEqual(await page.evaluate(() => window.quorvaneFirstPicture), FIRST_PICTURE_ALONE);
    // And once started, the labels are placed on it, and the rest is there.
    assert.equal(await page.locator("#labels").isVisible(), true);
    assert.equal(await page.locator("#mathematics h2").isVisible(), true);
  }));

// The page opens on the free explorer, which asks at once for the rest's
// part alone (a layer's part comes only where the page opens on it), and on
// each layer, which asks for the rest's and its own; the parts these share
// come with them.
test("the first picture waits for none of the script's later parts: it is shown while they never come; a layer's part is asked for only where the page opens on it", { skip }, async (t) => {
  const later = laterParts(site);
  assert.ok(later.length > 2, "the script has no parts fetched after the first picture, the rest's and the layers'");
  for (const [query, count] of [["", 1], ["?lesson=1", 2], ["?teacher", 2], ["?chain", 2]])
    await t.test(query || "the free explorer", () =>
      withBrowser(async (browser) => {
        const page = await browser.newPage(SCREENS[1][1]);
        await page.addInitScript(watchFirstPicture);
        const asked = [];
        await page.route(/\/explorer-\w+\.js$/, (route) => {
          const name = new URL(route.request().url()).pathname.slice(1);
          if (!later.includes(name)) return route.continue();
          // Never answered.
          asked.push(name);
        });
        await page.goto(`${served.server.url}${query}`);
        await page.waitForFunction(() => window.quorvaneFirstPicture);
        assert.deepEqual(await page.evaluate(() => window.quorvaneFirstPicture), FIRST_PICTURE_ALONE);
        // Asked for, once the picture was on screen; a moment more for any other.
        for (let wait = 0; asked.length < count && wait < 50; ++wait) await page.waitForTimeout(100);
        await page.waitForTimeout(500);
        assert.equal(asked.length, count, `asked for ${asked.join(", ")}`);
        assert.ok(asked.every((name) => later.includes(name)));
        await page.close();
      }));
});
