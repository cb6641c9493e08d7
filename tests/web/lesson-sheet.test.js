// The lesson on paper, printed by its buttons on the lesson's first step, on
// A4 and on Letter in every language: the worksheet, one page of questions
// with room to answer and no answer on it, under the model alone on a grid,
// the snapshot tool's still of the first step's pixels inked for paper; and
// the teacher's copy, that page and one of answers, under the still at 90°
// with green dashed and red dotted. In a course platform only the worksheet
// is offered. Each page's QR code, read from the printed PDF, opens the
// lesson's first step in the page's language. The browser's own print is the
// handout again once a sheet has printed.
//   QUORVANE_EXPLORER_SITE=build-explorer/site QUORVANE_SNAPSHOT=build/quorvane-snapshot node --test lesson-sheet.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, withBrowser } from "../support/web/browser.js";
import { serveExplorerSite } from "../support/web/explorer-site.js";
import { snapshotStill } from "../support/web/frames.js";
import { readPng } from "../support/web/png.js";
import { tables } from "../../web/explorer/strings/tables.js";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { readQr } from "../support/web/qr-read.js";
import { openExplorer } from "../support/web/explorer.js";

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

// The tool's still at `angle` with the pivot points, in the sheet's blocks.
function still(angle) {
  assert.ok(tool, "set QUORVANE_SNAPSHOT");
  return snapshotStill(tool, angle, { show: "pivot", move: MOVE, scale: SCALE });
}

// The screen's inks, as the tool's still has them.
const SCREEN = { model: "0,255,255", green: "0,255,0", red: "255,0,0", guide: "180,180,180", ground: "0,0,0" };
const GRID = 50;
const luma = (rgb) => 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];

// The printed picture against the tool's still, pixel by pixel: for each of
// the still's inks, the printed inks its pixels took and how many; and the
// printed pixels off the still's lines that are not white or the grid's
// light grey on a grid line (each of the module's pixels a SCALE x SCALE block).
function inksOver(printed, screen) {
  const found = new Map(Object.keys(SCREEN).map((name) => [name, new Map()]));
  let astray = 0;
  for (let i = 0, k = 0; i < screen.rgb.length; i += 3, ++k) {
    const s = `${screen.rgb[i]},${screen.rgb[i + 1]},${screen.rgb[i + 2]}`;
    const p = [printed.rgb[i], printed.rgb[i + 1], printed.rgb[i + 2]];
    const name = Object.keys(SCREEN).find((key) => SCREEN[key] === s);
    const x = Math.floor((k % screen.width) / SCALE) - 320;
    const y = Math.floor(Math.floor(k / screen.width) / SCALE) - 240;
    const onGrid = x % GRID === 0 || y % GRID === 0;
    const light = p.every((c) => c === p[0]) && p[0] > 200 && (p[0] === 255 || onGrid);
    // The paper's white and grid beneath are not an ink of a line.
    const ink = light ? "paper" : p.join(",");
    if (name === "ground") astray += light ? 0 : 1;
    else found.get(name).set(ink, (found.get(name).get(ink) ?? 0) + 1);
  }
  return { found, astray };
}

// The words a table gives `key`, filled as the page fills them (the minus
// sign U+2212, the table's own writing otherwise).
const minus = (value) => (typeof value === "number" ? String(value).replace("-", "\u2212") : value);
// Spaces as the test reads the page's text: any run of them (French's no-break space too) as one.
const flat = (words) => words.replace(/\s+/g, " ");
const fill = (table, key, values) => flat(table[key].replace(/\{(\w+)\}/g, (whole, name) => (name in values ? minus(values[name]) : whole)));

