// The chain view in the browser: its picture is the snapshot tool's --chain
// still, on the page and saved; its legend names every order; its steps are
// reordered by keyboard; and a chain refused, in the address or in an edit,
// is said beside the chain while the page keeps the last chain it took.
//   QUORVANE_EXPLORER_SITE=build-explorer/site QUORVANE_SNAPSHOT=build/quorvane-snapshot node --test chain-view.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { spawnSync } from "node:child_process";
import { withBrowser } from "../support/web/browser.js";
import { openExplorer } from "../support/web/explorer.js";
import { chooseLanguage } from "../support/web/language.js";
import de from "../../web/explorer/strings/de.js";
import { serveExplorerSite } from "../support/web/explorer-site.js";
import { snapshotStill } from "../support/web/frames.js";
import { readPng } from "../support/web/png.js";

const served = serveExplorerSite();
const { skip } = served;
const snapshotTool = process.env.QUORVANE_SNAPSHOT;
const ON_LAPTOP = { viewport: { width: 1366, height: 768 } };
const SCENE_CHAIN = "translate(150,0) rotate(theta)";
const chainAt = (chain, rest = "") => `${served.server.url}?chain=${encodeURIComponent(chain)}&paused${rest}`;

// The canvas's pixels as r, g, b bytes (the picture is shown at one canvas pixel per program pixel).
const canvasRgb = (page) =>
  page.locator("canvas").evaluate((canvas) => {
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    return Array.from(data.filter((_, i) => i % 4 !== 3));
  });
const field = (page) => page.locator("#chain-text");
const addressChain = (page) => new URL(page.url()).searchParams.get("chain");

test("the chain's picture on the page and saved is the snapshot tool's --chain still for the same chain, angle, extras and size", { skip }, () =>
  withBrowser(async (browser) => {
    assert.ok(snapshotTool, "set QUORVANE_SNAPSHOT");
    for (const { chain, angle, rest = "", show, scale } of [
      { chain: SCENE_CHAIN, angle: 0 },
      { chain: "translate(100,0) rotate(theta) scale(2,0.5)", angle: 37, scale: 2 },
      { chain: "scale(1.5,-1) rotate(theta,-20,10) rotate(-60,50,50) translate(-40,90)", angle: 251, rest: "&pivot&arc", show: "pivot,arc" },
    ]) {
      const what = `${chain} at ${angle}°`;
      const { page, problems } = await openExplorer(browser, chainAt(chain, `&angle=${angle}${rest}`), ON_LAPTOP);
      assert.equal(await field(page).inputValue(), chain, what);
      // The two copies' stages are not the chain's to play.
      assert.equal(await page.locator("#stages").isVisible(), false, `${what}: the two copies' stages shown`);
      const still = snapshotStill(snapshotTool, angle, { chain, show });
      assert.ok(Buffer.from(await canvasRgb(page)).equals(still.rgb), `${what}: the page's picture is not the tool's`);
      if (scale) {
        await page.getByLabel("Size").selectOption(String(scale));
        const [download] = await Promise.all([page.waitForEvent("download"), page.locator("#save").click()]);
        const saved = readPng(readFileSync(await download.path()));
        assert.ok(saved.rgb.equals(snapshotStill(snapshotTool, angle, { chain, scale }).rgb), `${what}: the saved picture is not the tool's at ${scale}×`);
      }
      assert.deepEqual(problems, [], what);
      await page.close();
    }
  }));

test("the legend names each copy by its orders' products and what they do, orders that agree together, and the chosen one's factors are shown", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, chainAt("translate(40) translate(20) rotate(theta)", "&angle=90"), ON_LAPTOP);
    const entries = page.locator(".chain-legend button");
    assert.deepEqual(await entries.allTextContents(), [
      "T₁·T₂·R = T₂·T₁·R: rotate, then translate (T₂), then translate (T₁)",
      "T₁·R·T₂: translate (T₂), then rotate, then translate (T₁)",
      "T₂·R·T₁: translate (T₁), then rotate, then translate (T₂)",
      "R·T₁·T₂ = R·T₂·T₁: translate (T₂), then translate (T₁), then rotate",
    ]);
    assert.deepEqual(await page.locator(".chain-labels .label").allTextContents(), ["T₁·T₂·R", "T₁·R·T₂", "T₂·R·T₁", "R·T₁·T₂"]);
    // Chosen by keyboard: the next entry, pressed, its product shown with its factors.
    await entries.first().focus();
    await page.keyboard.press("ArrowDown");
    assert.deepEqual(await entries.evaluateAll((buttons) => buttons.map((button) => button.getAttribute("aria-pressed"))), ["false", "true", "false", "false"]);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), await entries.nth(1).textContent());
    assert.match(await page.locator(".chain-product figcaption").textContent(), /^T₁·R·T₂ at θ = 90°: its factors/);
    assert.deepEqual(await page.locator(".chain-factor > span").allTextContents(), ["T₁", "R", "T₂", "T₁·R·T₂"]);
    assert.match(await page.locator(".chain-why").textContent(), /two moves add up/);
    // Stepped, the announcement names each copy's place by its product, and nothing of the two copies.
    await page.locator("#forward").click();
    assert.match(await page.locator("#announce").textContent(), /^θ = 91°: T₁·T₂·R: [^;]+; T₁·R·T₂: /);
    // On paper the legend's colours name the copies; the labels, placed over
    // the screen's picture, are not printed over the printed one.
    await page.emulateMedia({ media: "print" });
    assert.deepEqual(await entries.evaluateAll((buttons) => buttons.map((button) => getComputedStyle(button.querySelector(".swatch")).display !== "none")), [true, true, true, true]);
    assert.equal(await page.locator(".chain-labels").evaluate((labels) => getComputedStyle(labels).display), "none");
    assert.deepEqual(problems, []);
  }));

