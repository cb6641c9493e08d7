// The explorer beside the program's own page and beside pages that do only
// what the explorer cannot avoid (its limit pages: instantiate its module and
// put one frame; playing, draw and put each new degree's), in one run, in headless Chromium: the weight of each page's
// WebAssembly and single file; the time from opening to the first frame on
// screen under a mid phone's conditions (150 ms round trip, 1.6 Mbps, the CPU
// 4x slower, set through Chromium's own network and CPU emulation), median of
// 5 (the pages in turn), served and as the single file, and the layout shift meanwhile; while
// playing at CPU 4x, with every extra on, at 1366 x 768 and in full screen at
// 1920 x 1080, the whole main-thread time of each frame (from Chromium's
// trace), the frames dropped and the garbage made, and the same for the
// chain view with four steps (24 copies) beside the two-copy view; and Lighthouse's mobile
// scores in every language. Run by scripts/web-bench.
//   QUORVANE_SITE=build-web/site node bench/web/pages.js [first | playing]
// One part alone, in a few minutes: `first`, the weights and the first
// frames (what a change to the page's start moves); `playing`, the weights
// and the frames while playing, beside their limit page.
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { brotliCompressSync, gzipSync } from "node:zlib";
import { setTimeout as sleep } from "node:timers/promises";
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import { chromiumPath, launchBrowser } from "../../tests/support/web/browser.js";
import { serveSite } from "../../tests/support/web/serve.js";
import { languages } from "../../web/explorer/strings/tables.js";
import { WEIGHTS } from "../../tests/support/web/weights.js";
import { FIRST_FRAME, recordFrames } from "./record-frames.js";
import { PHONE, openPhone } from "./phone.js";
import { EXTRAS } from "./playing.js";

// A chain of four steps, every order of them a copy of its own: 24 copies.
const CHAIN = "translate(100,0) rotate(theta) scale(1.5,0.8) rotate(30,20,10)";

const site = process.env.QUORVANE_SITE;
if (!site) throw new Error("set QUORVANE_SITE");
const only = process.argv[2];
if (only !== undefined && only !== "first" && only !== "playing") throw new Error("the parts that run alone are: first, playing");

// Each page: where it is served, its single file, its WebAssembly.
const PAGES = [
  { name: "explorer", served: "index.html", file: "quorvane.html", wasm: "quorvane-explorer.wasm" },
  { name: "program", served: "program.html", file: "quorvane-program.html", wasm: "quorvane.wasm" },
];
const RUNS = 5;
// A mid phone: 150 ms round trip, 1.6 Mbps down and 750 kbps up, a CPU 4x slower.
// How long frames are recorded for, in each layout.
const FRAMES_FOR_MS = 4000;
// Where frames are recorded: a laptop's window, and full screen on a
// 1920 x 1080 screen.
const LAYOUTS = [
  ["1366 x 768", { width: 1366, height: 768 }, false],
  ["full screen 1920 x 1080", { width: 1920, height: 1080 }, true],
];

// The explorer's goals: what it weighs, how soon it shows its first frame
// beside the program's page, how long a frame takes.
const GOALS = {
  ...WEIGHTS,
  firstFrameRatio: 0.5,
  // Within this of its limit page: the first frame, served and from disk, and
  // a playing frame's 95th percentile beside the playing limit page's.
  limitRatio: 1.3,
  layoutShift: 0.01,
  // Playing at CPU 4x, every extra on.
  frameP95Ms: 8,
  droppedShare: 0.01,
  garbageKbPerS: 0,
  performance: 98,
};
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

// Milliseconds from the start of navigation to the first frame on screen, in
// a fresh context (nothing cached) under the phone's conditions, and the
// layout shift by a second after it.
async function firstFrame(browser, url) {
  const { context, page, said } = await openPhone(browser);
  try {
    await page.goto(url, { waitUntil: "commit" });
    const time = Number((await said).text().slice(FIRST_FRAME.length));
    await sleep(1000);
    return { time, shift: await page.evaluate(() => window.quorvaneShift) };
  } finally {
    await context.close();
  }
}

