// The browser build in a real browser: the page, the frames it shows compared
// pixel for pixel with the native snapshot tool's, its controls, its layouts,
// how it fails, and the single-file page: program.html in the site, and
// quorvane-program.html.
//   QUORVANE_SITE=build-web/site QUORVANE_SNAPSHOT=build/quorvane-snapshot node --test
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { axeViolations } from "../support/web/axe.js";
import { openPage, withBrowser } from "../support/web/browser.js";
import { checkLoadingFailures } from "../support/web/loading-failures.js";
import { NativeFrames, readScene } from "../support/web/frames.js";
import { readPng } from "../support/web/png.js";
import { serveSite } from "../support/web/serve.js";
import { NO_NAMES, aloneInFolder, offlinePage } from "../support/web/single-file.js";

const site = process.env.QUORVANE_SITE;
const snapshotTool = process.env.QUORVANE_SNAPSHOT;
let server;
let native;
let scene;
// The program's page, served.
let pageUrl;

before(async () => {
  assert.ok(site && snapshotTool, "set QUORVANE_SITE and QUORVANE_SNAPSHOT");
  server = await serveSite(site);
  pageUrl = `${server.url}program.html`;
  scene = readScene(site);
  native = new NativeFrames(snapshotTool, scene);
});
after(() => {
  server?.close();
  native?.remove();
});


// The canvas's device pixels, and the time the screenshot took.
async function canvasShot(page) {
  const start = performance.now();
  const shot = readPng(await page.locator("canvas").screenshot({ scale: "device" }));
  return { ...shot, start, end: performance.now() };
}

// The device pixels of the canvas, the scene's size times `factor`, cut from a
// screenshot of the viewport: an element's screenshot is rounded out to whole
// CSS pixels, which at devicePixelRatio 3 takes in a column beside it.
async function deviceShot(page, factor) {
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const box = await canvasBox(page);
  const screen = readPng(await page.screenshot({ scale: "device" }));
  const [left, top, width, height] = [Math.round(box.x * ratio), Math.round(box.y * ratio), scene.width * factor, scene.height * factor];
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y)
    screen.rgb.copy(rgb, y * width * 3, ((top + y) * screen.width + left) * 3, ((top + y) * screen.width + left + width) * 3);
  return { width, height, rgb };
}

// Every `factor`-th pixel of every `factor`-th row: a picture of the scene's size when
// the canvas is drawn in blocks of factor x factor device pixels.
function sample(shot, factor) {
  const rgb = Buffer.alloc((shot.width / factor) * (shot.height / factor) * 3);
  for (let y = 0, at = 0; y < shot.height; y += factor)
    for (let x = 0; x < shot.width; x += factor, at += 3) shot.rgb.copy(rgb, at, (y * shot.width + x) * 3, (y * shot.width + x) * 3 + 3);
  return rgb;
}

// A native frame drawn in blocks of factor x factor pixels.
function scaleUp(rgb, factor) {
  const out = Buffer.alloc(rgb.length * factor * factor);
  const width = scene.width * factor;
  for (let y = 0; y < scene.height * factor; ++y)
    for (let x = 0; x < width; ++x) {
      const from = (Math.floor(y / factor) * scene.width + Math.floor(x / factor)) * 3;
      rgb.copy(out, (y * width + x) * 3, from, from + 3);
    }
  return out;
}

// The angle a screenshot of blocks of factor x factor device pixels shows,
// searched from `from` to `to`, once every device pixel has been compared.
function blockAngle(shot, factor, from, to) {
  assert.equal(`${shot.width} x ${shot.height}`, `${scene.width * factor} x ${scene.height * factor}`);
  const degrees = native.angleOf(sample(shot, factor), from, to);
  if (degrees !== undefined) assert.ok(shot.rgb.equals(scaleUp(native.frame(degrees), factor)), `the blocks of ${degrees} degrees are not sharp`);
  return degrees;
}

// The first frame the canvas shows once the program runs (the first frames
// may come before the first presented one), and when its screenshot started.
async function firstAngle(page, factor = 1, shoot = canvasShot) {
  for (let attempt = 0; attempt < 50; ++attempt) {
    const shot = await shoot(page);
    const degrees = blockAngle(shot, factor, 0, 719);
    if (degrees !== undefined) return { degrees, start: shot.start };
    await page.waitForTimeout(100);
  }
  assert.fail("the canvas does not show a frame of the scene");
}

