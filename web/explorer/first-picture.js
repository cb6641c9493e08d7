// The explorer's first picture, before the rest of the page: the parts it
// needs (the page's elements, the state, the picture, the why sentence and
// the page's words), the page's language and its words, the scene's module,
// the state the address gives, the why sentence (which takes the picture's
// room) and the picture, sized, put in its place and shown alone. What the
// page then sets up (the controls, the labels, the lesson, the report to a
// course platform) comes after it (main.js), over these parts.
import { findElements } from "./elements.js";
import { createState } from "./state.js";
import { facts, loadScene } from "./scene.js";
import { readAddress } from "./address.js";
import { makePicture } from "./picture.js";
import { makePageWords } from "./page-words.js";
import { makeWhy } from "./why.js";
import { endsStages } from "./stages.js";
import { loadTable, pickLanguage, text } from "./words.js";
import { offered } from "./languages.js";
import { LAYERS } from "./layers.js";
import { asksReducedMotion } from "../shared.js";

// `code` once its table is here, for `document`; where it cannot be had,
// `otherwise`: at the start English, whose table is in the script (the page
// in English rather than not at all); chosen later, the language shown,
// whose words the reader has.
export async function language(code, document, otherwise = "en") {
  try {
    await loadTable(code, document);
    return code;
  } catch (error) {
    console.warn(error.message);
    return otherwise;
  }
}

// Says in the reader's language, in `elements`' status line, why the explorer
// could not start; the loader stops waiting.
export function cannotStart(elements, error) {
  // Where the loader has failed already, its reason stands (a handler added
  // after a failure is told of it at once).
  let failedBefore = false;
  quorvaneLoading.onFail(() => (failedBefore = true));
  if (failedBefore) return;
  quorvaneLoading.fail(error.message);
  delete elements.status.dataset.s;
  elements.status.textContent = text("cannotLoad", { why: error.message });
  elements.status.setAttribute("role", "alert");
}

// Once the browser has shown what is drawn so far: after its next frame; at
// once where the page is not shown (a background tab draws no frames).
const shownSoFar = (window) =>
  new Promise((done) => (window.document.hidden ? done() : window.requestAnimationFrame(() => window.setTimeout(done, 0))));

// The first picture of the page of `window` on screen, and the parts that
// drew it; null where the page failed (the loader, or this, says why).
export async function showFirstPicture(window) {
  const { document } = window;
  let failed = false;
  quorvaneLoading.onFail(() => (failed = true));
  const elements = findElements(document);
  const layers = LAYERS;
  const address = readAddress(window.location.search, layers);
  const reducedMotion = asksReducedMotion(window);
  const store = createState({ now: () => window.performance.now(), layers, rules: [endsStages] });
  const { state, open } = store;
  // The status's words (reduced motion's Play) by their key, or none.
  const status = (key) => {
    if (key) elements.status.dataset.s = key;
    else delete elements.status.dataset.s;
    elements.status.textContent = key ? text(key) : "";
  };
  const picture = makePicture({ elements, window, store, layers, embedded: address.embed });
  const why = makeWhy({ elements, store, window, fit: picture.fit });
  const showPageWords = makePageWords({ elements, document });

  if (address.embed) document.body.classList.add("embed");
  // The selector can be used while the page starts (it is above the page's
  // main part, which waits): a language picked then is the reader's, which
  // the rest takes as chosen once it listens (languages.js).
  let picked = false;
  elements.language.addEventListener("change", () => (picked = true), { once: true });
  open({ language: await language(pickLanguage(offered(elements.language), address.language, window.navigator.languages ?? [window.navigator.language]), document) });
  if (!picked) elements.language.value = state.language;
  showPageWords(state, store.ALL);
  try {
    await loadScene(document);
  } catch (error) {
    cannotStart(elements, error);
    return null;
  }
  if (failed) return null;
  open({ move: { ...facts.move }, ...address.stateOf(facts, reducedMotion) });
  showPageWords(state, store.ALL);
  // The status's key stays on it while it shows, so that a change of language
  // rewrites it; its words go as the picture is sized, which moves it.
  status(reducedMotion ? "reducedMotion" : null);
  // The why sentence takes the picture's room too: written before it is sized.
  why.showWhy(state, store.ALL);
  why.connectWhy();
  // The labels are placed with the rest once the picture is on screen.
  picture.fit();
  picture.drawPicture({ ...state, labels: false });
  elements.canvas.classList.add("drawn");
  await shownSoFar(window);
  if (failed) return null;
  return { window, elements, layers, address, reducedMotion, store, status, showPageWords, ...picture, ...why };
}
