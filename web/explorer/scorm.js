// Reports to a course platform when the page runs inside one (SCORM 1.2):
// opens the session, reports what the learner did and closes the session
// when the page is left. The free explorer is completed once the learner has
// seen a full turn or stepped through 90 degrees. The lesson (?lesson)
// reports each answer, its score and the step reached, and is passed or
// failed against the platform's mastery score once the learner ends it
// (record.js's statusOf).
// Without a platform it does nothing.
//
// A platform that fails (throws, refuses, answers with errors, is slow)
// leaves the explorer as it is on its own: every call to it is guarded,
// nothing here throws into the explorer, and nothing here calls it from a
// picture being drawn. Each value is sent on its own: one the platform
// refuses holds back no other. What it has not taken is tried again on a
// timer, from the end of the last try, with a wait that grows, so that a
// platform failing slowly over the network takes a small share of the page.
import { guarded } from "./scorm-api.js";
import { countOf, percentOf, statusOf, timespan } from "./scorm-values.js";

// A change of more than this in one picture is a jump (a typed angle, Home,
// a tab brought back), not something the learner saw turning.
const LARGEST_MOVE = 20;
const FULL_TURN = 360;
const STEPPED_ENOUGH = 90;
// The waits between tries, in milliseconds: the first, doubled after each
// try that fails, up to the longest.
export const FIRST_WAIT = 1000;
export const LONGEST_WAIT = 30000;
const STATUS = "cmi.core.lesson_status";
const SCORE = "cmi.core.score.raw";
const SCORES = ["cmi.core.score.min", "cmi.core.score.max", SCORE];
const SUSPEND = "cmi.suspend_data";
const EXIT = "cmi.core.exit";
const MASTERY = "cmi.student_data.mastery_score";
const COUNT = "cmi.interactions._count";
const SESSION_TIME = "cmi.core.session_time";
// SCORM 1.2's errors that say a value will never be taken, however often it
// is tried: an element the platform does not keep (401), a keyword (402), one
// read only (403), a value of the wrong type (405). Such a value is left out;
// the status alone is tried again, since without it nothing counts.
const NEVER_TAKEN = new Set(["401", "402", "403", "405"]);
// Done: a lesson the platform holds so is never set back.
const DONE = new Set(["completed", "passed"]);

// What a value read from the platform is taken as: each checked against what
// SCORM 1.2 allows, and the lesson's record against what its `parseRecord`
// takes; anything else is no value (null), said in the console.
const readingsOf = ({ parseRecord }) => ({
  [STATUS]: { take: statusOf, otherwise: "not attempted", what: "not a SCORM 1.2 status" },
  [SUSPEND]: { take: (raw) => (raw === "" ? null : parseRecord(raw) && raw), what: "not this lesson's record" },
  [MASTERY]: { take: percentOf, what: "not a mastery score from 0 to 100: none is taken", empty: true },
  [SCORE]: { take: (raw) => (raw === "" ? null : percentOf(raw)), what: "not a score from 0 to 100" },
  [COUNT]: { take: (raw) => (raw === "" ? 0 : countOf(raw)), otherwise: 0, what: "not a count" },
});
// An answer as the fields of its interaction, in the order SCORM 1.2 takes
// them: its id and type first; what the learner answered, whether it was
// right, the right answer, how long the learner took over the question, and
// the idea a wrong answer shows (an objective a report can group answers
// by), where it has one.
function interactionOf({ id, type, response, result, correct, latencyMs, idea = null }) {
  const fields = [
    ["id", id],
    ["type", type],
    ["student_response", response],
    ["result", result],
    ["correct_responses.0.pattern", correct],
    ["latency", timespan(latencyMs)],
  ];
  return idea === null ? fields : [["id", id], ["objectives.0.id", idea], ...fields.slice(1)];
}

// The free explorer keeps no record.
const NO_RECORD = { parseRecord: () => null, scoreOf: () => null, statusOf: () => null };

const IDLE = Object.freeze({ shown() {}, lesson() {}, savedLesson: () => null });

