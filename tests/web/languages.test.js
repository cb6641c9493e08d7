// The explorer in every language it ships: each table has every string of
// the English one, with the same values to fill in, and none left in English
// by mistake; the page opens in the reader's language, shows no English
// words in another, writes numbers as the language does, passes axe-core in
// each, and its selector switches the language and keeps it in the address.
//   QUORVANE_EXPLORER_SITE=build-explorer/site node --test languages.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { axeViolations } from "../support/web/axe.js";
import { withBrowser } from "../support/web/browser.js";
import { openExplorer, whenStarted } from "../support/web/explorer.js";
import { laterParts, serveExplorerSite } from "../support/web/explorer-site.js";
import { chooseLanguage } from "../support/web/language.js";
import { aloneInFolder } from "../support/web/single-file.js";

const served = serveExplorerSite();
const { site, skip } = served;

const stringsDir = new URL("../../web/explorer/strings/", import.meta.url);

// Strings that are rightly the same as in English: symbols (the worksheet's
// choice letter and its angle among them) and a file name
// in every language, and words that the language shares. (The formulas hold
// a pair, written "(x; y)" where the decimal mark is a comma.)
const SAME_EVERYWHERE = ["angleShown", "speedValue", "saveScaleValue", "pictureFile", "pictureFileScaled", "sheetChoice", "sheetAnswerAngle"];
const SAME_AS_ENGLISH = {
  es: ["chainCopy", "chainWhere", "chainAnd"],
  fr: ["pause", "angle", "chainFieldAngle"],
  de: ["pause", "explorer", "chainCopy", "chainWhere", "chainAnd"],
};

// Every table, as the page gets them (strings/tables.js), each from the file its language names.
async function loadTables() {
  const { tables } = await import(new URL("tables.js", stringsDir));
  const files = readdirSync(stringsDir).filter((name) => name.endsWith(".js") && name !== "tables.js");
  assert.deepEqual(Object.keys(tables).sort(), files.map((name) => name.replace(/\.js$/, "")).sort(), "a table for each file");
  for (const name of files) assert.equal((await import(new URL(name, stringsDir))).default, tables[name.replace(/\.js$/, "")], `${name} holds its language's table`);
  return tables;
}

const placeholders = (text) => [...text.matchAll(/\{(\w+)\}/g)].map((match) => match[1]).sort();

test("every language has every string, with the same values to fill in, and none left in English by mistake", async (t) => {
  const tables = await loadTables();
  const english = tables.en;
  for (const [language, table] of Object.entries(tables)) {
    if (language === "en") continue;
    await t.test(language, () => {
      const allowed = new Set([...SAME_EVERYWHERE, ...SAME_AS_ENGLISH[language]]);
      assert.deepEqual(Object.keys(english).filter((key) => !(key in table)), [], "missing");
      assert.deepEqual(Object.keys(table).filter((key) => !(key in english)), [], "not in the English table");
      for (const [key, text] of Object.entries(table)) {
        assert.equal(typeof text, "string", key);
        assert.ok(text.trim().length > 0, `${key} is empty`);
        assert.deepEqual(placeholders(text), placeholders(english[key]), `${key}: the values to fill in`);
        if (allowed.has(key)) assert.equal(text, english[key], `${key} is allowed to be the same as in English, and is not: take it off the list`);
        else assert.notEqual(text, english[key], `${key} is still in English`);
      }
    });
  }
});

// --- The page in each language ----------------------------------------------

const tables = await loadTables();
// The decimal separator each language writes.
const DECIMAL = { en: ".", es: ",", fr: ",", de: "," };

// The page's language, title and heading, and the language its selector shows.
const languageShown = (page) =>
  page.evaluate(() => ({
    lang: document.documentElement.lang,
    title: document.title,
    heading: document.querySelector("h1").textContent,
    selected: document.getElementById("language").value,
  }));

const expectedShown = (language) => ({
  lang: language,
  title: tables[language].title,
  heading: tables[language].heading,
  selected: language,
});

// Every text of the page that is in the page's language, hidden or not: the
// title, the text of each element and the texts of its attributes; words
// marked as another language (each language's own name in the selector) are
// left out. Words whose pairs and formula pieces are kept on one line (in
// spans, unbroken.js) count as the words they are.
const pageTexts = (page) =>
  page.evaluate(() => {
    const own = document.documentElement.lang;
    const texts = new Set();
    const add = (text) => {
      const words = text.replace(/\s+/g, " ").trim();
      if (words) texts.add(words);
    };
    add(document.title);
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement;
      const words = element.closest(".unbroken-words");
      if (!element.closest("script, style") && element.closest("[lang]").lang === own) add(words ? words.textContent : node.data);
    }
    for (const element of document.body.querySelectorAll("*"))
      for (const name of ["aria-label", "title", "alt", "placeholder"])
        if (element.hasAttribute(name) && element.closest("[lang]").lang === own) add(element.getAttribute(name));
    return [...texts].sort();
  });

