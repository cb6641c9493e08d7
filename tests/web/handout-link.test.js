// The printed handout's link: the handout printed to PDF by Chromium, drawn
// at 150 dots an inch by pdftoppm (poppler-utils), its QR code read by zbar's
// zbarimg, and the address read opened in another browser page, which must
// show the state printed: its angle, move, options and language; the
// address in letters beside the code must say the same. An address too long
// for a code is printed alone.
//   QUORVANE_EXPLORER_SITE=build-explorer/site node --test handout-link.test.js
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { withBrowser } from "../support/web/browser.js";
import { openExplorer } from "../support/web/explorer.js";
import { chooseLanguage } from "../support/web/language.js";
import { readQr } from "../support/web/qr-read.js";
import { serveSite } from "../support/web/serve.js";

const site = process.env.QUORVANE_EXPLORER_SITE;
const skip = !site && "QUORVANE_EXPLORER_SITE is not set";
const LAPTOP = { viewport: { width: 1366, height: 768 } };
let server;
let dir;

before(async () => {
  if (skip) return;
  server = await serveSite(site);
  dir = mkdtempSync(join(tmpdir(), "quorvane-handout-link-"));
});
after(() => {
  server?.close();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

const openAt = (browser, query, options = LAPTOP) => openExplorer(browser, `${server.url}?${query}`, options);

// The state as the page shows it.
const shown = (page) =>
  page.evaluate(() => {
    const value = (id) => document.getElementById(id).value;
    return {
      language: document.documentElement.lang,
      angle: value("angle-field"),
      move: [value("move-x"), value("move-y")],
      speed: value("speed"),
      play: document.getElementById("play").textContent,
      options: ["half-way", "path", "pivot", "arc", "labels-on"].filter((id) => document.getElementById(id).checked),
    };
  });

// The handout printed on `format`, as pdftoppm draws its one page at 150
// dots an inch: the PNG's path.
async function printed(page, format, name) {
  const pdf = join(dir, `${name}.pdf`);
  writeFileSync(pdf, await page.pdf({ format }));
  const run = spawnSync("pdftoppm", ["-r", "150", "-png", pdf, join(dir, name)], { encoding: "utf8" });
  assert.ifError(run.error && new Error(`cannot run pdftoppm (${run.error.code}): apt-get install poppler-utils`));
  assert.equal(run.status, 0, `pdftoppm: ${run.stderr}`);
  const pages = readdirSync(dir).filter((file) => file.startsWith(`${name}-`) && file.endsWith(".png"));
  assert.equal(pages.length, 1, `${name}: the handout's pages`);
  return join(dir, pages[0]);
}

// The printed address in letters, and the code's size on paper.
const printLink = async (page) => {
  await page.emulateMedia({ media: "print" });
  const link = await page.evaluate(() => {
    const code = document.querySelector("#print-link svg");
    const box = code.getBoundingClientRect();
    const side = Number(code.getAttribute("viewBox")?.split(" ")[2]);
    return { address: document.querySelector("#print-link p").textContent, codeShown: box.width > 0, codeSide: box.width, side };
  });
  await page.emulateMedia({ media: null });
  return link;
};

// The states printed, each reached in its own way.
const CASES = [
  { what: "from the address, in German, with a move and the extras", query: "angle=64&paused&lang=de&move=80,-40&halfway&path", format: "A4" },
  {
    what: "changed on the page after it opened, in the browser's French, which the address does not name",
    query: "angle=10&paused",
    locale: "fr-FR",
    format: "Letter",
    async change(page) {
      for (let step = 0; step < 3; ++step) await page.locator("#forward").click();
      await page.locator("#pivot").check();
      await page.locator("#speed").selectOption("0.5");
    },
  },
  {
    what: "the language chosen on the page, at a large move",
    query: "angle=300&paused&move=-200,150&arc&labels=off",
    format: "A4",
    // Once the page shows it: the table comes from beside the page first.
    change: (page) => chooseLanguage(page, "es"),
  },
];

test("the handout's QR code, read from the printed page, opens the explorer at the state printed, in its language; the address beside it is the same", { skip }, () =>
  withBrowser(async (browser) => {
    for (const [i, { what, query, locale, format, change }] of CASES.entries()) {
      const { page, problems } = await openAt(browser, query, { ...LAPTOP, ...(locale && { locale }) });
      await change?.(page);
      const state = await shown(page);
      const read = readQr(await printed(page, format, `case-${i}`));
      assert.ok(read, `${what}: no QR code read on the printed page`);
      const link = await printLink(page);
      assert.equal(link.address, read, `${what}: the address printed beside the code`);
      assert.ok(read.startsWith(server.url), `${what}: ${read} is not the explorer's address`);
      // The code itself 2.5 cm square (94.5 CSS px), inside its quiet zone.
      const module = link.codeSide / link.side;
      assert.ok(Math.abs(module * (link.side - 8) - 94.5) < 1, `${what}: the code is ${module * (link.side - 8)} px square, not 2.5 cm`);
      // Opened in a browser of another language, which only the address can overrule.
      const opened = await openExplorer(browser, read, { ...LAPTOP, locale: "en-US" });
      assert.deepEqual(await shown(opened.page), state, `${what}: the state opened from ${read}`);
      assert.deepEqual([...problems, ...opened.problems], [], what);
      await opened.page.close();
      await page.close();
    }
  }),
);

test("an address too long for a QR code is printed alone, whole, and the handout stays one sheet", { skip }, () =>
  withBrowser(async (browser) => {
    const query = `angle=5&paused&lang=en&note=${"x".repeat(300)}`;
    const { page, problems } = await openAt(browser, query);
    assert.equal(readQr(await printed(page, "A4", "long")), null, "a code was read");
    const link = await printLink(page);
    assert.equal(link.codeShown, false, "a code is printed");
    const sorted = (search) => [...new URLSearchParams(search)].sort(([a], [b]) => (a < b ? -1 : 1));
    assert.deepEqual(sorted(new URL(link.address).search), sorted(query), "the address printed");
    assert.deepEqual(problems, []);
  }),
);

test("printed while playing, the code names the angle the page prints, and opens playing", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openAt(browser, "angle=0&speed=2&lang=fr");
    for (let round = 0; round < 3; ++round) {
      await page.waitForTimeout(700);
      const png = await printed(page, "A4", `playing-${round}`);
      const params = new URL(readQr(png)).searchParams;
      const text = spawnSync("pdftotext", [png.replace(/-\d+\.png$/, ".pdf"), "-"], { encoding: "utf8" }).stdout;
      const angle = /θ = (\d+)°/.exec(text)?.[1];
      assert.ok(angle, `round ${round}: no angle in the printed words`);
      assert.equal(params.get("angle"), angle, `round ${round}: the code's angle`);
      assert.equal(params.has("paused"), false, `round ${round}: the code opens paused`);
      assert.equal(params.get("speed"), "2", `round ${round}: the code's speed`);
    }
    assert.deepEqual(problems, []);
  }),
);
