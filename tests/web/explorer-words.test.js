// The explorer's words over time, in every language: what a screen reader
// hears (nothing while playing, each change once when paused), one angle
// named at any moment while playing and on the handout printed while
// playing, and the words of the smaller cases: an angle not taken, one minus
// sign, pairs as each language writes them, mirrored states read alike, the
// notes under the actions, and the keys on the Show boxes.
//   QUORVANE_EXPLORER_SITE=build-explorer/site node --test explorer-words.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { animationFrames } from "../support/web/animation.js";
import { openPage, withBrowser } from "../support/web/browser.js";
import { openExplorer, whenStarted } from "../support/web/explorer.js";
import { serveExplorerSite } from "../support/web/explorer-site.js";
import { loadSceneModule, pictureRgb } from "../support/web/scene-module.js";
import { serveSite } from "../support/web/serve.js";
import { heard, listen } from "../support/web/live.js";
import { readNumber } from "./numbers.js";
import { tables } from "../../web/explorer/strings/tables.js";

const served = serveExplorerSite();
const { skip } = served;
const languages = Object.keys(tables);
const LAPTOP = { width: 1366, height: 768 };
const ON_LAPTOP = { viewport: LAPTOP };

test("while playing nothing is said; when paused each change is said once, by one live region, in every language", { skip }, async (t) => {
  await withBrowser(async (browser) => {
    for (const language of languages)
      await t.test(language, async () => {
        const { page, problems } = await openExplorer(browser, `${served.server.url}?lang=${language}&angle=89`, ON_LAPTOP);
        const regions = await listen(page);
        assert.ok(regions.includes("announce"), `the live regions: ${regions.join(", ")}`);
        assert.ok(!regions.includes("angle-shown"), "the readout beside the slider is a live region");
        const angle = () => page.locator("#angle-slider").inputValue();
        const from = await angle();
        await animationFrames(page, 60);
        assert.notEqual(await angle(), from, "the turn did not go on");
        assert.deepEqual(await heard(page), [], "said while playing");

        const field = (id, value) => page.locator(id).fill(value).then(() => page.locator(id).press("Enter"));
        const key = (selector, name) => page.locator(selector).focus().then(() => page.keyboard.press(name));
        const steps = [
          // what the reader does, how many times something is said
          ["Pause", () => page.locator("#play").click(), 1],
          ["Step forward", () => page.locator("#forward").click(), 1],
          ["Step back", () => page.locator("#back").click(), 1],
          ["→ on the picture", () => key("#picture", "ArrowRight"), 1],
          ["Home on the picture", () => key("#picture", "Home"), 1],
          ["the slider", () => page.locator("#angle-slider").fill("120"), 1],
          ["the slider's arrow key", () => key("#angle-slider", "ArrowLeft"), 1],
          ["the angle's field", () => field("#angle-field", "200"), 1],
          ["the move's x field", () => field("#move-x", "40"), 1],
          ["the move's y slider", () => page.locator("#move-y-slider").fill("30"), 1],
          ["a Show box, which moves nothing", () => page.locator("#half-way").click(), 0],
          ["→ on that Show box", () => page.keyboard.press("ArrowRight"), 1],
          ["the speed, which moves nothing", () => page.locator("#speed").selectOption("2"), 0],
          ["12.5 typed, not taken", () => field("#angle-field", "12.5"), 1],
        ];
        for (const [what, act, times] of steps) {
          await act();
          await animationFrames(page, 3);
          const said = await heard(page);
          assert.equal(said.length, times, `${what}: ${JSON.stringify(said)}`);
          for (const { region } of said) assert.equal(region, "announce", what);
          // What is said of a new angle names it.
          if (times === 1 && !what.includes("12.5")) assert.ok(said[0].words.startsWith(`θ = ${await angle()}°`), `${what}: ${said[0].words}`);
        }
        assert.deepEqual(problems, []);
        await page.close();
      });
  });
});

