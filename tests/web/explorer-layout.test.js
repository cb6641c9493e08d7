// The explorer's layouts where they are hard to get right, in every language
// whose words change them: the handout on one sheet of A4 and of Letter, the
// view embedded in a 560 x 315 frame, a phone upright and sideways, and full
// screen on a 1920 x 1080 projector.
//   QUORVANE_EXPLORER_SITE=build-explorer/site QUORVANE_SNAPSHOT=build/quorvane-snapshot node --test explorer-layout.test.js
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { openPage, withBrowser } from "../support/web/browser.js";
import { openExplorer, whenStarted } from "../support/web/explorer.js";
import { serveExplorerSite } from "../support/web/explorer-site.js";
import { NativeFrames } from "../support/web/frames.js";
import { readPng } from "../support/web/png.js";
import { serveSite } from "../support/web/serve.js";
import { languages } from "../../web/explorer/strings/tables.js";

const served = serveExplorerSite();
const { skip } = served;
const snapshotTool = process.env.QUORVANE_SNAPSHOT;
const PHONE = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
let frames;

before(() => {
  if (skip) return;
  assert.ok(snapshotTool, "set QUORVANE_SNAPSHOT");
  frames = new NativeFrames(snapshotTool);
});
after(() => frames?.remove());

const box = (page, selector) => page.locator(selector).boundingBox();
const within = (b, width, height) => b.x >= 0 && b.y >= 0 && b.x + b.width <= width && b.y + b.height <= height;
const where = (b) => `${b.x}, ${b.y}, ${b.width} x ${b.height}`;

// A PDF's pages: each page object is written "/Type /Page", the tree of
// them "/Type /Pages".
const pagesOf = (pdf) => (pdf.toString("latin1").match(/\/Type\s*\/Page(?!s)/g) ?? []).length;

test("the handout prints on one sheet of A4 and of Letter, with and without the extras, in every language: the labelled picture, the legend, the formulas and matrices, nothing about keys", { skip }, () =>
  withBrowser(async (browser) => {
    for (const language of languages)
      for (const extras of ["", "&halfway&path"]) {
        const { page, problems } = await openExplorer(browser, `${served.server.url}?angle=64&paused&lang=${language}${extras}`, { viewport: { width: 1366, height: 768 } });
        const what = `${language}${extras ? ", the extras on" : ""}`;
        for (const format of ["A4", "Letter"]) assert.equal(pagesOf(await page.pdf({ format })), 1, `${what}: the handout's pages on ${format}`);
        // What the sheet holds, in the print layout.
        await page.emulateMedia({ media: "print" });
        const printed = await page.evaluate(() => {
          const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== "hidden";
          const image = document.getElementById("print-picture").getBoundingClientRect();
          const labels = [...document.querySelectorAll(".label")].map((label) => {
            const b = label.getBoundingClientRect();
            const style = getComputedStyle(label);
            return {
              shown: shown(label),
              inside: b.left >= image.left && b.right <= image.right && b.top >= image.top && b.bottom <= image.bottom,
              ink: `${style.color} on ${style.backgroundColor}`,
            };
          });
          return {
            labels,
            legend: shown(document.getElementById("legend")),
            mathematics: ["green-formula", "green-matrix", "red-formula", "red-matrix"].every((id) => shown(document.getElementById(id))),
            keys: [...document.querySelectorAll("[data-s=keys]")].some(shown),
          };
        });
        for (const label of printed.labels) {
          assert.ok(label.shown && label.inside, `${what}: a label is not printed on the picture`);
          assert.equal(label.ink, "rgb(0, 0, 0) on rgb(255, 255, 255)", `${what}: a label's ink`);
        }
        assert.equal(printed.legend, true, `${what}: the legend is not printed`);
        assert.equal(printed.mathematics, true, `${what}: the formulas or matrices are not printed`);
        assert.equal(printed.keys, false, `${what}: the keys are printed`);
        assert.deepEqual(problems, []);
        await page.close();
      }
  }));