// The texts of the page paused and then playing, each number in them
// written #, so that texts at different angles compare.
async function textsInBothStates(page) {
  const paused = await pageTexts(page);
  await page.locator("#play").click();
  const playing = await pageTexts(page);
  await page.locator("#play").click();
  return [...new Set([...paused, ...playing].map((text) => text.replace(/\d+([.,]\d+)?/g, "#")))];
}

test("in every language, every value of every string is filled in: no undefined and no {name} left", { skip }, async (t) => {
  await withBrowser(async (browser) => {
    for (const language of Object.keys(tables))
      await t.test(language, async () => {
        // Paused off the centre with every note shown, and a link copied or not.
        const { page, problems } = await openExplorer(browser, `${served.server.url}?lang=${language}&angle=30&paused&halfway&path&move=-40,25`);
        await page.locator("#copy").click();
        await page.locator("#copied").filter({ hasText: /./ }).waitFor();
        const unfilled = (await pageTexts(page)).filter((text) => /undefined|NaN|[{}]/.test(text));
        assert.deepEqual(unfilled, []);
        assert.deepEqual(problems, []);
        await page.close();
      });
  });
});

test("opens in the language the address names, else the first of the browser's it has, else English", { skip }, async (t) => {
  const cases = [
    // the browser's languages, the address, the language expected
    { locale: "de-DE", query: "", expected: "de" },
    { locale: "fr-CA", query: "", expected: "fr" },
    { locale: "es-MX", query: "", expected: "es" },
    { locale: "en-GB", query: "", expected: "en" },
    { locale: "pt-BR", query: "", expected: "en" },
    { locale: "de-DE", query: "?lang=es", expected: "es" },
    { locale: "fr-FR", query: "?lang=pt", expected: "fr" },
    { languages: ["pt-BR", "de-AT", "fr"], query: "", expected: "de" },
    { languages: ["ja", "ES"], query: "", expected: "es" },
  ];
  await withBrowser(async (browser) => {
    for (const { locale, languages, query, expected } of cases)
      await t.test(`${locale ?? languages.join(",")}${query}`, async () => {
        const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, ...(locale && { locale }) });
        // A list of languages, as a reader sets it in the browser's settings.
        if (languages) await context.addInitScript((list) => Object.defineProperty(navigator, "languages", { get: () => list }), languages);
        const page = await context.newPage();
        const problems = [];
        page.on("pageerror", (error) => problems.push(error.message));
        await page.goto(`${served.server.url}${query}`);
        await whenStarted(page);
        assert.deepEqual(await languageShown(page), expectedShown(expected));
        assert.deepEqual(problems, []);
        await context.close();
      });
  });
});

test("in every language: no English words where the page's words are, numbers as the language writes them, and no axe-core violations", { skip }, async (t) => {
  // Held at 30 degrees, where the matrices have decimals and a minus sign.
  const query = "?angle=30&paused";
  await withBrowser(async (browser) => {
    const { page: englishPage } = await openExplorer(browser, `${served.server.url}${query}&lang=en`);
    const english = new Set(await textsInBothStates(englishPage));
    await englishPage.close();
    for (const language of Object.keys(tables))
      await t.test(language, async () => {
        const { page, problems } = await openExplorer(browser, `${served.server.url}${query}&lang=${language}`);
        assert.deepEqual(await languageShown(page), expectedShown(language));
        // Every number in the matrices and the speeds, with the language's decimal separator.
        const cells = await page.locator(".matrix td").allTextContents();
        const speeds = await page.locator("#speed option").allTextContents();
        const decimal = DECIMAL[language];
        const other = decimal === "," ? "." : ",";
        for (const value of [...cells, ...speeds]) assert.ok(!value.includes(other), `${value}: not as ${language} writes numbers`);
        assert.ok(cells.includes(`0${decimal}866`) && cells.includes(`0${decimal}500`), `the matrices at 30°: ${cells.join(" ")}`);
        assert.ok(speeds.includes(`0${decimal}25×`), `the speeds: ${speeds.join(" ")}`);


        // The same text as the English page only where the table may be the
        // same, or where there are no words: numbers, symbols, formulas.
        const allowed = new Set(SAME_AS_ENGLISH[language]?.map((key) => tables.en[key]));
        const texts = language === "en" ? [] : await textsInBothStates(page);
        const leftInEnglish = texts.filter((text) => english.has(text) && /\p{L}{3,}/u.test(text) && !allowed.has(text));
        assert.deepEqual(leftInEnglish, [], "left in English");

        for (const state of ["paused", "playing"]) {
          assert.deepEqual(await axeViolations(page), [], `violations while ${state}`);
          await page.locator("#play").click();
        }
        assert.deepEqual(problems, []);
        await page.close();
      });
  });
});

