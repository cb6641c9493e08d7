// The explorer in a real browser: its frames compared pixel for pixel with the
// native snapshot tool's, at angles reached every way and at other moves; its
// time, mathematics, options, words, keys, layouts, full screen, print, save,
// address and embedding; how it fails; and its single file.
//   QUORVANE_EXPLORER_SITE=build-explorer/site QUORVANE_SNAPSHOT=build/quorvane-snapshot node --test explorer.test.js
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { axeViolations } from "../support/web/axe.js";
import { openPage, pagesSideBySide, withBrowser } from "../support/web/browser.js";
import { addedColours, contrastWithBlack, rgbOf } from "../support/web/colour.js";
import { openExplorer, whenStarted } from "../support/web/explorer.js";
import { importersOf, laterParts, serveExplorerSite } from "../support/web/explorer-site.js";
import { checkLoadingFailures } from "../support/web/loading-failures.js";
import { writeStill } from "../support/web/frames.js";
import { readPng } from "../support/web/png.js";
import { NO_NAMES, aloneInFolder, offlinePage } from "../support/web/single-file.js";
import { loadSceneModule, pictureRgb } from "../support/web/scene-module.js";
import { serveSite } from "../support/web/serve.js";
import { WEIGHTS } from "../support/web/weights.js";
import { languages } from "../../web/explorer/strings/tables.js";
import { readNumber } from "./numbers.js";

const served = serveExplorerSite();
const { site, skip } = served;

// The address of a view that fetches the script's later `part`: the view
// whose own part it is, else one whose part imports it, each known by an id
// only its part names.
const VIEWS = [
  ["chain-said", `?chain=${encodeURIComponent("translate(150,0) rotate(theta)")}`],
  ["teacher-heading", "?teacher"],
  ["lesson-question", "?lesson=1"],
];
function viewFetching(part) {
  const names = (code) => VIEWS.find(([id]) => code.includes(`"${id}"`))?.[1];
  const fetching = [part, ...importersOf(site, part)].map((name) => names(readFileSync(join(site, name), "utf8")));
  return fetching.find((view) => view !== undefined) ?? "?lesson=1";
}
const snapshotTool = process.env.QUORVANE_SNAPSHOT;
const DEMO_MOVE = { x: 150, y: 0 };
let frames;

// --- Reference frames ----------------------------------------------------------

// The snapshot tool's frames at any angle and move, as packed RGB, and the
// explorer's own module run here for its pictures with the extras.
class Frames {
  constructor(tool, wasmFile) {
    this.tool = tool;
    this.dir = mkdtempSync(join(tmpdir(), "quorvane-explorer-frames-"));
    this.cache = new Map();
    this.wasm = readFileSync(wasmFile);
  }

  async module() {
    this.exports ??= await loadSceneModule(this.wasm);
    return this.exports;
  }

  // The tool's frame at `degrees` and `move`, each pixel a `scale` x `scale` block.
  async frame(degrees, move = DEMO_MOVE, scale = 1) {
    const key = `${degrees} ${move.x},${move.y} ${scale}`;
    if (!this.cache.has(key)) this.cache.set(key, writeStill(this.tool, degrees, join(this.dir, "frame.png"), { move, scale }).rgb);
    return this.cache.get(key);
  }

  // The module's picture with the extras `options` asks for (1: the steps in
  // between, 2: the paths), as packed RGB.
  async picture(degrees, move, options) {
    return pictureRgb(await this.module(), degrees, move, options);
  }

  remove() {
    rmSync(this.dir, { recursive: true, force: true });
  }
}

before(async () => {
  if (skip) return;
  assert.ok(snapshotTool, "set QUORVANE_SNAPSHOT");
  frames = new Frames(snapshotTool, join(site, "quorvane-explorer.wasm"));
});
after(() => frames?.remove());

// --- The page ---------------------------------------------------------------


const LAPTOP = { width: 1366, height: 768 };
const ON_LAPTOP = { viewport: LAPTOP };

// The explorer's address with `query`; the labels are off unless asked for,
// so that a screenshot of the canvas is the picture alone.
const explorerAt = (query = "") => `${served.server.url}${query}${/labels|label-on/.test(query) ? "" : `${query ? "&" : "?"}labels=off`}`;

const angleOf = async (page) => Number(await page.locator("#angle-slider").inputValue());

// The canvas's pixels as shown, at one device pixel per program pixel.
async function shown(page) {
  const shot = readPng(await page.locator("canvas").screenshot());
  assert.equal(`${shot.width} x ${shot.height}`, "640 x 480");
  return shot.rgb;
}

async function assertShows(page, degrees, move = DEMO_MOVE, why = "") {
  assert.equal(await angleOf(page), degrees, `${why}: the angle`);
  assert.ok((await shown(page)).equals(await frames.frame(degrees, move)), `${why}: not the snapshot tool's frame at ${degrees} degrees, move ${move.x},${move.y}`);
}

// The angle a screenshot of a playing picture shows, among `candidates`.
async function playingAngle(page, candidates) {
  const rgb = await shown(page);
  for (const degrees of candidates) if ((await frames.frame(degrees)).equals(rgb)) return degrees;
  return undefined;
}

const range = (from, count) => Array.from({ length: count }, (_, k) => (from + k) % 360);

