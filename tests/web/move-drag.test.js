// The move dragged in the picture: its handle taken by a mouse or a pen on a
// laptop and by a finger on a phone, dropped inside the picture and beyond
// its edges; the move is then the pixel dropped on, held in the fields'
// range, and the picture the snapshot tool's for that move. The handle
// follows the move and the picture's size, leaves the page free to scroll
// under a finger elsewhere, and is not printed; in the lesson no drag starts
// (the guard, checked on its own).
//   QUORVANE_EXPLORER_SITE=build-explorer/site QUORVANE_SNAPSHOT=build/quorvane-snapshot node --test move-drag.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { withBrowser } from "../support/web/browser.js";
import { openExplorer } from "../support/web/explorer.js";
import { serveExplorerSite } from "../support/web/explorer-site.js";
import { snapshotStill } from "../support/web/frames.js";
import { readPng } from "../support/web/png.js";
import { grab, moveAt } from "../../web/explorer/move-drag.js";
import { heldBack } from "../../web/explorer/held.js";
import { LAYERS } from "../../web/explorer/layers.js";
import en from "../../web/explorer/strings/en.js";

const served = serveExplorerSite();
const { skip } = served;
const snapshotTool = process.env.QUORVANE_SNAPSHOT;

// The picture's size, and the moves the fields take: the centre, moved, a pixel of it.
const WIDTH = 640;
const HEIGHT = 480;
const RANGE = { x: [-320, 319], y: [-240, 239] };
const ANGLE = 40;
const LAPTOP = { viewport: { width: 1366, height: 768 } };
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The snapshot tool's picture at ANGLE and `move`, as packed RGB.
const snapshot = (move) => snapshotStill(snapshotTool, ANGLE, { move }).rgb;

// The explorer's address: paused at ANGLE, no labels over the picture.
const explorerAt = () => `${served.server.url}?angle=${ANGLE}&paused&labels=off`;

const box = (page, selector) => page.locator(selector).boundingBox();
const centreOf = (b) => ({ x: b.x + b.width / 2, y: b.y + b.height / 2 });

// A drag from `from` to `to` (CSS pixels of the page) in ten steps, by each
// kind of pointer: the mouse through Playwright, a pen and a finger as the
// browser's own input (Chrome's DevTools protocol).
const DRAGS = {
  async mouse(page, from, to) {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 10 });
    await page.mouse.up();
  },
  async pen(page, from, to) {
    const input = await page.context().newCDPSession(page);
    const send = (type, at, buttons) =>
      input.send("Input.dispatchMouseEvent", { type, ...at, button: "left", buttons, clickCount: 1, pointerType: "pen" });
    await send("mouseMoved", from, 0);
    await send("mousePressed", from, 1);
    for (const at of steps(from, to)) await send("mouseMoved", at, 1);
    await send("mouseReleased", to, 0);
  },
  async finger(page, from, to) {
    const input = await page.context().newCDPSession(page);
    const send = (type, touchPoints) => input.send("Input.dispatchTouchEvent", { type, touchPoints });
    await send("touchStart", [from]);
    for (const at of steps(from, to)) await send("touchMove", [at]);
    await send("touchEnd", []);
  },
};
const steps = (from, to) => Array.from({ length: 10 }, (_, k) => ({ x: from.x + ((to.x - from.x) * (k + 1)) / 10, y: from.y + ((to.y - from.y) * (k + 1)) / 10 }));

// The page's point at (x, y) in the picture's pixels, on the canvas `canvas`.
const pagePoint = (canvas, x, y) => ({ x: canvas.x + (x * canvas.width) / WIDTH, y: canvas.y + (y * canvas.height) / HEIGHT });
// Three quarters into the pixel (x, y): in its right half, where rounding would give the next.
const intoPixel = (canvas, x, y) => pagePoint(canvas, x + 0.75, y + 0.75);

