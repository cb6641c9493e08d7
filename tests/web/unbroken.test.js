// The explorer's pairs, formula pieces and "θ = N°" each kept on one line,
// in every language, on a laptop and on a phone: "(150," at the end of a
// line and "0)" at the start of the next reads as two things. The page
// writes each piece in a span that does not wrap (unbroken.js): this checks
// that every pair and angle of every table is found as a piece, and the page
// as it lays them out: the free explorer with every note shown, each stage
// of Play the steps, and each step of the lesson with its feedback and hint.
// The move's rows (label, slider, field) stay on one line.
//   QUORVANE_EXPLORER_SITE=build-explorer/site node --test unbroken.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { withBrowser } from "../support/web/browser.js";
import { openExplorer } from "../support/web/explorer.js";
import { serveExplorerSite } from "../support/web/explorer-site.js";
import { listen } from "../support/web/live.js";
import { tables } from "../../web/explorer/strings/tables.js";
import { PIECE, piecesOf } from "../../web/explorer/unbroken.js";
import { STEPS, give } from "./lesson-walk.js";

const served = serveExplorerSite();
const { skip } = served;

test("the pieces kept on one line, as each language writes them, and no words that are not a formula", () => {
  const cases = [
    ["Back to (150, 0)", ["(150, 0)"]],
    ["la traslación (−150; 0,5) px", ["(−150; 0,5)"]],
    ["la translation (150\u00a0; 0)\u00a0;", ["(150\u00a0; 0)"]],
    ["R(θ) = [cos θ, −sin θ; sin θ, cos θ]; T", ["R(θ) = [cos θ, −sin θ; sin θ, cos θ]"]],
    ["R(θ) tiene las filas (cos θ; −sen θ) y (sen θ; cos θ).", ["(θ)", "(cos θ; −sen θ)", "(sen θ; cos θ)"]],
    ["p′ = R(θ)·(p + (−150, 0))", ["p′ = R(θ)·(p + (−150, 0))"]],
    ["p′ = R(θ)·p + (150, 0)", ["p′ = R(θ)·p + (150, 0)"]],
    ["A point p = (x, y) is the column (x, y, 1).", ["p = (x, y)", "(x, y, 1)"]],
    ["both hold the same cos θ and sin θ, by R(90°)", ["cos θ", "sin θ", "(90°)"]],
    ["At θ = 270°: x (px, right), (x to the right, y down), (cyan), a) On", ["θ = 270°"]],
    ["red is 109 px left of and 102 px below; (150, 0) px; 2 pxs", ["109 px", "102 px", "(150, 0)"]],
  ];
  for (const [words, pieces] of cases) assert.deepEqual(piecesOf(words).map(({ piece }) => piece), pieces, words);
  // Every pair and angle of every table, filled in, lies inside a piece.
  const filled = (words) => words.replace(/\{(?:x|mx)\}/g, "−150").replace(/\{(?:y|my)\}/g, "0").replace(/\{angle\}/g, "90");
  for (const [language, table] of Object.entries(tables))
    for (const [key, template] of Object.entries(table)) {
      const words = filled(template);
      const pieces = piecesOf(words);
      for (const start of words.matchAll(/\((?=−?\d)|θ = \d/g))
        assert.ok(pieces.some(({ piece, at }) => at <= start.index && start.index < at + piece.length), `${language} ${key}: "${words.slice(start.index, start.index + 12)}" in no piece`);
    }
});

// The pieces of the page's shown text that lie on more than one line, and
// the move's rows (a label, its slider and its field) that take more than one.
const MOVE_ROWS = ".move-row";
const brokenOnPage = (page) =>
  page.evaluate(
    ({ pieceSource, rows }) => {
      // Whether a range's boxes lie on more than one line.
      const split = (range) => {
        const boxes = [...range.getClientRects()].filter((box) => box.width > 0);
        return boxes.some((box) => box.top > boxes[0].top + boxes[0].height / 2);
      };
      const broken = [];
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const element = node.parentElement;
        // Words for a screen reader alone lie in a box one pixel wide.
        if (element.closest("script, style, .hidden-text") || element.getClientRects().length === 0) continue;
        for (const match of node.data.matchAll(new RegExp(pieceSource, "gu"))) {
          const range = document.createRange();
          range.setStart(node, match.index);
          range.setEnd(node, match.index + match[0].length);
          if (split(range)) broken.push(match[0]);
        }
      }
      // Each row's parts on one line: a longer label pushes the field under it.
      for (const row of document.querySelectorAll(rows)) {
        const parts = [...row.children].map((part) => part.getBoundingClientRect()).filter((box) => box.width > 0);
        if (parts.some((box) => box.top >= parts[0].bottom)) broken.push(`the row of "${row.textContent.trim()}"`);
      }
      return broken;
    },
    { pieceSource: PIECE.source, rows: MOVE_ROWS },
  );

const SIZES = [
  { name: "a laptop, 1366 x 768", options: { viewport: { width: 1366, height: 768 } } },
  { name: "a phone, 390 x 844", options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
];

// `body` in every language at every size, the languages side by side (the
// lesson waits for the picture to play), each in a browser of its own (the
// pages of one browser share its renderer and wait on each other), with
// `check` gathering what broke, so that one failure names every piece broken
// in every language and size.
async function forEverySize(body) {
  const broken = [];
  await Promise.all(
    Object.keys(tables).map((language) =>
      withBrowser(async (browser) => {
        for (const { name, options } of SIZES) {
          const check = async (what, page) => {
            for (const piece of await brokenOnPage(page)) broken.push(`${language}, ${name}, ${what}: ${piece}`);
          };
          await body(browser, language, options, check);
        }
      }),
    ),
  );
  return [...new Set(broken)].sort();
}

test("the explorer keeps every pair, formula piece and angle on one line, and the move's labels beside their fields", { skip }, async () => {
  const broken = await forEverySize(async (browser, language, options, check) => {
    // Off the centre, with every note shown, at an angle of three digits.
    const { page, problems } = await openExplorer(browser, `${served.server.url}?lang=${language}&angle=137&paused&halfway&path&move=-150,-150`, options);
    await check("the explorer", page);
    // Each stage of Play the steps, named beside the picture.
    await page.locator("#stages-play").click();
    await page.locator("#stages-play").click();
    for (let stage = 1; stage <= 4; ++stage) {
      await check(`stage ${stage} played`, page);
      await page.locator("#stage-forward").click();
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
  assert.deepEqual(broken, []);
});

test("the lesson keeps every pair, formula piece and angle on one line, in its questions, feedback and hints", { skip }, async () => {
  const broken = await forEverySize(async (browser, language, options, check) => {
    const { page, problems } = await openExplorer(browser, `${served.server.url}?lang=${language}&lesson=1`, options);
    for (const [k, step] of STEPS.entries()) {
      await page.waitForFunction((n) => new URLSearchParams(location.search).get("lesson") === String(n), k + 1);
      await check(`step ${k + 1}`, page);
      if (step.kind === "end") break;
      // Two wrong answers (the feedback, then the hint with it), then the right one.
      for (const [n, answer] of [...step.wrong, step.right].entries()) {
        await listen(page);
        await give(page, page.keyboard, step.kind, answer, "pointer");
        // Once its feedback is said (after the picture has played, for a prediction).
        await page.waitForFunction(() => {
          const feedback = document.querySelector(".lesson-feedback").textContent;
          return feedback !== "" && window.heard.some(({ words }) => words.includes(feedback));
        });
        await check(`step ${k + 1}, answer ${n + 1}`, page);
      }
      await page.locator("#lesson-next").click();
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
  assert.deepEqual(broken, []);
});