test("opens playing from 0 at 1x and shows the snapshot tool's frames as it turns, with nothing going wrong", { skip }, async () => {
  // Every frame of a turn made first: made during the looks, on a busy
  // machine, they took long enough for the picture to turn past the search.
  for (let degrees = 0; degrees < 360; ++degrees) await frames.frame(degrees);
  await withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, explorerAt(), ON_LAPTOP);
    assert.match(await page.title(), /Quorvane Explorer/);
    assert.equal(await page.locator("#play").textContent(), "Pause");
    assert.equal(await page.locator("#speed").inputValue(), "1");
    const box = await page.locator("canvas").boundingBox();
    assert.deepEqual([box.width, box.height], [640, 480]);
    assert.ok(Number.isInteger(box.x) && Number.isInteger(box.y), `canvas at ${box.x}, ${box.y}: off the pixel grid`);
    // Each screenshot is a frame of the tool's, later than the one before,
    // round past 359 to 0.
    let last = await playingAngle(page, range(0, 150));
    assert.notEqual(last, undefined, "the first frames are not the tool's from 0 on");
    for (let round = 0; round < 3; ++round) {
      await page.waitForTimeout(700);
      const next = await playingAngle(page, range(last + 1, 300));
      assert.notEqual(next, undefined, `after ${last} degrees the picture does not turn`);
      last = next;
    }
    assert.match(await page.locator("#angle-shown").textContent(), /^θ = \d+°$/);
    assert.match(await page.locator("main").textContent(), /clockwise on the screen/);
    const link = page.getByRole("link", { name: "the program itself, as on the desktop" });
    assert.equal(await link.getAttribute("href"), "program.html");
    assert.deepEqual(problems, []);
  });
});

test("playing follows the clock: one degree per 20 ms at 1x, and in proportion at the other speeds, on a 20 Hz display", { skip }, () =>
  withBrowser(async (browser) => {
    // A display that shows every third of the browser's frames: animation
    // frames come about every 50 ms, not every 20 ms that the turn needs.
    const context = await browser.newContext({ viewport: LAPTOP });
    await context.addInitScript(() => {
      const everyFrame = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => everyFrame(() => everyFrame(() => everyFrame(callback)));
    });
    const page = await context.newPage();
    await page.goto(explorerAt());
    await whenStarted(page);
    for (const speed of ["2", "1", "0.5", "0.25"]) {
      await page.locator("#speed").selectOption(speed);
      // The time of a display frame and the angle shown, a second apart: the
      // picture may be a display frame (50 ms) behind, and in whole degrees.
      const read = () =>
        page.evaluate(() => new Promise((done) => requestAnimationFrame((now) => done([now, Number(document.getElementById("angle-slider").value)]))));
      const [t0, a0] = await read();
      await page.waitForTimeout(1000);
      const [t1, a1] = await read();
      const turned = (a1 - a0 + 360) % 360;
      const expected = ((t1 - t0) * Number(speed)) / 20;
      assert.ok(Math.abs(turned - expected) <= 1 + (Number(speed) * 50) / 20, `at ${speed}x: ${turned} degrees in ${t1 - t0} ms`);
    }
  }));

test("shows the tool's frame at every angle reached: forwards, backwards, by slider, field, keys and address", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, explorerAt("?angle=200&paused"), ON_LAPTOP);
    await assertShows(page, 200, DEMO_MOVE, "by the address");
    const picture = page.locator("#picture");
    const cases = [
      // what the reader does, the angle it leads to
      ["Step forward twice", () => page.locator("#forward").click().then(() => page.locator("#forward").click()), 202],
      ["Step back three times", async () => { for (let i = 0; i < 3; ++i) await page.locator("#back").click(); }, 199],
      ["the slider, by its arrow keys", async () => { await page.locator("#angle-slider").focus(); await page.keyboard.press("ArrowRight"); }, 200],
      ["the slider, set to 45", () => page.locator("#angle-slider").fill("45"), 45],
      ["the field, 400", () => page.locator("#angle-field").fill("400").then(() => page.locator("#angle-field").press("Enter")), 40],
      // Back to the angle the field showed before it was typed in.
      ["the slider, set back to 45", () => page.locator("#angle-slider").fill("45"), 45],
      ["the field, -1", () => page.locator("#angle-field").fill("-1").then(() => page.locator("#angle-field").press("Enter")), 359],
      ["→ on the picture, past 359", async () => { await picture.focus(); await page.keyboard.press("ArrowRight"); }, 0],
      ["← on the picture, before 0", async () => { await picture.focus(); await page.keyboard.press("ArrowLeft"); }, 359],
      ["← on a button", async () => { await page.locator("#forward").focus(); await page.keyboard.press("ArrowLeft"); }, 358],
      ["Home", async () => { await picture.focus(); await page.keyboard.press("Home"); }, 0],
    ];
    for (const [what, act, degrees] of cases) {
      await act();
      await assertShows(page, degrees, DEMO_MOVE, what);
      assert.equal(await page.locator("#angle-shown").textContent(), `θ = ${degrees}°`, what);
      assert.equal(await page.locator("#angle-field").inputValue(), String(degrees), `${what}: the field`);
    }
    // Space on the picture plays, and pauses again where the picture is.
    await picture.focus();
    await page.keyboard.press("Space");
    assert.equal(await page.locator("#play").textContent(), "Pause");
    await page.waitForTimeout(500);
    await page.keyboard.press("Space");
    const held = await angleOf(page);
    assert.ok(held > 0 && held < 100, `Space played to ${held}`);
    await assertShows(page, held, DEMO_MOVE, "played and paused by Space");
    assert.deepEqual(problems, []);
  }));

test("at other moves, the picture, the formulas and the matrices follow the move set by field, slider and address", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, explorerAt("?angle=30&paused&move=-100,50"), ON_LAPTOP);
    // The cells write their minus sign as the prose does, U+2212.
    const matrix = async (id) => (await page.locator(`#${id} td`).allTextContents()).map((v) => readNumber(v, "en") + 0);
    const pair = ({ x, y }) => `(${x}, ${y})`.replaceAll("-", "\u2212");
    const cases = [
      // what the reader does, the move it leads to
      ["the address", async () => {}, { x: -100, y: 50 }],
      ["the x field", () => page.locator("#move-x").fill("0").then(() => page.locator("#move-x").press("Enter")), { x: 0, y: 50 }],
      ["the y slider", () => page.locator("#move-y-slider").fill("-240"), { x: 0, y: -240 }],
      ["the x field, beyond the window", () => page.locator("#move-x").fill("999").then(() => page.locator("#move-x").press("Enter")), { x: 319, y: -240 }],
      ["Back to (150, 0)", () => page.locator("#move-back").click(), DEMO_MOVE],
    ];
    for (const [what, act, move] of cases) {
      await act();
      await assertShows(page, 30, move, what);
      const [c, s] = [Math.cos(Math.PI / 6), Math.sin(Math.PI / 6)];
      const [r3, r1] = [(v) => Number(v.toFixed(3)) + 0, (v) => Number(v.toFixed(1)) + 0];
      // T·R moves after the turn; R·T turns the move too.
      const turn = [r3(c), r3(-s), r3(s), r3(c)];
      const expected = (x, y) => [turn[0], turn[1], r1(x), turn[2], turn[3], r1(y), 0, 0, 1];
      assert.deepEqual(await matrix("green-matrix"), expected(move.x, move.y), what);
      assert.deepEqual(await matrix("red-matrix"), expected(c * move.x - s * move.y, s * move.x + c * move.y), what);
      assert.equal(await page.locator("#green-formula").textContent(), `p′ = R(θ)·p + ${pair(move)}`, what);
      assert.equal(await page.locator("#red-formula").textContent(), `p′ = R(θ)·(p + ${pair(move)})`, what);
    }
    assert.deepEqual(problems, []);
  }));

