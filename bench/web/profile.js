// Where the explorer's time goes, from Chromium's trace with its sampling
// profiler on, the CPU 4x slower: its first frame (opened on a mid phone,
// served compressed over the phone's network, and as the single file from
// disk) and 3 s of playing with every extra on at 1366 x 768. For each: the
// main thread's own time by what the browser did (script, style, layout,
// paint, ...), and the page's functions that took the most of it; playing,
// also what its functions allocate.
//   QUORVANE_SITE=build-web/site node bench/web/profile.js [first|playing]
// QUORVANE_TRACE_OUT=FILE keeps the playing trace (with the browser's reasons
// for each style, layout and paint invalidation) for a closer look.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { setTimeout as sleep } from "node:timers/promises";
import { launchBrowser } from "../../tests/support/web/browser.js";
import { serveSite } from "../../tests/support/web/serve.js";
import { FIRST_FRAME, recordFrames } from "./record-frames.js";
import { PHONE, openPhone } from "./phone.js";
import { EXTRAS } from "./playing.js";

const site = process.env.QUORVANE_SITE;
if (!site) throw new Error("set QUORVANE_SITE");
const PLAYING_MS = 3000;
const TRACE_OUT = process.env.QUORVANE_TRACE_OUT;
const CATEGORIES = [
  "toplevel",
  "devtools.timeline",
  "disabled-by-default-devtools.timeline",
  "disabled-by-default-devtools.timeline.frame",
  "v8",
  "v8.execute",
  "blink",
  "blink.user_timing",
  "disabled-by-default-v8.cpu_profiler",
  ...(TRACE_OUT ? ["disabled-by-default-devtools.timeline.invalidationTracking"] : []),
];
const TOP = 14;

// The renderer's main thread that ran the most.
function mainThread(events) {
  const mains = new Set(events.filter((e) => e.ph === "M" && e.name === "thread_name" && e.args.name === "CrRendererMain").map((e) => `${e.pid}:${e.tid}`));
  const busy = new Map();
  for (const e of events)
    if (e.ph === "X" && mains.has(`${e.pid}:${e.tid}`) && (e.name === "RunTask" || e.name === "ThreadControllerImpl::RunTask"))
      busy.set(`${e.pid}:${e.tid}`, (busy.get(`${e.pid}:${e.tid}`) ?? 0) + e.dur);
  return [...busy].sort((a, b) => b[1] - a[1])[0]?.[0];
}

// Each complete event's own time (its time less that of the events inside
// it) on the main thread, summed by name, from `from` to `to` (trace µs).
function selfTimes(events, main, from, to) {
  const own = events
    .filter((e) => e.ph === "X" && `${e.pid}:${e.tid}` === main && e.ts >= from && e.ts < to && e.dur > 0)
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const sums = new Map();
  const stack = [];
  let busy = 0;
  const close = (upTo) => {
    while (stack.length > 0 && stack.at(-1).end <= upTo) {
      const done = stack.pop();
      sums.set(done.name, (sums.get(done.name) ?? 0) + done.self);
    }
  };
  for (const e of own) {
    close(e.ts);
    const end = e.ts + e.dur;
    if (stack.length > 0) stack.at(-1).self -= Math.min(e.dur, stack.at(-1).end - e.ts);
    else busy += e.dur;
    stack.push({ name: e.name, end, self: e.dur });
  }
  close(Infinity);
  return { busy: busy / 1000, byName: [...sums].map(([name, us]) => [name, us / 1000]).sort((a, b) => b[1] - a[1]) };
}

// The sampling profiler's samples in the trace (Profile, ProfileChunk), as
// self time per function (name and place) from `from` to `to`.
function functionTimes(events, main, from, to) {
  const [pid, tid] = main.split(":").map(Number);
  const chunks = events.filter((e) => (e.name === "ProfileChunk" || e.name === "Profile") && e.pid === pid);
  const ids = new Set(events.filter((e) => e.name === "Profile" && e.pid === pid && e.tid === tid).map((e) => e.id));
  const nodes = new Map();
  const sums = new Map();
  for (const id of ids) {
    const start = events.find((e) => e.name === "Profile" && e.id === id).args.data.startTime;
    let time = start;
    for (const chunk of chunks.filter((e) => e.name === "ProfileChunk" && e.id === id)) {
      const { cpuProfile = {}, timeDeltas = [] } = chunk.args.data;
      for (const node of cpuProfile.nodes ?? []) nodes.set(`${id}:${node.id}`, node.callFrame);
      (cpuProfile.samples ?? []).forEach((sample, k) => {
        const before = time;
        time += timeDeltas[k] ?? 0;
        if (before < from || before >= to) return;
        const frame = nodes.get(`${id}:${sample}`);
        if (!frame) return;
        const where = frame.url ? `${frame.url.split("/").at(-1)}:${frame.lineNumber + 1}:${frame.columnNumber + 1}` : "";
        const key = `${frame.functionName || "(anonymous)"} ${where}`.trim();
        sums.set(key, (sums.get(key) ?? 0) + (timeDeltas[k + 1] ?? 0));
      });
    }
  }
  return [...sums].map(([name, us]) => [name, us / 1000]).sort((a, b) => b[1] - a[1]);
}

