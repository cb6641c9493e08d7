// The lesson while a step asks: every control that could give the answer
// away tried before answering (the angle's slider, field and keys, Play,
// Play the steps, the matrices, the legend, the places' sentence, the
// labels, the address) and the answer nowhere on the page, in its words nor
// in the picture, until the step is answered; then all of it there. A first
// wrong answer gets a hint without the answer, which Show me gives, in every
// language; a mark's reach on a phone.
//   QUORVANE_EXPLORER_SITE=build-explorer/site node --test lesson-asking.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { animationFrames } from "../support/web/animation.js";
import { withBrowser } from "../support/web/browser.js";
import { openExplorer } from "../support/web/explorer.js";
import { serveExplorerSite } from "../support/web/explorer-site.js";
import { chooseLanguage } from "../support/web/language.js";
import { heard, listen } from "../support/web/live.js";
import { tables } from "../../web/explorer/strings/tables.js";
import { MOVE, STEPS, give, redAt } from "./lesson-walk.js";

const served = serveExplorerSite();
const { skip } = served;
const ON_LAPTOP = { viewport: { width: 1366, height: 768 } };
const en = tables.en;
const fill = (template, values) => template.replace(/\{(\w+)\}/g, (_, name) => values[name]);
const whole = ({ x, y }) => ({ x: Math.round(x) + 0, y: Math.round(y) + 0 });

// Red's place at 90° with the scene's move, as the page says it.
const RED_AT_QUARTER = fill(en.below, { y: 150 });

// What gives each asking step's answer away, in English: where red is said
// to be, and sentences that state the answer; and where red is drawn at its
// answer (from the picture's centre, y down).
const GIVEAWAYS = [
  { words: [`red is ${fill(en.right, { x: 150 })}`], red: MOVE },
  { words: [`red is ${RED_AT_QUARTER}`], red: whole(redAt(90, MOVE)) },
  { words: [en.legendRed, en.sameTurn.split(" R(θ)")[0], en.stageRedSwings.split("{angle}")[0]] },
  { words: ["(0, 150)", fill(en.redMatrix, { angle: 90 })] },
  { words: ["(100, 0)", fill(en.redMatrix, { angle: 90 })] },
];

// Everything the page says: its text as shown, the live region's words, and
// what labels and describes the picture and the matrices.
const pageWords = (page) =>
  page.evaluate(() => {
    const described = (document.getElementById("canvas").getAttribute("aria-describedby") ?? "").split(" ").filter(Boolean);
    const labels = [...document.querySelectorAll("[aria-label]")].filter((e) => e.getClientRects().length > 0).map((e) => e.getAttribute("aria-label"));
    return [document.body.innerText, ...described.map((id) => document.getElementById(id).textContent), ...labels, ...window.heard.map(({ words }) => words)].join("\n");
  });

// The red pixels drawn within 40 picture pixels of `at`, on the canvas as shown.
const redNear = (page, at) =>
  page.evaluate((at) => {
    const canvas = document.getElementById("canvas");
    const style = getComputedStyle(document.documentElement);
    const scale = canvas.width / parseFloat(style.getPropertyValue("--scene-width"));
    const [cx, cy] = [canvas.width / 2 + at.x * scale, canvas.height / 2 + at.y * scale];
    const reach = Math.ceil(40 * scale);
    const { data } = canvas.getContext("2d").getImageData(Math.round(cx - reach), Math.round(cy - reach), 2 * reach, 2 * reach);
    let red = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] >= 200 && data[i + 1] < 60 && data[i + 2] < 60) ++red;
    return red;
  }, at);

// The red pixels of the handout's picture, printed as the page stands (the
// screen's red or the paper's, anywhere in it).
const printedRed = (page) =>
  page.evaluate(async () => {
    window.dispatchEvent(new Event("beforeprint"));
    const picture = document.getElementById("print-picture");
    await picture.decode();
    const canvas = document.createElement("canvas");
    [canvas.width, canvas.height] = [picture.naturalWidth, picture.naturalHeight];
    const context = canvas.getContext("2d");
    context.drawImage(picture, 0, 0);
    const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
    let red = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] >= 150 && data[i + 1] < 60 && data[i + 2] < 60) ++red;
    return red;
  });

