// What a frame of the turn costs, checked without timing: frames driven by a
// clock of the test's own, a heap sampled at a fine grain over hundreds of
// them, and every change of the page's tree recorded.
//   QUORVANE_EXPLORER_SITE=build-explorer/site node --test frame-cost.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { withBrowser } from "../support/web/browser.js";
import { whenStarted } from "../support/web/explorer.js";
import { serveExplorerSite } from "../support/web/explorer-site.js";

const served = serveExplorerSite();
const { skip } = served;

// The scene's frame period at 1x: a degree per stepped frame.
const FRAME_MS = 20;
// The explorer's own script, which the site has in parts (explorer.js and
// each explorer-HASH.js it imports): what the allocations are counted in.
const ownScript = (url) => /\/explorer(-\w+)?\.js$/.test(url);

// Installed before the page's scripts: once held, the explorer's animation
// callback waits in one slot (storing it makes nothing) and runs only when
// stepped, on the test's clock; the browser's clock stands still from then
// on, so that the words and the address, which follow it at a readable pace
// (a few times a second), are written at most once more and the frames alone
// are measured.
function frameClock() {
  const realFrame = window.requestAnimationFrame.bind(window);
  const realNow = performance.now.bind(performance);
  let holding = false;
  let waiting = null;
  let stoodAt = null;
  let now = 0;
  window.requestAnimationFrame = (callback) => {
    if (!holding) return realFrame(callback);
    waiting = callback;
    return 1;
  };
  performance.now = () => stoodAt ?? realNow();
  window.quorvaneFrames = {
    hold() {
      holding = true;
      // Whole milliseconds, so that a pace's time (a multiple of the step) comes round exactly.
      stoodAt = Math.ceil(realNow());
      now = stoodAt;
    },
    waiting: () => waiting !== null,
    // The browser's clock moves on by `clockMs` a frame too (0: it stands).
    step(count, ms, clockMs = 0) {
      for (let k = 0; k < count && waiting; ++k) {
        const callback = waiting;
        waiting = null;
        now += ms;
        stoodAt += clockMs;
        callback(now);
      }
    },
  };
}

// The explorer at `viewport`, playing with its labels, its animation held by
// the test's clock.
async function heldExplorer(browser, viewport) {
  const page = await browser.newPage(viewport);
  await page.addInitScript(frameClock);
  await page.goto(served.server.url);
  await whenStarted(page);
  await page.evaluate(() => window.quorvaneFrames.hold());
  // The browser's own next frame hands the callback over.
  await page.evaluate(
    () =>
      new Promise((done) => {
        const check = () => (window.quorvaneFrames.waiting() ? done() : setTimeout(check, 10));
        check();
      }),
  );
  // The first frames on this clock: the turn under way, the words written once more.
  await step(page, 50);
  return page;
}

const step = (page, count, clockMs = 0) => page.evaluate(([n, ms, clock]) => window.quorvaneFrames.step(n, ms, clock), [count, FRAME_MS, clockMs]);

// Every change of the page's tree and attributes, from now on, in window.quorvaneWrites.
function recordWrites() {
  window.quorvaneWrites = [];
  new MutationObserver((records) => {
    for (const record of records)
      window.quorvaneWrites.push({
        target: record.target.id || record.target.parentElement?.id || record.target.nodeName,
        type: record.type,
        attribute: record.attributeName,
        old: record.type === "childList" ? [...record.removedNodes].map((n) => n.textContent).join("") : record.oldValue,
        now: record.type === "childList" ? [...record.addedNodes].map((n) => n.textContent).join("") : null,
      });
  }).observe(document, { subtree: true, childList: true, attributes: true, attributeOldValue: true, characterData: true, characterDataOldValue: true });
}
// The records are delivered once the frames' task is over.
const writesSoFar = (page) => page.evaluate(() => new Promise((done) => setTimeout(() => done(window.quorvaneWrites), 0)));

// Where the canvas is shown as it is (scaled up by the browser) and where it
// is smaller than the picture (reduced by the explorer, into a buffer of its own).
const VIEWPORTS = [
  ["a laptop", { viewport: { width: 1366, height: 768 } }],
  ["a small window, the picture reduced", { viewport: { width: 320, height: 480 } }],
];