// The picture turns: each of two screenshots, taken `gap` ms apart, shows a
// later frame than the one before, as far as the demo turns in that time.
async function assertTurns(page, { degrees, start }, gap = 1500) {
  for (let round = 0; round < 2; ++round) {
    await page.waitForTimeout(gap);
    const shot = await canvasShot(page);
    const later = native.laterAngle(shot.rgb, degrees, shot.end - start);
    assert.notEqual(later, undefined, `no frame from 1 degree after ${degrees} to what ${Math.round(shot.end - start)} ms allow matches: the picture does not turn`);
    degrees = later;
    start = shot.start;
  }
  return degrees;
}

const canvasBox = (page) => page.locator("canvas").boundingBox();
const status = (page) => page.locator("#status").textContent();
const onGrid = (value, ratio) => Math.abs(value * ratio - Math.round(value * ratio)) < 1e-6;

test("shows the native frames turning, at 1:1, described in words, with nothing going wrong", () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openPage(browser, pageUrl);
    assert.equal(await page.title(), scene.title);
    assert.match(await page.locator("h1").textContent(), /order of rotation and translation/);
    await page.getByText("Running").waitFor();
    assert.equal(await page.locator("canvas").count(), 1);
    const box = await canvasBox(page);
    assert.deepEqual([box.width, box.height], [scene.width, scene.height]);
    assert.ok(Number.isInteger(box.x) && Number.isInteger(box.y), `canvas at ${box.x}, ${box.y}: off the pixel grid`);
    assert.deepEqual(await page.locator("canvas").evaluate((c) => [c.width, c.height]), [scene.width, scene.height]);

    await assertTurns(page, await firstAngle(page));

    // An image with a text alternative, described by the legend and the two
    // orders, which name each copy by its motion as well as its colour.
    const canvas = page.locator("canvas");
    assert.equal(await canvas.getAttribute("role"), "img");
    assert.ok((await canvas.getAttribute("aria-label")).length > 0);
    const description = await canvas.evaluate((c) =>
      c.getAttribute("aria-describedby").split(" ").map((id) => document.getElementById(id).textContent).join(" "),
    );
    for (const words of [
      "green: rotated, then moved: turns in place on the right",
      "red: moved, then rotated: circles the centre",
      `p′ = R(θ)·p + (${scene.moveX}, ${scene.moveY})`,
      `p′ = R(θ)·(p + (${scene.moveX}, ${scene.moveY}))`,
    ])
      assert.ok(description.replace(/\s+/g, " ").includes(words), `the canvas's description lacks "${words}"`);

    assert.equal(await page.locator("#output").isHidden(), true);
    assert.deepEqual(problems, []);
  }));

test("draws each program pixel as a sharp block of whole device pixels, sized to fit", async (t) => {
  const cases = [
    // viewport, device pixel ratio, the device pixels per program pixel
    // expected. At ratio 3 the canvas is 640 x factor / 3 CSS px wide, and
    // Chromium's emulated ratio snaps that to whole CSS px when it paints (a
    // phone's real one snaps to device pixels): there the size is checked,
    // not the pixels.
    { viewport: { width: 1024, height: 768 }, ratio: 1, factor: 1, pixels: true },
    { viewport: { width: 1024, height: 768 }, ratio: 2, factor: 2, pixels: true },
    { viewport: { width: 1920, height: 1080 }, ratio: 1, factor: 2, pixels: true },
    { viewport: { width: 390, height: 844 }, ratio: 3, factor: 1, mobile: true },
    { viewport: { width: 844, height: 390 }, ratio: 3, factor: 2, mobile: true },
  ];
  await withBrowser(async (browser) => {
    for (const { viewport, ratio, factor, mobile = false, pixels = false } of cases)
      await t.test(`${viewport.width} x ${viewport.height} at devicePixelRatio ${ratio}`, async () => {
        const { page, problems } = await openPage(browser, pageUrl, {
          viewport,
          deviceScaleFactor: ratio,
          isMobile: mobile,
          hasTouch: mobile,
        });
        await page.getByText("Running").waitFor();
        await page.getByRole("button", { name: "Pause" }).click();
        await page.getByText("Paused at").waitFor();
        // Layout sizes come in 1/64 CSS px; the screenshot below has the
        // device pixels exactly.
        const box = await canvasBox(page);
        assert.ok(Math.abs(box.width * ratio - scene.width * factor) < ratio / 64, `${box.width} CSS px wide at ${ratio}`);
        assert.ok(Math.abs(box.height * ratio - scene.height * factor) < ratio / 64, `${box.height} CSS px high at ${ratio}`);
        assert.ok(onGrid(box.x, ratio) && onGrid(box.y, ratio), `canvas at ${box.x}, ${box.y}: off the device's pixel grid`);
        // It fits the page's width and the viewport's height below the heading.
        const heading = await page.locator("h1").boundingBox();
        assert.ok(box.x >= 0 && box.x + box.width <= viewport.width, `canvas from ${box.x} to ${box.x + box.width}`);
        assert.ok(box.y >= heading.y + heading.height && box.y + box.height <= viewport.height, `canvas from ${box.y} to ${box.y + box.height}`);
        assert.equal(await page.locator("canvas").evaluate((c) => getComputedStyle(c).imageRendering), "pixelated");
        if (pixels) assert.notEqual(blockAngle(await deviceShot(page, factor), factor, 0, 719), undefined, "the canvas does not show a frame of the scene");
        assert.deepEqual(problems, []);
        await page.close();
      });
  });
});