// The controls that set the angle, and whether each is offered.
const TIME = ["#play", "#back", "#forward", "#angle-slider", "#angle-field", "#stages-play"];
const offered = (page) => page.evaluate((selectors) => selectors.map((selector) => !document.querySelector(selector).disabled), TIME);
const shows = (page, selector) => page.locator(selector).isVisible();

// Tries every way to the angle that would show the answer (clicks on the
// time's controls, a value typed and slid, the picture's keys) and to the
// copies' places said again (the language chosen again).
async function tryTheTime(page, target) {
  for (const selector of ["#play", "#forward", "#stages-play"]) await page.locator(selector).click({ force: true });
  const slider = await page.locator("#angle-slider").boundingBox();
  await page.mouse.click(slider.x + slider.width / 4, slider.y + slider.height / 2);
  await page.locator("#angle-field").click({ force: true });
  await page.keyboard.type(String(target));
  await page.keyboard.press("Enter");
  await page.locator("#picture").focus();
  for (const key of ["ArrowRight", "ArrowLeft", "ArrowLeft", " ", "Home", "End"]) await page.keyboard.press(key);
  for (const language of ["es", "en"]) await chooseLanguage(page, language);
  await animationFrames(page, 10);
}

test("while a step asks, no control, word, number or pixel gives its answer away; once answered, all of it is there", { skip }, () =>
  withBrowser(async (browser) => {
    for (const [index, giveaway] of GIVEAWAYS.entries()) {
      const step = STEPS[index];
      const number = index + 1;
      const where = `step ${number} (${step.key})`;
      const { page, problems } = await openExplorer(browser, `${served.server.url}?lesson=${number}&paused`, ON_LAPTOP);
      await listen(page);
      const angle = await page.locator("#angle-slider").inputValue();
      await tryTheTime(page, 90);
      assert.equal(await page.locator("#angle-slider").inputValue(), angle, `${where}: the angle was changed`);
      assert.equal(await page.evaluate(() => new URL(location.href).searchParams.get("angle")), angle, `${where}: the address's angle`);
      assert.deepEqual(await offered(page), TIME.map(() => false), `${where}: the time's controls offered (${TIME.join(", ")})`);
      // No other view offered, which would open with the step and show its picture.
      assert.equal(await page.locator("#layer-links a").count(), 0, `${where}: another view offered`);
      for (const selector of ["#mathematics", "#legend", "#where", "#red-matrix", "#why"]) assert.equal(await shows(page, selector), false, `${where}: ${selector} shown`);
      const said = await pageWords(page);
      for (const words of giveaway.words) assert.ok(!said.includes(words), `${where}: "${words}" is on the page`);
      if (giveaway.red) {
        assert.equal(await redNear(page, giveaway.red), 0, `${where}: red drawn at its answer`);
        assert.equal(await shows(page, "#label-red"), index !== 0, `${where}: red's label`);
        if (index === 0) {
          assert.equal(await printedRed(page), 0, `${where}: red printed`);
          assert.equal(await page.locator("#print-picture").getAttribute("alt"), en.pictureLabel, `${where}: the printed picture's text`);
        }
      }

      await give(page, page.keyboard, step.kind, step.right, "pointer");
      await page.waitForFunction(() => window.heard.some(({ words }) => words.includes(document.querySelector(".lesson-feedback").textContent)), null, { timeout: 10000 });
      await animationFrames(page, 10);
      assert.deepEqual(await offered(page), TIME.map(() => true), `${where}, answered: the time's controls offered`);
      for (const selector of ["#mathematics", "#legend", "#where"]) assert.ok(await shows(page, selector), `${where}, answered: ${selector} not shown`);
      // Play the steps names each stage: the words of step 3's answer among them.
      if (number === 3) {
        await page.locator("#stages-play").click();
        await page.waitForFunction((words) => document.getElementById("why").textContent.startsWith(words), en.stageRedSwings.split("{angle}")[0], { timeout: 15000 });
      }
      const answered = await pageWords(page);
      for (const words of giveaway.words) assert.ok(answered.includes(words), `${where}, answered: "${words}" is not on the page`);
      if (giveaway.red) {
        assert.ok((await redNear(page, giveaway.red)) > 0, `${where}, answered: red not drawn at its answer`);
        assert.ok(await shows(page, "#label-red"), `${where}, answered: red's label`);
        if (index === 0) assert.ok((await printedRed(page)) > 0, `${where}, answered: red not printed`);
      }
      assert.deepEqual(problems, [], where);
      await page.close();
    }
  }));

