// The lesson (?lesson) in every language, by the keyboard alone and by
// pointer: each step's right and wrong answers checked against the turn
// worked out here (lesson-walk.js), feedback that names the answer's own
// case, a hint at the first wrong answer and the answer at the second, the
// mark kept and the column shown against the matrix once the answer shows, Back and Next, and the question, each
// answer and its feedback said once by the page's live region; the address's
// lesson=N; every step on a phone upright and sideways, a laptop, the embed
// view and full screen; axe-core on each kind of step.
//   QUORVANE_EXPLORER_SITE=build-explorer/site node --test lesson.test.js
// QUORVANE_LESSON_SHOTS=DIR also saves a screenshot of each step in each view.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { animationFrames } from "../support/web/animation.js";
import { axeViolations } from "../support/web/axe.js";
import { pagesSideBySide, withBrowser } from "../support/web/browser.js";
import { openExplorer } from "../support/web/explorer.js";
import { serveExplorerSite } from "../support/web/explorer-site.js";
import { chooseLanguage } from "../support/web/language.js";
import { heard, listen } from "../support/web/live.js";
import { tables } from "../../web/explorer/strings/tables.js";
import { STEPS, give, press, stepShown } from "./lesson-walk.js";
import { readNumber } from "./numbers.js";

const served = serveExplorerSite();
const { skip } = served;
const LAPTOP = { width: 1366, height: 768 };
const PROJECTOR = { width: 1920, height: 1080 };
const shots = process.env.QUORVANE_LESSON_SHOTS;
const ON_LAPTOP = { viewport: LAPTOP };
const QUESTIONS = STEPS.filter((step) => step.kind !== "end").length;

// What was said after an action: exactly one announcement, by #announce,
// once it comes (after the picture has played, for a prediction); with
// `angle`, the explorer's own one for the angle the learner set before it.
async function saidOnce(page, what, angle = null) {
  const count = angle === null ? 1 : 2;
  await page.waitForFunction((count) => window.heard.length >= count, count, { timeout: 10000 }).catch(() => assert.fail(`${what}: nothing was said`));
  await animationFrames(page, 5);
  const said = await heard(page);
  assert.equal(said.length, count, `${what}: ${JSON.stringify(said)}`);
  for (const { region } of said) assert.equal(region, "announce", what);
  if (angle !== null) assert.ok(said[0].words.startsWith(`θ = ${angle}°`), `${what}: the angle set was said as ${said[0].words}`);
  return said.at(-1).words;
}

// The words of a template before its first value: what a sentence made
// from it begins with.
const opening = (template) => template.split("{")[0];
const text = (page, selector) => page.locator(selector).textContent();
// Where the keyboard's focus is: on a control of the step (the panel's, or
// the mark on the picture), never left on the page's body.
const focusOnStep = (page) => page.evaluate(() => document.activeElement?.closest("#lesson, .lesson-mark") ? null : document.activeElement?.localName ?? "nothing");

// The answers a walk gives: by the keyboard, two wrong ones and then the
// right one at every step; by pointer, right at once at the odd steps and
// after one wrong answer at the even ones.
const plan = (how, number, step) =>
  how === "keyboard" ? [...step.wrong, step.right] : number % 2 === 1 ? [step.right] : [step.wrong[0], step.right];