// A page on another origin that holds the explorer in a 560 x 315 frame
// without allowfullscreen, in each language.
async function serveHosts() {
  const dir = mkdtempSync(join(tmpdir(), "quorvane-layout-host-"));
  const explorer = served.server.url.replace("127.0.0.1", "localhost");
  for (const language of languages)
    writeFileSync(
      join(dir, `${language}.html`),
      `<!doctype html><title>Course</title><link rel="icon" href="data:,"><style>body { margin: 0 }</style>` +
        `<iframe src="${explorer}?embed&lang=${language}&angle=77&paused" width="560" height="315" style="border: 0" title="Quorvane"></iframe>`,
    );
  const host = await serveSite(dir);
  return { url: host.url, close: () => (host.close(), rmSync(dir, { recursive: true, force: true })) };
}

test("the embedded view fits its 560 x 315 frame without scrolling in every language, and a refused full screen is said beside the button, inside the frame", { skip }, async () => {
  const host = await serveHosts();
  try {
    await withBrowser(async (browser) => {
      for (const language of languages) {
        const { page, problems } = await openPage(browser, `${host.url}${language}.html`);
        const frame = page.frameLocator("iframe");
        await whenStarted(frame);
        const inner = page.frames().find((f) => f !== page.mainFrame());
        const size = await inner.evaluate(() => {
          const { scrollWidth, scrollHeight, clientWidth, clientHeight } = document.documentElement;
          return { scrollWidth, scrollHeight, clientWidth, clientHeight };
        });
        assert.ok(size.scrollHeight <= size.clientHeight && size.scrollWidth <= size.clientWidth, `${language}: the frame scrolls: ${JSON.stringify(size)}`);
        await frame.locator("#fullscreen").click();
        const note = frame.locator("#no-fullscreen");
        assert.equal(await note.isVisible(), true, `${language}: the refusal is not shown`);
        // The host page's coordinates are the frame's: it sits at 0, 0.
        const [said, button] = [await note.boundingBox(), await frame.locator("#fullscreen").boundingBox()];
        assert.ok(within(said, 560, 315), `${language}: the refusal at ${where(said)}, outside the frame`);
        const beside = said.y + said.height <= button.y + 1 && said.x < button.x + button.width && button.x < said.x + said.width;
        assert.ok(beside, `${language}: the refusal at ${where(said)} is not next to the button at ${where(button)}`);
        assert.deepEqual(problems, []);
        await page.close();
      }
    });
  } finally {
    host.close();
  }
});

test("on a phone, upright and sideways, in every language, the Show options are on the first screen with the picture and the time controls", { skip }, () =>
  withBrowser(async (browser) => {
    for (const viewport of [
      { width: 390, height: 844 },
      { width: 844, height: 390 },
    ])
      for (const language of languages) {
        const { page, problems } = await openExplorer(browser, `${served.server.url}?angle=77&paused&lang=${language}`, { viewport, ...PHONE });
        for (const selector of ["canvas", "#play", "#angle-slider", ".options"]) {
          const b = await box(page, selector);
          assert.ok(within(b, viewport.width, viewport.height), `${viewport.width} x ${viewport.height}, ${language}: ${selector} at ${where(b)}`);
        }
        assert.deepEqual(problems, []);
        await page.close();
      }
  }));

// Every pixel of an image (readPng's) outside `boxes` is black: nothing is
// drawn there.
function assertBlackOutside(image, boxes, what) {
  const inBox = (x, y) => boxes.some((b) => x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height);
  for (let y = 0; y < image.height; ++y)
    for (let x = 0; x < image.width; ++x)
      if (image.rgb.readUIntBE((y * image.width + x) * 3, 3) !== 0 && !inBox(x, y)) assert.fail(`${what}: pixel ${x}, ${y} is lit, outside the picture and the controls`);
}

// The canvas shows the tool's frame at `degrees` in sharp 2 x 2 blocks.
async function assertFrameInBlocks(page, degrees) {
  await page.locator("#labels").evaluate((e) => (e.style.visibility = "hidden"));
  const shot = readPng(await page.screenshot({ clip: await box(page, "canvas") }));
  await page.locator("#labels").evaluate((e) => (e.style.visibility = ""));
  const frame = frames.frame(degrees);
  assert.equal(`${shot.width} x ${shot.height}`, "1280 x 960");
  for (let y = 0; y < shot.height; ++y)
    for (let x = 0; x < shot.width; ++x) {
      const from = (Math.floor(y / 2) * 640 + Math.floor(x / 2)) * 3;
      if (shot.rgb.compare(frame, from, from + 3, (y * shot.width + x) * 3, (y * shot.width + x + 1) * 3) !== 0)
        assert.fail(`pixel ${x}, ${y} is not the tool's frame at ${degrees} degrees`);
    }
}