// The words a step's answer is said in, which its hint and first feedback
// must not hold: where red is, its column, the angle, the right choice.
const answerWords = (words, step) =>
  ({
    coincide: [words.lesson_coincide_choice_b],
    mark: [fill(words.below, { y: 150 })],
    why: [words.lesson_why_choice_b],
    column: [`${fill(words.lessonAnswerColumn, { x: 0, y: 150 }).match(/\(.*\)/)[0]}`],
    columnUp: [`${fill(words.lessonAnswerColumn, { x: 100, y: 0 }).match(/\(.*\)/)[0]}`],
    above: ["270"],
  })[step.key];

test("in every language a first wrong answer gets a hint that is not the answer, and Show me gives the answer", { skip }, () =>
  withBrowser(async (browser) => {
    for (const language of Object.keys(tables)) {
      const words = tables[language];
      for (const [index, step] of STEPS.entries()) {
        if (step.kind === "end") continue;
        const where = `${language}, step ${index + 1} (${step.key})`;
        const { page, problems } = await openExplorer(browser, `${served.server.url}?lesson=${index + 1}&paused&lang=${language}`, ON_LAPTOP);
        await listen(page);
        await give(page, page.keyboard, step.kind, step.wrong[0], "pointer");
        await page.locator(".lesson-hint").waitFor();
        const first = await page.locator(".lesson-feedback").textContent();
        const hint = await page.locator(".lesson-hint").textContent();
        await page.locator(".lesson-show-me").click();
        await page.waitForFunction((first) => document.querySelector(".lesson-feedback").textContent !== first, first, { timeout: 10000 });
        const answer = await page.locator(".lesson-feedback").textContent();
        assert.notEqual(hint, answer, `${where}: the hint is the answer`);
        assert.ok(!`${first} ${hint}`.includes(answer), `${where}: the first feedback "${first}" or the hint "${hint}" holds the answer "${answer}"`);
        for (const told of answerWords(words, step)) assert.ok(!`${first} ${hint}`.toLowerCase().includes(told.toLowerCase()), `${where}: "${told}" in "${first} ${hint}"`);
        assert.equal(await page.locator(".lesson-hint").isVisible(), false, `${where}: the hint beside the answer`);
        assert.equal(await page.locator(".lesson-show-me").isVisible(), false, `${where}: Show me beside the answer`);
        // Show me gone, the focus is on Next, not on the page's body.
        assert.equal(await page.evaluate(() => document.activeElement?.id), "lesson-next", `${where}: the focus after Show me`);
        if (step.kind === "point" || step.kind === "column") assert.equal(await page.locator("#angle-slider").inputValue(), "90", `${where}: Show me played to 90°`);
        if (step.kind === "angle") assert.equal(await page.locator("#angle-slider").inputValue(), "270", `${where}: Show me set the angle`);
        if (step.kind === "point") assert.ok(answer.includes(fill(words.below, { y: 150 })), `${where}: where red is, in "${answer}"`);
        assert.deepEqual(problems, [], where);
        await page.close();
      }
    }
  }));

// The boxes of `selectors` on the page, once it has stopped scrolling.
async function settledBoxes(page, selectors) {
  let last = null;
  for (let k = 0; k < 100; ++k) {
    const now = await page.evaluate(() => [scrollX, scrollY, document.getElementById("lesson").scrollTop].join());
    if (now === last) break;
    last = now;
    await animationFrames(page, 3);
  }
  return page.evaluate((selectors) => selectors.map((selector) => document.querySelector(selector).getBoundingClientRect().toJSON()), selectors);
}

