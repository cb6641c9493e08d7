// The page's words in the reader's language: the tables (strings/*.js), the
// language picked, each string with its values filled in, and numbers as the
// language writes them.
import en from "./strings/en.js";
import { fetchBeside } from "../shared.js";

// The tables at hand: the default language's is in the script; another's
// comes once the page first shows that language (loadTable), so that no
// page waits for the words of the languages it does not show.
const tables = { en };

// The first of the reader's languages that `offered` (codes) holds, else
// English: `asked`, the address's (or null), then the browser's `languages`.
export function pickLanguage(offered, asked, languages) {
  for (const wanted of [asked, ...languages]) {
    const primary = String(wanted ?? "").toLowerCase().split("-")[0];
    if (offered.includes(primary)) return primary;
  }
  return "en";
}

// A language's table, from strings-CODE.json (the build writes it from the
// table): inside the single file as a JSON script element with the file's
// name for its id, else fetched beside the page (`document`'s).
export async function loadTable(code, document) {
  if (Object.hasOwn(tables, code)) return;
  const file = `strings-${code}.json`;
  const inside = document.getElementById(file);
  if (inside) {
    tables[code] = JSON.parse(inside.textContent);
    return;
  }
  tables[code] = await fetchBeside(file, (response) => response.json(), (name, why) => text("cannotFetch", { file: name, why }));
}

let language = "en";
export const useLanguage = (code) => (language = code);

// The string `key` with its {name}s filled from `values`; a key that the
// language's table lacks (a table from another release) is taken in English.
export function template(key) {
  return Object.hasOwn(tables[language], key) ? tables[language][key] : tables.en[key];
}

// Each string split once at its {name}s (its words, then each name and the
// words after it), so that filling it in makes nothing but the words: a new
// angle's readout fills in some fifty.
const split = new Map();
const NONE = Object.freeze({});
export function text(key, values = NONE) {
  const words = template(key);
  let parts = split.get(words);
  if (parts === undefined) split.set(words, (parts = words.split(/\{(\w+)\}/)));
  let written = parts[0];
  for (let k = 1; k < parts.length; k += 2) written += (Object.hasOwn(values, parts[k]) ? values[parts[k]] : `{${parts[k]}}`) + parts[k + 1];
  return written;
}

// A number as the page's language writes it (its table's decimal mark, and
// the minus sign U+2212 of the formulas around it), with `digits` decimals
// (up to `digits` when `upTo`); never "-0". Written out by
// hand: the browser's own number formatter costs a phone a quarter of a
// second the first time it is made, before the first picture.
export function number(value, digits = 0, upTo = false) {
  let written = value.toFixed(digits);
  if (Number(written) === 0) written = (0).toFixed(digits);
  if (upTo && digits > 0) written = written.replace(/\.?0+$/, "");
  return written.replace(".", text("decimalMark")).replace("-", "\u2212");
}

// What the reader wrote for a number (a field's value, the address's), in
// the language's writing when it is a decimal number, else as it is.
export function asWritten(raw) {
  const written = raw.trim();
  return /^[-+]?[0-9]*\.?[0-9]+$/.test(written) ? written.replace(".", text("decimalMark")).replace("-", "\u2212") : written;
}