// The handle's centre is at the middle of the pixel the moved centre lies in.
async function assertHandleAt(page, move, why) {
  const shown = await box(page, "#move-handle");
  assert.ok(shown, `${why}: the handle is not shown`);
  const handle = centreOf(shown);
  const expected = pagePoint(await box(page, "canvas"), WIDTH / 2 + move.x + 0.5, HEIGHT / 2 + move.y + 0.5);
  const near = Math.abs(handle.x - expected.x) < 0.1 && Math.abs(handle.y - expected.y) < 0.1;
  assert.ok(near, `${why}: the handle at ${handle.x}, ${handle.y}, not ${expected.x}, ${expected.y}`);
}

// Where each drag ends: inside the picture, on a pixel (its move is that
// pixel from the centre); beyond the picture's corners (the range's ends).
const INSIDE = (x, y) => ({ what: `pixel ${x}, ${y}`, to: (canvas) => intoPixel(canvas, x, y), move: { x: x - WIDTH / 2, y: y - HEIGHT / 2 } });
const BEYOND_TOP_LEFT = { what: "beyond the top left corner", to: (canvas) => ({ x: canvas.x - 12, y: canvas.y - 12 }), move: { x: RANGE.x[0], y: RANGE.y[0] } };
const BEYOND_BOTTOM_RIGHT = {
  what: "beyond the bottom right corner",
  to: (canvas) => ({ x: canvas.x + canvas.width + 12, y: canvas.y + canvas.height + 40 }),
  move: { x: RANGE.x[1], y: RANGE.y[1] },
};

// The picture shown, as packed RGB: on the laptop the canvas itself (one CSS
// pixel, one device pixel per program pixel) without the handle over it; on
// the phone, where the canvas is smaller than the picture, the picture the
// page saves (Save picture, 1x), which is the one it last drew.
const PICTURES = {
  async canvas(page) {
    const layer = (visibility) => page.locator("#move-layer").evaluate((e, v) => (e.style.visibility = v), visibility);
    await layer("hidden");
    const shot = readPng(await page.locator("canvas").screenshot());
    await layer("");
    assert.equal(`${shot.width} x ${shot.height}`, `${WIDTH} x ${HEIGHT}`);
    return shot.rgb;
  },
  async saved(page) {
    const [download] = await Promise.all([page.waitForEvent("download"), page.locator("#save").click()]);
    // The button is far down the phone's page: back to the picture for the next drag.
    await page.evaluate(() => window.scrollTo(0, 0));
    return readPng(readFileSync(await download.path())).rgb;
  },
};

test("a drag of the handle sets the move to the pixel it is dropped on, held in range beyond the picture, and the picture is the snapshot tool's for that move: a mouse and a pen on a laptop, a finger on a phone", { skip }, async (t) => {
  const cases = [
    { name: "a mouse on a laptop", options: LAPTOP, drag: "mouse", picture: "canvas", drops: [INSIDE(100, 380), BEYOND_TOP_LEFT, BEYOND_BOTTOM_RIGHT, INSIDE(333, 17)] },
    { name: "a pen on a laptop", options: LAPTOP, drag: "pen", picture: "canvas", drops: [INSIDE(601, 30), BEYOND_BOTTOM_RIGHT] },
    { name: "a finger on a phone, 390 x 844", options: PHONE, drag: "finger", picture: "saved", drops: [INSIDE(77, 401), BEYOND_TOP_LEFT, INSIDE(500, 250), BEYOND_BOTTOM_RIGHT] },
  ];
  assert.ok(skip || snapshotTool, "set QUORVANE_SNAPSHOT");
  if (skip) return;
  await withBrowser(async (browser) => {
    for (const { name, options, drag, picture, drops } of cases)
      await t.test(name, async () => {
        const { page, problems } = await openExplorer(browser, explorerAt(), options);
        for (const { what, to, move } of drops) {
          const canvas = await box(page, "canvas");
          // Taken at its centre, where the move's pixel is.
          await DRAGS[drag](page, centreOf(await box(page, "#move-handle")), to(canvas));
          assert.equal(await page.evaluate(() => window.scrollY), 0, `${what}: the page scrolled under the drag`);
          const fields = { x: Number(await page.locator("#move-x").inputValue()), y: Number(await page.locator("#move-y").inputValue()) };
          assert.deepEqual(fields, move, `${what}: the move`);
          assert.equal(new URL(page.url()).searchParams.get("move"), `${move.x},${move.y}`, `${what}: the address's move`);
          await assertHandleAt(page, move, what);
          assert.ok((await PICTURES[picture](page)).equals(snapshot(move)), `${what}: the picture is not the snapshot tool's at --move ${move.x},${move.y}`);
        }
        assert.deepEqual(problems, []);
        await page.close();
      });
  });
});

