// The explorer's single file where a package put it, opened in Debian's
// Chromium as a desktop opens it (a file:// address, every network request
// refused): paused at an angle from its address it shows the snapshot tool's
// frame for that angle, and played, it turns to later frames of the tool's.
// The package test and the Wine test run it on the installed and the unpacked file.
//   node explorer-file.js FILE SNAPSHOT_TOOL
import { realpathSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { launchBrowser } from "../support/web/browser.js";
import { whenStarted } from "../support/web/explorer.js";
import { NativeFrames } from "../support/web/frames.js";
import { readPng } from "../support/web/png.js";
import { NO_NAMES, offlinePage } from "../support/web/single-file.js";

const [file, snapshotTool] = process.argv.slice(2);
if (!file || !snapshotTool) {
  console.error("usage: node explorer-file.js FILE SNAPSHOT_TOOL");
  process.exit(2);
}
const url = pathToFileURL(realpathSync(file)).href;
const frames = new NativeFrames(snapshotTool);
// Software compositing, so that a screenshot holds what the canvas shows; no
// name resolves, so that nothing could be fetched from anywhere.
const browser = await launchBrowser(["--disable-gpu-compositing", ...NO_NAMES]);
try {
  // Wide enough that the picture is at one CSS pixel to one program pixel.
  const { page, problems } = await offlinePage(browser, url, { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 });

  // The picture alone (no labels over it), at one program pixel to one screen pixel.
  const shown = async () => {
    const shot = readPng(await page.locator("canvas").screenshot());
    if (shot.width !== 640 || shot.height !== 480) throw new Error(`the picture is ${shot.width} x ${shot.height}, not 640 x 480`);
    return shot.rgb;
  };
  const angle = async () => Number(await page.locator("#angle-slider").inputValue());
  const expectFrame = async (degrees, when) => {
    if (!(await shown()).equals(frames.frame(degrees)))
      throw new Error(`${when}: the picture is not the snapshot tool's frame at ${degrees} degrees`);
  };

  await page.goto(`${url}?angle=77&paused&labels=off`);
  await whenStarted(page, { timeout: 30000 }).catch((error) => {
    throw new Error(`the explorer did not get ready to play (${error.message.split("\n")[0]}); ${problems.join("; ")}`);
  });
  if ((await angle()) !== 77) throw new Error(`opened at ${await angle()} degrees, not at the address's 77`);
  await expectFrame(77, "paused at 77 degrees");
  // Played for a moment and paused again: a later angle, and its frame.
  await page.locator("#play").click();
  await page.waitForTimeout(300);
  await page.locator("#play").click();
  const later = await angle();
  if (later <= 77) throw new Error(`played from 77 degrees, the explorer stayed at ${later}`);
  await expectFrame(later, `played and paused at ${later} degrees`);
  if (problems.length > 0) throw new Error(problems.join("\n"));
  console.log(`${file}: the snapshot tool's frames at 77 and, after playing, ${later} degrees`);
} finally {
  await browser.close();
  frames.remove();
}
