// The explorer: the program's own picture, drawn by its scene, point arrays
// and line compiled to WebAssembly (scene.js), with time, the mathematics,
// the move, print, save and links around it, and the layers over it
// (layers.js). This builds it from its parts and starts it: the views follow
// the state (state.js) from here on. Every word comes from the strings
// tables (words.js).
import { findElements, page as labelsPage } from "./elements.js";
import { createState } from "./state.js";
import { facts, loadScene } from "./scene.js";
import { keepAddress, readAddress } from "./address.js";
import { makePicture } from "./picture.js";
import { makeReadout } from "./readout.js";
import { makeControls } from "./controls.js";
import { makeHandle } from "./move-handle.js";
import { makePageWords } from "./page-words.js";
import { makeTime } from "./time.js";
import { makeSave, pictureCanvas } from "./save.js";
import { makeWhy } from "./why.js";
import { endsSteps, makeStages } from "./stages.js";
import { loadTable, pickLanguage, text } from "./words.js";
import { offerLanguages, offered } from "./languages.js";
import { startReport } from "./scorm.js";
import { findApi } from "./scorm-api.js";
import { LAYERS } from "./layers.js";
import { asksReducedMotion } from "../shared.js";

// Once the browser has shown what is drawn so far: after its next frame; at
// once where the page is not shown (a background tab draws no frames).
const shownSoFar = (window) =>
  new Promise((done) => (window.document.hidden ? done() : window.requestAnimationFrame(() => window.setTimeout(done, 0))));

// `code` once its table is here; where it cannot be had, `otherwise`: at the
// start English, whose table is in the script (the page in English rather
// than not at all); chosen later, the language shown, whose words the reader has.
async function language(code, document, otherwise = "en") {
  try {
    await loadTable(code, document);
    return code;
  } catch (error) {
    console.warn(error.message);
    return otherwise;
  }
}

// The explorer's parts for the page of `window`, its views following the
// state in the order they show a change: the page's words first, since the
// labels are placed by their size.
function build(window, page, labels, address, reducedMotion) {
  const { document } = window;
  const layers = LAYERS;
  const store = createState({ now: () => window.performance.now(), layers, rules: [endsSteps] });
  // The status's words (reduced motion's Play) by their key, or none.
  const status = (key) => {
    if (key) page.status.dataset.s = key;
    else delete page.status.dataset.s;
    page.status.textContent = key ? text(key) : "";
  };
  const time = makeTime({ store, window, onPlay: () => status(null) });
  const picture = makePicture({ page, window, store, placeLabels: labels.placeLabels, embedded: address.embed });
  const readout = makeReadout({ page, store, toldBy: ["stage", ...layers.map((layer) => layer.key)] });
  const kept = keepAddress({ window, store, facts: () => facts, layers });
  const save = makeSave({ page, window, store, ...picture, placeForPrint: labels.placeForPrint, ...readout, address: kept });
  const why = makeWhy({ page, store, window, fit: picture.fit });
  const controls = makeControls({ page, store, time, window, fit: picture.fit, save, say: readout.say, refusedAngle: address.refusedAngle });
  const handle = makeHandle({ page, store, window, layers });
  const stages = makeStages({ page, store, time, window, ...picture, say: readout.say, reducedMotion });
  const showPageWords = makePageWords({ page, document });
  const parts = { page, store, time, window, status, reducedMotion, showPageWords, ...picture, ...readout, ...why, ...controls, ...handle, ...save, ...stages };
  parts.pictureCanvas = (n) => pictureCanvas(document, n);
  parts.address = kept;
  // The report to a course platform, if there is one (scorm.js): set by the start.
  parts.platform = null;

  store.follow(showPageWords);
  store.follow((state, changed) => {
    if (!facts) return;
    // The stage of the steps where they show, else the state's picture.
    if (state.stage !== null) stages.drawStage(state);
    else picture.drawPicture(state, changed);
    // A course platform, if there is one, hears of every angle shown (scorm.js).
    parts.platform?.shown(state.angle, state.playing);
  });
  store.follow((state, changed, own) => facts && controls.showControls(state, changed, own));
  store.follow(handle.showHandle);
  store.follow(readout.showReadout);
  store.follow((state, changed) => facts && why.showWhy(state, changed));
  store.follow(readout.announce);
  store.follow(kept.writeAddress);
  store.follow(stages.followState);
  return parts;
}

