// The explorer: the program's own picture, drawn by its scene, point arrays
// and line compiled to WebAssembly (scene.js), with time, the mathematics,
// the move, print, save and links around it. This sets up the page around
// the first picture (first.js), once that is on screen: the views follow the
// state (state.js) from here on. Every word comes from the strings tables
// (words.js).
import { page } from "./elements.js";
import { change, follow, state } from "./state.js";
import { facts } from "./scene.js";
import { writeAddress } from "./address.js";
import { drawPicture, fit } from "./picture.js";
import { announce, showReadout } from "./readout.js";
import { connectControls, connectFullScreen, showControls } from "./controls.js";
import { connectHandle, showHandle } from "./move-handle.js";
import { showPageWords } from "./page-words.js";
import { play } from "./time.js";
import { preparePrint } from "./save.js";
import { showWhy } from "./why.js";
import { connectSteps } from "./stages.js";
import { offerLanguages } from "./languages.js";
import { startReport } from "./scorm.js";
import { findApi } from "./scorm-api.js";
import { startLesson } from "./lesson/view.js";
import { language } from "./first-picture.js";

// A script of the page that failed (loading.js says which): the words stay
// the loader's, in any language, and the explorer does not start.
// The controls that wait for the start: none is offered once the page failed.
const waiting = [...page.stage.querySelectorAll("[disabled]"), ...page.mathematics.querySelectorAll("[disabled]")];
let loadFailed = false;
quorvaneLoading.onFail(() => {
  loadFailed = true;
  delete page.status.dataset.s;
  for (const control of waiting) control.disabled = true;
});

// The views, in the order they show a change: the page's words first, since
// the labels are placed by their size.
follow(showPageWords);
// The report to a course platform, if there is one (scorm.js), from the start on.
let scorm = null;
const showPicture = (shown, changed) => {
  if (!facts) return;
  drawPicture(shown, changed);
  // A course platform, if there is one, hears of every angle shown (scorm.js).
  scorm?.shown(shown.angle, shown.playing);
};
follow(showPicture);
follow((shown, changed, own) => facts && showControls(shown, changed, own));
follow(showHandle);
follow(showReadout);
follow((shown, changed) => facts && showWhy(shown, changed));
follow(announce);
follow(writeAddress);

// The rest of the start, once the first picture is on screen (first.js).
export function start() {
  scorm = startReport({
    findApi: () => findApi(window),
    events: window,
    isHidden: () => document.visibilityState === "hidden",
    isLesson: new URLSearchParams(location.search).has("lesson"),
    now: () => performance.now(),
    setTimer: (run, ms) => setTimeout(run, ms),
    clearTimer: (id) => clearTimeout(id),
  });
  let choices = 0;
  offerLanguages(page.language, state.language, async (chosen) => {
    const choice = ++choices;
    const shown = await language(chosen, state.language);
    // A table that comes after the reader chose again is not the one asked for now.
    if (choice !== choices) return;
    change({ language: shown });
    // The selector shows the language shown, where the one chosen could not be had.
    page.language.value = state.language;
  });
  connectFullScreen();
  window.addEventListener("beforeprint", preparePrint);
  window.matchMedia("print").addEventListener("change", (event) => event.matches && preparePrint());
  if (loadFailed) return;
  connectControls();
  connectHandle();
  if (state.lesson !== null) startLesson(state.lesson, scorm);
  for (const control of waiting) control.disabled = false;
  connectSteps();
  // Sized again from their first calls on, where the rest of the page moved
  // it: the why sentence's lines and the bar's rows take the picture's room too.
  const refit = new ResizeObserver(fit);
  for (const element of [page.picture, page.bar, page.why]) refit.observe(element);
  window.addEventListener("resize", fit);
  // The state as the address gave it, shown at once; announced only when it changes.
  showPicture(state);
  showControls(state);
  showReadout(state);
  writeAddress(state);
  if (state.playing) play({ own: true });
  // Started only now: until here, any failure is the loader's to tell.
  quorvaneLoading.started();
  document.documentElement.classList.remove("starting");
}