test("the whole lesson by the keyboard alone and by pointer, in every language: right and wrong answers, a hint at the first wrong one and the answer at the second, Back and Next, each said once", { skip, concurrency: pagesSideBySide() }, async (t) => {
  const walks = Object.keys(tables).flatMap((language) => ["keyboard", "pointer"].map((how) => ({ language, how })));
  // Each walk in a browser of its own: pages of one browser share its
  // renderer, and would wait on each other.
  await Promise.all(walks.map(({ language, how }) =>
      t.test(`${language}, ${how}`, () => withBrowser(async (browser) => {
          const words = tables[language];
          const { page, problems } = await openExplorer(browser, `${served.server.url}?lesson&lang=${language}`, ON_LAPTOP);
          await listen(page);
          let firstRight = 0;
          let lastFeedback = null;
          for (const [index, step] of STEPS.entries()) {
            const number = index + 1;
            const where = `step ${number} (${step.key})`;
            assert.equal(await stepShown(page), number, `${where}: the address's lesson=`);
            assert.equal(await text(page, ".lesson-heading"), words[`lesson_${step.key}_title`], where);
            if (step.kind === "end") {
              assert.match(await text(page, ".lesson-summary"), new RegExp(`\\b${firstRight}\\b.*\\b${QUESTIONS}\\b`), `${where}: the score`);
              break;
            }
            // Back once, from the second step, before it is answered; the first keeps what it said.
            if (number === 2) {
              await press(page, page.keyboard, "#lesson-back", how);
              assert.equal(await stepShown(page), 1, "Back");
              assert.ok((await saidOnce(page, "Back")).includes(words.lesson_coincide_title), "Back: the step's question said");
              assert.equal(await text(page, ".lesson-feedback"), lastFeedback, "Back: the first step's feedback");
              await press(page, page.keyboard, "#lesson-next", how);
              await saidOnce(page, "Next, after Back");
            }
            let wrongs = 0;
            for (const [k, answer] of plan(how, number, step).entries()) {
              const right = JSON.stringify(answer) === JSON.stringify(step.right);
              if (k === 0 && right) ++firstRight;
              if (!right) ++wrongs;
              const what = `${where}, ${JSON.stringify(answer)}`;
              await give(page, page.keyboard, step.kind, answer, how);
              const said = await saidOnce(page, what, step.kind === "angle" ? answer : null);
              if (how === "keyboard") assert.equal(await focusOnStep(page), null, `${what}: the focus, once answered`);
              const feedback = await text(page, ".lesson-feedback");
              // Why the answer is right or wrong; from the second wrong answer on, the answer too.
              const why = { choose: `lesson_${step.key}_feedback_${answer}`, point: right ? "lessonDistanceRed" : "lessonDistance" }[step.kind] ?? `lesson_${step.key}_${right ? "right" : "wrong"}`;
              assert.ok(feedback.includes(opening(words[why])), `${what}: the feedback "${feedback}" is not ${why}'s`);
              const shown = !right && wrongs >= 2;
              assert.equal(feedback.includes(opening(words[`lesson_${step.key}_answer`])), shown, `${what}: the answer in "${feedback}" after ${wrongs} wrong answers`);
              assert.ok(said.includes(feedback), `${what}: the feedback was not said: ${said}`);
              lastFeedback = feedback;
              // The hint at the first wrong answer, said with the feedback, with Show me beside it.
              const hint = page.locator(".lesson-hint");
              const hinted = !right && wrongs === 1;
              assert.equal(await hint.isVisible(), hinted, `${what}: the hint after ${wrongs} wrong answers`);
              assert.equal(await page.locator(".lesson-show-me").isVisible(), hinted, `${what}: Show me after ${wrongs} wrong answers`);
              if (hinted) {
                assert.ok((await hint.textContent()).startsWith(opening(words[`lesson_${step.key}_hint`])), `${what}: the hint`);
                assert.ok(said.includes(await hint.textContent()), `${what}: the hint was not said`);
              }
              // A prediction is played to 90° once right or shown, not before.
              const played = right || wrongs >= 2;
              if (step.kind === "point") {
                assert.equal(await page.locator("#angle-slider").inputValue(), played ? "90" : "0", `${what}: played to 90°`);
                assert.equal(await page.locator(".lesson-mark").getAttribute("data-at"), `${answer.x},${answer.y}`, `${what}: the mark`);
                assert.ok(await page.locator(".lesson-mark").isVisible(), `${what}: the mark is not kept`);
                const away = Math.round(Math.hypot(answer.x - step.right.x, answer.y - step.right.y));
                assert.ok(feedback.includes(`${away} px`), `${what}: the distance, ${away} px, in "${feedback}"`);
              }
              if (step.kind === "column") {
                assert.equal(await page.locator(".lesson-against").isVisible(), played, `${what}: the matrix against the column`);
                if (played) {
                  const cells = await page.locator(".lesson-against td.lesson-column-cell").allTextContents();
                  assert.deepEqual(cells.map((cell) => readNumber(cell, language)), [step.right.x, step.right.y], `${what}: the matrix's column`);
                  assert.ok((await text(page, ".lesson-against figcaption")).includes(String(Math.abs(answer.x))), `${what}: the learner's column beside the matrix`);
                }
              }
            }
            await press(page, page.keyboard, "#lesson-next", how);
            const question = await saidOnce(page, `${where}: Next`);
            if (how === "keyboard") assert.equal(await focusOnStep(page), null, `${where}: the focus after Next`);
            if (number < STEPS.length) assert.ok(question.includes(words[`lesson_${STEPS[number].key}_title`]), `${where}: Next said ${question}`);
          }
          // The last step opens the free explorer: no lesson in the address, a tap marks nothing.
          await press(page, page.keyboard, "#lesson-free", how);
          await saidOnce(page, "the free explorer");
          assert.equal(await page.locator("#lesson").isVisible(), false);
          assert.equal(await page.evaluate(() => new URL(location.href).searchParams.has("lesson")), false);
          await page.locator("#canvas").click();
          assert.equal(await page.locator(".lesson-mark").isVisible(), false, "the mark in the free explorer");
          assert.deepEqual(problems, []);
          await page.close();
        }))));
});