test("in every language, the longer words still fit: the time controls on a phone held sideways and in the embedded view", { skip }, async (t) => {
  const layouts = [
    // the view, the screen, what must be on it
    { name: "a phone sideways", query: "", viewport: { width: 844, height: 390 }, phone: true, shown: ["canvas", "#play", "#back", "#forward", "#angle-slider", "#angle-shown"] },
    { name: "the embedded view", query: "&embed", viewport: { width: 560, height: 315 }, phone: false, shown: ["canvas", "#play", "#angle-shown", "#fullscreen"] },
  ];
  await withBrowser(async (browser) => {
    for (const { name, query, viewport, phone, shown } of layouts)
      for (const language of Object.keys(tables))
        await t.test(`${name}, ${language}`, async () => {
          const options = { viewport, ...(phone && { deviceScaleFactor: 3, isMobile: true, hasTouch: true }) };
          const { page } = await openExplorer(browser, `${served.server.url}?angle=77&paused&lang=${language}${query}`, options);
          for (const selector of shown) {
            const b = await page.locator(selector).boundingBox();
            assert.ok(b.x >= 0 && b.y >= 0 && b.x + b.width <= viewport.width && b.y + b.height <= viewport.height, `${selector} at ${b.x}, ${b.y}, ${b.width} x ${b.height}`);
          }
          await page.close();
        });
  });
});

test("the selector switches the page's language in place, keeps it in the address without a history entry, and a reload keeps it", { skip }, async (t) => {
  const query = "?angle=30&paused&move=100,-40";
  await withBrowser(async (browser) => {
    // With reduced motion the status line has words of its own, in every language.
    for (const reducedMotion of ["no-preference", "reduce"])
      await t.test(`reduced motion: ${reducedMotion}`, async () => {
        const options = { locale: "en-US", reducedMotion };
        const { page, problems } = await openExplorer(browser, `${served.server.url}${query}`, options);
        const entries = await page.evaluate(() => history.length);
        await chooseLanguage(page, "de", page.getByLabel(tables.en.chooseLanguage));
        assert.deepEqual(await languageShown(page), expectedShown("de"));
        const address = new URL(page.url()).searchParams;
        assert.deepEqual([address.get("lang"), address.get("angle"), address.has("paused"), address.get("move")], ["de", "30", true, "100,-40"]);
        assert.equal(await page.evaluate(() => history.length), entries, "the choice added a history entry");
        // Switched in place, the page is what it is when opened in German.
        const switched = await pageTexts(page);
        const { page: opened } = await openExplorer(browser, `${served.server.url}${query}&lang=de`, options);
        assert.deepEqual(switched, await pageTexts(opened));
        await opened.close();
        await page.reload();
        await whenStarted(page);
        assert.deepEqual(await languageShown(page), expectedShown("de"));
        // Once played, the status line has nothing to say, in any language.
        await page.locator("#play").click();
        await chooseLanguage(page, "fr", page.getByLabel(tables.de.chooseLanguage));
        assert.equal(await page.locator("#status").textContent(), "");
        assert.deepEqual(problems, []);
        await page.close();
      });
  });
});