// Each question as the first page asks it (a choice's every choice), and
// its answer as the teacher's copy gives it, with what counts as right (only
// there, but for the choice), worked out here: red's origin at 90° is the
// move turned a quarter clockwise on the screen (x, y) -> (-y, x); at 270°
// the move (150, 0) points straight up.
function expected(table) {
  const move = { mx: MOVE.x, my: MOVE.y };
  const choice = (step, id) => fill(table, "sheetChoice", { letter: id, choice: fill(table, `lesson_${step}_choice_${id}`, move) });
  return [
    {
      asked: [fill(table, "lesson_coincide_question", move), choice("coincide", "a"), choice("coincide", "b"), choice("coincide", "c")],
      answer: [choice("coincide", "b"), fill(table, "sheet_coincide_key", move), fill(table, "sheetIdea_coincide_a", move)],
    },
    {
      asked: [fill(table, "sheet_mark_question", { angle: 90 })],
      answer: [fill(table, "sheetAnswerMark", { angle: 90, where: fill(table, "below", { y: 150 }) }), fill(table, "sheet_mark_key", { ...move, near: 30 })],
    },
    {
      asked: [fill(table, "sheet_why_question", move), choice("why", "a"), choice("why", "b"), choice("why", "c"), flat(table.sheetExplain)],
      answer: [choice("why", "b"), fill(table, "sheet_why_key", move)],
    },
    {
      asked: [fill(table, "lesson_column_question", move), flat(table.lessonColumnX), flat(table.lessonColumnY)],
      answer: [fill(table, "sheetAnswerColumn", { x: 0, y: 150 }), fill(table, "sheet_column_key", { ...move, x: 0, y: 150 })],
    },
    {
      asked: [fill(table, "lesson_columnUp_question", { mx: 0, my: -100 })],
      answer: [fill(table, "sheetAnswerColumn", { x: 100, y: 0 }), fill(table, "sheet_columnUp_key", { mx: 0, my: -100, x: 100, y: 0 })],
    },
    {
      asked: [fill(table, "sheet_above_question", move)],
      answer: [fill(table, "sheetAnswerAngle", { angle: 270 }), fill(table, "sheet_above_key", { ...move, angle: 270 })],
    },
  ];
}

// The print layout as the page shows it: what of the page is shown, the
// sheet's pages' words, its questions' room to answer, its inks and its
// pictures.
const printed = (page) =>
  page.evaluate(() => {
    const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== "hidden";
    const sheet = document.querySelector(".sheet");
    const [questions, answers] = sheet.querySelectorAll(".sheet-page");
    const items = (part) => (part ? [...part.querySelectorAll(".sheet-list > li")].map((item) => item.innerText.replace(/\s+/g, " ")) : []);
    const inks = new Set();
    for (const element of sheet.querySelectorAll("*")) {
      if (element.closest("svg")) continue;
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
      lines: [...questions.querySelectorAll(".sheet-list > li")].map((item) => item.querySelectorAll(".sheet-line").length),
      breaks: answers && getComputedStyle(answers).breakBefore,
      inks: [...inks].sort(),
      page,
      pictures: [...sheet.querySelectorAll("img")].map((image) => image.src),
      pictureShown: shown(sheet.querySelector("img")),
    };
  });

const sheetButton = (page) => page.locator("#lesson-sheet");
const teacherButton = (page) => page.locator("#lesson-teacher-sheet");
const decoded = (src) => readPng(Buffer.from(src.replace(/^data:image\/png;base64,/, ""), "base64"));

// A course platform's API in the page's window, which answers every call as
// a platform does that keeps nothing yet.
const withPlatform = (page) =>
  page.addInitScript(() => {
    const yes = () => "true";
    window.API = { LMSInitialize: yes, LMSFinish: yes, LMSGetValue: () => "", LMSSetValue: yes, LMSCommit: yes, LMSGetLastError: () => "0", LMSGetErrorString: () => "", LMSGetDiagnostic: () => "" };
  });

