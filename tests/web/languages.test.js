// The explorer in every language it ships: each table has every string of
// the English one, with the same values to fill in, and none left in English
// by mistake.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { runInNewContext } from "node:vm";

const stringsDir = new URL("../../web/explorer/strings/", import.meta.url);

// Strings that are rightly the same as in English: symbols, formulas and a
// file name in every language, and words that the language shares.
const SAME_EVERYWHERE = ["angleShown", "speedValue", "greenFormula", "redFormula", "pictureFile"];
const SAME_AS_ENGLISH = {
  es: [],
  fr: ["pause", "angle"],
  de: ["pause", "explorer"],
};

// Every table, as the page gets them: each file adds its own to window.quorvaneStrings.
function loadTables() {
  const window = {};
  const files = readdirSync(stringsDir).filter((name) => name.endsWith(".js"));
  for (const name of files) runInNewContext(readFileSync(new URL(name, stringsDir), "utf8"), { window }, { filename: name });
  assert.deepEqual(Object.keys(window.quorvaneStrings).sort(), files.map((name) => name.replace(/\.js$/, "")).sort(), "each file holds the table its name says");
  return window.quorvaneStrings;
}

const placeholders = (text) => [...text.matchAll(/\{(\w+)\}/g)].map((match) => match[1]).sort();

test("every language has every string, with the same values to fill in, and none left in English by mistake", async (t) => {
  const tables = loadTables();
  const english = tables.en;
  assert.deepEqual(Object.keys(tables).sort(), ["de", "en", "es", "fr"]);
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