// The whole main-thread time of each frame while playing, from Chromium's
// trace: every task the page's main thread ran, summed between one frame's
// start on that thread and the next's; the frames dropped (animation frames
// that came a whole period or more late); and the garbage made, from a
// sampled heap profile (what the page's own scripts allocated, per second).
// In each of LAYOUTS, the CPU 4x slower. `urlFor(layout)` gives the page to
// open there (the limit page is opened at the explorer's canvas's size).
async function frameTimes(browser, urlFor) {
  const result = {};
  for (const [layout, viewport, full] of LAYOUTS) {
    const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
    try {
      const page = await context.newPage();
      await page.addInitScript(recordFrames);
      const said = page.waitForEvent("console", { predicate: (message) => message.text().startsWith(FIRST_FRAME), timeout: 60000 });
      await page.goto(urlFor(layout));
      await said;
      if (full) {
        await page.locator("#fullscreen").click();
        await page.waitForFunction(() => document.fullscreenElement !== null);
      }
      const canvas = await page.locator("canvas").first().boundingBox();
      // The program's loop takes the restored timer at its next sleep, the
      // explorer's at its next animation frame.
      await page.evaluate(() => window.quorvaneRestore());
      const cdp = await context.newCDPSession(page);
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: PHONE.cpuSlowdown });
      await sleep(1000);
      // The trace and the heap's samples apart: each slows the other.
      await browser.startTracing(page, { categories: ["toplevel", "devtools.timeline", "disabled-by-default-devtools.timeline.frame"] });
      await sleep(FRAMES_FOR_MS);
      const trace = JSON.parse((await browser.stopTracing()).toString("utf8"));
      await cdp.send("HeapProfiler.enable");
      await cdp.send("HeapProfiler.startSampling", { samplingInterval: 1024, includeObjectsCollectedByMajorGC: true, includeObjectsCollectedByMinorGC: true });
      await sleep(FRAMES_FOR_MS);
      const { profile } = await cdp.send("HeapProfiler.stopSampling");
      result[layout] = {
        ...mainThreadPerFrame(trace),
        garbageKbPerS: ownAllocation(profile) / 1024 / (FRAMES_FOR_MS / 1000),
        shown: { width: Math.round(canvas.width), height: Math.round(canvas.height) },
      };
    } finally {
      await context.close();
    }
  }
  return result;
}

// The page's main thread in a trace (the renderer's main thread that ran
// the most), its tasks, and the frames' starts on it; each frame's time is
// what its tasks took from its start to the next frame's.
function mainThreadPerFrame({ traceEvents }) {
  const mains = traceEvents.filter((e) => e.ph === "M" && e.name === "thread_name" && e.args.name === "CrRendererMain").map((e) => `${e.pid}:${e.tid}`);
  const busy = new Map(mains.map((key) => [key, 0]));
  const tasks = traceEvents.filter((e) => e.ph === "X" && (e.name === "RunTask" || e.name === "ThreadControllerImpl::RunTask") && busy.has(`${e.pid}:${e.tid}`));
  for (const task of tasks) busy.set(`${task.pid}:${task.tid}`, busy.get(`${task.pid}:${task.tid}`) + task.dur);
  const main = [...busy].sort((a, b) => b[1] - a[1])[0]?.[0];
  const onMain = (e) => `${e.pid}:${e.tid}` === main;
  const own = tasks.filter(onMain).sort((a, b) => a.ts - b.ts);
  const starts = traceEvents.filter((e) => e.name === "BeginMainThreadFrame" && onMain(e)).map((e) => e.ts).sort((a, b) => a - b);
  const perFrame = [];
  let next = 0;
  for (let k = 0; k + 1 < starts.length; ++k) {
    let sum = 0;
    while (next < own.length && own[next].ts < starts[k + 1]) {
      if (own[next].ts >= starts[k]) sum += own[next].dur;
      ++next;
    }
    perFrame.push(sum / 1000);
  }
  // The page's animation frames, as the trace saw them fired.
  const fired = traceEvents.filter((e) => e.name === "FireAnimationFrame" && onMain(e)).map((e) => e.ts / 1000).sort((a, b) => a - b);
  return { count: perFrame.length, p95: percentile(perFrame, 95), median: median(perFrame), dropped: droppedFrames(fired) };
}

// Animation frames that came late by a whole period or more, each period
// missed counted once, against the frames that came: the period is the
// median time between them.
function droppedFrames(ticks) {
  if (ticks.length < 2) return null;
  const gaps = ticks.slice(1).map((t, k) => t - ticks[k]);
  const period = median(gaps);
  const missed = gaps.reduce((sum, gap) => sum + Math.max(0, Math.round(gap / period) - 1), 0);
  return { missed, of: ticks.length + missed };
}

// Bytes allocated (sampled, and scaled to the whole by the profiler) in the
// page's own scripts and what they call.
function ownAllocation(profile) {
  let bytes = 0;
  const walk = (node, inPage) => {
    const here = inPage || /\/(explorer|program|runtime|quorvane|limit)[^/]*\.js$/.test(node.callFrame.url);
    if (here) bytes += node.selfSize;
    for (const child of node.children) walk(child, here);
  };
  walk(profile.head, false);
  return bytes;
}

