// The explorer in a real browser: its frames compared pixel for pixel with the
// native snapshot tool's, at angles reached every way and at other moves; its
// time, mathematics, options, words, keys, layouts, full screen, print, save,
// address and embedding; how it fails; and its single file.
//   QUORVANE_EXPLORER_SITE=build-explorer/site QUORVANE_SNAPSHOT=build/quorvane-snapshot node --test explorer.test.js
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launchBrowser, openPage } from "./browser.js";
import { readPng } from "./png.js";
import { serveSite } from "./serve.js";

const site = process.env.QUORVANE_EXPLORER_SITE;
const snapshotTool = process.env.QUORVANE_SNAPSHOT;
const skip = !site && "QUORVANE_EXPLORER_SITE is not set";
const DEMO_MOVE = { x: 150, y: 0 };
let server;
let frames;

// --- Reference frames ----------------------------------------------------------

// The snapshot tool's frames, as packed RGB; at another move through its
// --move option. A tool without that option has no frames at other moves:
// those come from the explorer's own module run here, whose frames at the
// demo's move are checked against the tool's (scene-module.test.js).
class Frames {
  constructor(tool, wasmFile) {
    this.tool = tool;
    this.dir = mkdtempSync(join(tmpdir(), "quorvane-explorer-frames-"));
    this.cache = new Map();
    this.toolMoves = execFileSync(tool, ["--help"], { encoding: "utf8" }).includes("--move");
    this.wasm = readFileSync(wasmFile);
  }

  async module() {
    if (!this.exports) {
      const exit = (status) => {
        throw new Error(`the module exited with status ${status}`);
      };
      const { instance } = await WebAssembly.instantiate(this.wasm, { wasi_snapshot_preview1: { proc_exit: exit } });
      instance.exports._initialize();
      this.exports = instance.exports;
    }
    return this.exports;
  }

  // The frame at `degrees` and `move`, from the tool where it can draw it.
  async frame(degrees, move = DEMO_MOVE) {
    const key = `${degrees} ${move.x},${move.y}`;
    if (!this.cache.has(key)) {
      const demoMove = move.x === DEMO_MOVE.x && move.y === DEMO_MOVE.y;
      if (demoMove || this.toolMoves) {
        const file = join(this.dir, "frame.png");
        execFileSync(this.tool, [...(demoMove ? [] : [`--move=${move.x},${move.y}`]), String(degrees), file]);
        this.cache.set(key, readPng(readFileSync(file)).rgb);
      } else {
        this.cache.set(key, await this.picture(degrees, move, 0));
      }
    }
    return this.cache.get(key);
  }

  // The module's picture with the extras `options` asks for (1: the steps in
  // between, 2: the paths), as packed RGB.
  async picture(degrees, move, options) {
    const scene = await this.module();
    const bytes = new Uint8Array(scene.memory.buffer, scene.quorvane_draw_picture(degrees, move.x, move.y, options), 640 * 480 * 4);
    const rgb = Buffer.alloc(640 * 480 * 3);
    for (let i = 0; i < 640 * 480; ++i) rgb.set(bytes.subarray(i * 4, i * 4 + 3), i * 3);
    return rgb;
  }

  remove() {
    rmSync(this.dir, { recursive: true, force: true });
  }
}

before(async () => {
  if (skip) return;
  assert.ok(snapshotTool, "set QUORVANE_SNAPSHOT");
  server = await serveSite(site);
  frames = new Frames(snapshotTool, join(site, "quorvane-explorer.wasm"));
});
after(() => {
  server?.close();
  frames?.remove();
});

// --- The page ---------------------------------------------------------------

// A browser for one test, closed after it whatever happens; it composites in
// software, so that screenshots hold what the canvas shows.
async function withBrowser(body, extraArgs = []) {
  const browser = await launchBrowser(["--disable-gpu-compositing", ...extraArgs]);
  try {
    await body(browser);
  } finally {
    await browser.close();
  }
}

const LAPTOP = { width: 1366, height: 768 };

// The explorer, loaded, with `query` in its address; the labels are off unless
// asked for, so that a screenshot of the canvas is the picture alone.
async function openExplorer(browser, query = "", options = {}) {
  const labels = /labels|label-on/.test(query) ? "" : `${query ? "&" : "?"}labels=off`;
  const opened = await openPage(browser, `${server.url}${query}${labels}`, { viewport: LAPTOP, ...options });
  await opened.page.locator("#play:enabled").waitFor();
  return opened;
}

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

test("opens playing from 0 at 1x and shows the snapshot tool's frames as it turns, with nothing going wrong", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser);
    assert.match(await page.title(), /Quorvane Explorer/);
    assert.equal(await page.locator("#play").textContent(), "Pause");
    assert.equal(await page.locator("#speed").inputValue(), "1");
    const box = await page.locator("canvas").boundingBox();
    assert.deepEqual([box.width, box.height], [640, 480]);
    assert.ok(Number.isInteger(box.x) && Number.isInteger(box.y), `canvas at ${box.x}, ${box.y}: off the pixel grid`);
    // Each screenshot is a frame of the tool's, later than the one before,
    // round past 359 to 0.
    let last = await playingAngle(page, range(0, 60));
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
  }));