// Starts the report. `findApi()` gives the platform's API or null; `events`
// is the window whose pagehide and visibilitychange end or pause the
// session, `isHidden()` whether its page is hidden; `record` the lesson's
// record where the page is a lesson (layers.js: `parseRecord(text)` gives
// the step, first answers and end of a record it wrote, or null;
// `scoreOf(answers)` the score of first answers; `statusOf(record, mastery)`
// the status a record earns), null in the free explorer; `now()` a clock in milliseconds; `setTimer(f, ms)` and
// `clearTimer(id)` the timers tries wait on; `warn` where what the platform
// refused is said. Gives { shown, lesson, savedLesson }.
export function startReport({ findApi, events, isHidden, record = null, now, setTimer, clearTimer, warn = console.warn }) {
  const isLesson = record !== null;
  const { parseRecord, scoreOf, statusOf: lessonStatusOf } = record ?? NO_RECORD;
  const READINGS = readingsOf(record ?? NO_RECORD);
  const found = findApi();
  if (!found) return IDLE;
  const platform = guarded(found);
  if (!platform.open()) return IDLE;
  const opened = now();
  let open = true;

  // What the platform holds, as read and checked, or as it last took it;
  // a name missing is a value that could not be read.
  const held = new Map();
  function known(name) {
    if (held.has(name)) return true;
    const raw = platform.read(name);
    if (raw === null) return false;
    const { take, otherwise = null, what, empty = false } = READINGS[name];
    const value = take(raw);
    if (value === null && (raw !== "" || empty)) warn(`Course platform: ${name} "${raw}" is ${what}.`);
    held.set(name, value ?? otherwise);
    return true;
  }
  // Each read at the start twice at the most: a call may fail once.
  for (const name of isLesson ? [SUSPEND, MASTERY, COUNT, STATUS, SCORE] : [STATUS]) known(name) || known(name);

  // The lesson's record this visit started from: null for none, undefined
  // where it could not be read (the lesson then starts afresh, and a record
  // read later is an earlier visit's that this one must not write over).
  const startedFrom = isLesson && held.has(SUSPEND) ? held.get(SUSPEND) : undefined;
  let otherRecord = false;

  // Values the platform has not yet taken, in the order given (the status is
  // decided at each try), and those of them it may leave (the answers'
  // interactions); the answers not yet numbered.
  const owed = new Map();
  const optional = new Set();
  const answers = [];
  let nextAnswer = null;
  // The lesson's record as last told (parsed), where it has ended; the
  // explorer's completed.
  let ended = null;
  let earned = null;
  // Whether the status the platform holds is one this session set.
  let statusOwn = false;
  // The score the platform was last given, or holds.
  let scoreGiven = held.get(SCORE);
  let timer = null;
  let wait = FIRST_WAIT;

  // A record read back that ended, whose status or score the platform does
  // not hold (the session that earned them was cut off): they are owed.
  if (startedFrom) {
    const kept = parseRecord(startedFrom);
    if (kept.ended) {
      ended = kept;
      // A score that could not be read is owed too: the status's check still
      // drops it where the platform holds the lesson done.
      if (held.get(SCORE) !== scoreOf(kept.answers)) setScore(scoreOf(kept.answers));
    }
  }

  function setScore(score) {
    owed.set(SCORES[0], "0");
    owed.set(SCORES[1], "100");
    owed.set(SCORE, String(score));
  }

  // The status the platform should hold: what it holds where that is done
  // and not this session's own; else what was earned; else incomplete once
  // opened, since a platform may count a lesson opened and closed at once as
  // completed, and where this session set the status itself (another try of
  // the lesson is a new attempt). Null where it cannot be decided yet (the
  // mastery score not read).
  function wantedStatus(status) {
    if (DONE.has(status) && !statusOwn) return status;
    if (ended !== null) {
      if (!known(MASTERY)) return null;
      return lessonStatusOf(ended, held.get(MASTERY));
    }
    if (earned) return earned;
    return status === "not attempted" || statusOwn ? "incomplete" : status;
  }

  // Whether the status, the score and the record may be written: only over
  // what the platform holds known, and never over a record of an earlier
  // visit that this one did not start from.
  function resultWritable() {
    if (!known(STATUS)) return false;
    if (!isLesson) return true;
    if (startedFrom === undefined && !otherRecord && known(SUSPEND) && held.get(SUSPEND) !== null) {
      otherRecord = true;
      warn("Course platform: it holds a record this visit could not read at its start; it is left as it is.");
    }
    return held.has(SUSPEND) && !otherRecord;
  }

  // The values the platform said it will never take: not sent again.
  const neverTaken = new Set();
  // Sets one value, noted in `set` where it was taken. One refused is said,
  // and left out where it may be or can never be taken (not kept by the
  // platform); else it stays owed.
  function put(name, value, set) {
    if (neverTaken.has(name)) return owed.delete(name);
    const refused = platform.write(name, value);
    if (refused === null) return set.push([name, value]);
    const leftOut = optional.has(name) || (NEVER_TAKEN.has(refused) && name !== STATUS);
    warn(`Course platform: ${name} = "${value}" not taken (error ${refused || "not given"})${leftOut ? "; left out" : "; tried again later"}.`);
    if (!leftOut) return;
    if (NEVER_TAKEN.has(refused)) neverTaken.add(name);
    owed.delete(name);
    optional.delete(name);
  }

  // The answers, each an interaction numbered after those the platform
  // holds: optional values, owed before the rest.
  function numberAnswers() {
    if (answers.length === 0 || !known(COUNT)) return;
    nextAnswer ??= held.get(COUNT);
    const ahead = [...owed];
    owed.clear();
    for (const answer of answers.splice(0)) {
      const at = `cmi.interactions.${nextAnswer++}`;
      for (const [field, value] of interactionOf(answer)) {
        owed.set(`${at}.${field}`, value);
        optional.add(`${at}.${field}`);
      }
    }
    for (const [name, value] of ahead) owed.set(name, value);
  }

  // One try: what is owed set, each value on its own, and committed unless
  // the session is ending (LMSFinish keeps what was set), with the session's
  // time where `withTime`. Whether the platform holds all it should.
  function settle({ withTime = false, ending = false } = {}) {
    const set = [];
    numberAnswers();
    const writable = resultWritable();
    let wanted = null;
    if (writable) {
      const status = held.get(STATUS);
      if (DONE.has(status) && !statusOwn) for (const name of SCORES) owed.delete(name);
      wanted = wantedStatus(status);
      // The status last, after the values it comes from.
      owed.delete(STATUS);
      if (wanted !== null && wanted !== status) owed.set(STATUS, wanted);
    } else if (otherRecord) {
      for (const name of owed.keys()) if (!optional.has(name)) owed.delete(name);
    }
    for (const [name, value] of owed) if (writable || optional.has(name)) put(name, value, set);
    if (withTime) {
      optional.add(SESSION_TIME);
      put(SESSION_TIME, timespan(now() - opened), set);
    }
    if (set.length > 0 && !ending) {
      if (!platform.commit()) return false;
      for (const [name, value] of set) {
        if (owed.get(name) === value) owed.delete(name);
        optional.delete(name);
        if (name !== STATUS) continue;
        held.set(STATUS, value);
        statusOwn = true;
      }
    }
    return owed.size === 0 && answers.length === 0 && (otherRecord || (writable && wanted !== null));
  }

  // A try now; while the platform does not hold all it should, another on a
  // timer, each wait counted from the end of the try before.
  function attempt(how) {
    clearTimer(timer);
    timer = null;
    if (!open) return;
    if (settle(how)) {
      wait = FIRST_WAIT;
      return;
    }
    timer = setTimer(attempt, wait);
    wait = Math.min(2 * wait, LONGEST_WAIT);
  }

  // A page hidden may never be shown again (a tab closed, a phone's app
  // switched away): what is owed, and the time so far, are committed then,
  // while the browser still lets the platform's page send them.
  events.addEventListener("visibilitychange", () => {
    if (isHidden()) attempt({ withTime: true });
  });
  // pagehide comes whenever the page goes: closed, navigated away or its
  // frame removed. The last chance to write what the platform has not taken.
  events.addEventListener("pagehide", () => {
    if (!open) return;
    clearTimer(timer);
    settle({ withTime: true, ending: true });
    platform.finish();
    open = false;
  });

  let lastDegrees = null;
  let played = 0;
  let stepped = 0;

  // Called with every angle the picture shows, and whether it is playing;
  // the platform hears of a completion after the picture, not during it.
  function shown(degrees, playing) {
    if (lastDegrees !== null) {
      // The shorter way round from the last angle shown.
      const move = Math.abs(((((degrees - lastDegrees) % 360) + 540) % 360) - 180);
      if (move <= LARGEST_MOVE) {
        if (playing) played += move;
        else stepped += move;
      }
    }
    lastDegrees = degrees;
    if (!isLesson && !earned && (played >= FULL_TURN || stepped >= STEPPED_ENOUGH)) {
      earned = "completed";
      clearTimer(timer);
      timer = setTimer(attempt, 0);
    }
  }

  // The lesson's report after what the learner did: `record` is the lesson's
  // own record to keep (suspend_data), which says its answers, its score and
  // whether it has ended; `answer`, when one was given, {id, type, response,
  // result, correct, latencyMs, idea} (interactionOf). Tried at once: the
  // learner may close the page after any answer. The session's time is sent
  // as the lesson ends, with its status.
  function lesson({ record, answer }) {
    if (!open) return;
    const told = parseRecord(record);
    if (!told) return;
    if (answer) answers.push(answer);
    const ending = told.ended && ended === null;
    // The score the lesson shows, wherever the platform was given another.
    const score = scoreOf(told.answers);
    if (score !== scoreGiven) setScore(score);
    scoreGiven = score;
    ended = told.ended ? told : null;
    owed.set(SUSPEND, record);
    // A learner who leaves before the end comes back to the same step.
    owed.set(EXIT, told.ended ? "" : "suspend");
    attempt(ending ? { withTime: true } : undefined);
  }

  attempt();
  // savedLesson: the record the platform kept for the lesson, or null.
  return { shown, lesson, savedLesson: () => startedFrom ?? null };
}
