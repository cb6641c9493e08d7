// The explorer beside the program's own page, in one run, in headless
// Chromium: the weight of each page's WebAssembly and single file; the time
// from opening to the first frame under a mid phone's conditions (150 ms round
// trip, 1.6 Mbps, the CPU 4x slower, set through Chromium's own network and
// CPU emulation), median of 5, served and as the single file; the main-thread
// time of each frame, drawn and handed to the browser to show, at 640 x 480 and
// in full screen at 1280 x 960 (95th percentile); and Lighthouse's mobile
// scores for performance, accessibility and best practices. Run by
// scripts/web-bench.
//   QUORVANE_SITE=build-web/site node bench/web/pages.js
import { mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { setTimeout as sleep } from "node:timers/promises";
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import { chromiumPath, launchBrowser } from "../../tests/support/web/browser.js";
import { serveSite } from "../../tests/support/web/serve.js";

const site = process.env.QUORVANE_SITE;
if (!site) throw new Error("set QUORVANE_SITE");

// Each page: where it is served, its single file, its WebAssembly.
const PAGES = [
  { name: "explorer", served: "index.html", file: "quorvane.html", wasm: "quorvane-explorer.wasm" },
  { name: "program", served: "program.html", file: "quorvane-program.html", wasm: "quorvane.wasm" },
];
const RUNS = 5;
// A mid phone: 150 ms round trip, 1.6 Mbps down and 750 kbps up, a CPU 4x slower.
const PHONE = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8, cpuSlowdown: 4 };
// How long frames are recorded for, in each layout.
const FRAMES_FOR_MS = 4000;

// The explorer's goals: what it weighs, how soon it shows its first frame
// beside the program's page, how long a frame takes.
const GOALS = { wasmKb: 40, singleFileKb: 150, firstFrameRatio: 0.5, frameP95Ms: 2 };
const verdicts = [];
function verdict(met, what) {
  verdicts.push(met);
  return `${what} ${met ? "met" : "NOT met"}`;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};
const kb = (file) => statSync(join(site, file)).size / 1024;

// Before any of the page's scripts: the time of the first frame, and the
// main-thread time of each frame, from where the page's code starts drawing it
// to where it has handed it to the browser to show.
function recordFrames() {
  window.quorvaneFrames = [];
  let inCallback = false;
  let drew = false;
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    putImageData.apply(this, args);
    drew = true;
    if (!inCallback && window.quorvaneFirstFrame === undefined) window.quorvaneFirstFrame = performance.now();
  };
  // The explorer's frames: the animation frames that draw.
  const requestFrame = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) =>
    requestFrame.call(window, (...args) => {
      const start = performance.now();
      inCallback = true;
      drew = false;
      try {
        return callback(...args);
      } finally {
        inCallback = false;
        const end = performance.now();
        if (drew) {
          window.quorvaneFrames.push(end - start);
          if (window.quorvaneFirstFrame === undefined) window.quorvaneFirstFrame = end;
        }
      }
    });
  // The program's frames: its sleep ends with a timer, and the frame loop
  // then runs (in the promise's continuation, after the timer's callback
  // returns) up to its next sleep, which sets the next timer. Its first frame
  // is on screen when it first sleeps after it has started.
  const setTimer = window.setTimeout;
  let woke;
  window.setTimeout = (callback, ...rest) => {
    if (!window.Module?.calledRun || typeof callback !== "function") return setTimer.call(window, callback, ...rest);
    const now = performance.now();
    if (window.quorvaneFirstFrame === undefined) window.quorvaneFirstFrame = now;
    if (woke !== undefined) window.quorvaneFrames.push(now - woke);
    woke = undefined;
    return setTimer.call(window, (...args) => {
      woke = performance.now();
      callback(...args);
    }, ...rest);
  };
}

// Milliseconds from the start of navigation to the first frame, in a fresh
// context (nothing cached) under the phone's conditions.
async function firstFrame(browser, url) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  try {
    const page = await context.newPage();
    await page.addInitScript(recordFrames);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: PHONE.latency, downloadThroughput: PHONE.downloadThroughput, uploadThroughput: PHONE.uploadThroughput });
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: PHONE.cpuSlowdown });
    await page.goto(url, { waitUntil: "commit" });
    await page.waitForFunction(() => window.quorvaneFirstFrame !== undefined, null, { timeout: 60000, polling: 50 });
    return await page.evaluate(() => window.quorvaneFirstFrame);
  } finally {
    await context.close();
  }
}