test("the address: lesson=N opens at its N-th step, set as that step sets the picture, without the move's handle; ?lesson alone and a step it lacks at the first", { skip }, () =>
  withBrowser(async (browser) => {
    const cases = [
      // the query; the step; the move shown
      ["?lesson", 1, "150,0"],
      ["?lesson=4", 4, "150,0"],
      ["?lesson=5&move=20,20", 5, "0,-100"],
      ["?lesson=%2B3", 3, "150,0"],
      ["?lesson=7", 7, "150,0"],
      ["?lesson=0", 1, "150,0"],
      ["?lesson=8", 1, "150,0"],
      ["?lesson=2.5", 1, "150,0"],
      ["?angle=40", null, "150,0"],
    ];
    for (const [query, step, move] of cases) {
      const { page, problems } = await openExplorer(browser, `${served.server.url}${query}&paused`, ON_LAPTOP);
      const shown = await page.evaluate(() => ({
        address: new URL(location.href).searchParams.get("lesson"),
        panel: !document.getElementById("lesson").hidden,
        move: `${document.getElementById("move-x").value},${document.getElementById("move-y").value}`,
        // The lesson sets the move itself: no handle offers to drag it.
        handle: document.getElementById("move-handle").getClientRects().length > 0,
      }));
      assert.deepEqual(shown, { address: step && String(step), panel: step !== null, move, handle: step === null }, query);
      if (step) assert.equal(await text(page, ".lesson-counter"), `Lesson, step ${step} of ${STEPS.length}`, query);
      assert.deepEqual(problems, []);
      await page.close();
    }
  }));

// Full screen on the view's screen, once it is.
async function fullScreen(page) {
  await page.locator("#fullscreen").click();
  await page.waitForFunction(() => document.fullscreenElement?.id === "stage");
  await animationFrames(page, 3);
}

