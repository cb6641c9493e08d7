// The explorer against what it cannot trust: crafted addresses (each number
// read by one rule, the angle exactly from its digits, the note of an angle
// not taken kept until the reader changes something), a page whose address
// may not be written, a strings table that lacks a key, and a failure inside
// its start, which the loader tells in words.
//   QUORVANE_EXPLORER_SITE=build-explorer/site node --test address.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { withBrowser } from "../support/web/browser.js";
import { openExplorer } from "../support/web/explorer.js";
import { serveExplorerSite } from "../support/web/explorer-site.js";

const served = serveExplorerSite();
const { skip } = served;

// What the explorer shows of its state: the angle's field and readout, the
// speed, the move, the save size, and the address it wrote.
const stateShown = (page) =>
  page.evaluate(() => {
    const value = (id) => document.getElementById(id).value;
    const params = new URL(location.href).searchParams;
    return {
      angle: value("angle-field"),
      shown: document.getElementById("angle-shown").textContent,
      speed: value("speed"),
      move: `${value("move-x")},${value("move-y")}`,
      scale: value("save-scale"),
      address: params.get("angle"),
    };
  });

// The angle the page shows, once it has changed from `from`: playing goes on.
const turnsOn = (page, from) =>
  page.waitForFunction((angle) => document.getElementById("angle-slider").value !== angle, from, { timeout: 5000 });

test("every number of the address by one rule, the angle exactly from its digits", { skip }, async (t) => {
  const defaults = { angle: "0", shown: "θ = 0°", speed: "1", move: "150,0", scale: "1", address: "0" };
  const cases = [
    // the address; what it gives, beside the defaults
    ["angle=9007199254740993", { angle: "33", shown: "θ = 33°", address: "33" }],
    [`angle=1${"0".repeat(400)}`, { angle: "280", shown: "θ = 280°", address: "280" }],
    [`angle=-1${"0".repeat(400)}`, { angle: "80", shown: "θ = 80°", address: "80" }],
    ["angle=-30", { angle: "330", shown: "θ = 330°", address: "330" }],
    ["angle=1e2", {}],
    ["angle=0x10", {}],
    ["angle=45.5", {}],
    ["angle=%EF%BC%93", {}],
    ["speed=0.5", { speed: "0.5" }],
    ["speed=2", { speed: "2" }],
    ["speed=0x2", {}],
    ["speed=2e0", {}],
    ["speed=2.0", {}],
    ["move=-20,%2B7", { move: "-20,7" }],
    [`move=9${"9".repeat(400)},-9${"9".repeat(400)}`, { move: "319,-240" }],
    ["move=1e2,0", {}],
    ["move=0x10,0", {}],
    ["scale=3", { scale: "3" }],
    ["scale=0x2", {}],
    ["scale=2e0", {}],
    ["scale=2.0", {}],
  ];
  await withBrowser(async (browser) => {
    for (const [query, expected] of cases)
      await t.test(query.slice(0, 40), async () => {
        const { page, problems } = await openExplorer(browser, `${served.server.url}?paused&${query}`);
        assert.deepEqual(await stateShown(page), { ...defaults, ...expected });
        // The angle it took plays on from there.
        await page.locator("#play").click();
        await turnsOn(page, expected.angle ?? defaults.angle);
        assert.deepEqual(problems, []);
        await page.close();
      });
  });
});

test("a note that the address's angle was not taken outlasts the page's own changes and goes with the reader's next one", { skip }, async (t) => {
  // A drag of the move's handle a little way to the right.
  const drag = async (page) => {
    const handle = await page.locator("#move-handle").boundingBox();
    const [x, y] = [handle.x + handle.width / 2, handle.y + handle.height / 2];
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + 30, y, { steps: 5 });
    await page.mouse.up();
  };
  const typed = async (page) => {
    await page.locator("#move-x").fill("20");
    await page.locator("#move-x").press("Enter");
  };
  const cases = [
    // the address (the page's own: its start of play, or the lesson's
    // opening step); the reader's change, and how it is made
    ["angle=abc", "Pause", (page) => page.locator("#play").click()],
    ["angle=45.5", "a key", (page) => page.locator("#picture").press("ArrowRight")],
    ["angle=-7.25&speed=2", "a value typed", typed],
    ["angle=abc", "a box ticked", (page) => page.locator("#path").check()],
    ["angle=abc", "a drag", drag],
    ["angle=abc", "a language chosen", (page) => page.locator("#language").selectOption("es")],
    ["angle=abc&lesson", "the lesson's next step", (page) => page.locator("#lesson-next").click()],
  ];
  await withBrowser(async (browser) => {
    for (const [query, name, readerChange] of cases)
      await t.test(`${query}, then ${name}`, async () => {
        const { page, problems } = await openExplorer(browser, `${served.server.url}?${query}`);
        const note = page.locator("#angle-note");
        const playing = !query.includes("lesson");
        // A few seconds of the page's own doing: playing, the picture turns on.
        if (playing) await turnsOn(page, "0");
        await page.waitForTimeout(2500);
        if (playing) await turnsOn(page, await page.locator("#angle-slider").inputValue());
        assert.equal(await note.isVisible(), true, "the note went with the page's own changes");
        assert.match(await note.textContent(), /was not taken/);
        await readerChange(page);
        await note.waitFor({ state: "hidden", timeout: 2000 });
        assert.deepEqual(problems, []);
        await page.close();
      });
  });
});