// The main-thread time of the frames drawn over FRAMES_FOR_MS, at 640 x 480 in
// a 1024 x 768 window, and in full screen on a 1920 x 1080 screen (the
// picture 1280 x 960).
async function frameTimes(browser, url, wasm) {
  const result = {};
  for (const [layout, viewport, full] of [
    ["640 x 480", { width: 1024, height: 768 }, false],
    ["1280 x 960", { width: 1920, height: 1080 }, true],
  ]) {
    const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
    try {
      const page = await context.newPage();
      await page.addInitScript(recordFrames);
      await page.goto(url);
      await page.waitForFunction(() => window.quorvaneFirstFrame !== undefined, null, { timeout: 30000 });
      if (full) {
        await page.locator("#fullscreen").click();
        await page.waitForFunction(() => document.fullscreenElement !== null);
      }
      const canvas = await page.locator("canvas").first().boundingBox();
      await sleep(1000);
      await page.evaluate(() => (window.quorvaneFrames = []));
      await sleep(FRAMES_FOR_MS);
      const frames = await page.evaluate(() => window.quorvaneFrames);
      const shown = `${Math.round(canvas.width)} x ${Math.round(canvas.height)}`;
      result[layout] = { count: frames.length, p95: percentile(frames, 95), median: median(frames), shown };
      if (wasm === "quorvane-explorer.wasm") {
        const alone = await page.evaluate(drawAlone, { wasm, count: 300 });
        result[`${layout}, module and putImageData alone`] = { count: alone.length, p95: percentile(alone, 95), median: median(alone), shown };
      }
    } finally {
      await context.close();
    }
  }
  return result;
}

// In the page, beside the explorer's own drawing: the scene's module, loaded
// again, draws `count` frames, each put on the page's canvas with
// putImageData, and each timed from the call into the module to the end of
// putImageData: the least a frame of the explorer costs, whatever else its
// page does with it.
async function drawAlone({ wasm, count }) {
  const bytes = await (await fetch(wasm)).arrayBuffer();
  const { instance } = await WebAssembly.instantiate(bytes, { wasi_snapshot_preview1: { proc_exit() {} } });
  const scene = instance.exports;
  scene._initialize();
  const [width, height] = [scene.quorvane_width(), scene.quorvane_height()];
  const context = document.querySelector("canvas").getContext("2d");
  const image = context.createImageData(width, height);
  const times = [];
  for (let frame = 0; frame < count; ++frame) {
    const start = performance.now();
    const at = scene.quorvane_draw_picture(frame % 360, scene.quorvane_move_x(), scene.quorvane_move_y(), 0);
    image.data.set(new Uint8Array(scene.memory.buffer, at, width * height * 4));
    context.putImageData(image, 0, 0);
    times.push(performance.now() - start);
  }
  return times;
}

// Lighthouse's mobile scores (its default setting: a phone's screen, its
// network and CPU simulated), out of 100.
async function lighthouseScores(urls) {
  const chrome = await chromeLauncher.launch({
    chromePath: chromiumPath(),
    // As Playwright starts it: without the sandbox, which needs a user
    // namespace that containers and root do not give.
    chromeFlags: ["--headless=new", "--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run", "--disable-background-networking"],
  });
  try {
    const scores = {};
    for (const [name, url] of Object.entries(urls)) {
      const { lhr } = await lighthouse(url, { port: chrome.port, output: "json", logLevel: "error", onlyCategories: ["performance", "accessibility", "best-practices"] });
      scores[name] = Object.fromEntries(Object.entries(lhr.categories).map(([key, category]) => [key, Math.round(category.score * 100)]));
      if (lhr.runtimeError) scores[name].error = lhr.runtimeError.message;
    }
    return scores;
  } finally {
    await chrome.kill();
  }
}