test("full screen at 1920 x 1080: the labels in proportion to the picture, nothing drawn but the picture and the controls, and the formulas and matrices beside the picture", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, `${served.server.url}?angle=77&paused`, { viewport: { width: 1920, height: 1080 } });
    const fontSize = () => page.locator("#label-green").evaluate((label) => parseFloat(getComputedStyle(label).fontSize));
    const canvasWidth = async () => (await box(page, "canvas")).width;
    await page.locator("#fullscreen").click();
    await page.waitForFunction(() => document.fullscreenElement?.id === "stage");
    await page.waitForFunction(() => document.getElementById("canvas").getBoundingClientRect().width === 1280);
    assert.equal(await fontSize(), (14 * (await canvasWidth())) / 640, "the labels' size");
    // With the focus shown (a key pressed), on the picture and on a control.
    await page.keyboard.press("ArrowRight");
    for (const focus of ["#picture", "#play"]) {
      await page.locator(focus).focus();
      const controls = await page.locator("#bar > *, #bar .angle > *, #bar .speed > *, #stages > *, #why").evaluateAll((all) =>
        all.filter((e) => e.getClientRects().length > 0).map((e) => e.getBoundingClientRect().toJSON()),
      );
      // A control's ring lies 2 px out and is 3 px wide, its edge smoothed by a
      // pixel; the picture's too.
      const ring = (b) => ({ x: b.x - 6, y: b.y - 6, width: b.width + 12, height: b.height + 12 });
      assertBlackOutside(readPng(await page.screenshot()), [await box(page, "canvas"), ...controls].map(ring), `focus on ${focus}`);
    }
    await page.locator("#beside-button").click();
    assert.equal(await page.locator("#beside-button").getAttribute("aria-pressed"), "true");
    const canvas = await box(page, "canvas");
    for (const selector of ["#green-formula", "#green-matrix", "#red-formula", "#red-matrix"]) {
      const b = await box(page, selector);
      assert.ok(within(b, 1920, 1080) && b.x >= canvas.x + canvas.width, `${selector} at ${where(b)}, the picture at ${where(canvas)}`);
    }
    await assertFrameInBlocks(page, 78);
    assert.equal(await fontSize(), 28, "the labels' size beside the formulas");
    // Back on the page, the formulas are in the mathematics again.
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction(() => !document.fullscreenElement);
    assert.equal(await page.locator("#mathematics #green-matrix").isVisible(), true, "the matrices did not come back");
    assert.deepEqual(problems, []);
  }));

test("a copy wholly outside the picture has no label, and the words say it is outside, in every language; a copy partly inside keeps its label", { skip }, () =>
  withBrowser(async (browser) => {
    for (const language of languages) {
      const { outsidePicture } = (await import(`../../web/explorer/strings/${language}.js`)).default;
      const said = outsidePicture.replace("{where}", "");
      // At 90°, red's origin is 80 px above the picture; green's is on its corner.
      for (const { angle, outside } of [
        { angle: 90, outside: ["red"] },
        { angle: 0, outside: [] },
      ]) {
        const { page, problems } = await openExplorer(browser, `${served.server.url}?angle=${angle}&move=-320,239&paused&lang=${language}`, { viewport: { width: 1366, height: 768 } });
        for (const copy of ["model", "green", "red"])
          assert.equal(await page.locator(`#label-${copy}`).isVisible(), !outside.includes(copy), `${language}, ${angle}°: the label of ${copy}`);
        const where = await page.locator("#where").textContent();
        assert.equal(where.split(said).length - 1, outside.length, `${language}, ${angle}°: "${where}"`);
        assert.deepEqual(problems, []);
        await page.close();
      }
    }
  }));