// Everything on the page that names the angle, read at one moment: the
// readout, the field, the sentence, the handout's line, both matrices' labels
// and cells.
const namedAngles = (page) =>
  page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const degrees = (words) => Number(/θ = (\d+)°/.exec(words)?.[1]);
    const matrix = (id) => [...document.querySelectorAll(`#${id} td`)].map((cell) => cell.textContent);
    return {
      readout: degrees(text("angle-shown")),
      field: Number(document.getElementById("angle-field").value),
      where: degrees(text("where")),
      handout: degrees(text("handout")),
      green: degrees(document.getElementById("green-matrix").getAttribute("aria-label")),
      red: degrees(document.getElementById("red-matrix").getAttribute("aria-label")),
      cells: [...matrix("green-matrix"), ...matrix("red-matrix")],
    };
  });

// Every name of the angle is `degrees`, and the cells of both matrices are
// its cos and sin (a degree apart, one of them differs by 0.012 or more).
function assertOneAngle(named, degrees, language, when) {
  const { cells, ...names } = named;
  for (const [where, angle] of Object.entries(names)) assert.equal(angle, degrees, `${when}: the ${where} names ${angle}°, not ${degrees}° (${JSON.stringify(named)})`);
  const [c, s] = [Math.cos((degrees * Math.PI) / 180), Math.sin((degrees * Math.PI) / 180)];
  for (const offset of [0, 9]) {
    const turn = [0, 1, 3, 4].map((k) => readNumber(cells[offset + k], language));
    const expected = [c, -s, s, c];
    turn.forEach((value, k) => assert.ok(Math.abs(value - expected[k]) < 0.0006, `${when}: the cell ${cells[offset + [0, 1, 3, 4][k]]} is not of ${degrees}°`));
  }
}

test("while playing, the readout, the field, the sentences and the matrices name one angle at every moment, changing together at a readable pace", { skip }, async (t) => {
  await withBrowser(async (browser) => {
    for (const language of languages)
      await t.test(language, async () => {
        const { page, problems } = await openExplorer(browser, `${served.server.url}?lang=${language}`, ON_LAPTOP);
        const seen = new Set();
        // Read at moments of every kind: right after a frame, and between frames.
        for (let k = 0; k < 16; ++k) {
          if (k % 2) await animationFrames(page, 1 + (k % 5));
          else await page.waitForTimeout(40 + 23 * k);
          const named = await namedAngles(page);
          assertOneAngle(named, named.readout, language, `sample ${k}`);
          seen.add(named.readout);
        }
        assert.ok(seen.size >= 2, `the words named only ${[...seen]}° while playing`);
        // Four times a second, not with every degree.
        const changes = await page.evaluate(
          () =>
            new Promise((done) => {
              let count = 0;
              new MutationObserver(() => ++count).observe(document.getElementById("angle-shown"), { childList: true, characterData: true, subtree: true });
              setTimeout(() => done(count), 1000);
            }),
        );
        assert.ok(changes >= 1 && changes <= 6, `the readout changed ${changes} times in a second`);
        assert.deepEqual(problems, []);
        await page.close();
      });
  });
});