test("the steps in between and the paths: in the same picture, beneath the program's outlines, at 3:1 or more", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, explorerAt("?angle=120&paused&move=100,-40"), ON_LAPTOP);
    const move = { x: 100, y: -40 };
    const cases = [
      // the options ticked, the module's options, the notes shown
      { tick: ["#half-way"], options: 1, notes: ["#half-way-note"] },
      { tick: ["#path"], options: 3, notes: ["#half-way-note", "#path-note"] },
      { tick: ["#half-way"], options: 2, notes: ["#path-note"] },
    ];
    const plain = await frames.frame(120, move);
    for (const { tick, options, notes } of cases) {
      for (const box of tick) await page.locator(box).click();
      const rgb = await shown(page);
      assert.ok(rgb.equals(await frames.picture(120, move, options)), `options ${options}: not the module's picture`);
      // Every pixel of the program's own frame is there, on top.
      const extra = addedColours(rgb, plain, `options ${options}`);
      assert.ok(extra.size > 0, `options ${options}: nothing drawn besides the frame`);
      for (const colour of extra) {
        const ratio = contrastWithBlack(rgbOf(colour));
        assert.ok(ratio >= 3, `#${colour.toString(16)} is ${ratio.toFixed(2)}:1 against black`);
      }
      for (const note of ["#half-way-note", "#path-note"]) assert.equal(await page.locator(note).isVisible(), notes.includes(note), `${note} with options ${options}`);
    }
    assert.match(await page.locator("#half-way-note").textContent(), /comes next/);
    assert.deepEqual(problems, []);
  }));

test("one announcement per change when paused or stepped, none while playing; labels tell the copies apart", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, explorerAt("?angle=89&labels=on"), ON_LAPTOP);
    await page.evaluate(() => {
      window.announced = [];
      const region = document.getElementById("announce");
      // Each change of the region's words, as a screen reader hears of it.
      new MutationObserver((changes) => changes.forEach(() => window.announced.push(region.textContent))).observe(region, {
        childList: true,
        characterData: true,
        subtree: true,
      });
    });
    await page.waitForTimeout(600);
    assert.deepEqual(await page.evaluate(() => window.announced), [], "announced while playing");
    await page.locator("#play").click();
    await page.locator("#angle-field").fill("89");
    await page.locator("#angle-field").press("Enter");
    await page.locator("#forward").click();
    // A change that moves nothing says nothing new.
    await page.locator("#half-way").click();
    const announced = await page.evaluate(() => window.announced);
    assert.equal(announced.at(-1), "θ = 90°: green turns in place 150 px right of the centre; red is 150 px below the centre");
    assert.equal(announced.length, 3, announced.join(" | "));
    assert.equal(await page.locator("#announce").getAttribute("role"), "status");
    // The labels: over the picture, hidden from assistive technology (the
    // words above say the same), the red one beside the red copy below the centre.
    assert.equal(await page.locator("#labels").getAttribute("aria-hidden"), "true");
    const canvasBox = await page.locator("canvas").boundingBox();
    const red = await page.locator("#label-red").boundingBox();
    assert.ok(red.y > canvasBox.y + 240 + 150 && Math.abs(red.x + red.width / 2 - (canvasBox.x + 320)) < 2, `red's label at ${red.x}, ${red.y}`);
    for (const id of ["#label-model", "#label-green", "#label-red"]) assert.equal(await page.locator(id).isVisible(), true, id);
    await page.locator("#labels-on").click();
    assert.equal(await page.locator("#label-red").isVisible(), false, "labels stay when turned off");
    assert.deepEqual(problems, []);
  }));

