// The explorer: the program's own picture, drawn by its scene, point arrays
// and line compiled to WebAssembly (scene.js), with time, the mathematics,
// the move, print, save and links around it, and the layers over it
// (layers.js). This builds the rest of the page from its parts around the
// first picture's (first-picture.js), once that is on screen, and starts
// it: the views follow the state (state.js) from here on. Every word comes
// from the strings tables (words.js).
import { facts } from "./scene.js";
import { keepAddress, opensOn } from "./address.js";
import { makeReadout } from "./readout.js";
import { makeControls } from "./controls.js";
import { makeHandle } from "./move-handle.js";
import { makeHeld } from "./held.js";
import { makeTime } from "./time.js";
import { makeSave, pictureCanvas } from "./save.js";
import { makeStages } from "./stages.js";
import { offerLanguages } from "./languages.js";
import { startReport } from "./scorm.js";
import { findApi } from "./scorm-api.js";
import { makeLabels } from "./labels.js";
import { language } from "./first-picture.js";
import { text } from "./words.js";

// The explorer's parts for the page of `first` (the first picture's parts),
// its views following the state in the order they show a change: the
// page's words first, since the labels are placed by their size.
function build(first) {
  const { window, elements, layers, address, reducedMotion, store, status, showPageWords, ...picture } = first;
  const { document } = window;
  const { showLabels, placeForPrint } = makeLabels(elements);
  picture.useLabels(showLabels);
  const time = makeTime({ store, window, onPlay: () => status(null) });
  const readout = makeReadout({ elements, store, toldBy: ["stage", ...layers.map((layer) => layer.key)], layers, window });
  const kept = keepAddress({ window, store, facts: () => facts, layers });
  const save = makeSave({ elements, window, store, layers, ...picture, placeForPrint, ...readout, address: kept });
  const controls = makeControls({ elements, store, time, window, layers, fit: picture.fit, save, say: readout.say, refusedAngle: address.refusedAngle });
  const held = makeHeld({ elements, store, layers });
  const handle = makeHandle({ elements, store, window, layers });
  const stages = makeStages({ elements, store, time, window, ...picture, say: readout.say, reducedMotion });
  const parts = { ...first, time, ...readout, ...controls, ...handle, ...save, ...stages };
  parts.pictureCanvas = (n) => pictureCanvas(document, n);
  parts.address = kept;
  // The report to a course platform, if there is one (scorm.js): set by the start.
  parts.platform = null;

  store.follow(showPageWords);
  store.follow((state, changed) => {
    if (!facts) return;
    // The stage played where the stages show, else the state's picture.
    if (state.stage !== null) stages.drawStage(state);
    else picture.drawPicture(state, changed);
    // A course platform, if there is one, hears of every angle shown (scorm.js).
    parts.platform?.shown(state.angle, state.playing);
  });
  store.follow((state, changed, own) => facts && controls.showControls(state, changed, own));
  store.follow(handle.showHandle);
  store.follow(held.showHeld);
  store.follow(readout.showReadout);
  store.follow((state, changed) => facts && picture.showWhy(state, changed));
  store.follow(readout.announce);
  store.follow(kept.writeAddress);
  store.follow(stages.followState);
  return parts;
}

// A link for each of `layers` that opens the page on it, at the state shown
// (its address is made as the link is followed).
function offerLayers({ elements, store, address, window }, layers) {
  for (const layer of layers) {
    const link = window.document.createElement("a");
    link.dataset.s = layer.offer.words;
    link.textContent = text(layer.offer.words);
    const follow = () => (link.href = address.addressOf({ ...store.state, [layer.key]: layer.offer.value(facts) }));
    follow();
    link.addEventListener("click", follow);
    elements.layerLinks.append(link);
  }
}

// The rest of the start, once the first picture is on screen (first.js):
// `starts` are the layers' (layers.js), each at its layer's place.
export function start(first, starts) {
  const { window, elements, layers, address, store } = first;
  const { document } = window;
  const { state } = store;
  // A script of the page that failed (loading.js says which): the words stay
  // the loader's, in any language, and the explorer does not start.
  // The controls that wait for the start: none is offered once the page failed.
  const loading = quorvaneLoading;
  const waiting = [...elements.stage.querySelectorAll("[disabled]"), ...elements.mathematics.querySelectorAll("[disabled]")];
  let loadFailed = false;
  loading.onFail(() => {
    loadFailed = true;
    delete elements.status.dataset.s;
    for (const control of waiting) control.disabled = true;
  });

  const explorer = build(first);
  const { time } = explorer;
  const opened = layers.flatMap((layer, k) => (opensOn(address, layer) ? [{ ...layer, start: starts[k] }] : []));
  explorer.platform = startReport({
    findApi: () => findApi(window),
    events: window,
    isHidden: () => document.visibilityState === "hidden",
    record: opened.find((layer) => layer.report)?.report ?? null,
    now: () => window.performance.now(),
    setTimer: (run, ms) => window.setTimeout(run, ms),
    clearTimer: (id) => window.clearTimeout(id),
  });
  let choices = 0;
  offerLanguages(elements.language, state.language, async (chosen) => {
    const choice = ++choices;
    const shown = await language(chosen, document, state.language);
    // A table that comes after the reader chose again is not the one asked for now.
    if (choice !== choices) return;
    store.change({ language: shown });
    // The selector shows the language shown, where the one chosen could not be had.
    elements.language.value = state.language;
  });
  explorer.connectFullScreen();
  time.connect();
  window.addEventListener("beforeprint", explorer.preparePrint);
  window.matchMedia("print").addEventListener("change", (event) => event.matches && explorer.preparePrint());
  if (loadFailed) return;

  explorer.connectControls();
  explorer.connectHandle();
  explorer.address.connect();
  // Another view is offered from the free explorer alone (the page opens on one at most: address.js).
  if (opened.every((layer) => !layer.load)) offerLayers(explorer, layers.filter((layer) => layer.offer));
  for (const layer of opened) layer.start?.(explorer, state[layer.key]);
  for (const control of waiting) control.disabled = false;
  explorer.connectStages();
  // Sized again from their first calls on, where the rest of the page moved
  // it: the why sentence's lines and the bar's rows take the picture's room too.
  const refit = new window.ResizeObserver(explorer.fit);
  for (const element of [elements.picture, elements.bar, elements.why]) refit.observe(element);
  window.addEventListener("resize", explorer.fit);
  // The state as the address gave it, shown at once; announced only when it changes.
  store.showAll();
  if (state.playing) time.play({ own: true });
  // Started only now: until here, any failure is the loader's to tell.
  loading.started();
  document.documentElement.classList.remove("starting");
}
