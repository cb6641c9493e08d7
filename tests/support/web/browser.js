// Debian's Chromium, headless, through Playwright; no browser is downloaded.
// QUORVANE_CHROMIUM names another Chromium; otherwise the one on PATH is used.
// Shared by the browser tests and the browser benchmark.
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";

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

// WebGL on the CPU (SwiftShader), as on a machine without a GPU; nothing
// reaches out to the network. Extra flags switch features off.
export function launchBrowser(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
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
export async function withBrowser(body, extraArgs = []) {
  const browser = await launchBrowser(["--disable-gpu-compositing", ...extraArgs]);
  try {
    await body(browser);
  } finally {
    await browser.close();
  }
}