// Where the labels' places are checked: the screen, where the picture is
// 640 and about 350 CSS px wide, and fewer device pixels than the picture's,
// where the canvas holds it reduced.
const LABEL_LAYOUTS = [
  { name: "a laptop", options: { viewport: LAPTOP } },
  { name: "a phone", options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  { name: "a phone at one device pixel per CSS pixel", options: { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true } },
];

// The picture's background, as the module has it (r, g, b from the lowest byte up).
async function backgroundRgb() {
  const word = (await frames.module()).quorvane_background_rgba();
  return [0, 8, 16].map((shift) => (word >>> shift) & 255);
}

// In the page: at each move, angle and extras (the steps in between, the paths), set
// through the fields as a reader types them, where a shown label lies past
// the picture's edge, over another label or over a lit pixel of the canvas
// (a label is opaque): every canvas pixel its box reaches into, however
// little, counts.
function labelFaults({ moves, angles, extras, background }) {
  const set = (id, value) => {
    const field = document.getElementById(id);
    field.value = String(value);
    field.dispatchEvent(new Event("change"));
  };
  const tick = (id, checked) => {
    const box = document.getElementById(id);
    box.checked = checked;
    box.dispatchEvent(new Event("change"));
  };
  const found = [];
  const canvasElement = document.getElementById("canvas");
  const context = canvasElement.getContext("2d");
  // The first lit pixel the box reaches into, in the canvas's own pixels:
  // each edge found as (place x pixels) / size, so that an edge on a
  // pixel's edge is found exactly on it and touches only the pixel inside.
  const hides = (b, canvas) => {
    const { width, height } = canvasElement;
    const x0 = Math.max(0, Math.floor(((b.left - canvas.left) * width) / canvas.width));
    const y0 = Math.max(0, Math.floor(((b.top - canvas.top) * height) / canvas.height));
    const x1 = Math.min(width, Math.ceil(((b.right - canvas.left) * width) / canvas.width));
    const y1 = Math.min(height, Math.ceil(((b.bottom - canvas.top) * height) / canvas.height));
    if (x1 <= x0 || y1 <= y0) return "";
    const pixels = context.getImageData(x0, y0, x1 - x0, y1 - y0).data;
    for (let at = 0; at < pixels.length; at += 4)
      if (pixels[at] !== background[0] || pixels[at + 1] !== background[1] || pixels[at + 2] !== background[2])
        return `${x0 + ((at / 4) % (x1 - x0))}, ${y0 + Math.floor(at / 4 / (x1 - x0))}`;
    return "";
  };
  for (const [x, y] of moves) {
    set("move-x", x);
    set("move-y", y);
    for (const angle of angles) {
      set("angle-field", angle);
      for (const [halfWay, path] of extras) {
        tick("half-way", halfWay);
        tick("path", path);
        const canvas = canvasElement.getBoundingClientRect();
        const labels = [...document.querySelectorAll(".label:not([hidden])")];
        labels.forEach((label, k) => {
          const b = label.getBoundingClientRect();
          const where = `${label.id} "${label.textContent}" at ${angle}°, move ${x},${y}${halfWay ? ", steps in between" : ""}${path ? ", paths" : ""}`;
          const inside = b.left >= canvas.left - 0.02 && b.top >= canvas.top - 0.02 && b.right <= canvas.right + 0.02 && b.bottom <= canvas.bottom + 0.02;
          if (!inside || b.width === 0) found.push(`${where}: ${b.left - canvas.left}, ${b.top - canvas.top}, ${b.width} x ${b.height} in ${canvas.width} x ${canvas.height}`);
          const under = hides(b, canvas);
          if (under) found.push(`${where}: over the lit pixel at ${under}`);
          for (const other of labels.slice(k + 1)) {
            const o = other.getBoundingClientRect();
            if (b.left < o.right - 0.02 && o.left < b.right - 0.02 && b.top < o.bottom - 0.02 && o.top < b.bottom - 0.02) found.push(`${where}: over ${other.id}`);
          }
        });
      }
    }
  }
  return found;
}

test("every label lies whole inside the picture, clear of the other labels and of every lit pixel, in every language, at angles and moves all round, with and without the steps in between and the paths, on a laptop and a phone", { skip, concurrency: pagesSideBySide() }, async (t) => {
  // The demo's move, the window's edges and corners, the centre.
  const moves = [[150, 0], [319, 0], [-320, 0], [0, 239], [0, -240], [319, 239], [-320, -240], [-320, 239], [0, 0], [200, -100]];
  // Every seventh degree round the turn, not all of them round numbers.
  const angles = Array.from({ length: 52 }, (_, k) => k * 7);
  // Every language the explorer offers.
  // The extras: none, the steps in between, the paths, both; each at every
  // state, so that a place kept for other extras shows.
  const extras = [[false, false], [true, false], [false, true], [true, true]];
  if (skip) return;
  const background = await backgroundRgb();
  const cases = LABEL_LAYOUTS.flatMap(({ name, options }) => languages.map((language) => ({ name, options, language })));
  // Each case in a browser of its own: pages of one browser share its
  // renderer, so one page's long evaluation would hold up the others, and a
  // page opened meanwhile would not start until they were done.
  await Promise.all(cases.map(({ name, options, language }) =>
      t.test(`${name}, ${language}`, () => withBrowser(async (browser) => {
          const { page } = await openExplorer(browser, explorerAt(`?angle=0&paused&labels=on&lang=${language}`), options);
          // Each state set through the fields, as a reader types it.
          const faults = await page.evaluate(labelFaults, { moves, angles, extras, background });
          assert.deepEqual(faults.slice(0, 10), [], `${faults.length} times a label is past the picture's edge, over a label or over a lit pixel`);
          await page.close();
        }))));
});

// Red near the picture's top right corner, with the steps in between and the paths: on
// a phone, the labels' near places there lie a fraction of a pixel from the
// path's circle at the picture's edge, as layout places them.
test("with ?move=310,-230&halfway&path, at every fourth degree round the turn, no label touches a lit pixel, on a laptop and a phone", { skip, concurrency: pagesSideBySide() }, async (t) => {
  const angles = Array.from({ length: 90 }, (_, k) => k * 4);
  if (skip) return;
  const background = await backgroundRgb();
  await Promise.all(LABEL_LAYOUTS.map(({ name, options }) =>
      t.test(name, () => withBrowser(async (browser) => {
          const { page } = await openExplorer(browser, explorerAt("?move=310,-230&halfway&path&angle=0&paused&labels=on"), options);
          const faults = await page.evaluate(labelFaults, { moves: [[310, -230]], angles, extras: [[true, true]], background });
          assert.deepEqual(faults.slice(0, 10), [], `${faults.length} times a label is past the picture's edge, over a label or over a lit pixel`);
          await page.close();
        }))));
});

test("keys scroll the page outside the explorer's focus", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, explorerAt(), { viewport: { width: 1280, height: 500 } });
    let last = 0;
    for (const key of ["PageDown", "Space", "ArrowDown", "End"]) {
      await page.evaluate(() => document.activeElement.blur());
      await page.keyboard.press(key);
      await page.waitForFunction((y) => window.scrollY > y, last).catch(() => {});
      const now = await page.evaluate(() => window.scrollY);
      assert.ok(now > last, `${key} left the page at ${now}`);
      last = now;
    }
    assert.equal(await page.locator("#play").textContent(), "Pause", "a key outside the explorer paused it");
    assert.deepEqual(problems, []);
  }));