test("on a phone a finger elsewhere on the picture scrolls the page, and the handle, a 44 px target, is named and left alone by it", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, explorerAt(), PHONE);
    const handle = page.getByRole("img", { name: en.moveHandle });
    const target = await handle.boundingBox();
    assert.deepEqual([target.width, target.height], [44, 44], "the handle's target on a phone");
    // Up 200 px from the picture's lower left, away from the handle.
    const canvas = await box(page, "canvas");
    const from = { x: canvas.x + 30, y: canvas.y + canvas.height - 10 };
    await DRAGS.finger(page, from, { x: from.x, y: from.y - 200 });
    await page.waitForFunction(() => window.scrollY > 0, null, { timeout: 2000 }).catch(() => {});
    assert.ok((await page.evaluate(() => window.scrollY)) > 0, "a swipe over the picture did not scroll the page");
    assert.equal(await page.locator("#move-x").inputValue(), "150", "a swipe beside the handle moved it");
    assert.deepEqual(problems, []);
  }));

test("the handle follows the move set by the fields and the picture's new size, at the pixel's middle, and is not printed", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, explorerAt(), LAPTOP);
    await assertHandleAt(page, { x: 150, y: 0 }, "as the page opens");
    for (const [axis, value] of [["x", "-100"], ["y", "60"]]) {
      await page.locator(`#move-${axis}`).fill(value);
      await page.locator(`#move-${axis}`).press("Enter");
    }
    await assertHandleAt(page, { x: -100, y: 60 }, "the move typed");
    // A window too small for the picture: the canvas reduced, the handle with it.
    await page.setViewportSize({ width: 500, height: 600 });
    await page.waitForFunction(() => document.getElementById("canvas").getBoundingClientRect().width < 500);
    await assertHandleAt(page, { x: -100, y: 60 }, "the picture made smaller");
    await page.emulateMedia({ media: "print" });
    assert.equal(await page.locator("#move-handle").isVisible(), false, "the handle is printed");
    assert.deepEqual(problems, []);
  }));

test("in the lesson no drag starts and none goes on; in the free explorer a drag taken anywhere on the handle starts from the move as it is", () => {
  const facts = { width: WIDTH, height: HEIGHT, moveRange: RANGE };
  // Every layer off, as the state holds them, but the one a state turns on.
  const off = Object.fromEntries(LAYERS.map((layer) => [layer.key, layer.off]));
  const free = { ...off, move: { x: 150, y: 0 } };
  const lesson = { ...off, lesson: 2, move: { x: 150, y: 0 } };
  const held = (state) => heldBack(LAYERS, state, "move");
  // Points on the handle, around the pixel of the moved centre (470, 240).
  for (const point of [{ x: 470.5, y: 240.5 }, { x: 462, y: 251.9 }, { x: 485.99, y: 224 }]) {
    const by = grab(free, point, facts, held(free));
    assert.deepEqual(moveAt(free, point, by, facts, held(free)), free.move, `taken at ${point.x}, ${point.y}: the move jumped`);
    assert.equal(grab(lesson, point, facts, held(lesson)), null, `taken at ${point.x}, ${point.y} in the lesson`);
    assert.equal(moveAt(lesson, { x: 10, y: 10 }, by, facts, held(lesson)), null, "a drag went on in the lesson");
  }
});