test("printed while playing, the handout's picture, words and matrices are of one angle, and the turn holds while it prints", { skip }, () =>
  withBrowser(async (browser) => {
    // The module's pictures inked for paper, as the handout prints them.
    const scene = await loadSceneModule(readFileSync(join(served.site, "quorvane-explorer.wasm")));
    const paperAngleOf = (rgb) => Array.from({ length: 360 }, (_, angle) => angle).find((angle) => pictureRgb(scene, angle, { x: 150, y: 0 }, scene.quorvane_paper_option()).equals(rgb));
    {
      const { page, problems } = await openExplorer(browser, `${served.server.url}?labels=off`, ON_LAPTOP);
      for (let round = 0; round < 4; ++round) {
        await page.emulateMedia({ media: "screen" });
        await page.waitForTimeout(90 + 70 * round);
        const before = await page.locator("#print-picture").getAttribute("src");
        await page.emulateMedia({ media: "print" });
        await page.waitForFunction((old) => document.getElementById("print-picture").src !== old, before);
        // Long enough for the words to have moved on, had the turn not held.
        await page.waitForTimeout(400);
        const printed = await page.evaluate(async () => {
          const image = document.getElementById("print-picture");
          await image.decode();
          const canvas = document.createElement("canvas");
          canvas.width = image.naturalWidth;
          canvas.height = image.naturalHeight;
          canvas.getContext("2d").drawImage(image, 0, 0);
          const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
          // One pixel of each 3 x 3 block: the picture at its own size, as RGB.
          let rgb = "";
          for (let y = 0; y < canvas.height; y += 3)
            for (let x = 0; x < canvas.width; x += 3) for (let k = 0; k < 3; ++k) rgb += String.fromCharCode(data[(y * canvas.width + x) * 4 + k]);
          return { rgb: btoa(rgb), alt: image.alt, slider: Number(document.getElementById("angle-slider").value) };
        });
        const degrees = paperAngleOf(Buffer.from(printed.rgb, "base64"));
        assert.notEqual(degrees, undefined, `round ${round}: the printed picture is none of the module's pictures for paper`);
        assertOneAngle(await namedAngles(page), degrees, "en", `round ${round}`);
        assert.match(printed.alt, new RegExp(`^θ = ${degrees}°`), `round ${round}: the printed picture's words`);
        assert.equal(printed.slider, degrees, `round ${round}: the turn went on while printing`);
      }
      // Back on the screen, the turn goes on.
      await page.emulateMedia({ media: "screen" });
      const held = await page.locator("#angle-slider").inputValue();
      await page.waitForFunction((angle) => document.getElementById("angle-slider").value !== angle, held);
      assert.deepEqual(problems, []);
    }
  }));

// The texts of the elements `selector` names, and of their labels.
const texts = (page, selector) =>
  page.evaluate((within) => {
    const found = [];
    for (const root of document.querySelectorAll(within)) {
      // Spaces as written: French keeps a no-break space before its semicolon.
      found.push(root.textContent.replace(/[ \t\n\r]+/g, " ").trim());
      for (const element of root.querySelectorAll("[aria-label]")) found.push(element.getAttribute("aria-label"));
    }
    return found.filter(Boolean);
  }, selector);