test("with reduced motion asked for, starts paused (on 0, or where the address says), says so, and Play starts it", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, explorerAt(), { ...ON_LAPTOP, reducedMotion: "reduce" });
    assert.match(await page.locator("#status").textContent(), /reduced motion/);
    assert.equal(await page.locator("#play").textContent(), "Play");
    await page.waitForTimeout(500);
    await assertShows(page, 0, DEMO_MOVE, "reduced motion");
    await page.locator("#play").click();
    await page.waitForFunction(() => Number(document.getElementById("angle-slider").value) > 0);
    // Paused where the address put it, which is what it says it shows.
    const at120 = await openExplorer(browser, explorerAt("?angle=120"), { ...ON_LAPTOP, reducedMotion: "reduce" });
    await assertShows(at120.page, 120, DEMO_MOVE, "reduced motion at 120");
    assert.doesNotMatch(await at120.page.locator("#status").textContent(), /\b0°/);
    assert.deepEqual([...problems, ...at120.problems], []);
  }));

// Every colour a picture shown at another size holds is one of the picture's
// own: nothing smoothed or mixed.
async function assertUnsmoothed(page, what) {
  const colours = await page.locator("canvas").evaluate((canvas) => {
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return [...seen];
  });
  const own = new Set([0x000000, 0x00ffff, 0x00ff00, 0xff0000]);
  assert.deepEqual(colours.filter((c) => !own.has(c)), [], `${what}: colours that are not the picture's`);
  assert.equal(await page.locator("canvas").evaluate((c) => getComputedStyle(c).imageRendering), "pixelated", what);
}

const box = (page, selector) => page.locator(selector).boundingBox();

// A picture shown smaller than 640 x 480 device pixels keeps every line
// whole: each lit pixel of the tool's frame lands on a lit device pixel.
async function assertLinesWhole(page, degrees) {
  await page.locator("#labels").evaluate((e) => (e.style.visibility = "hidden"));
  const shot = readPng(await page.locator("canvas").screenshot({ scale: "device" }));
  await page.locator("#labels").evaluate((e) => (e.style.visibility = ""));
  const frame = await frames.frame(degrees);
  let broken = 0;
  for (let y = 0; y < 480; ++y)
    for (let x = 0; x < 640; ++x) {
      if (frame.readUIntBE((y * 640 + x) * 3, 3) === 0) continue;
      const at = (Math.floor((y * shot.height) / 480) * shot.width + Math.floor((x * shot.width) / 640)) * 3;
      if (shot.rgb.readUIntBE(at, 3) === 0) broken += 1;
    }
  assert.equal(broken, 0, `${broken} pixels of the lines are lost at ${shot.width} x ${shot.height}`);
}

test("every layout: the phone upright and sideways, the laptop, the projector, the embedded view; axe-core finds nothing", { skip }, async (t) => {
  const phone = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const cases = [
    {
      name: "a phone, 390 x 844: the picture takes at least 90 % of the column",
      options: { viewport: { width: 390, height: 844 }, ...phone },
      check: async (page) => {
        const column = await page.locator("#picture").evaluate((p) => p.clientWidth);
        const canvas = await box(page, "canvas");
        assert.ok(canvas.width >= 0.9 * column && canvas.x + canvas.width <= 390, `${canvas.width} CSS px of ${column}`);
        await assertUnsmoothed(page, "the phone");
      },
    },
    {
      name: "a phone sideways, 844 x 390: the picture, the time controls and the angle on the screen together",
      options: { viewport: { width: 844, height: 390 }, ...phone },
      check: async (page) => {
        for (const selector of ["canvas", "#play", "#back", "#forward", "#angle-slider", "#angle-shown"]) {
          const b = await box(page, selector);
          assert.ok(b.y >= 0 && b.y + b.height <= 390 && b.x + b.width <= 844, `${selector} at ${b.x}, ${b.y}, ${b.width} x ${b.height}`);
        }
      },
    },
    {
      name: "a laptop, 1366 x 768: the formulas and matrices beside the picture, without scrolling",
      options: { viewport: LAPTOP },
      check: async (page) => {
        const canvas = await box(page, "canvas");
        assert.deepEqual([canvas.width, canvas.height], [640, 480]);
        for (const selector of ["#green-formula", "#green-matrix", "#red-formula", "#red-matrix"]) {
          const b = await box(page, selector);
          assert.ok(b.x >= canvas.x + canvas.width && b.y + b.height <= 768, `${selector} at ${b.x}, ${b.y}`);
        }
      },
    },
    {
      name: "a projector, 1920 x 1080: 2 x 2 blocks of the tool's frame",
      options: { viewport: { width: 1920, height: 1080 } },
      check: async (page) => {
        const canvas = await box(page, "canvas");
        assert.deepEqual([canvas.width, canvas.height], [1280, 960]);
        await assertBlocks(page, 2, await angleOf(page));
      },
    },
    {
      name: "the embedded view in 560 x 315: the picture and its controls fit, never smoothed",
      query: "?embed",
      options: { viewport: { width: 560, height: 315 } },
      check: async (page) => {
        assert.ok((await box(page, "header")).height <= 1, "the heading is shown");
        assert.equal(await page.locator("#mathematics").isVisible(), false);
        for (const selector of ["canvas", "#play", "#angle-shown", "#fullscreen"]) {
          const b = await box(page, selector);
          assert.ok(b.y + b.height <= 315 && b.x + b.width <= 560, `${selector} at ${b.x}, ${b.y}, ${b.width} x ${b.height}`);
        }
        await assertUnsmoothed(page, "the embedded view");
        await assertLinesWhole(page, 77);
      },
    },
  ];
  if (skip) return;
  await withBrowser(async (browser) => {
    for (const { name, query = "", options, check } of cases)
      await t.test(name, async () => {
        const { page, problems } = await openExplorer(browser, explorerAt(`${query || "?"}${query ? "&" : ""}angle=77&paused&labels=on`), { ...ON_LAPTOP, ...options });
        await check(page);
        for (const state of ["paused", "playing, the extras on"]) {
          assert.deepEqual(await axeViolations(page), [], `violations while ${state}`);
          await page.locator("#play").click();
          if (!query) for (const option of ["#half-way", "#path"]) await page.locator(option).click();
        }
        assert.deepEqual(problems, []);
        await page.close();
      });
  });
});

