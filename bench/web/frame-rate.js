// Frames per second of the demo in headless Chromium beside the native demo's
// under Xvfb, from one run, the browser's CPU time while the demo runs and
// while it is paused, the browser build's time from page load to its first
// frame, and its files' weight. Each rate is the angle a screenshot shows
// (found among the native snapshot tool's frames: one degree a frame), taken
// twice SECONDS apart. Run by scripts/web-bench.
//   QUORVANE_SITE=... QUORVANE_BUILD=build node bench/web/frame-rate.js [SECONDS]
import { execFileSync, spawn } from "node:child_process";
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { launchBrowser, openPage } from "../../tests/support/web/browser.js";
import { NativeFrames, readScene } from "../../tests/support/web/frames.js";
import { readPng } from "../../tests/support/web/png.js";
import { serveSite } from "../../tests/support/web/serve.js";

const site = process.env.QUORVANE_SITE;
const build = process.env.QUORVANE_BUILD ?? "build";
const scene = readScene(site);
// Frames a full turn apart can be the same pixels, so an angle is known only
// modulo 360: the two screenshots must be less than a turn (about 8 s) apart.
const seconds = Number(process.argv[2] ?? 5);
if (!(seconds > 0 && seconds <= 6)) throw new Error("SECONDS must be from 1 to 6: angles repeat after a full turn");
const goal = 0.95;
const native = new NativeFrames(join(build, "quorvane-snapshot"), scene);

// Screenshots taken by `shoot`: a few at the start and a few SECONDS later,
// with the time of each. The angles are found afterwards, once the program
// has stopped, so that the search does not compete with it for the machine.
async function capture(shoot) {
  const burst = async () => {
    const shots = [];
    for (let i = 0; i < 5; ++i) {
      const start = performance.now();
      const rgb = await shoot();
      const end = performance.now();
      shots.push({ rgb, start, end, time: (start + end) / 2 });
      await sleep(100);
    }
    return shots;
  };
  await sleep(1000);  // the first frames come after start-up
  const first = await burst();
  await sleep(seconds * 1000);
  return { first, second: await burst() };
}

// Frames a second between the last of the first screenshots that shows a
// frame and the first of the later ones that shows a later frame, found by
// the tests' own search: as far on as the demo can turn in the time between.
function rateOf({ first, second }) {
  const a = first
    .reverse()
    .map((shot) => ({ degrees: native.angleOf(shot.rgb, 0, 719), shot }))
    .find(({ degrees }) => degrees !== undefined);
  if (!a) throw new Error("none of the first screenshots shows a frame of the scene");
  const b = second
    .map((shot) => ({ degrees: native.laterAngle(shot.rgb, a.degrees, shot.end - a.shot.start), shot }))
    .find(({ degrees }) => degrees !== undefined);
  if (!b) throw new Error(`none of the later screenshots shows a frame turned on from ${a.degrees} degrees`);
  return ((b.degrees - a.degrees) * 1000) / (b.shot.time - a.shot.time);
}

async function nativeRate() {
  const xvfb = spawn("Xvfb", ["-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  const display = `:${(await new Promise((resolve) => xvfb.stdout.once("data", resolve))).toString().trim()}`;
  const env = { ...process.env, DISPLAY: display };
  const demo = spawn(join(build, "quorvane"), [], { env, stdio: "ignore" });
  try {
    const window = execFileSync("xdotool", ["search", "--sync", "--name", `^${scene.title}$`], { env, encoding: "utf8" })
      .trim()
      .split("\n")[0];
    const shoot = async () =>
      execFileSync("import", ["-silent", "-window", window, "-depth", "8", "rgb:-"], {
        env,
        maxBuffer: 1 << 24,
      });
    return await capture(shoot);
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
    // control back (the frame loop's sleep): the first timer it sets.
    // Where a frame's time goes: every timer the program sets, how long it
    // asked for, and how long it took to fire.
    await page.addInitScript(() => {
      const setTimer = window.setTimeout;
      window.quorvaneTimers = [];
      window.setTimeout = (callback, delay = 0, ...rest) => {
        if (!window.Module?.calledRun) return setTimer(callback, delay, ...rest);
        if (window.quorvaneFirstFrame === undefined) window.quorvaneFirstFrame = performance.now();
        const set = performance.now();
        return setTimer(() => {
          window.quorvaneTimers.push({ delay, waited: performance.now() - set });
          callback(...rest);
        }, delay);
      };
    });
    await page.goto(`${server.url}program.html`);
    await page.waitForFunction(() => window.quorvaneFirstFrame !== undefined);
    const firstFrame = await page.evaluate(() => window.quorvaneFirstFrame);
    const shots = await capture(async () => readPng(await page.locator("canvas").screenshot()).rgb);
    // Two seconds of timers without screenshots in between.
    await page.evaluate(() => (window.quorvaneTimers = []));
    await sleep(2000);
    const timers = await page.evaluate(() => window.quorvaneTimers);
    return { shots, firstFrame, timers };
  } finally {
    await browser.close();
  }
}

// The length of a clock tick, the unit of /proc's CPU times, in ms.
const TICK_MS = 1000 / Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));