test("the smaller cases of the words, in every language", { skip }, async (t) => {
  await withBrowser(async (browser) => {
    for (const language of languages) {
      const words = tables[language];
      const fill = (template, values) => template.replace(/\{(\w+)\}/g, (_, name) => values[name]);

      await t.test(`${language}: an angle that is not whole degrees is said not to be taken, typed or in the address, and the note goes with the next change`, async () => {
        const cases = [
          // the address, what is typed in the field, the note, the angle kept
          { query: "&angle=45&paused", typed: "12.5", note: fill(words.angleWhole, { typed: `12${words.decimalMark}5` }), angle: "45" },
          { query: "&angle=45.5&paused", note: fill(words.angleNotInAddress, { typed: `45${words.decimalMark}5` }), angle: "0" },
          { query: "&angle=abc&paused", note: fill(words.angleNotInAddress, { typed: "abc" }), angle: "0" },
          // Embedded, the note is within the frame, and the frame still does not scroll.
          { query: "&embed&angle=-7.25&paused", note: fill(words.angleNotInAddress, { typed: `\u22127${words.decimalMark}25` }), angle: "0", viewport: { width: 560, height: 315 } },
          { query: "&embed&angle=45&paused", typed: "12.5", note: fill(words.angleWhole, { typed: `12${words.decimalMark}5` }), angle: "45", viewport: { width: 560, height: 315 } },
        ];
        for (const { query, typed, note, angle, viewport = LAPTOP } of cases) {
          const { page, problems } = await openExplorer(browser, `${served.server.url}?lang=${language}${query}`, { viewport });
          if (typed) {
            assert.equal(await page.locator("#angle-note").isVisible(), false, `${query}: a note before anything was typed`);
            await page.locator("#angle-field").fill(typed);
            await page.locator("#angle-field").press("Enter");
          }
          assert.equal(await page.locator("#angle-note").textContent(), note, query);
          assert.equal(await page.locator("#angle-note").isVisible(), true, query);
          // On the screen, where the reader looks.
          await page.evaluate(() => window.scrollTo(0, 0));
          const box = await page.locator("#angle-note").boundingBox();
          assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width && box.y + box.height <= viewport.height, `${query}: the note at ${JSON.stringify(box)}`);
          if (query.includes("embed")) assert.ok(await page.evaluate(() => document.documentElement.scrollHeight <= innerHeight), `${query}: the frame scrolls`);
          assert.equal(await page.locator("#angle-field").inputValue(), angle, query);
          assert.equal(await page.locator("#angle-slider").inputValue(), angle, query);
          await page.locator("#forward").click();
          assert.equal(await page.locator("#angle-note").isVisible(), false, `${query}: the note stays after a step`);
          assert.deepEqual(problems, []);
          await page.close();
        }
      });

      await t.test(`${language}: one minus sign, U+2212, and pairs written with a separator that is not the decimal mark`, async () => {
        const { page, problems } = await openExplorer(browser, `${served.server.url}?lang=${language}&angle=30&paused&move=-100,50&halfway`, ON_LAPTOP);
        const shown = await texts(page, "#mathematics, #where, #handout");
        const all = shown.join(" ");
        assert.deepEqual(shown.filter((text) => /-\d/.test(text)), [], "a hyphen for a minus sign");
        const cells = await page.locator(".matrix td").allTextContents();
        for (const cell of [`\u22120${words.decimalMark}500`, `\u2212100${words.decimalMark}0`]) assert.ok(cells.includes(cell), `${cell} among ${cells.join(" ")}`);
        // Every pair of numbers, and how it is written.
        const pairs = [...all.matchAll(/\((\u2212?\d+)(\u00a0?[;,]) (\u2212?\d+)\)/g)].map((match) => match[0]);
        const separator = words.decimalMark === "," ? (language === "fr" ? "\u00a0;" : ";") : ",";
        assert.ok(pairs.length >= 5, `the pairs: ${pairs.join(" ")}`);
        for (const pair of pairs) assert.ok(pair.includes(`${separator} `), `${pair}: not as ${language} writes a pair`);
        assert.ok(pairs.includes(`(\u2212100${separator} 50)`), `the move among ${pairs.join(" ")}`);
        assert.deepEqual(problems, []);
        await page.close();
      });

      await t.test(`${language}: mirrored states read alike`, async () => {
        const { page, problems } = await openExplorer(browser, `${served.server.url}?lang=${language}&paused`, ON_LAPTOP);
        // Each pair of states mirror images of each other across the x axis,
        // red less than a pixel from the centre across, above or below.
        for (const [move, angles] of [["1,0", [30, 330]], ["3,0", [10, 350]], ["0,1", [60, 120]]]) {
          const read = [];
          for (const angle of angles) {
            await page.goto(`${served.server.url}?lang=${language}&paused&angle=${angle}&move=${move}`);
            await whenStarted(page);
            read.push((await page.locator("#where").textContent()).replace(`θ = ${angle}°`, "θ"));
          }
          // Each copy less than a pixel off the centre line on either side: the same words.
          assert.equal(read[0], read[1], `move ${move} at ${angles.join("° and ")}°`);
        }
        assert.deepEqual(problems, []);
        await page.close();
      });

      await t.test(`${language}: the note under the actions goes with the next change; in a frame, Save picture says the page around may not allow downloads`, async () => {
        // A browser that cannot copy: the link is offered to copy by hand.
        const context = await browser.newContext({ viewport: LAPTOP });
        await context.addInitScript(() => Object.defineProperty(navigator, "clipboard", { value: undefined }));
        const page = await context.newPage();
        await page.goto(`${served.server.url}?lang=${language}&angle=10&paused`);
        await whenStarted(page);
        const note = () => page.locator("#copied").textContent();
        await page.locator("#copy").click();
        assert.equal(await note(), fill(words.linkNotCopied, { link: page.url() }));
        await page.locator("#forward").click();
        assert.equal(await note(), "", "the link to copy by hand stays after the state changed");
        // While playing the link is of a playing explorer: the frames leave it be.
        await page.locator("#play").click();
        await page.locator("#copy").click();
        await animationFrames(page, 20);
        assert.match(await note(), new RegExp(words.linkNotCopied.split("{link}")[0].replace(/[.?()]/g, "\\$&")));
        await page.locator("#play").click();
        assert.equal(await note(), "", "the note stays after pausing");
        // Saved from the page itself: nothing to say.
        const [download] = await Promise.all([page.waitForEvent("download"), page.locator("#save").click()]);
        assert.match(download.suggestedFilename(), /^quorvane-\d+\.png$/);
        assert.equal(await note(), "");
        await context.close();

        // In a frame that does not allow downloads.
        const dir = mkdtempSync(join(tmpdir(), "quorvane-sandbox-"));
        writeFileSync(
          join(dir, "index.html"),
          `<!doctype html><title>Course</title><link rel="icon" href="data:,"><iframe sandbox="allow-scripts allow-same-origin" src="${served.server.url}?lang=${language}&angle=10&paused" width="1000" height="700" title="Quorvane"></iframe>`,
        );
        const host = await serveSite(dir);
        try {
          const { page: hostPage } = await openPage(browser, host.url, { viewport: LAPTOP });
          const frame = hostPage.frameLocator("iframe");
          await whenStarted(frame);
          await frame.locator("#save").click();
          await frame.locator("#copied").filter({ hasText: /./ }).waitFor();
          assert.equal(await frame.locator("#copied").textContent(), words.savedInFrame);
          await hostPage.close();
        } finally {
          host.close();
          rmSync(dir, { recursive: true, force: true });
        }
      });
    }
  });
});