const server = await serveSite(site);
try {
  console.log("weight:");
  for (const { name, file, wasm } of PAGES)
    console.log(`  ${name.padEnd(9)} WebAssembly ${kb(wasm).toFixed(1).padStart(6)} KB, single file ${kb(file).toFixed(1).padStart(6)} KB`);
  const [explorer] = PAGES;
  console.log(`  ${verdict(kb(explorer.wasm) <= GOALS.wasmKb, `goal: the explorer's WebAssembly at most ${GOALS.wasmKb} KB`)}`);
  console.log(`  ${verdict(kb(explorer.file) <= GOALS.singleFileKb, `goal: its single file at most ${GOALS.singleFileKb} KB`)}`);

  const browser = await launchBrowser();
  try {
    console.log(`first frame, mid phone (${PHONE.latency} ms round trip, 1.6 Mbps, CPU ${PHONE.cpuSlowdown}x slower), median of ${RUNS}:`);
    const first = {};
    for (const { name, served, file } of PAGES)
      for (const [how, url] of [
        ["served", `${server.url}${served}`],
        ["single file", pathToFileURL(join(site, file)).href],
      ]) {
        const times = [];
        for (let run = 0; run < RUNS; ++run) times.push(await firstFrame(browser, url));
        first[`${name} ${how}`] = median(times);
        console.log(`  ${`${name}, ${how}:`.padEnd(24)} ${median(times).toFixed(0).padStart(5)} ms  (runs: ${times.map((t) => t.toFixed(0)).join(", ")})`);
      }
    // The floor under the single files: a page from disk that puts one
    // blank picture on a canvas as soon as it is read.
    const floorDir = mkdtempSync(join(tmpdir(), "quorvane-floor-"));
    try {
      const floor = join(floorDir, "floor.html");
      writeFileSync(floor, '<!doctype html><title>floor</title><canvas width="640" height="480"></canvas><script>document.querySelector("canvas").getContext("2d").putImageData(new ImageData(640, 480), 0, 0);</script>');
      const times = [];
      for (let run = 0; run < RUNS; ++run) times.push(await firstFrame(browser, pathToFileURL(floor).href));
      console.log(`  ${"a blank page from disk:".padEnd(24)} ${median(times).toFixed(0).padStart(5)} ms  (runs: ${times.map((t) => t.toFixed(0)).join(", ")})`);
    } finally {
      rmSync(floorDir, { recursive: true, force: true });
    }
    for (const how of ["served", "single file"]) {
      const ratio = first[`explorer ${how}`] / first[`program ${how}`];
      console.log(`  explorer / program, ${how}: ${ratio.toFixed(2)} (${verdict(ratio <= GOALS.firstFrameRatio, `goal: at most ${GOALS.firstFrameRatio}`)})`);
    }

    console.log(`main-thread time of a frame, drawn and handed to the browser, over ${FRAMES_FOR_MS / 1000} s:`);
    for (const { name, served, wasm } of PAGES) {
      const times = await frameTimes(browser, `${server.url}${served}`, wasm);
      for (const [layout, { count, p95, median: middle, shown }] of Object.entries(times)) {
        // The goal is the explorer's whole frame, as its page draws it.
        const goal = name === explorer.name && !layout.includes("alone") ? `; ${verdict(p95 <= GOALS.frameP95Ms, `goal: at most ${GOALS.frameP95Ms} ms`)}` : "";
        console.log(`  ${`${name}, ${layout}:`.padEnd(52)} 95th percentile ${p95.toFixed(2)} ms, median ${middle.toFixed(2)} ms (${count} frames, canvas shown at ${shown}${goal})`);
      }
    }
  } finally {
    await browser.close();
  }

  console.log("Lighthouse, mobile (out of 100):");
  const scores = await lighthouseScores(Object.fromEntries(PAGES.map(({ name, served }) => [name, `${server.url}${served}`])));
  for (const [name, score] of Object.entries(scores))
    console.log(`  ${name.padEnd(9)} performance ${score.performance}, accessibility ${score.accessibility}, best practices ${score["best-practices"]}${score.error ? ` (${score.error})` : ""}`);
  process.exitCode = verdicts.every(Boolean) ? 0 : 1;
} finally {
  server.close();
}