// An image (readPng's) is the 640 x 480 picture `rgb` in sharp blocks of
// n x n pixels, every pixel compared.
function assertInBlocks(image, rgb, n, what) {
  assert.equal(`${image.width} x ${image.height}`, `${640 * n} x ${480 * n}`, what);
  for (let y = 0; y < image.height; ++y)
    for (let x = 0; x < image.width; ++x) {
      const at = (y * image.width + x) * 3;
      const from = (Math.floor(y / n) * 640 + Math.floor(x / n)) * 3;
      if (image.rgb.compare(rgb, from, from + 3, at, at + 3) !== 0) assert.fail(`${what}: pixel ${x}, ${y} is not the picture's`);
    }
}

// The canvas shows the tool's frame at `degrees` in sharp blocks of n x n
// device pixels.
async function assertBlocks(page, n, degrees) {
  const canvas = await box(page, "canvas");
  const labels = (visibility) => page.locator("#labels").evaluate((e, v) => (e.style.visibility = v), visibility);
  await labels("hidden");
  const shot = readPng(await page.screenshot({ clip: canvas }));
  await labels("");
  assertInBlocks(shot, await frames.frame(degrees), n, `the canvas at ${degrees} degrees`);
}

test("full screen: the picture and the time bar, the keys, the focus kept inside, and the page's layout back after", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, explorerAt("?angle=10&paused"), { viewport: { width: 1920, height: 1080 } });
    const before = await box(page, "canvas");
    await page.locator("#fullscreen").click();
    await page.waitForFunction(() => document.fullscreenElement?.id === "stage");
    await page.waitForFunction(() => document.getElementById("canvas").getBoundingClientRect().width === 1280);
    // Centred on the screen, on the pixel grid, the bar below it.
    const full = await box(page, "canvas");
    // Under it the bar (8 px below it) and the why sentence (4 px below).
    const [bar, why] = [await box(page, "#bar"), await box(page, "#why")];
    assert.equal(full.x, 320);
    assert.ok(Number.isInteger(full.y) && Math.abs(1080 - (full.y + 960 + bar.height + 8 + why.height + 4) - full.y) <= 1, `the picture at ${full.x}, ${full.y}`);
    const inside = () => page.evaluate(() => document.getElementById("stage").contains(document.activeElement));
    assert.equal(await inside(), true, "the focus is not in the full-screen view");
    for (const selector of ["#play", "#back", "#forward", "#angle-slider", "#angle-shown"]) assert.equal(await page.locator(selector).isVisible(), true, selector);
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    await assertBlocks(page, 2, 12);
    await page.keyboard.press("Space");
    assert.equal(await page.locator("#play").textContent(), "Pause", "Space did not play");
    await page.keyboard.press("Space");
    // Space plays and pauses whichever control has the focus.
    await page.locator("#forward").focus();
    await page.keyboard.press("Space");
    assert.equal(await page.locator("#play").textContent(), "Pause", "Space on Step forward did not play");
    await page.keyboard.press("Space");
    for (let tab = 0; tab < 12; ++tab) {
      await page.keyboard.press("Tab");
      assert.equal(await inside(), true, `Tab ${tab + 1} left the full-screen view`);
    }
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction(() => !document.fullscreenElement);
    await page.waitForTimeout(200);
    assert.deepEqual(await box(page, "canvas"), before, "the picture's size after full screen");
    assert.deepEqual(problems, []);
  }));

test("print gives a handout: a sharp picture within the page, the formulas and matrices, dark on white, no controls", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, explorerAt("?angle=64&paused&halfway"), ON_LAPTOP);
    await page.emulateMedia({ media: "print" });
    // Wider than the blank pixel the page holds before it prints.
    await page.waitForFunction(() => document.getElementById("print-picture").naturalWidth > 1);
    const handout = await page.evaluate(() => {
      const image = document.getElementById("print-picture");
      const visible = (selector) => [...document.querySelectorAll(selector)].some((e) => e.getClientRects().length > 0);
      // The image in its blocks: every third pixel of every third row.
      const canvas = document.createElement("canvas");
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      canvas.getContext("2d").drawImage(image, 0, 0);
      const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      const sampled = [];
      for (let y = 0; y < canvas.height; y += 3) for (let x = 0; x < canvas.width; x += 3) sampled.push(...data.subarray((y * canvas.width + x) * 4, (y * canvas.width + x) * 4 + 3));
      return {
        size: [image.naturalWidth, image.naturalHeight],
        shownWidth: image.getBoundingClientRect().right,
        pageWidth: document.documentElement.clientWidth,
        controls: visible("button, input, select"),
        formulas: visible("#green-formula") && visible("#red-formula") && visible("#green-matrix") && visible("#red-matrix"),
        background: getComputedStyle(document.body).backgroundColor,
        // Every printed text's colour.
        colours: [...new Set([...document.querySelectorAll("body *")].filter((e) => e.getClientRects().length > 0 && [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim())).map((e) => getComputedStyle(e).color))],
        notes: visible("#half-way-note"),
        handout: document.getElementById("handout").textContent,
        sampled,
      };
    });
    assert.deepEqual(handout.size, [1920, 1440]);
    assert.ok(handout.shownWidth <= handout.pageWidth, `the picture reaches ${handout.shownWidth} of ${handout.pageWidth}`);
    // The one shown, inked for paper by the module: light, to spare toner.
    const paper = (await frames.module()).quorvane_paper_option();
    assert.ok(Buffer.from(handout.sampled).equals(await frames.picture(64, DEMO_MOVE, 1 | paper)), "the printed picture is not the one shown, inked for paper");
    const white = handout.sampled.filter((c, i) => i % 3 === 0 && c === 255 && handout.sampled[i + 1] === 255 && handout.sampled[i + 2] === 255).length;
    assert.ok(white / (handout.sampled.length / 3) > 0.95, `the printed picture is dark: ${white} of ${handout.sampled.length / 3} pixels white`);
    assert.equal(handout.controls, false, "controls are printed");
    assert.equal(handout.formulas, true, "the formulas or matrices are not printed");
    assert.equal(handout.background, "rgb(255, 255, 255)");
    assert.deepEqual(handout.colours, ["rgb(0, 0, 0)"]);
    assert.equal(handout.notes, true, "what the dim outlines are is not printed");
    assert.match(handout.handout, /θ = 64°/);
    assert.deepEqual(problems, []);
  }));