// The browser's clock standing (the frames alone), and moving on by a
// readable pace a frame (the words, the why sentence and the address
// following every degree, as they follow a slower turn), each with the
// bytes its 720 frames may allocate: one object made at every frame, the
// smallest (a number, 16 bytes), comes to 11 KB; the compiler's own
// once-only work (a call's feedback, a wrapper made) to a few samples at
// most, where the frames alone run. Where the words run too, the compiler
// takes longer to settle on the frame's path.
const CLOCKS = [
  ["the browser's clock standing", 0, 2048],
  ["the words following every degree", 250, 720 * 16],
];

test("a frame of the turn makes no garbage: less sampled in the explorer's script over 720 frames than one number a frame", { skip }, () =>
  withBrowser(async (browser) => {
    for (const [name, viewport] of VIEWPORTS) for (const [clock, clockMs, limit] of CLOCKS) {
      const page = await heldExplorer(browser, viewport);
      // The browser takes a few hundred address writes in 10 s, and then
      // warns of each one: these frames' clock passes that in a moment, so
      // the writes are counted here instead.
      await page.evaluate(() => {
        window.quorvaneAddresses = 0;
        history.replaceState = () => ++window.quorvaneAddresses;
      });
      // Eight turns first: every angle's words, address and labels' places
      // made once, and the frame's functions (and its calls into the module) compiled.
      await step(page, 2520, clockMs);
      // The last with the picture sized again at every angle, as a resize
      // that changes nothing does (or the page's own first refit, whenever
      // it comes): the labels are measured where they stand, moved, and
      // their places found are kept all the same.
      await page.evaluate(
        ([ms, clock]) => {
          for (let k = 0; k < 360; ++k) {
            window.dispatchEvent(new Event("resize"));
            window.quorvaneFrames.step(1, ms, clock);
          }
        },
        [FRAME_MS, clockMs],
      );
      const cdp = await page.context().newCDPSession(page);
      await cdp.send("HeapProfiler.enable");
      await cdp.send("HeapProfiler.collectGarbage");
      await cdp.send("HeapProfiler.startSampling", {
        samplingInterval: 64,
        includeObjectsCollectedByMajorGC: true,
        includeObjectsCollectedByMinorGC: true,
      });
      const before = await page.locator("#angle-slider").inputValue();
      await step(page, 720, clockMs);
      const { profile } = await cdp.send("HeapProfiler.stopSampling");
      // The frames did run: two more turns bring the angle back where it was,
      // having passed through every other.
      assert.equal(await page.locator("#angle-slider").inputValue(), before, `${name}: the angle after two turns`);
      // The words and the address did follow the moving clock.
      if (clockMs > 0) assert.ok((await page.evaluate(() => window.quorvaneAddresses)) > 720 / 8, `${name}, ${clock}: the address was not written`);
      const found = [];
      const walk = (node, path) => {
        const here = [...path, node.callFrame];
        if (node.selfSize > 0 && here.some((frame) => ownScript(frame.url)))
          found.push(`${node.selfSize} bytes at ${here.map((f) => `${f.functionName || "(anonymous)"}:${f.lineNumber + 1}:${f.columnNumber + 1}`).join(" > ")}`);
        for (const child of node.children) walk(child, here);
      };
      walk(profile.head, []);
      const bytes = found.reduce((sum, line) => sum + Number(line.split(" ")[0]), 0);
      assert.ok(bytes < limit, `${name}, ${clock}: ${bytes} bytes allocated in the explorer's frames:\n${found.join("\n")}`);
      await page.close();
    }
  }));

