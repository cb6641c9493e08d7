// Time: playing, the angle follows the clock, one degree per frame period
// of the scene at 1x, whatever the display's refresh rate; the picture is
// drawn when the whole degree changes. Paused, the reader sets the angle.
import { facts } from "./scene.js";
import { wholeDegree } from "./state.js";

// The turn of `store` (state.js), on `window`'s frames. `onPlay()` is
// called as play starts (the status's words for reduced motion are done
// with then).
export function makeTime({ store, window, onPlay = () => {} }) {
  const { state, change, turnTo } = store;
  // The phase (degrees turned) and the last frame's time, in an array: a
  // fractional number kept in a variable is a new object at every frame.
  const clock = new Float64Array(2);
  const PHASE = 0;
  const LAST = 1;
  let started = false;
  let animation = 0;
  // While the handout is printed (the print dialog, or the page laid out
  // for print), the turn holds: the printed picture, words and matrices are
  // of one angle (save.js brings them to it), and it goes on where it was.
  let printDialog = false;
  let printLayout = false;

  function tick(now) {
    if (printDialog || printLayout) clock[LAST] = now;
    if (started) clock[PHASE] = (clock[PHASE] + ((now - clock[LAST]) * state.speed) / facts.periodMs) % 360;
    started = true;
    clock[LAST] = now;
    const angle = Math.floor(clock[PHASE]);
    if (angle !== state.angle) turnTo(angle);
    animation = window.requestAnimationFrame(tick);
  }

  // `own`: the page's own start of play, not the reader's (state.js).
  function play({ own = false } = {}) {
    onPlay();
    clock[PHASE] = state.angle;
    started = false;
    window.cancelAnimationFrame(animation);
    animation = window.requestAnimationFrame(tick);
    change({ playing: true }, { own });
  }

  function pause() {
    window.cancelAnimationFrame(animation);
    change({ playing: false });
  }

  // The angle set by the reader (or by a layer, with its own `patch` of the
  // state, and `own` where the layer sets it itself): the picture holds it.
  function goTo(angle, patch = {}, { own = false } = {}) {
    window.cancelAnimationFrame(animation);
    change({ playing: false, angle: wholeDegree(angle), ...patch }, { own });
  }

  const toggle = () => (state.playing ? pause() : play());
  const turnBy = (delta) => goTo(state.angle + delta);

  function connect() {
    window.addEventListener("beforeprint", () => (printDialog = true));
    window.addEventListener("afterprint", () => (printDialog = false));
    window.matchMedia("print").addEventListener("change", (event) => (printLayout = event.matches));
  }

  return { play, pause, goTo, toggle, turnBy, connect };
}