test("Save picture saves a PNG whose pixels are the snapshot tool's at the size chosen, or the picture shown with its extras, in blocks", { skip }, async (t) => {
  const cases = [
    // how the size is chosen, the address, the size chosen in the page, what the saved picture is
    { name: "1x, as the page opens", query: "?angle=300&paused&move=-50,120", scale: 1, file: "quorvane-300.png", frame: [300, { x: -50, y: 120 }] },
    { name: "2x, chosen", query: "?angle=45&paused", choose: 2, scale: 2, file: "quorvane-45-2x.png", frame: [45, DEMO_MOVE] },
    { name: "3x, from the address", query: "?angle=90&paused&move=0,-240&scale=3", scale: 3, file: "quorvane-90-3x.png", frame: [90, { x: 0, y: -240 }] },
    { name: "4x, chosen after 3x from the address", query: "?angle=359&paused&move=319,239&scale=3", choose: 4, scale: 4, file: "quorvane-359-4x.png", frame: [359, { x: 319, y: 239 }] },
    { name: "3x with the steps in between and the path", query: "?angle=120&paused&move=100,-40&halfway&path", choose: 3, scale: 3, file: "quorvane-120-3x.png", picture: [120, { x: 100, y: -40 }, 3] },
  ];
  if (skip) return;
  await withBrowser(async (browser) => {
    for (const { name, query, choose, scale, file, frame, picture } of cases)
      await t.test(name, async () => {
        const { page, problems } = await openExplorer(browser, explorerAt(query), ON_LAPTOP);
        const sizes = await page.locator("#save-scale option").allTextContents();
        assert.deepEqual(sizes, ["1× (640 × 480 px)", "2× (1280 × 960 px)", "3× (1920 × 1440 px)", "4× (2560 × 1920 px)"]);
        if (choose) await page.getByLabel("Size").selectOption(String(choose));
        // The size chosen is kept in the address, as the other settings are.
        assert.equal(new URL(page.url()).searchParams.get("scale"), scale === 1 ? null : String(scale));
        const [download] = await Promise.all([page.waitForEvent("download"), page.locator("#save").click()]);
        assert.equal(download.suggestedFilename(), file);
        const png = readPng(readFileSync(await download.path()));
        assert.equal(`${png.width} x ${png.height}`, `${640 * scale} x ${480 * scale}`);
        if (frame) assert.ok(png.rgb.equals(await frames.frame(...frame, scale)), "the saved pixels are not the tool's");
        else assertInBlocks(png, await frames.picture(...picture), scale, "the saved picture");
        assert.deepEqual(problems, []);
        await page.close();
      });
  });
});

test("the address keeps the state without new history entries, Copy link copies it, and opening it restores it exactly", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, explorerAt("?angle=10&paused"), ON_LAPTOP);
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
    const entries = await page.evaluate(() => history.length);
    await page.locator("#speed").selectOption("0.5");
    await page.locator("#move-x").fill("80");
    await page.locator("#move-x").press("Enter");
    await page.locator("#half-way").click();
    await page.locator("#path").click();
    await page.locator("#forward").click();
    const query = new URL(page.url()).searchParams;
    assert.deepEqual(Object.fromEntries(query), { angle: "11", paused: "", speed: "0.5", move: "80,0", halfway: "", path: "", labels: "off" });
    assert.equal(await page.evaluate(() => history.length), entries, "history entries were added");
    await page.locator("#copy").click();
    await page.getByText("Link copied.").waitFor();
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, page.url());

    const restored = await browser.newPage({ viewport: LAPTOP });
    await restored.goto(copied);
    await whenStarted(restored);
    const controls = (p) =>
      p.evaluate(() => ["play", "angle-slider", "speed", "move-x", "move-y", "half-way", "path", "labels-on"].map((id) => {
        const e = document.getElementById(id);
        return e.type === "checkbox" ? e.checked : e.value ?? e.textContent;
      }).concat(document.getElementById("play").textContent));
    assert.deepEqual(await controls(restored), await controls(page));
    assert.ok((await shown(restored)).equals(await frames.picture(11, { x: 80, y: 0 }, 3)), "the restored picture");
    // Playing is kept too.
    await restored.locator("#play").click();
    await restored.waitForFunction(() => !new URL(location.href).searchParams.has("paused"));
    assert.deepEqual(problems, []);
  }));

