// Reports to a course platform when the page runs inside one (SCORM 1.2): it
// finds the platform's API, opens the session, marks the lesson completed once
// the learner has seen a full turn or stepped through 90 degrees, and closes
// the session when the page is left. Without a platform it does nothing.
export const scorm = (() => {
  // A change of more than this in one picture is a jump (a typed angle, Home,
  // a tab brought back), not something the learner saw turning.
  const LARGEST_MOVE = 20;
  const FULL_TURN = 360;
  const STEPPED_ENOUGH = 90;

  // The platform's API object in `start` or one of its parents. A parent
  // from another origin cannot be read; its own parents may still be.
  function apiAbove(start) {
    for (let win = start; win; win = win.parent) {
      try {
        if (win.API) return win.API;
      } catch {
        // another origin: not the platform's frame
      }
      if (win.parent === win) return null;
    }
    return null;
  }

  // The standard search: this window's chain, then that of the window that opened it.
  function findApi() {
    const api = apiAbove(window);
    if (api) return api;
    try {
      return window.opener ? apiAbove(window.opener) : null;
    } catch {
      return null;
    }
  }

  let api = null;
  let completed = false;
  let lastDegrees = null;
  let played = 0;
  let stepped = 0;

  function finish() {
    if (!api) return;
    api.LMSFinish("");
    api = null;
  }

  function start() {
    const found = findApi();
    if (!found || String(found.LMSInitialize("")) !== "true") return;
    api = found;
    const status = api.LMSGetValue("cmi.core.lesson_status");
    completed = status === "completed" || status === "passed";
    // Started, not yet done: without this, a platform may count a lesson
    // that was opened and closed at once as completed.
    if (status === "not attempted" || status === "") {
      api.LMSSetValue("cmi.core.lesson_status", "incomplete");
      api.LMSCommit("");
    }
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
    if (!api || completed || (played < FULL_TURN && stepped < STEPPED_ENOUGH)) return;
    completed = true;
    api.LMSSetValue("cmi.core.lesson_status", "completed");
    api.LMSCommit("");
  }

  start();
  return { shown };
})();