test("steps are reordered by keyboard, the focus staying on the step moved, and the chain and the address follow", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, chainAt("translate(150,0) rotate(theta) scale(2,1)"), ON_LAPTOP);
    const steps = page.locator(".chain-step");
    await steps.first().getByRole("button", { name: "Move down" }).press("Enter");
    assert.equal(await field(page).inputValue(), "rotate(theta) translate(150,0) scale(2,1)");
    // The focus on the same button of the step moved, which is named with it.
    const focused = () => page.evaluate(() => `${document.activeElement.textContent} of ${document.getElementById(document.activeElement.getAttribute("aria-describedby")).textContent}`);
    assert.equal(await focused(), "Move down of 2. translate");
    await page.keyboard.press("Alt+ArrowDown");
    assert.equal(await field(page).inputValue(), "rotate(theta) scale(2,1) translate(150,0)");
    await page.keyboard.press("Alt+ArrowUp");
    await page.keyboard.press("Alt+ArrowUp");
    assert.equal(await field(page).inputValue(), "translate(150,0) rotate(theta) scale(2,1)");
    await steps.nth(2).getByRole("button", { name: "Remove" }).click();
    await page.waitForFunction(() => new URL(location.href).searchParams.get("chain") === "translate(150,0) rotate(theta)");
    assert.equal(await page.locator(".chain-legend button").count(), 2);
    assert.deepEqual(problems, []);
  }));

test("a chain refused, in the address or in an edit, is said beside the chain with the tool's reason, and the page keeps the last chain it took", { skip }, () =>
  withBrowser(async (browser) => {
    assert.ok(snapshotTool, "set QUORVANE_SNAPSHOT");
    const reason = (chain) => spawnSync(snapshotTool, ["--chain", chain, "0", "never.png"], { encoding: "utf8" }).stderr.split("\n")[0].replace(/^quorvane-snapshot: --chain: (.*): '.*'$/, "$1");
    const bad = "translate(150,0) rotate(theta";
    const { page, problems } = await openExplorer(browser, chainAt(bad, "&angle=30"), ON_LAPTOP);
    const said = page.locator("#chain-said");
    assert.equal(await said.getAttribute("role"), "alert");
    assert.equal(await said.textContent(), `The address’s chain was not taken: ${reason(bad)}. Shown instead: ${SCENE_CHAIN}.`);
    assert.equal(await field(page).inputValue(), SCENE_CHAIN);
    assert.ok(Buffer.from(await canvasRgb(page)).equals(snapshotStill(snapshotTool, 30, { chain: SCENE_CHAIN }).rgb), "the scene's chain is not drawn");
    await page.waitForFunction((chain) => new URL(location.href).searchParams.get("chain") === chain, SCENE_CHAIN);
    // An edit refused: the picture and the address keep the chain, the field what was typed.
    const before = await canvasRgb(page);
    await page.locator(".chain-step").first().getByLabel("x", { exact: true }).fill("15o");
    assert.equal(await said.textContent(), `Not taken: ${reason("translate(15o,0) rotate(theta)")}. The picture keeps ${SCENE_CHAIN}.`);
    assert.deepEqual(await canvasRgb(page), before);
    assert.equal(addressChain(page), SCENE_CHAIN);
    await field(page).fill("rotate(theta) translate(40,0)");
    await field(page).press("Enter");
    assert.equal(await said.isHidden(), true);
    assert.equal(await page.locator(".chain-step").count(), 2);
    // Back to the two copies, at the angle reached.
    await page.locator("#forward").click();
    await Promise.all([page.waitForURL((url) => !url.searchParams.has("chain")), page.getByRole("link", { name: "Back to the two copies" }).click()]);
    assert.equal(new URL(page.url()).searchParams.get("angle"), "31");
    await page.locator("#play:enabled").waitFor();
    assert.equal(await page.locator(".chain-view").count(), 0);
    assert.deepEqual(problems, []);
  }));

test("the labels follow the picture when it is sized again with the state unchanged, and the steps' list is named in the language chosen", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, chainAt(SCENE_CHAIN, "&angle=0"), { viewport: { width: 1000, height: 800 } });
    // Each shown label's left edge within the picture, as the page shows it now.
    const inside = () =>
      page.evaluate(() => {
        const picture = document.getElementById("canvas").getBoundingClientRect();
        return [...document.querySelectorAll(".chain-labels .label")].filter((label) => !label.hidden).map((label) => {
          const box = label.getBoundingClientRect();
          return box.left >= picture.left && box.right <= picture.right + 1;
        });
      });
    assert.deepEqual(await inside(), [true, true], "at 1000 px");
    await page.setViewportSize({ width: 500, height: 800 });
    await page.waitForFunction(() => document.getElementById("canvas").getBoundingClientRect().width < 480);
    await page.waitForTimeout(300);
    assert.deepEqual(await inside(), [true, true], "at 500 px");
    await chooseLanguage(page, "de");
    assert.equal(await page.locator(".chain-steps").getAttribute("aria-label"), de.chainSteps);
    assert.deepEqual(problems, []);
  }));