async function start(window) {
  const { document } = window;
  // A script of the page that failed (loading.js says which): the words stay
  // the loader's, in any language, and the explorer does not start.
  // The controls that wait for the start: none is offered once the page failed.
  const loading = quorvaneLoading;
  const page = findElements(document);
  const waiting = [...page.stage.querySelectorAll("[disabled]"), ...page.mathematics.querySelectorAll("[disabled]")];
  let loadFailed = false;
  loading.onFail(() => {
    loadFailed = true;
    delete page.status.dataset.s;
    for (const control of waiting) control.disabled = true;
  });

  const address = readAddress(window.location.search, LAYERS);
  const reducedMotion = asksReducedMotion(window);
  // labels.js reads its elements as it loads: loaded once they are found.
  Object.assign(labelsPage, page);
  const labels = await import("./labels.js");
  const explorer = build(window, page, labels, address, reducedMotion);
  const { store, time } = explorer;
  const { state, open } = store;
  const opened = LAYERS.filter((layer) => address.layers[layer.key] !== layer.off);
  explorer.platform = startReport({
    findApi: () => findApi(window),
    events: window,
    isHidden: () => document.visibilityState === "hidden",
    record: opened.find((layer) => layer.report)?.report ?? null,
    now: () => window.performance.now(),
    setTimer: (run, ms) => window.setTimeout(run, ms),
    clearTimer: (id) => window.clearTimeout(id),
  });
  if (address.embed) document.body.classList.add("embed");
  open({ language: await language(pickLanguage(offered(page.language), address.language, window.navigator.languages ?? [window.navigator.language]), document) });
  store.showAll();
  let choices = 0;
  offerLanguages(page.language, state.language, async (chosen) => {
    const choice = ++choices;
    const shown = await language(chosen, document, state.language);
    // A table that comes after the reader chose again is not the one asked for now.
    if (choice !== choices) return;
    store.change({ language: shown });
    // The selector shows the language shown, where the one chosen could not be had.
    page.language.value = state.language;
  });
  explorer.connectFullScreen();
  time.connect();
  window.addEventListener("beforeprint", explorer.preparePrint);
  window.matchMedia("print").addEventListener("change", (event) => event.matches && explorer.preparePrint());
  try {
    await loadScene(document);
  } catch (error) {
    // The loader stops waiting; the sentence is then written in the reader's language.
    loading.fail(error.message);
    delete page.status.dataset.s;
    page.status.textContent = text("cannotLoad", { why: error.message });
    page.status.setAttribute("role", "alert");
    return;
  }
  if (loadFailed) return;
  open({ move: { ...facts.move }, ...address.stateOf(facts, reducedMotion) });

  // The first picture before the rest of the page is set up: its words, the
  // status, and the why sentence, which takes the picture's room too, then
  // the picture sized, put and shown alone, its labels placed with the rest
  // once it is on screen.
  explorer.showPageWords(state, store.ALL);
  // The status's key stays on it while it shows, so that a change of language
  // rewrites it; its words go as the picture is sized, which moves it.
  explorer.status(reducedMotion ? "reducedMotion" : null);
  explorer.showWhy(state, store.ALL);
  explorer.connectWhy();
  explorer.fit();
  explorer.drawPicture({ ...state, labels: false });
  page.canvas.classList.add("drawn");
  await shownSoFar(window);
  if (loadFailed) return;

  // The rest of the page.
  explorer.connectControls();
  explorer.connectHandle();
  explorer.address.connect();
  for (const layer of opened) layer.start(explorer, state[layer.key]);
  for (const control of waiting) control.disabled = false;
  explorer.connectSteps();
  // Sized again from their first calls on, where the rest of the page moved
  // it: the why sentence's lines and the bar's rows take the picture's room too.
  const refit = new window.ResizeObserver(explorer.fit);
  for (const element of [page.picture, page.bar, page.why]) refit.observe(element);
  window.addEventListener("resize", explorer.fit);
  // The state as the address gave it, shown at once; announced only when it changes.
  store.showAll();
  if (state.playing) time.play({ own: true });
  // Started only now: until here, any failure is the loader's to tell.
  loading.started();
  document.documentElement.classList.remove("starting");
}

quorvaneLoading.arrived("explorer.js");
start(window);
