// The explorer's first picture, before the rest of the page: the page's
// language and its words, the scene's module, the state the address gives,
// the why sentence (which takes the picture's room) and the picture, sized,
// put in its place and shown alone. What the page then sets up (the
// controls, the labels, the lesson, the report to a course platform) comes
// after it (main.js).
import { page } from "./elements.js";
import { open, state } from "./state.js";
import { facts, loadScene } from "./scene.js";
import { readAddress } from "./address.js";
import { drawPicture, fit } from "./picture.js";
import { showPageWords } from "./page-words.js";
import { connectWhy, showWhy } from "./why.js";
import { loadTable, pickLanguage, text } from "./words.js";
import { offered } from "./languages.js";
import { reducedMotion } from "../shared.js";

// `code` once its table is here; where it cannot be had, `otherwise`: at the
// start English, whose table is in the script (the page in English rather
// than not at all); chosen later, the language shown, whose words the reader has.
export async function language(code, otherwise = "en") {
  try {
    await loadTable(code);
    return code;
  } catch (error) {
    console.warn(error.message);
    return otherwise;
  }
}

// Says in the reader's language why the explorer could not start; the
// loader stops waiting.
export function cannotStart(error) {
  quorvaneLoading.fail(error.message);
  delete page.status.dataset.s;
  page.status.textContent = text("cannotLoad", { why: error.message });
  page.status.setAttribute("role", "alert");
}

// Once the browser has shown what is drawn so far: after its next frame; at
// once where the page is not shown (a background tab draws no frames).
const shownSoFar = () => new Promise((done) => (document.hidden ? done() : requestAnimationFrame(() => setTimeout(done, 0))));

// Whether the first picture is on screen: false where the page failed (the
// loader, or this, says why).
export async function showFirstPicture() {
  let failed = false;
  quorvaneLoading.onFail(() => (failed = true));
  if (new URLSearchParams(location.search).has("embed")) document.body.classList.add("embed");
  open({ language: await language(pickLanguage(offered(page.language))) });
  showPageWords(state);
  try {
    await loadScene();
  } catch (error) {
    cannotStart(error);
    return false;
  }
  if (failed) return false;
  open({ move: { ...facts.move }, ...readAddress() });
  showPageWords(state);
  // The status's key stays on it while it shows, so that a change of language
  // rewrites it; its words go as the picture is sized, which moves it.
  if (reducedMotion) page.status.dataset.s = "reducedMotion";
  else delete page.status.dataset.s;
  page.status.textContent = reducedMotion ? text("reducedMotion") : "";
  // The why sentence takes the picture's room too: written before it is sized.
  showWhy(state);
  connectWhy();
  // The labels are placed with the rest once the picture is on screen.
  fit();
  drawPicture({ ...state, labels: false });
  page.canvas.classList.add("drawn");
  await shownSoFar();
  return !failed;
}