test("playing follows the clock: one degree per 20 ms at 1x, and in proportion at the other speeds", { skip }, () =>
  withBrowser(async (browser) => {
    const { page } = await openExplorer(browser);
    for (const speed of ["2", "1", "0.5", "0.25"]) {
      await page.locator("#speed").selectOption(speed);
      // The page's clock and angle, read together, a second apart.
      const read = () => page.evaluate(() => [performance.now(), Number(document.getElementById("angle-slider").value)]);
      const [t0, a0] = await read();
      await page.waitForTimeout(1000);
      const [t1, a1] = await read();
      const turned = (a1 - a0 + 360) % 360;
      const expected = ((t1 - t0) * Number(speed)) / 20;
      // Drawn on the display's frames: up to one frame (and its degree) behind.
      assert.ok(Math.abs(turned - expected) <= Number(speed) + 2, `at ${speed}x: ${turned} degrees in ${Math.round(t1 - t0)} ms`);
    }
  }));

test("shows the tool's frame at every angle reached: forwards, backwards, by slider, field, keys and address", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, "?angle=200&paused");
    await assertShows(page, 200, DEMO_MOVE, "by the address");
    const picture = page.locator("#picture");
    const cases = [
      // what the reader does, the angle it leads to
      ["Step forward twice", () => page.locator("#forward").click().then(() => page.locator("#forward").click()), 202],
      ["Step back three times", async () => { for (let i = 0; i < 3; ++i) await page.locator("#back").click(); }, 199],
      ["the slider, by its arrow keys", async () => { await page.locator("#angle-slider").focus(); await page.keyboard.press("ArrowRight"); }, 200],
      ["the slider, set to 45", () => page.locator("#angle-slider").fill("45"), 45],
      ["the field, 400", () => page.locator("#angle-field").fill("400").then(() => page.locator("#angle-field").press("Enter")), 40],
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
    const { page, problems } = await openExplorer(browser, "?angle=30&paused&move=-100,50");
    const matrix = async (id) => (await page.locator(`#${id} td`).allTextContents()).map((v) => Number(v) + 0);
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
      assert.equal(await page.locator("#green-formula").textContent(), `p′ = R(θ)·p + (${move.x}, ${move.y})`, what);
      assert.equal(await page.locator("#red-formula").textContent(), `p′ = R(θ)·(p + (${move.x}, ${move.y}))`, what);
    }
    assert.deepEqual(problems, []);
  }));

// The relative luminance of an sRGB colour and its contrast with black.
const luminance = ([r, g, b]) => {
  const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
};
const contrastWithBlack = (rgb) => (luminance(rgb) + 0.05) / 0.05;

test("the steps in between and the paths: in the same picture, beneath the program's outlines, at 3:1 or more", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, "?angle=120&paused&move=100,-40");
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
      const extra = new Set();
      for (let i = 0; i < rgb.length; i += 3) {
        const ours = plain.readUIntBE(i, 3);
        if (ours !== 0) assert.equal(rgb.readUIntBE(i, 3), ours, `options ${options}: the program's pixel ${i / 3} is covered`);
        else if (rgb.readUIntBE(i, 3) !== 0) extra.add(rgb.readUIntBE(i, 3));
      }
      assert.ok(extra.size > 0, `options ${options}: nothing drawn besides the frame`);
      for (const colour of extra) {
        const ratio = contrastWithBlack([colour >> 16, (colour >> 8) & 255, colour & 255]);
        assert.ok(ratio >= 3, `#${colour.toString(16)} is ${ratio.toFixed(2)}:1 against black`);
      }
      for (const note of ["#half-way-note", "#path-note"]) assert.equal(await page.locator(note).isVisible(), notes.includes(note), `${note} with options ${options}`);
    }
    assert.match(await page.locator("#half-way-note").textContent(), /comes next/);
    assert.deepEqual(problems, []);
  }));

test("one announcement per change when paused or stepped, none while playing; labels tell the copies apart", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, "?angle=89&labels=on");
    await page.evaluate(() => {
      window.announced = [];
      const region = document.getElementById("announce");
      new MutationObserver(() => window.announced.push(region.textContent)).observe(region, { childList: true, characterData: true, subtree: true });
    });
    await page.waitForTimeout(600);
    assert.deepEqual(await page.evaluate(() => window.announced), [], "announced while playing");
    await page.locator("#play").click();
    await page.locator("#angle-field").fill("89");
    await page.locator("#angle-field").press("Enter");
    await page.locator("#forward").click();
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

test("keys scroll the page outside the explorer's focus", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, "", { viewport: { width: 1280, height: 500 } });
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

test("with reduced motion asked for, starts paused on 0, says so, and Play starts it", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, "", { reducedMotion: "reduce" });
    assert.match(await page.locator("#status").textContent(), /reduced motion/);
    assert.equal(await page.locator("#play").textContent(), "Play");
    await page.waitForTimeout(500);
    await assertShows(page, 0, DEMO_MOVE, "reduced motion");
    await page.locator("#play").click();
    await page.waitForFunction(() => Number(document.getElementById("angle-slider").value) > 0);
    assert.deepEqual(problems, []);
  }));