test("fits a screen narrower than the canvas at one device pixel each, smoothly scaled, keeping its shape", () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openPage(browser, pageUrl, { viewport: { width: 360, height: 640 } });
    await page.getByText("Running").waitFor();
    const box = await canvasBox(page);
    assert.ok(box.x >= 0 && box.x + box.width <= 360, `canvas at ${box.x}, ${box.width} wide`);
    assert.ok(Math.abs(box.height - (box.width * 3) / 4) < 1, `${box.width} x ${box.height}`);
    assert.equal(await page.locator("canvas").evaluate((c) => getComputedStyle(c).imageRendering), "auto");
    assert.deepEqual(problems, []);
  }));

test("Pause holds the frame shown, Step turns it one degree, Play goes on from there, and no timer runs while paused", () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openPage(browser, pageUrl);
    // Every timer and animation frame the page asks for, counted.
    await page.evaluate(() => {
      window.quorvaneTimers = 0;
      for (const name of ["setTimeout", "setInterval", "requestAnimationFrame"]) {
        const original = window[name];
        window[name] = (...args) => {
          window.quorvaneTimers += 1;
          return original.apply(window, args);
        };
      }
    });
    await page.getByText("Running").waitFor();
    const pause = page.locator("#pause");
    assert.equal(await pause.textContent(), "Pause");
    // From the keyboard, as a real button.
    await pause.focus();
    await page.keyboard.press("Enter");
    await page.getByText("Paused at").waitFor();
    assert.equal(await pause.textContent(), "Play");
    const { degrees: held } = await firstAngle(page);
    assert.match(await status(page), new RegExp(`^Paused at ${held % 360}°`));
    const timers = await page.evaluate(() => window.quorvaneTimers);
    await page.waitForTimeout(1500);
    assert.equal(await page.evaluate(() => window.quorvaneTimers), timers, "timers ran while paused");
    assert.equal(blockAngle(await canvasShot(page), 1, held, held), held, "the picture moved while paused");

    const step = page.locator("#step");
    for (const expected of [held + 1, held + 2]) {
      await step.click();
      await page.getByText(`Paused at ${expected % 360}°`).waitFor();
      await page.waitForTimeout(200);
      assert.equal(blockAngle(await canvasShot(page), 1, expected, expected), expected, `Step did not show ${expected} degrees`);
    }

    await pause.focus();
    const played = performance.now();
    await page.keyboard.press("Space");
    await page.getByText("Running").waitFor();
    assert.equal(await pause.textContent(), "Pause");
    assert.equal(await step.isDisabled(), true);
    const shot = await canvasShot(page);
    const resumed = native.laterAngle(shot.rgb, held + 2, shot.end - played);
    assert.notEqual(resumed, undefined, `Play did not go on from ${held + 2} degrees`);
    await assertTurns(page, { degrees: resumed, start: shot.start }, 1000);
    assert.deepEqual(problems, []);
  }));

test("with reduced motion asked for, starts paused on the first frame, says so, and Play starts it", () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openPage(browser, pageUrl, { reducedMotion: "reduce" });
    await page.getByText("Paused on the first frame").waitFor();
    assert.match(await status(page), /reduced motion/);
    assert.equal(await page.locator("#pause").textContent(), "Play");
    await page.waitForTimeout(1000);
    assert.equal(blockAngle(await canvasShot(page), 1, 0, 0), 0, "not held on the first frame");
    const start = performance.now();
    await page.locator("#pause").click();
    await page.getByText("Running").waitFor();
    await assertTurns(page, { degrees: 0, start }, 1000);
    assert.deepEqual(problems, []);
  }));

