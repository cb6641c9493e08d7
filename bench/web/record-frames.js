// The harness's hooks in a page, installed before any of its scripts (an
// init script), shared by the benchmark (pages.js) and its profiles
// (profile.js).

// What a page says on its console once its first frame is on screen.
export const FIRST_FRAME = "quorvane first frame at ";

// Before any of the page's scripts: the time of the first frame, and the
// main-thread time of each frame, from where the page's code starts drawing it
// to where it has handed it to the browser to show.
export function recordFrames() {
  window.quorvaneFrames = [];
  let inCallback = false;
  let drew = false;
  const requestFrame = window.requestAnimationFrame;
  // A frame put is on screen by the browser's next animation frame: then the
  // page says so on its console, which the harness hears without running
  // anything in the page while it loads.
  const firstFrame = () => {
    if (window.quorvaneFirstFrame !== undefined) return;
    window.quorvaneFirstFrame = null;
    requestFrame.call(window, () => {
      window.quorvaneFirstFrame = performance.now();
      // FIRST_FRAME's words: this runs in the page, which has none of this module's names.
      console.log(`quorvane first frame at ${window.quorvaneFirstFrame}`);
    });
  };
  // The layout shift as the page loads and plays, as the browser reports it.
  window.quorvaneShift = 0;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.quorvaneShift += entry.value;
  }).observe({ type: "layout-shift", buffered: true });
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    putImageData.apply(this, args);
    drew = true;
    if (!inCallback) firstFrame();
  };
  // The explorer's frames: the animation frames that draw.
  window.requestAnimationFrame = (callback) =>
    requestFrame.call(window, (...args) => {
      const start = performance.now();
      inCallback = true;
      drew = false;
      try {
        return callback(...args);
      } finally {
        inCallback = false;
        const end = performance.now();
        if (drew) {
          window.quorvaneFrames.push(end - start);
          firstFrame();
        }
      }
    });
  // The program's frames: its sleep ends with a timer, and the frame loop
  // then runs (in the promise's continuation, after the timer's callback
  // returns) up to its next sleep, which sets the next timer. Its first frame
  // is on screen when it first sleeps after it has started.
  const setTimer = window.setTimeout;
  // Once the first frame is heard, the page's own functions back, so that
  // nothing of the harness runs in its frames.
  window.quorvaneRestore = () => {
    CanvasRenderingContext2D.prototype.putImageData = putImageData;
    window.requestAnimationFrame = requestFrame;
    window.setTimeout = setTimer;
  };
  let woke;
  window.setTimeout = (callback, ...rest) => {
    if (!window.Module?.calledRun || typeof callback !== "function") return setTimer.call(window, callback, ...rest);
    const now = performance.now();
    firstFrame();
    if (woke !== undefined) window.quorvaneFrames.push(now - woke);
    woke = undefined;
    return setTimer.call(window, (...args) => {
      woke = performance.now();
      callback(...args);
    }, ...rest);
  };
}