test("a first turn, where each angle's label places are found, makes little garbage: less than 4 KB a frame", { skip }, () =>
  withBrowser(async (browser) => {
    for (const [name, viewport] of VIEWPORTS) {
      const page = await heldExplorer(browser, viewport);
      const cdp = await page.context().newCDPSession(page);
      await cdp.send("HeapProfiler.enable");
      await cdp.send("HeapProfiler.collectGarbage");
      await cdp.send("HeapProfiler.startSampling", { samplingInterval: 64, includeObjectsCollectedByMajorGC: true, includeObjectsCollectedByMinorGC: true });
      // Angles not yet shown: the turn has come some way since the page opened.
      const frames = 240;
      await step(page, frames);
      const { profile } = await cdp.send("HeapProfiler.stopSampling");
      let bytes = 0;
      const walk = (node, inPage) => {
        const here = inPage || ownScript(node.callFrame.url);
        if (here) bytes += node.selfSize;
        for (const child of node.children) walk(child, here);
      };
      walk(profile.head, false);
      // A label that moves makes its transform, kept for the angle; one that
      // stays shares the one it had. A number made at each box weighed came
      // to tens of KB a frame.
      assert.ok(bytes < frames * 4096, `${name}: ${bytes} bytes allocated over ${frames} frames of a first turn`);
      await page.close();
    }
  }));

test("a frame of the turn writes only what it changes: the slider and the labels that move, each by transform", { skip }, () =>
  withBrowser(async (browser) => {
    for (const [name, viewport] of VIEWPORTS) {
      const page = await heldExplorer(browser, viewport);
      await page.evaluate(recordWrites);
      const before = Number(await page.locator("#angle-slider").inputValue());
      await step(page, 100);
      const writes = await writesSoFar(page);
      const finalStyles = await page.evaluate(() =>
        Object.fromEntries(["label-model", "label-green", "label-red"].map((id) => [id, document.getElementById(id).getAttribute("style") ?? ""])),
      );
      // The slider (a property, no change of the tree) took every degree;
      // the words follow at their readable pace, which these frames' clock
      // does not reach.
      assert.equal(Number(await page.locator("#angle-slider").inputValue()), (before + 100) % 360, `${name}: the slider's angle`);
      const allowed = new Set(["label-model", "label-green", "label-red"]);
      assert.deepEqual(writes.filter((w) => !allowed.has(w.target)).map((w) => `${w.type} ${w.attribute ?? ""} of ${w.target}`), [], `${name}: writes other than the labels'`);
      // Each label's writes, in order: each changes its style, by transform alone.
      for (const id of ["label-model", "label-green", "label-red"]) {
        const styles = [...writes.filter((w) => w.target === id).map((w) => w.old ?? ""), finalStyles[id]];
        for (let k = 1; k < styles.length; ++k) assert.notEqual(styles[k], styles[k - 1], `${name}: ${id} written with the style it had`);
        // Nothing but the transform: its place for print is written only for print.
        for (const style of styles.slice(1)) assert.match(style, /^transform: translate\([^)]*\);$/, `${name}: ${id} not placed by its transform alone`);
      }
      assert.ok(writes.some((w) => w.target === "label-red"), `${name}: the red label never moved`);
      await page.close();
    }
  }));

test("the words and numbers, at their readable pace, are written only where they change what is shown", { skip }, () =>
  withBrowser(async (browser) => {
    const [name, viewport] = VIEWPORTS[0];
    const page = await heldExplorer(browser, viewport);
    await page.evaluate(recordWrites);
    // A readable pace's worth of the browser's clock a frame: the words
    // follow every degree of a turn.
    await step(page, 360, 250);
    const writes = (await writesSoFar(page)).filter((w) => !w.target.startsWith("label-"));
    assert.ok(writes.some((w) => w.target === "angle-shown"), `${name}: the readout never changed`);
    // Each text written changed the element's text.
    const sameText = writes.filter((w) => w.type === "childList" && w.old === w.now);
    assert.deepEqual(sameText.map((w) => `${w.target}: ${w.old}`), [], `${name}: text written as it was`);
    // Each attribute written changed it: its values in order, the last as it is now.
    for (const key of new Set(writes.filter((w) => w.type === "attributes").map((w) => `${w.target} ${w.attribute}`))) {
      const [id, attribute] = key.split(" ");
      const values = writes.filter((w) => w.type === "attributes" && `${w.target} ${w.attribute}` === key).map((w) => w.old);
      values.push(await page.evaluate(([i, a]) => document.getElementById(i)?.getAttribute(a) ?? null, [id, attribute]));
      for (let k = 1; k < values.length; ++k) assert.notEqual(values[k], values[k - 1], `${name}: ${key} written as it was`);
    }
    await page.close();
  }));