// The explorer's limit page for playing (limit-play.html): at each animation
// frame, the angle by the clock at the scene's pace, and where its whole
// degree changed, the module's picture with every extra drawn and put, shown
// at the size given (`?width=&height=`, the explorer's canvas's in that
// layout); its button takes the page to full screen.
const PLAYING_LIMIT = `(async () => {
  const asked = new URLSearchParams(location.search);
  const canvas = document.querySelector("canvas");
  canvas.style.width = asked.get("width") + "px";
  canvas.style.height = asked.get("height") + "px";
  document.getElementById("fullscreen").addEventListener("click", () => document.body.requestFullscreen());
  const { instance } = await WebAssembly.instantiateStreaming(fetch("WASM"), IMPORTS);
  const s = instance.exports;
  s._initialize();
  const [w, h, period] = [s.quorvane_width(), s.quorvane_height(), s.quorvane_frame_period_ms()];
  const [x, y] = [s.quorvane_move_x(), s.quorvane_move_y()];
  const options = s.quorvane_half_way_option() | s.quorvane_path_option() | s.quorvane_pivot_option() | s.quorvane_arc_option();
  const context = canvas.getContext("2d", { alpha: false });
  // The phase in degrees, the last frame's time and the angle drawn, in an array: no number made a frame.
  const clock = new Float64Array([0, -1, -1]);
  let image = null;
  const tick = (now) => {
    if (clock[1] >= 0) clock[0] = (clock[0] + (now - clock[1]) / period) % 360;
    clock[1] = now;
    const angle = Math.floor(clock[0]);
    if (angle !== clock[2]) {
      clock[2] = angle;
      const at = s.quorvane_draw_picture(angle, x, y, options);
      if (image === null || image.data.byteOffset !== at) image = new ImageData(new Uint8ClampedArray(s.memory.buffer, at, w * h * 4), w, h);
      context.putImageData(image, 0, 0);
    }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
})();
`;

// The explorer's limit pages, in DIR: its module instantiated and one frame
// put, and nothing else; fetched (limit.html, served beside the module) or
// inside as base64 (limit-file.html, from disk).
function writeLimitPages(dir) {
  const wasm = "quorvane-explorer.wasm";
  copyFileSync(join(site, wasm), join(dir, wasm));
  const draw = `const s = instance.exports; s._initialize();
    const [w, h] = [s.quorvane_width(), s.quorvane_height()];
    const at = s.quorvane_draw_picture(0, s.quorvane_move_x(), s.quorvane_move_y(), 0);
    document.querySelector("canvas").getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(s.memory.buffer, at, w * h * 4), w, h), 0, 0);`;
  const imports = "{ wasi_snapshot_preview1: { proc_exit() {} } }";
  const page = (script, extra = "") =>
    `<!doctype html><meta name="viewport" content="width=device-width"><title>limit</title><canvas width="640" height="480"></canvas>${extra}<script>(async () => {${script}})();</script>`;
  writeFileSync(join(dir, "limit.html"), page(`const { instance } = await WebAssembly.instantiateStreaming(fetch("${wasm}"), ${imports}); ${draw}`));
  // Compressed beside themselves as the site's files are, for the server that sends them so.
  for (const suffix of [".gz", ".br"]) if (existsSync(join(site, wasm + suffix))) copyFileSync(join(site, wasm + suffix), join(dir, wasm + suffix));
  const html = readFileSync(join(dir, "limit.html"));
  writeFileSync(join(dir, "limit.html.gz"), gzipSync(html, { level: 9 }));
  writeFileSync(join(dir, "limit.html.br"), brotliCompressSync(html));
  writeFileSync(join(dir, "limit-play.js"), PLAYING_LIMIT.replace("WASM", wasm).replace("IMPORTS", imports));
  writeFileSync(
    join(dir, "limit-play.html"),
    `<!doctype html><title>limit, playing</title><style>body { margin: 0; background: #111; } canvas { display: block; image-rendering: pixelated; }</style>` +
      `<canvas width="640" height="480"></canvas><button id="fullscreen">full screen</button><script src="limit-play.js"></script>`,
  );
  const base64 = readFileSync(join(site, wasm)).toString("base64");
  writeFileSync(
    join(dir, "limit-file.html"),
    page(
      `const text = document.getElementById("wasm").textContent;
      let bytes;
      if (Uint8Array.fromBase64) bytes = Uint8Array.fromBase64(text);
      else { const b = atob(text); bytes = new Uint8Array(b.length); for (let k = 0; k < b.length; ++k) bytes[k] = b.charCodeAt(k); }
      const { instance } = await WebAssembly.instantiate(bytes, ${imports}); ${draw}`,
      `<script type="application/octet-stream" id="wasm">${base64}</script>`,
    ),
  );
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
      scores[name].shift = lhr.audits["cumulative-layout-shift"]?.numericValue;
      if (lhr.runtimeError) scores[name].error = lhr.runtimeError.message;
    }
    return scores;
  } finally {
    await chrome.kill();
  }
}

