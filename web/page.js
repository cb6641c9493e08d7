// Connects the program to the page: its canvas and its size, its standard
// output, when its sleeps end (pause and step), loading it, and how it ended.
// Read by quorvane.js (as window.Module), which is loaded after this file;
// loading.js, inside the page, says what went wrong when either cannot start.
import { asksReducedMotion, upTo64th, wasmBytes } from "./shared.js";

// The scene's size, frame period and angles, as the build wrote them into
// the page from the scene's own.
const scene = JSON.parse(document.getElementById("quorvane-scene").textContent);

const pageStatus = document.getElementById("status");
const pageOutput = document.getElementById("output");
const stage = document.getElementById("stage");
const canvas = document.getElementById("canvas");
const pauseButton = document.getElementById("pause");
const stepButton = document.getElementById("step");
const fullscreenButton = document.getElementById("fullscreen");

// --- The canvas's size: sharp blocks of whole device pixels ---------------

// The largest whole number of device pixels per program pixel for which the
// canvas fits the space given (CSS pixels), at least 1. Only when even 1 does
// not fit is it scaled down, smoothly, keeping its shape.
function fit() {
  const ratio = window.devicePixelRatio || 1;
  const full = document.fullscreenElement === stage;
  // Alone on the screen, all of it; in the page, the stage's width and the
  // viewport's height below the heading.
  const room = full
    ? { width: window.innerWidth, height: window.innerHeight }
    : { width: stage.clientWidth, height: window.innerHeight - (stage.getBoundingClientRect().top + window.scrollY) };
  const factor = Math.floor(Math.min((room.width * ratio) / scene.width, (room.height * ratio) / scene.height));
  let width = upTo64th((scene.width * factor) / ratio);
  let height = upTo64th((scene.height * factor) / ratio);
  let rendering = "pixelated";
  if (factor < 1) {
    const scale = Math.max(0, Math.min(room.width / scene.width, room.height / scene.height));
    width = scene.width * scale;
    height = scene.height * scale;
    rendering = "auto";
  }
  // Whole CSS pixels from the left (and, alone on the screen, from the top)
  // keep the blocks on the device's pixel grid.
  const left = Math.max(0, Math.floor((room.width - width) / 2));
  const top = full ? Math.max(0, Math.floor((room.height - height) / 2)) : 0;
  canvas.style.setProperty("--canvas-width", `${width}px`);
  canvas.style.setProperty("--canvas-height", `${height}px`);
  canvas.style.setProperty("--canvas-left", `${left}px`);
  canvas.style.setProperty("--canvas-top", `${top}px`);
  canvas.style.setProperty("--canvas-rendering", rendering);
}
fit();
window.addEventListener("resize", fit);
document.addEventListener("fullscreenchange", fit);

if (document.fullscreenEnabled) {
  fullscreenButton.addEventListener("click", () => stage.requestFullscreen());
} else {
  fullscreenButton.hidden = true;
}

// --- Pause and step ---------------------------------------------------------

// A reader who asks for less motion gets the first frame, held, and Play.
const reducedMotion = asksReducedMotion(window);
let paused = reducedMotion;
let stepsAsked = 0;
let resume = null; // ends the wait of a paused program
let framesDrawn = 0;
let running = false; // the program has started and not stopped
let firstPause = reducedMotion;

function say(text) {
  if (pageStatus.textContent !== text) pageStatus.textContent = text;
}

function showState() {
  pauseButton.textContent = paused ? "Play" : "Pause";
  stepButton.disabled = !(paused && running);
  if (!running) return;
  if (!paused) say("Running: one degree a frame.");
  else if (firstPause) say("Paused on the first frame, because your system asks for reduced motion. Play starts it.");
  else say(`Paused at ${shownDegrees()}°. Step turns it one degree; Play goes on.`);
}

// The angle of the frame on the canvas, from the scene's first angle and its
// turn a frame, in whole degrees from 0 to 359.
function shownDegrees() {
  const degrees = scene.firstDegrees + Math.max(0, framesDrawn - 1) * scene.degreesPerFrame;
  return ((degrees % 360) + 360) % 360;
}

pauseButton.addEventListener("click", () => {
  paused = !paused;
  firstPause = false;
  stepsAsked = 0;
  if (!paused) resume?.();
  showState();
});

stepButton.addEventListener("click", () => {
  if (!paused) return;
  firstPause = false;
  stepsAsked += 1;
  resume?.();
});

const timer = (ms) => new Promise((done) => setTimeout(done, ms));

// The program's sleep (web/runtime.js). The frame loop sleeps once after each
// frame it shows; the sleep itself is real, so that the browser shows the
// frame. A paused program then waits on a promise that only Play or Step
// fulfils: no timer runs and no code loops while it waits.
async function sleep(ms) {
  framesDrawn += 1;
  await timer(ms);
  while (paused && stepsAsked === 0) {
    showState();
    await new Promise((done) => (resume = done));
    resume = null;
  }
  if (paused) stepsAsked -= 1;
}

// --- Loading, output and the end --------------------------------------------

// The program does not run (any more): its controls go, the status says why.
function stopped(why) {
  running = false;
  pauseButton.hidden = stepButton.hidden = fullscreenButton.hidden = true;
  say(why);
}

// A failure to load, from here or from loading.js, stops the page the same way.
quorvaneLoading.onFail(() => stopped(pageStatus.textContent));

function hasWebGL() {
  const probe = document.createElement("canvas");
  return Boolean(probe.getContext("webgl") || probe.getContext("experimental-webgl"));
}

const Module = {
  canvas,
  sleep,
  preRun: [
    () => {
      // SDL listens to the keyboard only where the canvas has the focus,
      // which it never takes: the keys scroll the page as on any page.
      Module.ENV.SDL_EMSCRIPTEN_KEYBOARD_ELEMENT = "#canvas";
    },
  ],
  instantiateWasm(imports, receiveInstance) {
    // quorvane.js is the program's own script: it has started when it asks.
    quorvaneLoading.arrived("quorvane.js");
    // In the single-file page it is inside; otherwise fetched beside the page.
    wasmBytes("quorvane.wasm")
      .then((bytes) =>
        WebAssembly.instantiate(bytes, imports).catch((error) => {
          throw new Error(`quorvane.wasm could not be compiled (${error.message})`);
        }),
      )
      .then(
        ({ instance, module }) => receiveInstance(instance, module),
        (error) => quorvaneLoading.fail(error.message),
      );
    return {}; // the exports come later, through receiveInstance
  },
  // Standard output: the program writes one line there, when SDL fails.
  print(line) {
    pageOutput.hidden = false;
    pageOutput.textContent += line + "\n";
  },
  printErr(line) {
    console.warn(line);
  },
  onRuntimeInitialized() {
    quorvaneLoading.started();
    running = true;
    showState();
  },
  onExit(status) {
    stopped(`The program stopped with status ${status}.`);
    if (status !== 0 && !hasWebGL()) document.getElementById("webgl").hidden = false;
  },
  onAbort(what) {
    stopped(`The program stopped: ${what}`);
  },
};
// Emscripten's program reads its settings from the page's global Module.
window.Module = Module;
showState();
quorvaneLoading.arrived("page.js");