const PHONE = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };

test("on a phone upright and sideways, after every answer the feedback is on screen with the question, and each step starts with its question and the picture on screen", { skip }, () =>
  withBrowser(async (browser) => {
    const views = [
      { name: "upright", viewport: { width: 390, height: 844 } },
      // Without animation for reduced motion: in place at once.
      { name: "sideways, reduced motion", viewport: { width: 844, height: 390 }, reducedMotion: "reduce" },
    ];
    for (const { name, viewport, reducedMotion } of views) {
      const { page, problems } = await openExplorer(browser, `${served.server.url}?lesson`, { ...PHONE, viewport, reducedMotion });
      await listen(page);
      // Each box shown wholly on screen; with `ending`, the first only its
      // end, where all do not fit (a long question above long feedback), and
      // not even that where what lies below it fills the screen by itself.
      const onScreen = async (what, selectors, { ending = false } = {}) => {
        const all = reducedMotion ? await page.evaluate((selectors) => selectors.map((s) => document.querySelector(s).getBoundingClientRect().toJSON()), selectors) : await settledBoxes(page, selectors);
        const boxes = all.filter((box) => box.height > 0);
        const fit = boxes.at(-1).bottom - boxes[0].top <= viewport.height;
        const belowFills = boxes.at(-1).bottom - boxes[0].bottom + 1 > viewport.height;
        for (const [k, box] of boxes.entries()) {
          if (ending && k === 0 && !fit && belowFills) continue;
          const top = ending && k === 0 && !fit ? box.bottom - 1 : box.top;
          assert.ok(top >= 0 && box.bottom <= viewport.height + 1, `${name}, ${what}: box ${k} of ${selectors} at ${box.top} to ${box.bottom}`);
        }
      };
      // Play held, the status does not offer it (reduced motion's "Play starts it").
      assert.equal(await page.locator("#status").isVisible(), false, `${name}: the status offers the held Play`);
      for (const [index, step] of STEPS.entries()) {
        const where = `step ${index + 1}`;
        await onScreen(`${where} begins`, [".lesson-question", "#canvas"]);
        if (step.kind === "end") break;
        for (const answer of [step.wrong[0], step.right]) {
          await give(page, page.keyboard, step.kind, answer, "pointer");
          await page.waitForFunction(() => window.heard.some(({ words }) => words.includes(document.querySelector(".lesson-feedback").textContent)), null, { timeout: 10000 });
          await onScreen(`${where}, ${JSON.stringify(answer)}`, [".lesson-question", ".lesson-feedback", ".lesson-hint"], { ending: true });
        }
        await heard(page);
        await page.locator("#lesson-next").click();
      }
      assert.deepEqual(problems, [], name);
      await page.close();
    }
  }));

test("a tap 60 picture pixels from red is near enough on a phone, where that is 34 CSS pixels, but not on a laptop, where it is 60", { skip }, () =>
  withBrowser(async (browser) => {
    const tap = { x: 60, y: 150 };
    for (const [name, options, right] of [["phone", { ...PHONE, viewport: { width: 390, height: 844 } }, true], ["laptop", ON_LAPTOP, false]]) {
      const { page, problems } = await openExplorer(browser, `${served.server.url}?lesson=2`, options);
      await listen(page);
      await give(page, page.keyboard, "point", tap, "pointer");
      await page.waitForFunction(() => window.heard.some(({ words }) => words.includes(document.querySelector(".lesson-feedback").textContent)), null, { timeout: 10000 });
      assert.equal((await page.locator(".lesson-feedback").textContent()).includes(en.lesson_mark_right.split(":")[0]), right, `${name}: the tap judged right`);
      // A tap on a picture drawn smaller than its pixels lands in a pixel next to the one aimed at: beyond 30 all the same.
      const [x, y] = (await page.locator(".lesson-mark").getAttribute("data-at")).split(",").map(Number);
      assert.ok(Math.hypot(x - 0, y - 150) > 50, `${name}: the mark at ${x}, ${y}`);
      assert.deepEqual(problems, [], name);
      await page.close();
    }
  }));