test("the explorer's own check boxes take its keys: ← and → step, Home goes to 0, Space ticks the box", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, `${served.server.url}?angle=100&paused`, ON_LAPTOP);
    const angle = async () => Number(await page.locator("#angle-slider").inputValue());
    for (const box of ["#half-way", "#path", "#labels-on"]) {
      await page.locator(box).click();
      const ticked = await page.locator(box).isChecked();
      const from = await angle();
      await page.keyboard.press("ArrowRight");
      await page.keyboard.press("ArrowRight");
      await page.keyboard.press("ArrowLeft");
      assert.equal(await angle(), from + 1, `${box}: ← and →`);
      await page.keyboard.press("Space");
      assert.equal(await page.locator(box).isChecked(), !ticked, `${box}: Space`);
      assert.equal(await page.locator("#play").textContent(), "Play", `${box}: Space played`);
      await page.keyboard.press("Home");
      assert.equal(await angle(), 0, `${box}: Home`);
      await page.locator("#angle-field").fill("100");
      await page.locator("#angle-field").press("Enter");
    }
    assert.deepEqual(problems, []);
  }));

test("on a touch screen, the angle's and the move's sliders are at least 24 px tall", { skip }, () =>
  withBrowser(async (browser) => {
    const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const { page, problems } = await openExplorer(browser, `${served.server.url}?angle=30&paused`, phone);
    for (const slider of ["#angle-slider", "#move-x-slider", "#move-y-slider"]) {
      const { height } = await page.locator(slider).boundingBox();
      assert.ok(height >= 24, `${slider} is ${height} px tall`);
    }
    assert.deepEqual(problems, []);
  }));
