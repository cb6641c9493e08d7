// The teacher's worksheet, printed by its button on the lesson's first step,
// on A4 and on Letter in every language: two pages, the questions with room
// to answer on the first, under the snapshot tool's still of the first step
// with the pivot points, the answers on the second, black on white and
// nothing of the page's controls; the browser's own print is the handout
// again once the worksheet has printed.
//   QUORVANE_EXPLORER_SITE=build-explorer/site QUORVANE_SNAPSHOT=build/quorvane-snapshot node --test lesson-sheet.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, withBrowser } from "../support/web/browser.js";
import { serveExplorerSite } from "../support/web/explorer-site.js";
import { snapshotStill } from "../support/web/frames.js";
import { readPng } from "../support/web/png.js";
import { tables } from "../../web/explorer/strings/tables.js";

const served = serveExplorerSite();
const { skip } = served;
const tool = process.env.QUORVANE_SNAPSHOT;
const LAPTOP = { width: 1366, height: 768 };
// The lesson's move, and the worksheet's picture in blocks of 3 x 3 pixels.
const MOVE = { x: 150, y: 0 };
const SCALE = 3;

// A PDF's pages: each page object is written "/Type /Page", the tree of
// them "/Type /Pages".
const pagesOf = (pdf) => (pdf.toString("latin1").match(/\/Type\s*\/Page(?!s)/g) ?? []).length;

// The tool's still at 0° with the pivot points, in the sheet's blocks.
function still() {
  assert.ok(tool, "set QUORVANE_SNAPSHOT");
  return snapshotStill(tool, 0, { show: "pivot", move: MOVE, scale: SCALE });
}

// The words a table gives `key`, filled as the page fills them (the minus
// sign U+2212, the table's own writing otherwise).
const minus = (value) => (typeof value === "number" ? String(value).replace("-", "\u2212") : value);
// Spaces as the test reads the page's text: any run of them (French's no-break space too) as one.
const flat = (words) => words.replace(/\s+/g, " ");
const fill = (table, key, values) => flat(table[key].replace(/\{(\w+)\}/g, (whole, name) => (name in values ? minus(values[name]) : whole)));

// Each question as the first page asks it (a choice's every choice), and
// its answer as the second gives it (only there, but for the choice), worked out here: red's origin at 90° is the move turned a
// quarter clockwise on the screen (x, y) -> (-y, x); at 270° the move
// (150, 0) points straight up.
function expected(table) {
  const move = { mx: MOVE.x, my: MOVE.y };
  const choice = (step, id) => fill(table, "sheetChoice", { letter: id, choice: fill(table, `lesson_${step}_choice_${id}`, move) });
  return [
    {
      asked: [fill(table, "lesson_coincide_question", move), choice("coincide", "a"), choice("coincide", "b"), choice("coincide", "c")],
      answer: [choice("coincide", "b"), fill(table, "lesson_coincide_feedback_b", move)],
    },
    {
      asked: [fill(table, "sheet_mark_question", { angle: 90 })],
      answer: [fill(table, "sheetAnswerMark", { angle: 90, where: fill(table, "below", { y: 150 }) }), fill(table, "lesson_mark_right", move)],
    },
    {
      asked: [fill(table, "lesson_why_question", move), choice("why", "a"), choice("why", "b"), choice("why", "c")],
      answer: [choice("why", "b"), fill(table, "lesson_why_feedback_b", move)],
    },
    {
      asked: [fill(table, "lesson_column_question", move), flat(table.lessonColumnX), flat(table.lessonColumnY)],
      answer: [fill(table, "sheetAnswerColumn", { x: 0, y: 150 }), fill(table, "lesson_column_right", { ...move, x: 0, y: 150 })],
    },
    {
      asked: [fill(table, "lesson_columnUp_question", { mx: 0, my: -100 })],
      answer: [fill(table, "sheetAnswerColumn", { x: 100, y: 0 }), fill(table, "lesson_columnUp_right", { mx: 0, my: -100, x: 100, y: 0 })],
    },
    {
      asked: [fill(table, "sheet_above_question", move)],
      answer: [
        fill(table, "sheetAnswerAngle", { angle: 270 }),
        fill(table, "lesson_above_right", { ...move, angle: 270, red: fill(table, "above", { y: 150 }) }),
      ],
    },
  ];
}

// The print layout as the page shows it: what of the page is shown, the
// worksheet's two pages' words, its questions' room to answer, its inks and
// its picture.
const printed = (page) =>
  page.evaluate(() => {
    const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== "hidden";
    const sheet = document.querySelector(".sheet");
    const [questions, answers] = sheet.querySelectorAll(".sheet-page");
    const items = (part) => [...part.querySelectorAll(".sheet-list > li")].map((item) => item.innerText.replace(/\s+/g, " "));
    const inks = new Set();
    for (const element of sheet.querySelectorAll("*")) {
      const style = getComputedStyle(element);
      if (element.childElementCount === 0 && element.textContent.trim()) inks.add(`text ${style.color}`);
      if (style.backgroundColor !== "rgba(0, 0, 0, 0)") inks.add(`background ${style.backgroundColor}`);
      if (parseFloat(style.borderTopWidth) > 0) inks.add(`border ${style.borderTopColor}`);
    }
    const page = getComputedStyle(document.body).backgroundColor;
    return {
      sheet: shown(sheet),
      controls: ["lesson", "bar", "mathematics", "picture", "print-picture", "show"].filter((id) => shown(document.getElementById(id))),
      heading: shown(document.querySelector("header")),
      questions: items(questions),
      answers: items(answers),
      boxes: [...questions.querySelectorAll(".sheet-list > li")].map((item) => item.querySelectorAll(".sheet-box, .sheet-tick").length),
      breaks: getComputedStyle(answers).breakBefore,
      inks: [...inks].sort(),
      page,
      picture: sheet.querySelector("img").src,
      pictureShown: shown(sheet.querySelector("img")),
    };
  });