test("keys, the wheel and a swipe scroll the page while the demo runs", async (t) => {
  await withBrowser(async (browser) => {
    await t.test("PageDown, Space, End and the wheel in a short window", async () => {
      const { page, problems } = await openPage(browser, pageUrl, { viewport: { width: 1280, height: 500 } });
      await page.getByText("Running").waitFor();
      const prevented = [];
      await page.exposeFunction("quorvanePrevented", (key) => prevented.push(key));
      await page.evaluate(() =>
        window.addEventListener("keydown", (event) => setTimeout(() => event.defaultPrevented && window.quorvanePrevented(event.key))),
      );
      const scrollY = () => page.evaluate(() => window.scrollY);
      // Each key from the top: the page scrolls less than two screens, so
      // PageDown alone may already reach its end. The next key waits for the
      // last one's smooth scroll to end (scrollend), which a scrollTo does not stop.
      for (const key of ["PageDown", "Space", "End"]) {
        await page.evaluate(async () => {
          window.scrollTo({ top: 0, behavior: "instant" });
          document.activeElement.blur();
          // Listened for only after the reset's own scrollend, two frames on.
          for (let frame = 0; frame < 2; ++frame) await new Promise(requestAnimationFrame);
          window.quorvaneScrolled = new Promise((resolve) => window.addEventListener("scrollend", resolve, { once: true }));
        });
        await page.keyboard.press(key);
        await page.waitForFunction(() => window.scrollY > 0).catch(() => {});
        assert.ok((await scrollY()) > 0, `${key} did not scroll the page`);
        await page.evaluate(() => window.quorvaneScrolled);
      }
      assert.deepEqual(prevented, []);
      await page.evaluate(() => window.scrollTo(0, 0));
      const box = await canvasBox(page);
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      await page.mouse.wheel(0, 200);
      await page.waitForFunction(() => window.scrollY > 0).catch(() => {});
      assert.ok((await scrollY()) > 0, "the wheel over the canvas did not scroll");
      assert.deepEqual(problems, []);
      await page.close();
    });

    await t.test("a swipe over the canvas on a phone held sideways", async () => {
      const { page, problems } = await openPage(browser, pageUrl, {
        viewport: { width: 844, height: 390 },
        deviceScaleFactor: 3,
        isMobile: true,
        hasTouch: true,
      });
      await page.getByText("Running").waitFor();
      // A finger put on the canvas's lower part and drawn up 120 px.
      const box = await canvasBox(page);
      const session = await page.context().newCDPSession(page);
      const x = Math.round(box.x + box.width / 2);
      const y = Math.round(box.y + box.height - 10);
      await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
      for (let move = 1; move <= 10; ++move) {
        await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y: y - 12 * move }] });
        await page.waitForTimeout(16);
      }
      await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await page.waitForFunction(() => window.scrollY > 0).catch(() => {});
      assert.ok((await page.evaluate(() => window.scrollY)) > 0, "the swipe over the canvas did not scroll");
      assert.deepEqual(problems, []);
      await page.close();
    });
  });
});

test("Full screen at 1920 x 1080 shows the canvas alone, 1280 x 960 in sharp 2 x 2 blocks", () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openPage(browser, pageUrl, { viewport: { width: 1920, height: 1080 } });
    await page.getByText("Running").waitFor();
    await page.locator("#fullscreen").click();
    await page.waitForFunction(() => document.fullscreenElement?.id === "stage");
    const box = await canvasBox(page);
    assert.deepEqual([box.x, box.y, box.width, box.height], [320, 60, 1280, 960]);
    // The first screenshots may come while the browser still goes full screen.
    await firstAngle(page, 2, (page) => deviceShot(page, 2));
    // Alone: the screen around the canvas is black.
    const screen = readPng(await page.screenshot());
    const around = [screen.rgb.subarray(0, 60 * 1920 * 3), screen.rgb.subarray(1020 * 1920 * 3)];
    assert.ok(around.every((rows) => rows.every((byte) => byte === 0)), "something is shown above or below the canvas");
    assert.deepEqual(problems, []);
  }));

test("axe-core finds no accessibility violations on the desktop and narrow layouts", async (t) => {
  await withBrowser(async (browser) => {
    for (const viewport of [
      { width: 1024, height: 768 },
      { width: 360, height: 640 },
    ])
      await t.test(`${viewport.width} x ${viewport.height}`, async () => {
        const { page } = await openPage(browser, pageUrl, { viewport });
        await page.getByText("Running").waitFor();
        for (const state of ["running", "paused"]) {
          assert.deepEqual(await axeViolations(page), [], `violations while ${state}`);
          await page.locator("#pause").click();
        }
        await page.close();
      });
  });
});