// The views a step is seen in: the page, its size, and how it is opened.
const VIEWS = [
  { name: "phone", options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  { name: "phone-sideways", options: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  { name: "laptop", options: { viewport: LAPTOP } },
  { name: "embed", query: "&embed", options: { viewport: { width: 560, height: 315 } }, whole: true },
  { name: "embed-upright", query: "&embed", options: { viewport: { width: 390, height: 700 } }, whole: true },
  { name: "full-screen", options: { viewport: LAPTOP }, full: true, whole: true },
  { name: "full-screen-phone", options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, full: true, whole: true },
  { name: "full-screen-tablet", options: { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, full: true, whole: true },
  { name: "projector", options: { viewport: PROJECTOR }, full: true, whole: true },
];

test("every step on a phone upright and sideways, a laptop, the embed view and full screen: nothing wider than the screen, and where the screen is all there is, the question and its buttons on it with the picture", { skip }, () =>
  withBrowser(async (browser) => {
    if (shots) mkdirSync(shots, { recursive: true });
    for (const view of VIEWS)
      for (const language of ["en", "de"])
        for (const [index] of STEPS.entries()) {
          const what = `${view.name}, ${language}, step ${index + 1}`;
          const { page, problems } = await openExplorer(browser, `${served.server.url}?lesson=${index + 1}&lang=${language}${view.query ?? ""}`, view.options);
          if (view.full) await fullScreen(page);
          await animationFrames(page, 3);
          const boxes = await page.evaluate(() => {
            const box = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
            return { canvas: box("#canvas"), lesson: box("#lesson"), scrollWidth: document.documentElement.scrollWidth };
          });
          const { width, height } = view.options.viewport;
          assert.ok(boxes.scrollWidth <= width, `${what}: the page is ${boxes.scrollWidth} px wide`);
          assert.ok(boxes.lesson.x >= 0 && boxes.lesson.right <= width, `${what}: the panel reaches ${boxes.lesson.x} to ${boxes.lesson.right}`);
          // The smallest, a 560 x 315 frame, leaves the picture a third of its width beside the panel.
          assert.ok(boxes.canvas.width >= 160, `${what}: the picture is ${boxes.canvas.width} px wide`);
          if (view.whole) {
            const inside = (b) => b.top >= 0 && b.bottom <= height + 1;
            assert.ok(inside(boxes.canvas), `${what}: the picture at ${boxes.canvas.top} to ${boxes.canvas.bottom}`);
            // The panel scrolls in itself where it is taller than the screen.
            assert.ok(inside(boxes.lesson), `${what}: the panel at ${boxes.lesson.top} to ${boxes.lesson.bottom}`);
          }
          if (shots) await page.screenshot({ path: join(shots, `${view.name}-${language}-${index + 1}.png`) });
          assert.deepEqual(problems, [], what);
          await page.close();
        }
  }));

test("on a projector, full screen, the panel's words grow with the picture: the question and the feedback read from the back of the room", { skip }, () =>
  withBrowser(async (browser) => {
    for (const language of Object.keys(tables)) {
      const { page, problems } = await openExplorer(browser, `${served.server.url}?lesson&lang=${language}`, { viewport: PROJECTOR });
      await fullScreen(page);
      await page.locator('.lesson-choices button[data-choice="a"]').click();
      await page.locator(".lesson-feedback").waitFor();
      await animationFrames(page, 3);
      const shown = await page.evaluate(() => {
        const size = (selector) => parseFloat(getComputedStyle(document.querySelector(selector)).fontSize);
        const canvas = document.getElementById("canvas").getBoundingClientRect();
        return { question: size(".lesson-question"), feedback: size(".lesson-feedback"), picture: `${canvas.width} x ${canvas.height}` };
      });
      // A fortieth of the screen's height.
      const least = PROJECTOR.height / 40;
      assert.ok(shown.question >= least, `${language}: the question's words are ${shown.question} px`);
      assert.ok(shown.feedback >= least, `${language}: the feedback's words are ${shown.feedback} px`);
      assert.equal(shown.picture, "1280 x 960", `${language}: the picture beside the panel`);
      assert.deepEqual(problems, [], language);
      await page.close();
    }
  }));

// A page's flat text: any run of spaces (a no-break one too) as one.
const flat = (words) => words.replace(/\s+/g, " ");

test("the panel, its feedback and hint and the worksheet in the language chosen, at once at every choice, back and forth between all four", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, `${served.server.url}?lesson`, ON_LAPTOP);
    // A wrong answer: feedback and hint shown.
    await page.locator('.lesson-choices button[data-choice="c"]').click();
    await page.evaluate(() => (window.print = () => {}));
    for (const language of ["es", "en", "fr", "de", "es", "fr", "en", "de", "en"]) {
      const words = tables[language];
      await chooseLanguage(page, language);
      const shown = await page.evaluate(() => {
        const read = (selector) => document.querySelector(selector).textContent;
        return { heading: read(".lesson-heading"), question: read(".lesson-question"), choice: read('.lesson-choices button[data-choice="c"]'), feedback: read(".lesson-feedback"), hint: read(".lesson-hint"), sheet: read("#lesson-sheet") };
      });
      assert.equal(shown.heading, words.lesson_coincide_title, `${language}: the title`);
      for (const [part, key] of [["question", "lesson_coincide_question"], ["choice", "lesson_coincide_choice_c"], ["feedback", "lesson_coincide_feedback_c"], ["hint", "lesson_coincide_hint"]])
        assert.ok(flat(shown[part]).startsWith(flat(opening(words[key]))), `${language}: the ${part} "${shown[part]}"`);
      assert.equal(shown.sheet, words.sheetPrint, `${language}: the worksheet's button`);
      await page.locator("#lesson-sheet").click();
      assert.equal(await text(page, ".sheet h1"), words.sheetTitle, `${language}: the worksheet`);
    }
    assert.deepEqual(problems, []);
    await page.close();
  }));