const sheetButton = (page) => page.locator("#lesson-sheet");

test("the worksheet prints on two pages of A4 and of Letter in every language: questions and picture, then answers; the handout again after it", { skip }, async (t) => {
  if (skip) return;
  const picture = still();
  await withBrowser(async (browser) => {
    for (const language of Object.keys(tables))
      await t.test(language, async () => {
        const table = tables[language];
        const { page, problems } = await openPage(browser, `${served.server.url}?lesson&lang=${language}`, { viewport: LAPTOP });
        await sheetButton(page).waitFor();
        assert.equal(await sheetButton(page).textContent(), table.sheetPrint);
        // The browser's print dialog, counted (headless, page.pdf prints).
        await page.evaluate(() => {
          window.printed = 0;
          window.print = () => ++window.printed;
        });
        for (const format of ["A4", "Letter"]) {
          await sheetButton(page).click();
          assert.equal(pagesOf(await page.pdf({ format })), 2, `${format}: the worksheet's pages`);
        }
        assert.equal(await page.evaluate(() => window.printed), 2, "each press opens the print dialog once");

        await sheetButton(page).click();
        await page.emulateMedia({ media: "print" });
        const sheet = await printed(page);
        assert.equal(sheet.sheet, true, "the worksheet is not shown in print");
        assert.deepEqual(sheet.controls, [], "the page's parts printed with the worksheet");
        assert.equal(sheet.heading, false, "the page's heading printed with the worksheet");
        assert.equal(sheet.breaks, "page", "the answers do not start a page of their own");
        const cases = expected(table);
        assert.equal(sheet.questions.length, cases.length, "the questions");
        assert.equal(sheet.answers.length, cases.length, "the answers");
        cases.forEach(({ asked, answer }, i) => {
          for (const words of asked) assert.ok(sheet.questions[i].includes(words), `question ${i + 1} lacks “${words}”: ${sheet.questions[i]}`);
          for (const words of answer) {
            assert.ok(sheet.answers[i].includes(words), `answer ${i + 1} lacks “${words}”: ${sheet.answers[i]}`);
            if (!asked.includes(words)) assert.ok(!sheet.questions.join(" ").includes(words), `the answer “${words}” is on the questions' page`);
          }
        });
        // Room to answer: a box to tick for each choice, one for each number
        // (the column's two, the angle's one), the picture itself for the mark.
        assert.deepEqual(sheet.boxes, [3, 0, 3, 2, 2, 1], "the questions' room to answer");
        assert.ok(sheet.pictureShown, "the picture is not printed");
        assert.deepEqual(sheet.inks, ["border rgb(0, 0, 0)", "text rgb(0, 0, 0)"], "the worksheet's inks");
        assert.ok(["rgb(255, 255, 255)", "rgba(0, 0, 0, 0)"].includes(sheet.page), `the paper is ${sheet.page}`);
        const png = readPng(Buffer.from(sheet.picture.replace(/^data:image\/png;base64,/, ""), "base64"));
        assert.equal(`${png.width} x ${png.height}`, `${picture.width} x ${picture.height}`, "the picture's size");
        assert.ok(png.rgb.equals(picture.rgb), "the picture is not the tool's still at 0° with the pivot points");
        // On paper the picture is light, to be written on: most of it as white as the page.
        const shot = readPng(await page.locator(".sheet-picture").screenshot());
        let light = 0;
        for (let i = 0; i < shot.rgb.length; i += 3) light += Math.min(shot.rgb[i], shot.rgb[i + 1], shot.rgb[i + 2]) > 230 ? 1 : 0;
        assert.ok(light / (shot.width * shot.height) > 0.9, `the printed picture is dark: ${light} of ${shot.width * shot.height} pixels light`);

        // Printed once, the worksheet leaves: the browser's print is the handout.
        assert.equal(pagesOf(await page.pdf({ format: "A4" })), 2, "the worksheet's pages, printed from the print layout");
        const after = await page.evaluate(() => ({
          sheet: getComputedStyle(document.querySelector(".sheet")).display,
          handout: document.getElementById("print-picture").getClientRects().length > 0,
        }));
        assert.deepEqual(after, { sheet: "none", handout: true }, "after the worksheet, the browser's print");
        await page.emulateMedia({ media: null });
        assert.equal(pagesOf(await page.pdf({ format: "A4" })), 1, "after the worksheet, the handout's pages");

        // Only the lesson's first step offers it.
        await page.locator("#lesson-next").click();
        assert.equal(await sheetButton(page).isHidden(), true, "the worksheet's button on step 2");
        await page.locator("#lesson-back").click();
        assert.equal(await sheetButton(page).isVisible(), true, "the worksheet's button back on step 1");
        assert.deepEqual(problems, []);
        await page.close();
      });
  });
});