// The sheet printed to PDF on `format`, its pages drawn at 150 dots an inch
// by pdftoppm: the PNGs' paths.
async function printedPages(page, dir, name, format) {
  const pdf = join(dir, `${name}.pdf`);
  writeFileSync(pdf, await page.pdf({ format }));
  const run = spawnSync("pdftoppm", ["-r", "150", "-png", pdf, join(dir, name)], { encoding: "utf8" });
  assert.ifError(run.error && new Error(`cannot run pdftoppm (${run.error.code}): apt-get install poppler-utils`));
  assert.equal(run.status, 0, `pdftoppm: ${run.stderr}`);
  return readdirSync(dir)
    .filter((file) => file.startsWith(`${name}-`) && file.endsWith(".png"))
    .sort()
    .map((file) => join(dir, file));
}

// Each language's lesson on a laptop, in a test of its own, with a folder for
// the printed files that goes when the test ends.
async function inEveryLanguage(t, folder, check) {
  const dir = mkdtempSync(join(tmpdir(), folder));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  await withBrowser(async (browser) => {
    for (const language of Object.keys(tables))
      await t.test(language, async () => {
        const { page, problems } = await openPage(browser, `${served.server.url}?lesson&lang=${language}`, { viewport: LAPTOP });
        await check({ browser, page, problems, language, table: tables[language], dir });
      });
  });
}