test("a language picked while the page is still starting is the one it shows once started, and the address keeps it", { skip }, () =>
  withBrowser(async (browser) => {
    const page = await browser.newPage({ locale: "en-US" });
    // The rest of the script held back until the reader has picked.
    const later = laterParts(site);
    let release;
    const held = new Promise((done) => (release = done));
    await page.route((url) => later.some((name) => url.pathname.endsWith(`/${name}`)), async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(`${served.server.url}?angle=30&paused`);
    await page.waitForFunction(() => document.getElementById("canvas").classList.contains("drawn"));
    await page.locator("#language").selectOption("de");
    release();
    await whenStarted(page);
    await page.waitForFunction(() => document.documentElement.lang === "de");
    assert.deepEqual(await languageShown(page), expectedShown("de"));
    assert.equal(new URL(page.url()).searchParams.get("lang"), "de");
    await page.close();
  }));

test("only the page's language's words travel: the script holds the default table, another comes as it is from beside the page when shown; one that cannot come leaves the page in English at the start, and as it was when chosen later", { skip }, async (t) => {
  const [first, ...others] = Object.keys(tables);
  // Each table by its longest words that the bundle writes as they are (ASCII).
  // The script in all its parts: explorer.js and the explorer-HASH.js it imports.
  const script = readdirSync(site)
    .filter((name) => /^explorer(-\w+)?\.js$/.test(name))
    .map((name) => readFileSync(join(site, name), "utf8"))
    .join("\n");
  const longest = (table) => Object.values(table).filter((words) => /^[ -~]+$/.test(words) && !words.includes('"')).sort((a, b) => b.length - a.length)[0];
  assert.ok(script.includes(longest(tables[first])), `the ${first} table is not in the script`);
  for (const language of others) assert.ok(!script.includes(longest(tables[language])), `the ${language} table is in the script`);
  for (const language of others)
    await t.test(`the ${language} table beside the page is the table itself`, () =>
      assert.deepEqual(JSON.parse(readFileSync(join(site, `strings-${language}.json`), "utf8")), tables[language]));
  await withBrowser(async (browser) => {
    // The language opened, whether its table's file is there, the tables asked for, the language shown.
    const cases = [
      { language: first, there: true, asked: [], shown: first },
      ...others.map((language) => ({ language, there: true, asked: [`strings-${language}.json`], shown: language })),
      { language: others[0], there: false, asked: [`strings-${others[0]}.json`], shown: first },
    ];
    for (const { language, there, asked, shown } of cases)
      await t.test(`opened in ${language}${there ? "" : ", its table missing"}`, async () => {
        const page = await browser.newPage();
        const requested = [];
        page.on("request", (request) => requested.push(new URL(request.url()).pathname.slice(1)));
        if (!there) await page.route(/strings-\w+\.json$/, (route) => route.fulfill({ status: 404 }));
        await page.goto(`${served.server.url}?lang=${language}`);
        await whenStarted(page);
        assert.deepEqual(requested.filter((name) => name.startsWith("strings")), asked);
        assert.deepEqual(await languageShown(page), expectedShown(shown));
        await page.close();
      });
    const [was, chosen] = others;
    await t.test(`in ${was}, ${chosen} chosen and its table missing`, async () => {
      const page = await browser.newPage();
      await page.route(new RegExp(`strings-${chosen}\\.json$`), (route) => route.fulfill({ status: 404 }));
      await page.goto(`${served.server.url}?lang=${was}`);
      await whenStarted(page);
      await page.locator("#language").selectOption(chosen);
      // The selector leaves the choice once the table was refused.
      await page.waitForFunction((code) => document.getElementById("language").value !== code, chosen);
      assert.equal(await page.locator("#language").inputValue(), was, "the selector");
      assert.deepEqual(await languageShown(page), expectedShown(was));
      assert.match(page.url(), new RegExp(`lang=${was}`), "the address");
      await page.close();
    });
    // Two choices, the first one's table coming after the second's: the last choice is shown.
    const [, slow, fast] = others;
    await t.test(`${slow} chosen, then ${fast} before ${slow}'s table came`, async () => {
      const page = await browser.newPage();
      let release;
      const held = new Promise((done) => (release = done));
      await page.route(new RegExp(`strings-${slow}\\.json$`), async (route) => {
        await held;
        await route.continue();
      });
      await page.goto(served.server.url);
      await whenStarted(page);
      await page.locator("#language").selectOption(slow);
      await chooseLanguage(page, fast);
      const late = page.waitForResponse(new RegExp(`strings-${slow}\\.json$`));
      release();
      await late;
      // What the late table could have changed is written within the browser's next frame.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0))));
      assert.equal(await page.locator("#language").inputValue(), fast, "the selector");
      assert.deepEqual(await languageShown(page), expectedShown(fast));
      await page.close();
    });
  });
});

test("the embedded view takes its language from its address and offers no selector", { skip }, () =>
  withBrowser(async (browser) => {
    const { page, problems } = await openExplorer(browser, `${served.server.url}?embed&lang=fr`, { viewport: { width: 560, height: 315 } });
    assert.deepEqual(await languageShown(page), expectedShown("fr"));
    assert.equal(await page.locator("#language").isVisible(), false, "a selector in the embedded view's hidden heading");
    assert.deepEqual(problems, []);
  }));

test("the single file, opened from disk, has every language", { skip }, () =>
  aloneInFolder(join(site, "quorvane.html"), (url) =>
    withBrowser(async (browser) => {
      for (const language of Object.keys(tables)) {
        const page = await browser.newPage();
        await page.goto(`${url}?lang=${language}`);
        await whenStarted(page);
        assert.deepEqual(await languageShown(page), expectedShown(language));
        await page.close();
      }
    }),
  ));