// Each site served twice: its plain files, and compressed as a static host
// sends them (the build's .br and .gz, with their Content-Encoding).
const server = await serveSite(site);
const packedServer = await serveSite(site, { compressed: true });
const limitDir = mkdtempSync(join(tmpdir(), "quorvane-limit-"));
writeLimitPages(limitDir);
const limitServer = await serveSite(limitDir);
const packedLimitServer = await serveSite(limitDir, { compressed: true });
const runs = (times) => `(runs: ${times.map((t) => t.toFixed(0)).join(", ")})`;
try {
  console.log("weight:");
  for (const { name, file, wasm } of PAGES)
    console.log(`  ${name.padEnd(9)} WebAssembly ${kb(wasm).toFixed(1).padStart(6)} KB, single file ${kb(file).toFixed(1).padStart(6)} KB`);
  const [explorer] = PAGES;
  console.log(`  ${verdict(kb(explorer.wasm) <= GOALS.wasmKb, `goal: the explorer's WebAssembly at most ${GOALS.wasmKb} KB`)}`);
  console.log(`  ${verdict(kb(explorer.file) <= GOALS.singleFileKb, `goal: its single file at most ${GOALS.singleFileKb} KB`)}`);

  const browser = await launchBrowser();
  try {
    if (only !== "playing") {
      console.log(`first frame on screen, mid phone (${PHONE.latency} ms round trip, 1.6 Mbps, CPU ${PHONE.cpuSlowdown}x slower), median of ${RUNS}, the pages in turn; layout shift by a second after it:`);
      const first = {};
      const pages = [
        ...PAGES.flatMap(({ name, served, file }) => [
          [`${name} served`, `${server.url}${served}`],
          [`${name} served compressed`, `${packedServer.url}${served}`],
          [`${name} single file`, pathToFileURL(join(site, file)).href],
        ]),
        ["explorer's limit served", `${limitServer.url}limit.html`],
        ["explorer's limit served compressed", `${packedLimitServer.url}limit.html`],
        ["explorer's limit single file", pathToFileURL(join(limitDir, "limit-file.html")).href],
      ];
      // The pages in turn, run by run, so that a load on the machine that
      // rises or falls meets each page alike, the limit pages among them.
      const measures = new Map(pages.map(([name]) => [name, []]));
      for (let run = 0; run < RUNS; ++run) for (const [name, url] of pages) measures.get(name).push(await firstFrame(browser, url));
      for (const [name] of pages) {
        const measured = measures.get(name);
        const times = measured.map(({ time }) => time);
        const shift = Math.max(...measured.map((m) => m.shift));
        first[name] = median(times);
        console.log(`  ${`${name}:`.padEnd(38)} ${median(times).toFixed(0).padStart(5)} ms ${runs(times)}, layout shift at most ${shift.toFixed(3)}`);
      }
      for (const how of ["served", "served compressed", "single file"]) {
        const ratio = first[`explorer ${how}`] / first[`program ${how}`];
        console.log(`  explorer / program, ${how}: ${ratio.toFixed(2)} (${verdict(ratio <= GOALS.firstFrameRatio, `goal: at most ${GOALS.firstFrameRatio}`)})`);
        const [own, least] = [first[`explorer ${how}`], first[`explorer's limit ${how}`]];
        const limit = own / least;
        console.log(
          `  explorer / its limit page, ${how}: ${own.toFixed(0)} / ${least.toFixed(0)} ms, ${limit.toFixed(2)} (${verdict(limit <= GOALS.limitRatio, `goal: at most ${GOALS.limitRatio}`)})`,
        );
      }
    }

    if (only !== "first") {
      console.log(`playing, CPU ${PHONE.cpuSlowdown}x slower, every extra on, over ${FRAMES_FOR_MS / 1000} s: a frame's whole main-thread time, frames dropped, garbage:`);
      // The explorer first: its limit page is shown at the explorer's canvas's size.
      const explorerTimes = await frameTimes(browser, () => `${server.url}${explorer.served}?${EXTRAS}`);
      const limitTimes = await frameTimes(browser, (layout) => {
        const { width, height } = explorerTimes[layout].shown;
        return `${limitServer.url}limit-play.html?width=${width}&height=${height}`;
      });
      const programTimes = await frameTimes(browser, () => `${server.url}${PAGES[1].served}`);
      for (const [layout] of LAYOUTS)
        for (const [name, times] of [
          ["explorer", explorerTimes],
          ["explorer's limit", limitTimes],
          ["program", programTimes],
        ]) {
          const { count, p95, median: middle, dropped, garbageKbPerS, shown } = times[layout];
          const mine = name === explorer.name;
          const share = dropped ? dropped.missed / dropped.of : 0;
          const limit = limitTimes[layout];
          console.log(
            `  ${`${name}, ${layout}:`.padEnd(44)} 95th percentile ${p95.toFixed(2)} ms, median ${middle.toFixed(2)} ms (${count} frames, canvas shown at ${shown.width} x ${shown.height})` +
              `${mine ? `; ${verdict(p95 <= GOALS.frameP95Ms, `goal: at most ${GOALS.frameP95Ms} ms`)}` : ""}`,
          );
          console.log(
            `  ${"".padEnd(44)} ${dropped ? `animation frames dropped ${dropped.missed} of ${dropped.of} (${(share * 100).toFixed(1)} %)` : "no animation frames"}` +
              `${mine ? `; ${verdict(dropped !== null && share <= GOALS.droppedShare, `goal: at most ${GOALS.droppedShare * 100} %`)}` : ""}` +
              `; garbage ${garbageKbPerS.toFixed(1)} KB/s${mine ? `; ${verdict(garbageKbPerS <= GOALS.garbageKbPerS, "goal: none")}` : ""}`,
          );
          if (mine) {
            const ratio = p95 / limit.p95;
            console.log(
              `  ${"".padEnd(44)} 95th percentile / its limit page's: ${p95.toFixed(2)} / ${limit.p95.toFixed(2)} ms, ${ratio.toFixed(2)} (${verdict(ratio <= GOALS.limitRatio, `goal: at most ${GOALS.limitRatio}`)})`,
            );
          }
        }
      console.log(`the chain view, ${CHAIN} (24 copies), playing the same way, beside the two-copy view:`);
      const chainTimes = await frameTimes(browser, () => `${server.url}${explorer.served}?chain=${encodeURIComponent(CHAIN)}&${EXTRAS}`);
      for (const [layout] of LAYOUTS) {
        const { count, p95, dropped } = chainTimes[layout];
        const ratio = p95 / explorerTimes[layout].p95;
        const share = dropped ? dropped.missed / dropped.of : 1;
        console.log(
          `  ${`chain view, ${layout}:`.padEnd(44)} 95th percentile ${p95.toFixed(2)} ms (${count} frames), / the two-copy view's ${explorerTimes[layout].p95.toFixed(2)} ms: ${ratio.toFixed(2)} (${verdict(ratio <= GOALS.limitRatio, `goal: at most ${GOALS.limitRatio}`)}); ` +
            `frames dropped ${(share * 100).toFixed(1)} % (${verdict(share <= GOALS.droppedShare, `goal: at most ${GOALS.droppedShare * 100} %`)})`,
        );
      }
    }
  } finally {
    await browser.close();
  }

  if (!only) {
    console.log("Lighthouse, mobile (out of 100), and its cumulative layout shift:");
    const scores = await lighthouseScores(
      Object.fromEntries([
        ...languages.map((language) => [`explorer, ${language}`, `${server.url}${explorer.served}?lang=${language}`]),
        ["program", `${server.url}${PAGES[1].served}`],
      ]),
    );
    for (const [name, score] of Object.entries(scores)) {
      const goal = name.startsWith("explorer")
        ? `; ${verdict(score.performance >= GOALS.performance && score.shift <= GOALS.layoutShift && score.accessibility === 100 && score["best-practices"] === 100, `goal: performance at least ${GOALS.performance}, layout shift at most ${GOALS.layoutShift}, the others 100`)}`
        : "";
      console.log(
        `  ${name.padEnd(13)} performance ${score.performance}, accessibility ${score.accessibility}, best practices ${score["best-practices"]}, layout shift ${score.shift?.toFixed(3)}${goal}${score.error ? ` (${score.error})` : ""}`,
      );
    }
  }
  process.exitCode = verdicts.every(Boolean) ? 0 : 1;
} finally {
  for (const each of [server, packedServer, limitServer, packedLimitServer]) each.close();
  rmSync(limitDir, { recursive: true, force: true });
}