test("embedded in a cross-origin frame: the state from its address, the address kept, and no full screen said in words", { skip }, async () => {
  const dir = mkdtempSync(join(tmpdir(), "quorvane-host-"));
  const frameUrl = `${served.server.url.replace("127.0.0.1", "localhost")}?embed&angle=90&paused`;
  writeFileSync(join(dir, "index.html"), `<!doctype html><title>Course</title><link rel="icon" href="data:,"><iframe src="${frameUrl}" width="560" height="315" title="Quorvane"></iframe>`);
  const host = await serveSite(dir);
  try {
    await withBrowser(async (browser) => {
      const { page, problems } = await openPage(browser, host.url);
      const frame = page.frameLocator("iframe");
      await whenStarted(frame);
      assert.notEqual(new URL(host.url).origin, new URL(frameUrl).origin);
      assert.equal(await frame.locator("#angle-slider").inputValue(), "90");
      assert.equal(await frame.locator("#play").textContent(), "Play");
      await frame.locator("#forward").click();
      const inner = page.frames().find((f) => f !== page.mainFrame());
      assert.equal(new URL(inner.url()).searchParams.get("angle"), "91");
      assert.ok(new URL(inner.url()).searchParams.has("embed"));
      await frame.locator("#fullscreen").click();
      assert.match(await frame.locator("#no-fullscreen").textContent(), /not allowed here/);
      assert.equal(await frame.locator("#no-fullscreen").isVisible(), true);
      assert.deepEqual(problems, []);
    });
  } finally {
    host.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test("says in words why the explorer could not be loaded, on the served page and the single file", { skip }, async (t) => {
  if (skip) return;
  const html = "<!doctype html><title>Not found</title><p>No such file.</p>";
  const script = readFileSync(join(site, "explorer.js"), "utf8");
  const whole = readFileSync(join(site, "quorvane.html"), "utf8");
  // The single file cut off inside its module, as a broken download leaves it.
  const cutShort = whole.slice(0, whole.indexOf('id="quorvane-explorer-wasm"') + 20000);
  const cases = [
    // what goes wrong; the page (the served one, or a single file written
    // as given); each request answered (by its file name); what it says
    { name: "the module is blocked", answer: { "quorvane-explorer.wasm": (route) => route.abort() }, says: /^The explorer could not be loaded: quorvane-explorer\.wasm could not be fetched \(.+\)\.$/ },
    { name: "the module is missing", answer: { "quorvane-explorer.wasm": (route) => route.fulfill({ status: 404 }) }, says: /quorvane-explorer\.wasm could not be fetched \(HTTP 404\b.*\)/ },
    { name: "the module is damaged", answer: { "quorvane-explorer.wasm": (route) => route.fulfill({ status: 200, body: "not WebAssembly" }) }, says: /quorvane-explorer\.wasm could not be compiled \(.+\)/ },
    {
      name: "the explorer's script is cut short",
      answer: { "explorer.js": (route) => route.fulfill({ contentType: "text/javascript", body: script.slice(0, script.length / 2) }) },
      says: /explorer\.js could not be run \(.*SyntaxError.*\); it may be cut short, damaged or not a script/,
    },
    { name: "the explorer's script is empty", answer: { "explorer.js": (route) => route.fulfill({ contentType: "text/javascript", body: "" }) }, says: /explorer\.js did not start/ },
    // A module script: the browser refuses it unread, as it does a missing one.
    {
      name: "the explorer's script is a page of HTML",
      answer: { "explorer.js": (route) => route.fulfill({ contentType: "text/html", body: html }) },
      says: /explorer\.js could not be fetched, or was not served as a script/,
    },
    { name: "the explorer's script is missing", answer: { "explorer.js": (route) => route.fulfill({ status: 404, contentType: "text/html", body: html }) }, says: /explorer\.js could not be fetched/ },
    // After the first picture: the page says so in its words, naming the
    // part or a later one that imports it, and offers nothing. Opened on the
    // view whose part fetches it (the page opens on one at most), else on
    // the lesson.
    ...laterParts(site).map((part) => ({
      name: `a later part of the explorer's script (${part}) is missing`,
      query: viewFetching(part),
      answer: { [part]: (route) => route.fulfill({ status: 404, contentType: "text/html", body: html }) },
      says: new RegExp(`^The explorer could not be loaded: .*(${[part, ...importersOf(site, part).filter((name) => name !== "explorer.js")].map((name) => name.replace(".", "\\.")).join("|")})`),
    })),
    {
      name: "the module never answers",
      answer: { "quorvane-explorer.wasm": () => {} },
      pending: true,
      says: /^Still loading quorvane-explorer\.wasm from http:\/\/127\.0\.0\.1:\d+\/quorvane-explorer\.wasm after 10 s/,
    },
    { name: "the single file is cut short", file: cutShort, says: /explorer\.js did not start/ },
    { name: "JavaScript is off on the served page", noScript: true },
    { name: "JavaScript is off in the single file", noScript: true, file: whole },
  ];
  await checkLoadingFailures(t, {
    url: served.server.url,
    cases,
    noScript: /The explorer runs as JavaScript, which this browser does not run/,
    settled: async (page, { says, pending = false }) => {
      // Once everything has come that will, the words still stand.
      if (!pending) {
        await page.waitForLoadState("networkidle");
        if (says) assert.match(await page.locator("#status").textContent(), says, "the words were taken back");
      }
      assert.equal(await page.locator("#play").isDisabled(), true, "Play is offered for a page that cannot start");
    },
  });
});

test("once started, it says nothing of loading when the loader's 10 s have passed", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, served.server.url);
    await page.waitForTimeout(10500);
    assert.equal(await page.locator("#status").textContent(), "");
    assert.deepEqual(problems, []);
  }));

test("the single file, from disk with every request refused, restores its address and shows the tool's frames", { skip }, () => {
  const file = join(site, "quorvane.html");
  const sizes = { "quorvane.html": [statSync(file).size, WEIGHTS.singleFileKb], "quorvane-explorer.wasm": [statSync(join(site, "quorvane-explorer.wasm")).size, WEIGHTS.wasmKb] };
  for (const [name, [size, most]] of Object.entries(sizes)) assert.ok(size <= most * 1024, `${name} is ${(size / 1024).toFixed(1)} KB, more than ${most} KB`);
  return aloneInFolder(file, (url) =>
    withBrowser(async (browser) => {
      const { page, problems } = await offlinePage(browser, url, ON_LAPTOP);
      await page.goto(`${url}?angle=77&paused&labels=off`);
      await whenStarted(page);
      await assertShows(page, 77, DEMO_MOVE, "from the address");
      // Alone, it has no program page beside it, so it offers no link to one.
      assert.equal(await page.getByRole("link", { name: "the program itself, as on the desktop" }).count(), 0);
      await page.locator("#forward").click();
      assert.equal(new URL(page.url()).searchParams.get("angle"), "78");
      await page.locator("#play").click();
      await page.waitForTimeout(300);
      const later = await playingAngle(page, range(79, 200));
      assert.notEqual(later, undefined, "the single file's picture does not turn");
      assert.deepEqual(problems, []);
    }, NO_NAMES),
  );
});
