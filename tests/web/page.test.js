// The browser build in a real browser: the page, and the frames it shows,
// compared pixel for pixel with the native snapshot tool's.
//   QUORVANE_SITE=build-web/site QUORVANE_SNAPSHOT=build/quorvane-snapshot node --test
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launchBrowser, openPage } from "./browser.js";
import { NativeFrames } from "./frames.js";
import { readPng } from "./png.js";
import { serveSite } from "./serve.js";

const site = process.env.QUORVANE_SITE;
const snapshotTool = process.env.QUORVANE_SNAPSHOT;
let server;
let native;

before(async () => {
  assert.ok(site && snapshotTool, "set QUORVANE_SITE and QUORVANE_SNAPSHOT");
  server = await serveSite(site);
  native = new NativeFrames(snapshotTool);
});
after(() => {
  server?.close();
  native?.remove();
});

const angleOf = (shot, from) => native.angleOf(shot.rgb, from);

async function canvasShot(page) {
  const shot = readPng(await page.locator("canvas").screenshot());
  assert.equal(`${shot.width} x ${shot.height}`, "640 x 480");
  return shot;
}

test("shows the native frames turning, at 1:1, with nothing going wrong", async () => {
  const browser = await launchBrowser();
  try {
    const { page, problems } = await openPage(browser, server.url);
    assert.equal(await page.title(), "Quorvane");
    await page.getByText("Running").waitFor();
    assert.equal(await page.locator("canvas").count(), 1);
    const box = await page.locator("canvas").boundingBox();
    assert.deepEqual([box.width, box.height], [640, 480]);
    assert.ok(Number.isInteger(box.x) && Number.isInteger(box.y), `canvas at ${box.x}, ${box.y}: off the pixel grid`);
    assert.deepEqual(await page.locator("canvas").evaluate((c) => [c.width, c.height]), [640, 480]);

    // The first frames may come before the first presented one.
    let first;
    for (let attempt = 0; attempt < 20 && first === undefined; ++attempt) {
      first = angleOf(await canvasShot(page), 0);
      if (first === undefined) await page.waitForTimeout(100);
    }
    assert.notEqual(first, undefined, "the canvas does not show a frame of the scene");
    await page.waitForTimeout(2000);
    const second = angleOf(await canvasShot(page), first + 1);
    assert.notEqual(second, undefined, `nothing after ${first} degrees matches: the picture does not turn`);
    assert.ok(second > first);

    assert.equal(await page.locator("#output").isHidden(), true);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});

test("fits a screen narrower than the canvas, keeping its shape", async () => {
  const browser = await launchBrowser();
  try {
    const { page, problems } = await openPage(browser, server.url, { width: 360, height: 640 });
    await page.getByText("Running").waitFor();
    const box = await page.locator("canvas").boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= 360, `canvas at ${box.x}, ${box.width} wide`);
    assert.ok(Math.abs(box.height - (box.width * 3) / 4) < 1, `${box.width} x ${box.height}`);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});

test("without WebGL shows the renderer's failure line and the status 1", async () => {
  const browser = await launchBrowser(["--disable-webgl", "--disable-3d-apis"]);
  try {
    const { page } = await openPage(browser, server.url);
    await page.getByText("The program stopped with status 1.").waitFor();
    const output = await page.locator("#output").textContent();
    assert.match(output, /^Error in CSDL::CreateRenderer : \S.*\n$/);
    assert.equal(await page.locator("#output").isVisible(), true);
  } finally {
    await browser.close();
  }
});