test("the worksheet prints one page of questions, the teacher's copy a page of answers after it, on A4 and Letter in every language; each page's code opens the lesson's first step; the handout again after it", { skip }, async (t) => {
  if (skip) return;
  const atZero = still(0);
  const atQuarter = still(90);
  await inEveryLanguage(t, "quorvane-lesson-sheet-", async ({ browser, page, problems, language, table, dir }) => {
    await sheetButton(page).waitFor();
    assert.equal(await sheetButton(page).textContent(), table.sheetPrint);
    assert.equal(await teacherButton(page).textContent(), table.sheetTeacherPrint);
    // The browser's print dialog, counted (headless, page.pdf prints).
    await page.evaluate(() => {
      window.printed = 0;
      window.print = () => ++window.printed;
    });
    for (const format of ["A4", "Letter"])
      for (const [button, name, pages] of [[sheetButton, "worksheet", 1], [teacherButton, "teacher's copy", 2]]) {
        await button(page).click();
        const drawn = await printedPages(page, dir, `${language}-${format}-${pages}`, format);
        assert.equal(drawn.length, pages, `${format}: the ${name}'s pages`);
        // Each page's code opens the lesson's first step in the page's language.
        for (const [k, png] of drawn.entries()) {
          const read = readQr(png);
          assert.ok(read?.startsWith(served.server.url), `${format}, the ${name}'s page ${k + 1}: the code read is ${read}`);
          const params = new URL(read).searchParams;
          assert.deepEqual([params.get("lang"), params.get("lesson"), params.get("angle")], [language, "1", "0"], `${format}, the ${name}'s page ${k + 1}: ${read}`);
        }
      }
    assert.equal(await page.evaluate(() => window.printed), 4, "each press opens the print dialog once");
    const opened = await openExplorer(browser, readQr((await printedPages(page, dir, `${language}-again`, "A4"))[0]), { viewport: LAPTOP, locale: "en-US" });
    assert.equal(await opened.page.locator(".lesson-heading").textContent(), table.lesson_coincide_title, "the code's page: the lesson's first step in the sheet's language");
    assert.deepEqual(opened.problems, []);
    await opened.page.close();

    const cases = expected(table);
    await sheetButton(page).click();
    await page.emulateMedia({ media: "print" });
    const worksheet = await printed(page);
    assert.deepEqual(worksheet.answers, [], "the worksheet has answers");
    for (const { asked, answer } of cases)
      for (const words of answer.filter((said) => !asked.includes(said))) assert.ok(!worksheet.questions.join(" ").includes(words), `the answer “${words}” is on the worksheet`);
    await page.emulateMedia({ media: null });

    await teacherButton(page).click();
    await page.emulateMedia({ media: "print" });
    const sheet = await printed(page);
    assert.equal(sheet.sheet, true, "the sheet is not shown in print");
    assert.deepEqual(sheet.controls, [], "the page's parts printed with the sheet");
    assert.equal(sheet.heading, false, "the page's heading printed with the sheet");
    assert.equal(sheet.breaks, "page", "the answers do not start a page of their own");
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
    // (the column's two, the angle's one), the picture itself for the
    // mark, lines to explain on.
    assert.deepEqual(sheet.boxes, [3, 0, 3, 2, 2, 1], "the questions' room to answer");
    assert.deepEqual(sheet.lines, [0, 0, 3, 0, 0, 0], "the lines to explain on");
    assert.ok(sheet.pictureShown, "the picture is not printed");
    assert.deepEqual(sheet.inks, ["border rgb(0, 0, 0)", "text rgb(0, 0, 0)"], "the sheet's inks");
    assert.ok(["rgb(255, 255, 255)", "rgba(0, 0, 0, 0)"].includes(sheet.page), `the paper is ${sheet.page}`);

    // The questions' picture: the still's model and crosses, inked for
    // paper, on white and the grid, and nothing of the copies.
    const [questionsPicture, answersPicture] = sheet.pictures.map(decoded);
    assert.equal(`${questionsPicture.width} x ${questionsPicture.height}`, `${atZero.width} x ${atZero.height}`, "the picture's size");
    const asked = inksOver(questionsPicture, atZero);
    assert.equal(asked.astray, 0, "printed pixels off the still's lines and the grid");
    assert.deepEqual([...asked.found.get("model").keys()], ["0,0,0"], "the model's inks: black, solid");
    const guide = [...asked.found.get("guide").keys()];
    assert.equal(guide.length, 1, "the crosses' inks");
    // Where red lay over a cross, the cross shows.
    for (const ink of asked.found.get("red").keys()) assert.ok(["paper", guide[0]].includes(ink), `the copies' inks on the questions' picture: ${ink}`);
    // The answers' picture at 90°: each copy's pixels those of the still,
    // in a line style of its own (a share of them inked) and an ink far
    // from the others' in grey.
    const shown = inksOver(answersPicture, atQuarter);
    assert.equal(shown.astray, 0, "printed pixels off the still's lines and the grid, at 90°");
    const styles = {};
    for (const name of ["model", "green", "red"]) {
      const found = shown.found.get(name);
      // Beneath a line's gaps, the paper or a cross shows.
      const inks = [...found.keys()].filter((ink) => ink !== "paper" && ink !== guide[0]);
      assert.equal(inks.length, 1, `${name}'s inks: ${inks}`);
      const all = [...found.values()].reduce((a, b) => a + b, 0);
      styles[name] = { share: Math.round((100 * found.get(inks[0])) / all), luma: luma(inks[0].split(",").map(Number)) };
    }
    // Solid, dashed (8 of 12 pixels), dotted (2 of 4); each side starts inked.
    const shares = Object.values(styles).map(({ share }) => share);
    [100, 67, 50].forEach((share, i) => assert.ok(Math.abs(shares[i] - share) <= 4, `each copy's line style (solid, dashed, dotted): ${JSON.stringify(styles)}`));
    const lumas = Object.values(styles).map(({ luma: value }) => value);
    for (const [i, a] of lumas.entries()) for (const b of lumas.slice(i + 1)) assert.ok(Math.abs(a - b) >= 30, `the inks' greys too near: ${lumas}`);

    // Printed once, the sheet leaves: the browser's print is the handout.
    assert.equal(pagesOf(await page.pdf({ format: "A4" })), 2, "the teacher's copy's pages, printed from the print layout");
    const after = await page.evaluate(() => ({
      sheet: getComputedStyle(document.querySelector(".sheet")).display,
      handout: document.getElementById("print-picture").getClientRects().length > 0,
    }));
    assert.deepEqual(after, { sheet: "none", handout: true }, "after the sheet, the browser's print");
    await page.emulateMedia({ media: null });
    assert.equal(pagesOf(await page.pdf({ format: "A4" })), 1, "after the sheet, the handout's pages");

    // Only the lesson's first step offers them.
    await page.locator("#lesson-next").click();
    assert.deepEqual([await sheetButton(page).isHidden(), await teacherButton(page).isHidden()], [true, true], "the sheets' buttons on step 2");
    await page.locator("#lesson-back").click();
    assert.equal(await sheetButton(page).isVisible(), true, "the worksheet's button back on step 1");
    assert.deepEqual(problems, []);
    await page.close();

    // In a course platform, where learners open the lesson: the worksheet
    // alone, its one page without answers.
    const inPlatform = await browser.newPage({ viewport: LAPTOP });
    await withPlatform(inPlatform);
    await inPlatform.goto(`${served.server.url}?lesson&lang=${language}`);
    await sheetButton(inPlatform).waitFor();
    assert.equal(await teacherButton(inPlatform).isHidden(), true, "the teacher's copy offered in a course platform");
    assert.equal(await inPlatform.locator("#lesson-teacher").isHidden(), true, "the teacher's page offered in a course platform");
    await inPlatform.evaluate(() => (window.print = () => {}));
    await sheetButton(inPlatform).click();
    assert.equal(pagesOf(await inPlatform.pdf({ format: "A4" })), 1, "the worksheet's pages in a course platform");
    assert.equal(await inPlatform.locator(".sheet-answers").count(), 0, "answers in the worksheet in a course platform");
    await inPlatform.close();
  });
});