test("an address that may not be written stops nothing: the picture plays on and Copy link copies the state", { skip }, async (t) => {
  const cases = [
    // A path that starts with //, which servers that merge slashes serve:
    // written as a path, the address would name another host.
    { name: "a path that starts with //", path: "/index.html" },
    { name: "a page that may not change its address", path: "", refuse: true },
  ];
  await withBrowser(async (browser) => {
    for (const { name, path, refuse } of cases)
      await t.test(name, async () => {
        const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
        await context.grantPermissions(["clipboard-read", "clipboard-write"]);
        if (refuse)
          await context.addInitScript(() => {
            history.replaceState = () => {
              throw new DOMException("refused", "SecurityError");
            };
          });
        const { page, problems } = await openExplorer(context, `${served.server.url}${path}?angle=30&paused`);
        await page.locator("#forward").click();
        assert.equal(await page.locator("#angle-field").inputValue(), "31");
        const url = new URL(page.url());
        assert.equal(url.host, new URL(served.server.url).host);
        if (!refuse) assert.deepEqual([url.pathname, url.searchParams.get("angle")], ["//index.html", "31"]);
        await page.locator("#play").click();
        await turnsOn(page, "31");
        // Still turning a while later.
        await page.waitForTimeout(1500);
        const later = await page.locator("#angle-slider").inputValue();
        await turnsOn(page, later);
        await page.locator("#play").click();
        const angle = await page.locator("#angle-field").inputValue();
        await page.locator("#copy").click();
        await page.getByText("Link copied.").waitFor();
        const copied = new URL(await page.evaluate(() => navigator.clipboard.readText()));
        assert.deepEqual([copied.host, copied.pathname, copied.searchParams.get("angle"), copied.searchParams.has("paused")], [url.host, url.pathname, angle, true]);
        assert.deepEqual(problems, []);
        await context.close();
      });
  });
});

test("a key missing from a language's table is taken in English, and the page starts", { skip }, async (t) => {
  const table = (language) => import(new URL(`../../web/explorer/strings/${language}.js`, import.meta.url)).then((module) => module.default);
  const [english, spanish] = await Promise.all([table("en"), table("es")]);
  const cases = [
    // the key left out; where its words show, paused at 30°
    ["copyLink", "#copy", english.copyLink],
    ["play", "#play", english.play],
    ["where", "#where", /^θ = 30°: green turns in place/],
  ];
  await withBrowser(async (browser) => {
    for (const [key, selector, words] of cases)
      await t.test(key, async () => {
        // The Spanish table as the page fetches it, from another release, say.
        const partial = { ...spanish };
        delete partial[key];
        const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
        await context.route("**/strings-es.json", (route) => route.fulfill({ contentType: "application/json", body: JSON.stringify(partial) }));
        const { page, problems } = await openExplorer(context, `${served.server.url}?lang=es&angle=30&paused`);
        const shownWords = await page.locator(selector).textContent();
        if (words instanceof RegExp) assert.match(shownWords, words);
        else assert.equal(shownWords, words);
        // The rest in Spanish, and the picture plays.
        assert.equal(await page.locator("#print").textContent(), spanish.printHandout);
        await page.locator("#play").click();
        await turnsOn(page, "30");
        assert.deepEqual(problems, []);
        await context.close();
      });
  });
});

test("a failure inside the explorer's start is told in words by the loader", { skip }, () =>
  withBrowser(async (browser) => {
    const context = await browser.newContext();
    // A browser without what the start needs after the module has loaded.
    await context.addInitScript(() => delete window.ResizeObserver);
    const page = await context.newPage();
    await page.goto(served.server.url);
    await page.locator("#status").filter({ hasText: /^Quorvane could not be loaded: the page could not start \(.*ResizeObserver.*\)\.$/ }).waitFor({ timeout: 15000 });
    assert.equal(await page.locator("#play").isDisabled(), true, "Play is offered for a page that did not start");
    await context.close();
  }));
