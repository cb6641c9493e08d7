// Reports to a course platform when the page runs inside one (SCORM 1.2): it
// finds the platform's API, opens the session, marks the lesson completed once
// the learner has seen a full turn or stepped through 90 degrees, and closes
// the session when the page is left. Without a platform it does nothing.
export const scorm = (() => {
  // A platform that fails (throws, refuses, answers with errors) leaves the
  // explorer as it is on its own: every call to it is guarded, and nothing
  // here throws into the explorer's start or its frames.

  // A change of more than this in one picture is a jump (a typed angle, Home,
  // a tab brought back), not something the learner saw turning.
  const LARGEST_MOVE = 20;
  const FULL_TURN = 360;
  const STEPPED_ENOUGH = 90;
  // A status the platform did not take is tried again at the next picture
  // shown, but not more often than this: a failing platform may be failing
  // over the network, and each try commits.
  const RETRY_MS = 1000;
  // The functions SCORM 1.2 gives its API: anything short of one of them (an
  // element with the id "API", which the window names, or a half-made
  // object) is not the platform's.
  const FUNCTIONS = ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit", "LMSGetLastError", "LMSGetErrorString", "LMSGetDiagnostic"];
  const STATUS = "cmi.core.lesson_status";
  // Done: a lesson the platform holds so is never set back.
  const DONE = new Set(["completed", "passed"]);

  const isApi = (candidate) => Object(candidate) === candidate && FUNCTIONS.every((name) => typeof candidate[name] === "function");

  // The platform's API object in `start` or one of its parents. A parent
  // from another origin cannot be read; its own parents may still be.
  function apiAbove(start) {
    for (let win = start; win; win = win.parent) {
      try {
        const found = win.API;
        if (isApi(found)) return found;
      } catch {
        // another origin: not the platform's frame
      }
      if (win.parent === win) return null;
    }
    return null;
  }

  // The standard search: this window's chain, then that of the window that opened it.
  function findApi() {
    return apiAbove(window) ?? (window.opener ? apiAbove(window.opener) : null);
  }

  let api = null;
  // The status as the platform last told it or took it; null while it could not be read.
  let held = null;
  let earned = false;
  // The platform does not yet hold what it should, or its status could not be read.
  let pending = false;
  let lastTry = -Infinity;
  let lastDegrees = null;
  let played = 0;
  let stepped = 0;

  // The platform's answer as a string, or null where the call threw.
  function ask(name, ...args) {
    try {
      return String(api[name](...args) ?? "");
    } catch {
      return null;
    }
  }

  // Whether the call before left no error (SCORM 1.2's code 0).
  function noError() {
    const code = ask("LMSGetLastError");
    return code !== null && Number(code) === 0;
  }

  // The lesson's status, or null where it could not be read: an empty value
  // with an error is the platform failing, not a lesson never attempted.
  function readStatus() {
    const value = ask("LMSGetValue", STATUS);
    if (value === null || (value === "" && !noError())) return null;
    return value;
  }

  // Gives the platform the status the lesson should have: incomplete once
  // opened (else a platform may count a lesson opened and closed at once as
  // completed), completed once earned. Nothing is written over a status that
  // could not be read, nor over one that is done. Whether the platform holds it.
  function settle() {
    lastTry = performance.now();
    if (held === null) held = readStatus();
    if (held === null) return false;
    if (DONE.has(held)) return true;
    const wanted = earned ? "completed" : held === "not attempted" || held === "" ? "incomplete" : held;
    if (wanted === held) return true;
    if (ask("LMSSetValue", STATUS, wanted) !== "true" || ask("LMSCommit", "") !== "true") return false;
    held = wanted;
    return true;
  }

  function update() {
    pending = !settle();
  }

  function finish() {
    if (!api) return;
    // The last chance to write what the platform has not taken.
    if (pending) update();
    ask("LMSFinish", "");
    api = null;
  }

  function start() {
    api = findApi();
    if (!api) return;
    if (ask("LMSInitialize", "") !== "true") {
      api = null;
      return;
    }
    update();
    // pagehide comes whenever the page goes: closed, navigated away or its frame removed.
    window.addEventListener("pagehide", finish);
  }

  // Called with every angle the picture shows, and whether it is playing.
  function shown(degrees, playing) {
    if (lastDegrees !== null) {
      // The shorter way round from the last angle shown.
      const move = Math.abs((((degrees - lastDegrees) % 360) + 540) % 360 - 180);
      if (move <= LARGEST_MOVE) {
        if (playing) played += move;
        else stepped += move;
      }
    }
    lastDegrees = degrees;
    if (!api) return;
    if (!earned && (played >= FULL_TURN || stepped >= STEPPED_ENOUGH)) {
      earned = true;
      update();
    } else if (pending && performance.now() - lastTry >= RETRY_MS) {
      update();
    }
  }

  start();
  return { shown };
})();