test("the lesson's smaller cases: an angle typed with decimals, arrows pressed in a row, the choices' name, a step gone back to", { skip }, async (t) => {
  await withBrowser(async (browser) => {
    const open = async (step) => {
      const opened = await openExplorer(browser, `${served.server.url}?lesson=${step}`, ON_LAPTOP);
      await listen(opened.page);
      return opened;
    };
    const angleOf = (page) => page.locator("#angle-slider").inputValue();

    await t.test("an angle typed with decimals is taken at its whole degree, and said so", async () => {
      const { page, problems } = await open(6);
      for (const [typed, angle] of [["270.4", "270"], ["89.5", "90"], ["-0.4", "0"]]) {
        await page.locator("#angle-field").fill(typed);
        await page.locator("#angle-field").press("Enter");
        const said = await saidOnce(page, typed);
        assert.equal(await angleOf(page), angle, `${typed}: the angle`);
        assert.equal(await page.locator("#angle-field").inputValue(), angle, `${typed}: the field`);
        assert.ok(said.includes(typed.replace("-", "\u2212")) && said.includes(`${angle}°`), `${typed}: said ${said}`);
      }
      assert.deepEqual(problems, []);
      await page.close();
    });

    await t.test("arrows pressed in a row are said once, at the angle reached, once the learner pauses", async () => {
      const { page, problems } = await open(6);
      await page.locator("#angle-slider").focus();
      for (let k = 0; k < 5; ++k) await page.keyboard.press("ArrowRight");
      const said = await saidOnce(page, "five arrows");
      assert.ok(said.startsWith("θ = 5°"), `said ${said}`);
      // Checked at once, only the answer is said.
      await page.keyboard.press("ArrowRight");
      await page.locator(".lesson-angle-check").click();
      assert.ok((await saidOnce(page, "checked")).startsWith(opening(tables.en.lessonAnswerAngle)));
      await page.waitForTimeout(1000);
      assert.deepEqual(await heard(page), [], "said after the answer");
      assert.deepEqual(problems, []);
      await page.close();
    });

    await t.test("the choices are named by the step's question", async () => {
      for (const step of [1, 3]) {
        const { page, problems } = await open(step);
        const named = await page.evaluate(() => {
          const group = document.querySelector(".lesson-choices");
          return { by: document.getElementById(group.getAttribute("aria-labelledby"))?.textContent, question: document.querySelector(".lesson-question").textContent };
        });
        assert.equal(named.by, named.question, `step ${step}`);
        assert.deepEqual(problems, []);
        await page.close();
      }
    });

    await t.test("a step gone back to shows the picture its feedback speaks of", async () => {
      const { page, problems } = await open(2);
      const mark = { x: 0, y: 140 };
      await give(page, page.keyboard, "point", mark, "pointer");
      await saidOnce(page, "the mark");
      const feedback = await text(page, ".lesson-feedback");
      await page.locator("#lesson-next").click();
      await saidOnce(page, "Next");
      await page.locator("#lesson-back").click();
      await saidOnce(page, "Back");
      assert.equal(await text(page, ".lesson-feedback"), feedback);
      assert.equal(await angleOf(page), "90", "the picture's angle");
      assert.equal(await page.locator(".lesson-mark").getAttribute("data-at"), `${mark.x},${mark.y}`, "the mark");
      assert.deepEqual(problems, []);
      await page.close();
    });
  });
});

test("axe-core finds nothing on each kind of step, nor once answered, nor on the summary once the lesson is ended", { skip }, () =>
  withBrowser(async (browser) => {
    for (const [index, step] of STEPS.entries()) {
      const { page, problems } = await openExplorer(browser, `${served.server.url}?lesson=${index + 1}`, ON_LAPTOP);
      assert.deepEqual(await axeViolations(page), [], `step ${index + 1}`);
      if (step.kind !== "end") {
        await listen(page);
        await give(page, page.keyboard, step.kind, step.wrong[0], "pointer");
        await page.waitForFunction(() => window.heard.length > 0);
        assert.deepEqual(await axeViolations(page), [], `step ${index + 1}, answered`);
      } else {
        await page.locator(".lesson-end").click();
        await page.locator(".lesson-try-again").waitFor();
        assert.deepEqual(await axeViolations(page), [], "the summary, ended");
      }
      assert.deepEqual(problems, []);
      await page.close();
    }
  }));