// The bytes each function allocated itself (sampled), in the page's
// scripts and what they call, the most first.
function allocations(profile) {
  const sums = new Map();
  const walk = (node, inPage) => {
    const frame = node.callFrame;
    const here = inPage || /\/(explorer|quorvane)[^/]*\.js$/.test(frame.url);
    if (here && node.selfSize > 0) {
      const key = `${frame.functionName || "(anonymous)"} ${frame.url ? `${frame.url.split("/").at(-1)}:${frame.lineNumber + 1}:${frame.columnNumber + 1}` : ""}`.trim();
      sums.set(key, (sums.get(key) ?? 0) + node.selfSize);
    }
    for (const child of node.children) walk(child, here);
  };
  walk(profile.head, false);
  return [...sums].sort((a, b) => b[1] - a[1]);
}

function report(title, events, from, to) {
  const main = mainThread(events);
  const { busy, byName } = selfTimes(events, main, from, to);
  console.log(`${title}: ${((to - from) / 1000).toFixed(0)} ms, the main thread busy ${busy.toFixed(0)} ms`);
  console.log("  by what the browser did (own time):");
  for (const [name, ms] of byName.slice(0, TOP)) console.log(`    ${ms.toFixed(1).padStart(8)} ms  ${name}`);
  console.log("  by function (sampled, own time):");
  for (const [name, ms] of functionTimes(events, main, from, to).slice(0, TOP)) console.log(`    ${ms.toFixed(1).padStart(8)} ms  ${name}`);
}

// The trace from navigation to the first frame on screen.
async function firstFrame(browser, title, url, network) {
  const { context, page, said } = await openPhone(browser, network);
  try {
    await browser.startTracing(page, { categories: CATEGORIES });
    await page.goto(url, { waitUntil: "commit" });
    const at = Number((await said).text().slice(FIRST_FRAME.length));
    await sleep(200);
    const { traceEvents } = JSON.parse((await browser.stopTracing()).toString("utf8"));
    // From the page's clock's zero (its navigation's start) to the signal.
    const start = traceEvents.find((e) => e.name === "navigationStart" && e.args?.data?.documentLoaderURL === url)?.ts;
    report(`${title}, first frame on screen at ${at.toFixed(0)} ms`, traceEvents, start, start + at * 1000);
  } finally {
    await context.close();
  }
}

async function playing(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 });
  try {
    const page = await context.newPage();
    await page.addInitScript(recordFrames);
    const said = page.waitForEvent("console", { predicate: (message) => message.text().startsWith(FIRST_FRAME), timeout: 60000 });
    await page.goto(url);
    await said;
    await page.evaluate(() => window.quorvaneRestore());
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: PHONE.cpuSlowdown });
    await sleep(1000);
    await browser.startTracing(page, { categories: CATEGORIES });
    await sleep(PLAYING_MS);
    const { traceEvents } = JSON.parse((await browser.stopTracing()).toString("utf8"));
    if (TRACE_OUT) writeFileSync(TRACE_OUT, JSON.stringify(traceEvents));
    const frames = traceEvents.filter((e) => e.name === "BeginMainThreadFrame").map((e) => e.ts);
    const [from, to] = [Math.min(...frames), Math.max(...frames)];
    report(`playing, 1366 x 768, every extra on, ${frames.length} frames`, traceEvents, from, to);
    // Then as long again under the heap's sampling profiler (apart from the
    // trace: each slows the other), for what the page's scripts allocate.
    await cdp.send("HeapProfiler.enable");
    await cdp.send("HeapProfiler.startSampling", { samplingInterval: 256, includeObjectsCollectedByMajorGC: true, includeObjectsCollectedByMinorGC: true });
    await sleep(PLAYING_MS);
    const { profile } = await cdp.send("HeapProfiler.stopSampling");
    const bytes = allocations(profile);
    const total = bytes.reduce((sum, [, size]) => sum + size, 0);
    console.log(`  allocated by the page's scripts (sampled) over ${PLAYING_MS / 1000} s: ${(total / 1024).toFixed(1)} KB, by function:`);
    for (const [name, size] of bytes.slice(0, TOP)) console.log(`    ${(size / 1024).toFixed(1).padStart(8)} KB  ${name}`);
  } finally {
    await context.close();
  }
}

const server = await serveSite(site, { compressed: true });
const browser = await launchBrowser();
try {
  const only = process.argv[2];
  if (only !== "playing") {
    await firstFrame(browser, "served compressed, mid phone", `${server.url}index.html`, true);
    await firstFrame(browser, "the single file from disk, mid phone", pathToFileURL(join(site, "quorvane.html")).href, false);
  }
  if (only !== "first") await playing(browser, `${server.url}index.html?${EXTRAS}`);
} finally {
  await browser.close();
  server.close();
}
