// Frames per second of the demo in headless Chromium beside the native demo's
// under Xvfb, from one run, and the browser build's time from page load to its
// first frame and its files' weight. Each rate is the angle a screenshot shows
// (found among the native snapshot tool's frames: one degree a frame), taken
// twice SECONDS apart. Run by scripts/web-bench.
//   QUORVANE_SITE=... QUORVANE_BUILD=build node bench/web/frame-rate.js [SECONDS]
import { execFileSync, spawn } from "node:child_process";
import { statSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { launchBrowser, openPage } from "../../tests/web/browser.js";
import { NativeFrames } from "../../tests/web/frames.js";
import { readPng } from "../../tests/web/png.js";
import { serveSite } from "../../tests/web/serve.js";

const site = process.env.QUORVANE_SITE;
const build = process.env.QUORVANE_BUILD ?? "build";
const seconds = Number(process.argv[2] ?? 10);
const goal = 0.9;
const native = new NativeFrames(join(build, "quorvane-snapshot"));

// The rate between two screenshots: (angle, time) pairs taken by `shoot`.
async function rate(shoot) {
  const angleAt = async (from) => {
    for (let attempt = 0; attempt < 50; ++attempt) {
      const before = performance.now();
      const rgb = await shoot();
      const after = performance.now();
      const degrees = native.angleOf(rgb, from);
      if (degrees !== undefined) return { degrees, time: (before + after) / 2 };
      await sleep(50);
    }
    throw new Error("no frame of the scene shown");
  };
  const first = await angleAt(0);
  await sleep(seconds * 1000);
  const second = await angleAt(first.degrees + 1);
  return ((second.degrees - first.degrees) * 1000) / (second.time - first.time);
}

async function nativeRate() {
  const xvfb = spawn("Xvfb", ["-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  const display = `:${(await new Promise((resolve) => xvfb.stdout.once("data", resolve))).toString().trim()}`;
  const env = { ...process.env, DISPLAY: display };
  const demo = spawn(join(build, "quorvane"), [], { env, stdio: "ignore" });
  try {
    const window = execFileSync("xdotool", ["search", "--sync", "--name", "^Quorvane$"], { env, encoding: "utf8" })
      .trim()
      .split("\n")[0];
    const shoot = async () =>
      execFileSync("import", ["-silent", "-window", window, "-depth", "8", "rgb:-"], {
        env,
        maxBuffer: 1 << 24,
      });
    return await rate(shoot);
  } finally {
    demo.kill("SIGTERM");
    xvfb.kill("SIGTERM");
  }
}

async function browserRate(server) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1 });
    // The first frame is on screen when the program first gives the browser
    // control back (SDL's present sleeps 0 ms): the first timer it sets.
    await page.addInitScript(() => {
      const setTimer = window.setTimeout;
      window.setTimeout = (...args) => {
        if (window.quorvaneFirstFrame === undefined && window.Module?.calledRun) window.quorvaneFirstFrame = performance.now();
        return setTimer(...args);
      };
    });
    await page.goto(server.url);
    await page.waitForFunction(() => window.quorvaneFirstFrame !== undefined);
    const firstFrame = await page.evaluate(() => window.quorvaneFirstFrame);
    const fps = await rate(async () => readPng(await page.locator("canvas").screenshot()).rgb);
    return { fps, firstFrame };
  } finally {
    await browser.close();
  }
}

const server = await serveSite(site);
try {
  console.log(`frame rates over ${seconds} s each (one degree a frame)`);
  const desktop = await nativeRate();
  console.log(`native demo under Xvfb:   ${desktop.toFixed(1)} frames/s`);
  const web = await browserRate(server);
  console.log(`headless Chromium:        ${web.fps.toFixed(1)} frames/s`);
  const ratio = web.fps / desktop;
  console.log(`ratio browser / native:   ${ratio.toFixed(3)} (goal: at least ${goal}) ${ratio >= goal ? "met" : "NOT met"}`);
  console.log(`page load to first frame: ${web.firstFrame.toFixed(0)} ms`);
  for (const name of ["index.html", "style.css", "page.js", "quorvane.js", "quorvane.wasm"])
    console.log(`  ${name.padEnd(14)} ${(statSync(join(site, name)).size / 1024).toFixed(1).padStart(7)} KB`);
  process.exitCode = ratio >= goal ? 0 : 1;
} finally {
  server.close();
  native.remove();
}
