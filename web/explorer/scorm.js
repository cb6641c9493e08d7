// Reports to a course platform when the page runs inside one (SCORM 1.2): it
// finds the platform's API, opens the session and closes it when the page is
// left. The free explorer is completed once the learner has seen a full turn
// or stepped through 90 degrees. The lesson (?lesson) reports each answer, its
// score and the step reached, and is passed or failed against the platform's
// mastery score once its last step is reached. Without a platform it does
// nothing.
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
  // SCORM 1.2's error for an element the platform does not keep: a platform
  // need not keep every one (interactions are optional), and a value it
  // cannot keep is left out rather than holding back the status behind it.
  const NOT_IMPLEMENTED = 401;
  const MASTERY = "cmi.student_data.mastery_score";
  const SUSPEND = "cmi.suspend_data";
  const lessonMode = new URLSearchParams(location.search).has("lesson");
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
  // The status earned: the explorer's completed, the lesson's passed or failed.
  let earned = null;
  // Values the platform has not yet taken (set and committed), in the order given.
  const writes = new Map();
  // The lesson's record kept by the platform from an earlier visit, and the
  // mastery score it gives (null: none given).
  let saved = null;
  let mastery = null;
  let interactions = 0;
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

  // A value read once at the start, or null where the platform gives none.
  function readValue(name) {
    const value = ask("LMSGetValue", name);
    return value === null || value === "" ? null : value;
  }

  // Gives the platform the status the lesson should have (incomplete once
  // opened, else a platform may count a lesson opened and closed at once as
  // completed; what was earned once earned) after the values it has not yet
  // taken. Nothing is written while the status could not be read, and no
  // status over one that is done. Whether the platform holds it all.
  function settle() {
    lastTry = performance.now();
    if (held === null) held = readStatus();
    if (held === null) return false;
    const wanted = DONE.has(held) ? held : earned ?? (held === "not attempted" || held === "" ? "incomplete" : held);
    writes.delete(STATUS);
    if (wanted !== held) writes.set(STATUS, wanted);
    if (writes.size === 0) return true;
    for (const [name, value] of writes) {
      if (ask("LMSSetValue", name, value) === "true") continue;
      if (name === STATUS || Number(ask("LMSGetLastError")) !== NOT_IMPLEMENTED) return false;
      writes.delete(name);
    }
    if (ask("LMSCommit", "") !== "true") return false;
    held = wanted;
    writes.clear();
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
    if (lessonMode) {
      saved = readValue(SUSPEND);
      const score = Number(readValue(MASTERY) ?? NaN);
      mastery = Number.isFinite(score) ? score : null;
      interactions = Number(readValue("cmi.interactions._count") ?? 0) || 0;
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
    if (!lessonMode && !earned && (played >= FULL_TURN || stepped >= STEPPED_ENOUGH)) {
      earned = "completed";
      update();
    } else if (pending && performance.now() - lastTry >= RETRY_MS) {
      update();
    }
  }

  // The lesson's report after what the learner did: `record` is the lesson's
  // own record to keep (suspend_data), `score` the share of its questions
  // answered right at the first try, `ended` whether its last step was
  // reached, and `answer`, when one was given, {id, type, response, result}.
  // A score is not written over a lesson the platform holds as done.
  function lesson({ record, score, ended, answer }) {
    if (!api) return;
    if (answer) {
      const at = `cmi.interactions.${interactions++}`;
      writes.set(`${at}.id`, answer.id);
      writes.set(`${at}.type`, answer.type);
      writes.set(`${at}.student_response`, answer.response);
      writes.set(`${at}.result`, answer.result);
    }
    if (answer || ended) {
      if (!DONE.has(held)) {
        writes.set("cmi.core.score.min", "0");
        writes.set("cmi.core.score.max", "100");
        writes.set("cmi.core.score.raw", String(score));
      }
      if (ended) earned = mastery === null ? "completed" : score >= mastery ? "passed" : "failed";
    }
    writes.set(SUSPEND, record);
    // A learner who leaves before the end comes back to the same step.
    writes.set("cmi.core.exit", ended ? "" : "suspend");
    update();
  }

  start();
  // savedLesson: the record the platform kept for the lesson, or null.
  return { shown, lesson, savedLesson: () => saved };
})();