test("says in words why Quorvane could not be loaded, on the served page and the single file", async (t) => {
  const html = "<!doctype html><title>Not found</title><p>No such file.</p>";
  const script = readFileSync(join(site, "quorvane.js"), "utf8");
  const whole = readFileSync(join(site, "quorvane-program.html"), "utf8");
  // The single file cut off inside its WebAssembly, as a broken download leaves it.
  const cutShort = whole.slice(0, whole.indexOf('id="quorvane-wasm"') + 50000);
  const cases = [
    // what goes wrong; the page (the served one, or a single file written
    // as given); each request answered (by its file name); what it says
    { name: "the WebAssembly is blocked", answer: { "quorvane.wasm": (route) => route.abort() }, says: /^Quorvane could not be loaded: quorvane\.wasm could not be fetched \(.+\)\.$/ },
    { name: "the WebAssembly is missing", answer: { "quorvane.wasm": (route) => route.fulfill({ status: 404 }) }, says: /quorvane\.wasm could not be fetched \(HTTP 404\b.*\)/ },
    { name: "the WebAssembly is damaged", answer: { "quorvane.wasm": (route) => route.fulfill({ status: 200, body: "not WebAssembly" }) }, says: /quorvane\.wasm could not be compiled \(.+\)/ },
    { name: "the program's script is blocked", answer: { "quorvane.js": (route) => route.abort() }, says: /quorvane\.js could not be fetched/ },
    {
      name: "the program's script is cut short",
      answer: { "quorvane.js": (route) => route.fulfill({ contentType: "text/javascript", body: script.slice(0, script.length / 2) }) },
      says: /quorvane\.js could not be run \(.*SyntaxError.*\); it may be cut short, damaged or not a script/,
    },
    { name: "the program's script is empty", answer: { "quorvane.js": (route) => route.fulfill({ contentType: "text/javascript", body: "" }) }, says: /quorvane\.js did not start/ },
    {
      name: "the program's script is a page of HTML",
      answer: { "quorvane.js": (route) => route.fulfill({ contentType: "text/html", body: html }) },
      says: /quorvane\.js could not be run \(.*SyntaxError.*\)/,
    },
    { name: "the page's script is missing", answer: { "page.js": (route) => route.fulfill({ status: 404, contentType: "text/html", body: html }) }, says: /page\.js could not be fetched/ },
    {
      name: "the WebAssembly never answers",
      answer: { "quorvane.wasm": () => {} },
      pending: true,
      says: /^Still loading quorvane\.wasm from http:\/\/127\.0\.0\.1:\d+\/quorvane\.wasm after 10 s/,
    },
    { name: "the single file is cut short", file: cutShort, says: /quorvane\.js did not start/ },
    { name: "JavaScript is off on the served page", noScript: true },
    { name: "JavaScript is off in the single file", noScript: true, file: whole },
  ];
  await checkLoadingFailures(t, {
    url: pageUrl,
    cases,
    noScript: /Quorvane runs as JavaScript, which this browser does not run/,
    settled: async (page, { pending = false }) => {
      if (!pending) assert.equal(await page.locator("#pause").isHidden(), true, "Pause is offered for a page that cannot start");
    },
  });
});

test("without WebGL shows the renderer's failure line, the status 1, and what to turn on", () =>
  withBrowser(
    async (browser) => {
      const { page } = await openPage(browser, pageUrl);
      await page.getByText("The program stopped with status 1.").waitFor();
      const output = await page.locator("#output").textContent();
      assert.match(output, /^Error in CSDL::CreateRenderer : \S.*\n$/);
      assert.equal(await page.locator("#output").isVisible(), true);
      const advice = page.locator("#webgl");
      assert.equal(await advice.isVisible(), true);
      assert.match(await advice.textContent(), /draws with WebGL/);
      assert.match(await advice.textContent(), /hardware acceleration/);
      assert.equal(await page.locator("#pause").isHidden(), true, "Pause is offered for a program that stopped");
    },
    ["--disable-webgl", "--disable-3d-apis"],
  ));

test("the single file, opened from disk with every network request refused, shows the same frames", () => {
  const file = join(site, "quorvane-program.html");
  const size = statSync(file).size;
  assert.ok(size <= 400 * 1024, `quorvane-program.html is ${(size / 1024).toFixed(1)} KB, more than 400 KB`);
  return aloneInFolder(file, (url) =>
    withBrowser(async (browser) => {
      const { page, problems } = await offlinePage(browser, url, { viewport: { width: 1024, height: 768 } });
      await page.goto(url);
      await page.getByText("Running").waitFor();
      await assertTurns(page, await firstAngle(page), 1000);
      assert.deepEqual(problems, []);
    }, NO_NAMES),
  );
});
