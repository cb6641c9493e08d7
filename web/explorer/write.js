// Text, labels and field values written only where they change, compared
// with what was last written here, not read back from the page (each read
// makes a new string, and a turn reads them at every frame). The views that
// write through these are the only writers of those elements' words; a
// text's pairs and formula pieces are kept on one line (unbroken.js).
import { writeUnbroken } from "./unbroken.js";

const texts = new WeakMap();
const labels = new WeakMap();
const values = new WeakMap();

export function writeText(element, words) {
  if (texts.get(element) === words) return;
  writeUnbroken(element, words);
  texts.set(element, words);
}

export function writeLabel(element, words) {
  if (labels.get(element) === words) return;
  element.setAttribute("aria-label", words);
  labels.set(element, words);
}

export function writeValue(field, words) {
  if (values.get(field) === words) return;
  field.value = words;
  values.set(field, words);
}

// The same, written even when they are the words written last: the reader
// has typed in the field since, which no write here knows of.
export function writeValueAgain(field, words) {
  field.value = words;
  values.set(field, words);
}

// Words as the whole text of an element that holds no formula (a button, a
// note, the live region).
const plains = new WeakMap();
export function writePlain(element, words) {
  if (plains.get(element) === words) return;
  element.textContent = words;
  plains.set(element, words);
}

// The same, written even when they are the words written last: a live
// region then says them again.
export function writeAgain(element, words) {
  element.textContent = words;
  plains.set(element, words);
}