// CPU time (user and system, in ms) of all descendants of a process: here,
// of this one, the browser's processes, which Playwright starts.
function descendantsCpu(pid) {
  const children = new Map();
  for (const entry of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      children.set(Number(entry), { parent: Number(fields[1]), cpu: (Number(fields[11]) + Number(fields[12])) * TICK_MS });
    } catch {
      // the process ended meanwhile
    }
  }
  let total = 0;
  const visit = (at) => {
    for (const [child, { parent, cpu }] of children)
      if (parent === at) {
        total += cpu;
        visit(child);
      }
  };
  visit(pid);
  return total;
}

// The whole browser's CPU time over 10 s while the demo runs, then over 10 s
// while it is paused: paused, the program waits on a promise.
async function browserCpu(server) {
  const browser = await launchBrowser();
  try {
    const { page } = await openPage(browser, `${server.url}program.html`);
    await page.getByText("Running").waitFor();
    await sleep(2000);
    const over10s = async () => {
      const start = descendantsCpu(process.pid);
      await sleep(10000);
      return descendantsCpu(process.pid) - start;
    };
    const running = await over10s();
    await page.locator("#pause").click();
    await page.getByText("Paused at").waitFor();
    await sleep(1000);
    return { running, paused: await over10s() };
  } finally {
    await browser.close();
  }
}

const server = await serveSite(site);
try {
  console.log(`frame rates over ${seconds} s each (one degree a frame)`);
  const desktop = rateOf(await nativeRate());
  console.log(`native demo under Xvfb:   ${desktop.toFixed(1)} frames/s`);
  const web = await browserRate(server);
  const browserFps = rateOf(web.shots);
  console.log(`headless Chromium:        ${browserFps.toFixed(1)} frames/s`);
  const ratio = browserFps / desktop;
  console.log(`ratio browser / native:   ${ratio.toFixed(3)} (goal: at least ${goal}) ${ratio >= goal ? "met" : "NOT met"}`);
  console.log(`page load to first frame: ${web.firstFrame.toFixed(0)} ms`);
  console.log("the program's timers over 2 s (a paused program sets none):");
  for (const delay of [...new Set(web.timers.map((t) => t.delay))].sort((a, b) => a - b)) {
    const of = web.timers.filter((t) => t.delay === delay);
    const mean = (key) => (of.reduce((sum, t) => sum + t[key], 0) / of.length).toFixed(2);
    console.log(`  setTimeout(${delay}): ${of.length} times, fired after ${mean("waited")} ms`);
  }
  const cpu = await browserCpu(server);
  console.log("Chromium's CPU time over 10 s, all its processes:");
  console.log(`  running: ${cpu.running.toFixed(0)} ms (${(cpu.running / 100).toFixed(1)} % of one core)`);
  console.log(`  paused:  ${cpu.paused.toFixed(0)} ms (${(cpu.paused / 100).toFixed(1)} % of one core)`);
  console.log("the site's files:");
  for (const name of readdirSync(site).sort())
    console.log(`  ${name.padEnd(24)} ${(statSync(join(site, name)).size / 1024).toFixed(1).padStart(7)} KB`);
  process.exitCode = ratio >= goal ? 0 : 1;
} finally {
  server.close();
  native.remove();
}
