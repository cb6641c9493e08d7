// Time: playing, the angle follows the clock, one degree per frame period
// of the scene at 1x, whatever the display's refresh rate; the picture is
// drawn when the whole degree changes. Paused, the reader sets the angle.
import { page } from "./elements.js";
import { facts } from "./scene.js";
import { change, state, turnTo, wholeDegree } from "./state.js";

// The phase (degrees turned) and the last frame's time, in an array: a
// fractional number kept in a variable is a new object at every frame.
const clock = new Float64Array(2);
const PHASE = 0;
const LAST = 1;
let started = false;
let animation = 0;

// While the handout is printed (the print dialog, or the page laid out for
// print), the turn holds: the printed picture, words and matrices are of
// one angle (save.js brings them to it), and it goes on where it was.
let printDialog = false;
let printLayout = false;
window.addEventListener("beforeprint", () => (printDialog = true));
window.addEventListener("afterprint", () => (printDialog = false));
window.matchMedia("print").addEventListener("change", (event) => (printLayout = event.matches));

function tick(now) {
  if (printDialog || printLayout) clock[LAST] = now;
  if (started) clock[PHASE] = (clock[PHASE] + ((now - clock[LAST]) * state.speed) / facts.periodMs) % 360;
  started = true;
  clock[LAST] = now;
  const angle = Math.floor(clock[PHASE]);
  if (angle !== state.angle) turnTo(angle);
  animation = requestAnimationFrame(tick);
}

// `own`: the page's own start of play, not the reader's (state.js).
export function play({ own = false } = {}) {
  // The status's words (reduced motion's Play) are done with.
  delete page.status.dataset.s;
  page.status.textContent = "";
  clock[PHASE] = state.angle;
  started = false;
  cancelAnimationFrame(animation);
  animation = requestAnimationFrame(tick);
  change({ playing: true }, { own });
}

export function pause() {
  cancelAnimationFrame(animation);
  change({ playing: false });
}

// The angle set by the reader (or by the lesson, with its own `patch` of
// the state, and `own` where the lesson sets it itself): the picture holds it.
export function goTo(angle, patch = {}, { own = false } = {}) {
  cancelAnimationFrame(animation);
  change({ playing: false, angle: wholeDegree(angle), ...patch }, { own });
}

export const toggle = () => (state.playing ? pause() : play());
export const step = (delta) => goTo(state.angle + delta);