test("the teacher's page, linked from the lesson's first step outside a course platform, in every language: goals, time, each step's answer with what counts as right and the wrong answers' ideas, use in class; printed, it is the teacher's copy", { skip }, async (t) => {
  if (skip) return;
  await inEveryLanguage(t, "quorvane-teacher-", async ({ page, problems, language, table, dir }) => {
    const link = page.locator("#lesson-teacher");
    await link.waitFor();
    assert.equal(await link.textContent(), table.teacherLink);
    await link.click();
    await page.locator("#teacher-heading").waitFor();
    assert.equal(new URL(page.url()).searchParams.get("lang"), language, `the teacher's page's address: ${page.url()}`);
    const shown = await page.evaluate(() => {
      const panel = document.getElementById("lesson");
      return {
        headings: [...panel.querySelectorAll(":scope > div > h2, :scope > div > h3")].map((h) => h.textContent),
        answers: [...panel.querySelectorAll(".sheet-list > li")].map((item) => item.innerText.replace(/\s+/g, " ")),
        text: panel.innerText.replace(/\s+/g, " "),
      };
    });
    assert.deepEqual(shown.headings, ["teacherTitle", "teacherGoalsTitle", "teacherTimeTitle", "teacherStepsTitle", "teacherUseTitle"].map((key) => table[key]));
    const cases = expected(table);
    assert.equal(shown.answers.length, cases.length, "the steps' answers");
    cases.forEach(({ answer }, i) => {
      for (const words of answer) assert.ok(shown.answers[i].includes(words), `step ${i + 1} lacks “${words}”: ${shown.answers[i]}`);
    });
    for (const key of ["teacherGoals", "teacherProjector", "teacherPhones", "teacherPlatform"]) assert.ok(shown.text.includes(flat(table[key])), `the page lacks ${key}`);
    const minutes = new RegExp(flat(table.teacherTime).replace(/[()?.]/g, "\\$&").replace(/\{(\w+)\}/g, "([\\d.,]+)")).exec(shown.text);
    assert.ok(minutes && Number(minutes[1]) >= 5 && Number(minutes[1]) <= 30, `the lesson's time: ${minutes?.[0]}`);

    // The browser's print of the page: the teacher's copy, each page's code the lesson's first step.
    const drawn = await printedPages(page, dir, `teacher-${language}`, "A4");
    assert.equal(drawn.length, 2, "the teacher's page printed");
    for (const png of drawn) assert.equal(new URL(readQr(png)).searchParams.get("lesson"), "1", "the printed code's step");
    assert.deepEqual(problems, []);
    await page.close();
  });
});
