// Debian's Chromium, headless, through Playwright; no browser is downloaded.
// QUORVANE_CHROMIUM names another Chromium; otherwise the one on PATH is used.
// Shared by the browser tests and the browser benchmark.
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { availableParallelism, constants, tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

// Playwright as the browser tests install it, pinned by their lock
// (tests/web/package-lock.json), wherever this file is imported from.
const { chromium } = createRequire(new URL("../../web/package.json", import.meta.url))("playwright-core");

export function chromiumPath() {
  if (process.env.QUORVANE_CHROMIUM) return process.env.QUORVANE_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH (Debian: apt-get install chromium); or set QUORVANE_CHROMIUM");
}

// How many pages one test may drive side by side, each in a browser of its
// own (the pages of one browser share its renderer and wait on each other):
// a quarter of the cores, rounded up, since the test files run side by side
// too (tests/support/web/run-tests.js).
export const pagesSideBySide = () => Math.ceil(availableParallelism() / 4);

// Each browser launched here runs under chromium-run.sh, which writes how it
// ended and what it wrote on its standard error to files of its own in one
// folder, removed when this process ends.
const endings = new WeakMap();
let folder;
let launched = 0;
function endingFiles() {
  if (!folder) {
    folder = mkdtempSync(join(tmpdir(), "quorvane-chromium-"));
    process.once("exit", () => rmSync(folder, { recursive: true, force: true }));
  }
  ++launched;
  return { ended: join(folder, `${launched}.ended`), errors: join(folder, `${launched}.errors`) };
}

// WebGL on the CPU (SwiftShader), as on a machine without a GPU; nothing
// reaches out to the network. Extra flags switch features off.
export async function launchBrowser(extraArgs = []) {
  const files = endingFiles();
  const browser = await chromium.launch({
    executablePath: fileURLToPath(new URL("chromium-run.sh", import.meta.url)),
    env: { ...process.env, QUORVANE_CHROMIUM_PROGRAM: chromiumPath(), QUORVANE_CHROMIUM_ENDED: files.ended, QUORVANE_CHROMIUM_ERRORS: files.errors },
    headless: true,
    args: [
      "--use-gl=swiftshader",
      "--enable-unsafe-swiftshader",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      ...extraArgs,
    ],
  });
  endings.set(browser, files);
  return browser;
}

// A page (desktop-sized, one CSS pixel to one screen pixel, unless the options
// say otherwise: Playwright's page options) and a record of everything that
// went wrong in it: page errors, console errors, failed requests.
export async function openPage(browser, url, options = {}) {
  const page = await browser.newPage({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1, ...options });
  const problems = [];
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console error: ${message.text()}`);
  });
  page.on("requestfailed", (request) => problems.push(`request failed: ${request.url()}`));
  page.on("response", (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  await page.goto(url);
  return { page, problems };
}

// A browser for one test, closed after it whatever happens. It composites in
// software, so the canvas reaches the compositor as a bitmap: with GPU
// compositing, headless Chromium at times showed a paused canvas (one that
// draws no new frame) as a blank placeholder in screenshots.
//
// A browser that ends by itself meanwhile fails the test with one line that
// says so, with its exit status or signal and the last line it wrote, in
// place of what the page's next call met ("Target page, context or browser
// has been closed").
export async function withBrowser(body, extraArgs = []) {
  const browser = await launchBrowser(["--disable-gpu-compositing", ...extraArgs]);
  try {
    await body(browser);
  } catch (error) {
    const ended = await browserEnded(browser);
    throw ended ? new Error(ended, { cause: error }) : error;
  } finally {
    await browser.close();
  }
}

// How the browser ended, in one line, if it did by itself; otherwise
// undefined. Its process's end is written with, or just after, the call that
// failed for it.
export async function browserEnded(browser) {
  const files = endings.get(browser);
  for (let wait = 0; wait < 20 && !existsSync(files.ended); ++wait) await new Promise((resolve) => setTimeout(resolve, 100));
  if (!existsSync(files.ended)) return undefined;
  const status = Number(readFileSync(files.ended, "utf8"));
  const signal = status > 128 ? Object.keys(constants.signals).find((name) => constants.signals[name] === status - 128) : undefined;
  const errors = existsSync(files.errors) ? readFileSync(files.errors, "utf8").trim().split("\n") : [];
  const last = errors.at(-1)?.trim();
  return `Chromium ended during the test, ${signal ? `killed by ${signal}` : `with exit status ${status}`}${last ? `; its last line: ${last}` : ""}`;
}
