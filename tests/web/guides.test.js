// The explorer's guides in a real browser (each copy's pivot,
// the angle's arc, the path's corner marked): the picture shown and the one
// Save picture saves are the snapshot tool's --show stills, pixel for pixel,
// at several angles, moves and sizes; the Show boxes and the address keys
// pivot and arc keep them.
//   QUORVANE_EXPLORER_SITE=build-explorer/site QUORVANE_SNAPSHOT=build/quorvane-snapshot node --test guides.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { withBrowser } from "../support/web/browser.js";
import { addedColours, contrastWithBlack, rgbOf } from "../support/web/colour.js";
import { openExplorer, whenStarted } from "../support/web/explorer.js";
import { serveExplorerSite } from "../support/web/explorer-site.js";
import { snapshotStill } from "../support/web/frames.js";
import { readPng } from "../support/web/png.js";

const served = serveExplorerSite();
const { skip } = served;
const tool = process.env.QUORVANE_SNAPSHOT;
const DEMO_MOVE = { x: 150, y: 0 };
const LAPTOP = { width: 1366, height: 768 };

// The tool's still at `degrees` and `move`, each pixel a `scale` x `scale`
// block, with the extras `show` names (none: its plain frame).
function still(show, degrees, move, scale = 1) {
  assert.ok(tool, "set QUORVANE_SNAPSHOT");
  return snapshotStill(tool, degrees, { show, move, scale });
}

// The explorer's address with `query`, its labels off so that the canvas is
// the picture alone.
const explorerAt = (query) => `${served.server.url}${query}&labels=off`;

// The canvas's pixels as shown, at one device pixel per program pixel.
async function shown(page) {
  const shot = readPng(await page.locator("canvas").screenshot());
  assert.equal(`${shot.width} x ${shot.height}`, "640 x 480");
  return shot.rgb;
}

test("the picture shown and the picture saved are the tool's --show stills, at angles, moves and sizes", { skip }, async (t) => {
  const cases = [
    // the address's extras, the tool's --show, the angle, the move, the size saved
    { keys: "pivot&arc", show: "pivot,arc", angle: 0, move: DEMO_MOVE, scale: 1 },
    { keys: "pivot&arc", show: "arc,pivot", angle: 90, move: { x: -80, y: 60 }, scale: 2 },
    { keys: "arc&pivot&halfway&path", show: "pivot,arc,halfway,path", angle: 233, move: { x: 0, y: -200 }, scale: 3 },
    { keys: "arc", show: "arc", angle: 359, move: { x: 319, y: 239 }, scale: 4 },
    { keys: "pivot&path", show: "path,pivot", angle: 45, move: { x: -320, y: -240 }, scale: 1 },
  ];
  if (skip) return;
  await withBrowser(async (browser) => {
    for (const { keys, show, angle, move, scale } of cases)
      await t.test(`${show} at ${angle}°, move ${move.x},${move.y}, ${scale}×`, async () => {
        const { page, problems } = await openExplorer(browser, explorerAt(`?angle=${angle}&paused&move=${move.x},${move.y}&scale=${scale}&${keys}`), { viewport: LAPTOP });
        assert.ok((await shown(page)).equals(still(show, angle, move).rgb), "the picture shown is not the tool's still");
        const [download] = await Promise.all([page.waitForEvent("download"), page.locator("#save").click()]);
        const saved = readPng(readFileSync(await download.path()));
        const expected = still(show, angle, move, scale);
        assert.equal(`${saved.width} x ${saved.height}`, `${expected.width} x ${expected.height}`);
        assert.ok(saved.rgb.equals(expected.rgb), "the saved picture is not the tool's still at its size");
        assert.deepEqual(problems, []);
        await page.close();
      });
  });
});

test("the Show boxes draw the guides in one grey beneath the outlines, and the address keys pivot and arc keep them", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, explorerAt("?angle=120&paused"), { viewport: LAPTOP });
    const boxes = () => page.evaluate(() => ["pivot", "arc"].map((id) => document.getElementById(id).checked));
    const query = () => Object.fromEntries(new URL(page.url()).searchParams);
    assert.deepEqual(await boxes(), [false, false]);
    await page.getByLabel("Each copy's pivot").check();
    await page.getByLabel("Angle θ").check();
    assert.deepEqual(query(), { angle: "120", paused: "", pivot: "", arc: "", labels: "off" });
    const rgb = await shown(page);
    assert.ok(rgb.equals(still("pivot,arc", 120, DEMO_MOVE).rgb), "ticked: not the tool's still");
    // Every pixel of the program's own frame is there, on top; what is added
    // is one grey, 3:1 or more against black, and none of the copies' colours.
    const plain = still("", 120, DEMO_MOVE).rgb;
    const added = addedColours(rgb, plain, "ticked");
    assert.equal(added.size, 1, `the guides are drawn in ${[...added].map((c) => c.toString(16))}`);
    const [guide] = added;
    assert.ok(contrastWithBlack(rgbOf(guide)) >= 3, "the guides' grey is under 3:1 against black");
    const swatch = await page.locator(".swatch.guide").evaluate((e) => getComputedStyle(e).backgroundColor);
    assert.equal(swatch, `rgb(${rgbOf(guide).join(", ")})`, "the legend's swatch is not the guides' grey");
    assert.match(await page.locator(".swatch.guide + span").textContent(), /^grey: each copy's pivot/);

    // The address opens on the same, and unticking takes the keys out again.
    const restored = await browser.newPage({ viewport: LAPTOP });
    await restored.goto(page.url());
    await whenStarted(restored);
    assert.deepEqual(await restored.evaluate(() => ["pivot", "arc"].map((id) => document.getElementById(id).checked)), [true, true]);
    assert.ok((await shown(restored)).equals(rgb), "the restored picture");
    await restored.close();
    await page.getByLabel("Each copy's pivot").uncheck();
    assert.deepEqual(query(), { angle: "120", paused: "", arc: "", labels: "off" });
    await page.getByLabel("Angle θ").uncheck();
    assert.deepEqual(query(), { angle: "120", paused: "", labels: "off" });
    assert.ok((await shown(page)).equals(plain), "unticked: not the plain frame");
    assert.deepEqual(problems, []);
  }));
