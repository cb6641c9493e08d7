// The explorer's report to a course platform (web/explorer/scorm.js) under
// Node, against a hand-made SCORM 1.2 platform that misbehaves as asked
// (scorm-platform.js) and against scorm-again's runtime, on a clock and
// timers of the test's own: what reaches the platform when it refuses a
// value, fails a read, holds a record that is not the lesson's, gives a
// mastery score that is not one, or fails slowly; and when the report
// tries again.
//   node --test scorm-report.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { Scorm12API } from "scorm-again/scorm12";
import { FIRST_WAIT, LONGEST_WAIT, startReport } from "../../web/explorer/scorm.js";
import { makeRecord, parseRecord, scoreOf, statusOf } from "../../web/explorer/lesson/record.js";
import { makePlatform, recorded } from "./scorm-platform.js";

// A clock and timers that move only when told: `advance(ms)` runs the timers
// due, in order; `spend(ms)` is time taken by a call, during which no timer runs.
function makeClock() {
  let time = 0;
  let next = 1;
  const timers = new Map();
  const clock = {
    now: () => time,
    setTimer: (run, ms) => (timers.set(next, { run, at: time + ms }), next++),
    clearTimer: (id) => timers.delete(id),
    spend: (ms) => (time += ms),
    advance(ms) {
      const until = time + ms;
      for (;;) {
        const [id, due] = [...timers].sort(([, a], [, b]) => a.at - b.at)[0] ?? [];
        if (!due || due.at > until) break;
        timers.delete(id);
        time = Math.max(time, due.at);
        due.run();
      }
      time = Math.max(time, until);
    },
  };
  return clock;
}

// The report started on `api` as main.js starts it, the lesson's unless
// `isLesson` is false; its window's events, whose page `hide()` hides and
// `leave()` leaves; the platform's calls; what it said in the console.
function open(api, { isLesson = true, clock = makeClock() } = {}) {
  const calls = [];
  const warnings = [];
  const events = new EventTarget();
  let hidden = false;
  const report = startReport({
    findApi: () => recorded(api, calls, clock.now),
    events,
    isHidden: () => hidden,
    record: isLesson ? { parseRecord, scoreOf, statusOf } : null,
    now: clock.now,
    setTimer: clock.setTimer,
    clearTimer: clock.clearTimer,
    warn: (words) => warnings.push(words),
  });
  const hide = () => ((hidden = true), events.dispatchEvent(new Event("visibilitychange")));
  const leave = () => events.dispatchEvent(new Event("pagehide"));
  return { report, clock, calls, warnings, hide, leave };
}

// The lesson's record as the page writes it: the step, each step's first
// answer (1 right, 0 wrong, - none; the end step's always -), the end.
const recordOf = (step, answers, ended = false) => `${step}|${answers.padEnd(7, "-")}${ended ? "|end" : ""}`;
const ANSWER_TYPES = ["choice", "performance", "choice", "fill-in", "fill-in", "numeric"];

// The learner answers steps 1 to `to` (right at the first try unless in
// `wrong`, then right), going on after each, and reaches the end where `to`
// is the last question; gives the score.
function walk(report, { to = 6, wrong = [], from = 1, before = "" } = {}) {
  let marks = before;
  for (let n = from; n <= to; ++n) {
    marks += wrong.includes(n) ? "0" : "1";
    const right = marks.split("").filter((mark) => mark === "1").length;
    const score = Math.round((100 * right) / 6);
    const answers = wrong.includes(n) ? ["wrong", "correct"] : ["correct"];
    answers.forEach((result, k) =>
      report.lesson({ record: recordOf(n, marks), score, ended: false, answer: { id: `step${n}_${k + 1}`, type: ANSWER_TYPES[n - 1], response: "b", result, correct: "b", latencyMs: 1500 } }),
    );
    const ended = n + 1 === 7;
    report.lesson({ record: recordOf(n + 1, marks, ended), score, ended });
  }
  return Math.round((100 * [...marks].filter((mark) => mark === "1").length) / 6);
}

// What a platform holds of the lesson's result: SCORM 1.2's required values.
const resultOf = (get) => ({
  status: get("cmi.core.lesson_status"),
  score: get("cmi.core.score.raw"),
  suspend: get("cmi.suspend_data"),
  exit: get("cmi.core.exit"),
  timed: /^[0-9]{2,4}:[0-9]{2}:[0-9]{2}\.[0-9]{2}$/.test(get("cmi.core.session_time") ?? ""),
});
const savedResult = (platform) => resultOf((name) => platform.saved[name]);
const setValues = (calls, prefix = "") => calls.filter((c) => c.name === "LMSSetValue" && c.args[0].startsWith(prefix));

// scorm-again's runtime as a platform whose cmi.interactions._count is off by `off`.
function scormAgain({ off = 0, seed = {} } = {}) {
  const api = new Scorm12API({ logLevel: 5 });
  api.loadFromJSON({ student_data: { mastery_score: "80" }, ...seed });
  const get = api.LMSGetValue.bind(api);
  api.LMSGetValue = (name) => (name === "cmi.interactions._count" ? String(Number(get(name)) + off) : get(name));
  return api;
}
// What scorm-again holds (write-only values too).
const againResult = (api) => {
  const { cmi } = JSON.parse(api.renderCMIToJSONString());
  return resultOf((name) => name.split(".").slice(1).reduce((at, key) => at?.[key], cmi));
};

const PASSED = { status: "passed", score: "100", suspend: recordOf(7, "111111", true), exit: "", timed: true };

test("one refused interaction holds nothing back: the score, the record, the exit and the status still reach the platform, and the refusal is said", async (t) => {
  const refusing = (code) => () => makePlatform("not attempted", { LMSSetValue: { does: "refuse", element: "cmi.interactions.", code } }, { "cmi.student_data.mastery_score": "80" });
  const cases = [
    { name: "error 401, not implemented", platform: refusing("401"), refused: 36 },
    { name: "error 405, incorrect data type", platform: refusing("405"), refused: 36 },
    { name: "error 201, invalid argument", platform: refusing("201"), refused: 36 },
    { name: "error 402, a keyword", platform: refusing("402"), refused: 36 },
    {
      name: "its interaction count one more than it holds, each new one refused (error 201)",
      platform: () => makePlatform("not attempted", { LMSGetValue: { does: "answer", element: "cmi.interactions._count", answer: "1" } }, { "cmi.student_data.mastery_score": "80" }),
      refused: 36,
    },
    { name: "scorm-again, its interaction count three more than it holds", againApi: () => scormAgain({ off: 3 }), refused: 0 },
    { name: "scorm-again as it is", againApi: () => scormAgain(), refused: 0 },
  ];
  for (const { name, platform, againApi, refused } of cases)
    await t.test(name, () => {
      const hand = platform?.();
      const api = hand?.api ?? againApi();
      const { report, calls, warnings, leave } = open(api);
      const result = () => (hand ? savedResult(hand) : againResult(api));
      walk(report);
      assert.deepEqual(result(), PASSED, "taken at the last answer");
      leave();
      assert.deepEqual(result(), PASSED);
      // Each interaction's values tried once, whatever came of them.
      const tried = setValues(calls, "cmi.interactions.").map((c) => c.args[0]);
      assert.equal(tried.length, 36);
      assert.equal(new Set(tried).size, 36, "an interaction's value tried again");
      assert.equal(warnings.filter((words) => words.includes("cmi.interactions.")).length, refused, warnings.join("\n"));
    });
});

// A learner in the lesson as its view tells the report: the record kept
// with makeRecord, each answer with a response of its step's shape; the
// summary reached ends the lesson where every question has an answer.
const RESPONSES = ["b", "0,150", "b", "0,150", "100,0", "270"];
function learner(report) {
  let record = makeRecord();
  const tell = (step, answer) => report.lesson({ record: record.written(step), answer });
  return {
    answer(n, right = true) {
      const times = record.note(n, right, RESPONSES[n - 1]);
      tell(n, { id: `step${n}_${times}`, type: ANSWER_TYPES[n - 1], response: RESPONSES[n - 1], result: right ? "correct" : "wrong", correct: RESPONSES[n - 1], latencyMs: 2500, idea: right ? null : "anticlockwise" });
    },
    go(n) {
      if (n === 7 && record.complete()) record.end();
      tell(n);
    },
    end() {
      record.end();
      tell(7);
    },
    again() {
      record = makeRecord(record.tried() + 1);
      tell(1);
    },
    score: () => String(record.score()),
  };
}

test("the platform holds the score the lesson shows at every moment, incomplete while a question is unanswered, and passed or failed once the learner ends it (completed without a mastery score once every question has an answer)", async (t) => {
  // What the learner does, and the status after it with a mastery score of 80 and with none.
  const patterns = {
    "three right, the summary, back to the rest": [
      [(l) => [1, 2, 3].forEach((n) => l.answer(n)), "incomplete", "incomplete"],
      [(l) => l.go(7), "incomplete", "incomplete"],
      [(l) => [4, 5].forEach((n) => l.answer(n)), "incomplete", "incomplete"],
      [(l) => l.answer(6), "incomplete", "incomplete"],
      [(l) => l.go(7), "passed", "completed"],
    ],
    "three right, ended at the summary, the rest answered after": [
      [(l) => [1, 2, 3].forEach((n) => l.answer(n)), "incomplete", "incomplete"],
      [(l) => l.end(), "failed", "incomplete"],
      [(l) => [4, 5, 6].forEach((n) => l.answer(n)), "failed", "completed"],
    ],
    "Next to the summary with no answer": [
      [(l) => [2, 3, 4, 5, 6, 7].forEach((n) => l.go(n)), "incomplete", "incomplete"],
      [(l) => l.end(), "failed", "incomplete"],
    ],
    "passed, then another try": [
      [(l) => [1, 2, 3, 4, 5, 6].forEach((n) => l.answer(n)), "incomplete", "incomplete"],
      [(l) => l.go(7), "passed", "completed"],
      [(l) => l.again(), "incomplete", "incomplete"],
      [(l) => l.answer(1, false), "incomplete", "incomplete"],
    ],
  };
  for (const [name, moves] of Object.entries(patterns))
    for (const mastery of ["80", ""])
      await t.test(`${name}, ${mastery ? `mastery ${mastery}` : "no mastery score"}`, () => {
        const api = new Scorm12API({ logLevel: 5 });
        api.loadFromJSON({ student_data: { mastery_score: mastery } });
        const { report } = open(api);
        const l = learner(report);
        for (const [k, [does, withMastery, without]] of moves.entries()) {
          does(l);
          const { status, score } = againResult(api);
          assert.deepEqual([status, score], [mastery ? withMastery : without, l.score()], `after move ${k + 1}`);
        }
      });
});

test("each answer's interaction carries the right response, the time the learner took and, where wrong, the idea behind it, as scorm-again takes them", () => {
  const api = new Scorm12API({ logLevel: 5 });
  api.loadFromJSON({ student_data: { mastery_score: "80" } });
  const { report } = open(api);
  const l = learner(report);
  l.answer(4, false);
  l.answer(4);
  const { cmi } = JSON.parse(api.renderCMIToJSONString());
  const { 0: wrong, 1: right } = cmi.interactions;
  assert.deepEqual(
    [wrong.id, wrong.type, wrong.result, wrong.student_response, wrong.latency, wrong.correct_responses[0]?.pattern, wrong.objectives[0]?.id],
    ["step4_1", "fill-in", "wrong", "0,150", "00:00:02.50", "0,150", "anticlockwise"],
  );
  assert.deepEqual([right.result, right.objectives], ["correct", {}], "a right answer names no idea");
});

test("a slow platform that keeps failing is tried again on a timer, never from a picture shown, each wait from the end of the try before and growing, so that it takes a small share of the page's time", () => {
  const TRY_MS = 1500;
  const clock = makeClock();
  const hand = makePlatform("not attempted", { LMSCommit: { does: "refuse", ms: TRY_MS } }, {}, { spend: clock.spend });
  const { report, calls } = open(hand.api, { isLesson: false, clock });
  // The pictures of 90 degrees stepped through, which complete the lesson,
  // then of a turn played, one a frame: none calls the platform.
  const commits = () => calls.filter((c) => c.name === "LMSCommit");
  for (let frame = 0; frame < 3000; ++frame) {
    const before = calls.length;
    report.shown(frame <= 90 ? frame : (90 + (frame - 90) * 0.2) % 360, frame > 90);
    assert.equal(calls.length, before, `the platform called from the picture of frame ${frame}`);
    clock.advance(5);
  }
  const TEN_MINUTES = 600000;
  clock.advance(TEN_MINUTES);
  // The tries from the completion's on: the first, at the start, had nothing but incomplete to give.
  const starts = commits().slice(1).map((c) => c.at);
  assert.equal(setValues(calls).at(-1).args[1], "completed");
  const gaps = starts.slice(1).map((at, k) => at - (starts[k] + TRY_MS));
  assert.ok(gaps.length >= 5, `only ${starts.length} tries`);
  assert.ok(gaps[0] >= FIRST_WAIT, `the first wait ${gaps[0]} ms`);
  gaps.slice(1).forEach((gap, k) => assert.ok(gap >= gaps[k] && gap <= LONGEST_WAIT, `waits ${gaps.join(", ")} ms`));
  const share = (starts.length * TRY_MS) / clock.now();
  assert.ok(share < 0.1, `the platform held the page ${Math.round(share * 100)}% of the time (${starts.length} tries)`);
  assert.equal(hand.saved["cmi.core.lesson_status"], "not attempted");
});

test("a pass is not lost at the end: tried again on a timer, committed at the last answer and when the page is hidden, and delivered at the next start from the record", async (t) => {
  await t.test("the last answer's values committed at once, before the page is left", () => {
    const hand = makePlatform("not attempted", {}, { "cmi.student_data.mastery_score": "80" });
    const { report } = open(hand.api);
    walk(report);
    assert.deepEqual(savedResult(hand), PASSED);
  });
  // The lesson walked to its last answer, whose commit the platform refuses
  // while the walk is at its end (`times` times, or every time): the
  // platform, the report's session, and `enter(phase)` for the next phase.
  const refusedAtTheEnd = (times) => {
    let phase = "walk";
    const hand = makePlatform("not attempted", { LMSCommit: { does: "refuse", times, during: "end" } }, { "cmi.student_data.mastery_score": "80" }, { during: () => phase });
    const session = open(hand.api);
    walk(session.report, { to: 5 });
    phase = "end";
    walk(session.report, { from: 6, to: 6, before: "11111" });
    assert.equal(hand.saved["cmi.core.lesson_status"], "incomplete", "the fault did not apply");
    return { hand, ...session, enter: (next) => (phase = next) };
  };
  await t.test("a commit that fails at the end, tried again on a timer", () => {
    const { hand, clock } = refusedAtTheEnd(3);
    clock.advance(FIRST_WAIT * 8);
    assert.deepEqual(savedResult(hand), PASSED);
  });
  await t.test("a commit that fails at the end, tried again as the page is hidden, its time with it", () => {
    const { hand, hide, calls, enter } = refusedAtTheEnd();
    enter("hidden");
    hide();
    assert.deepEqual(savedResult(hand), PASSED);
    assert.equal(calls.at(-1).name, "LMSCommit");
  });
  // The platform's record of a visit cut off at its end: its status and score are owed.
  const cases = [
    { name: "passed owed", status: "incomplete", score: "83", suspend: recordOf(7, "111111", true), saved: ["passed", "100"] },
    { name: "failed owed", status: "incomplete", score: "", suspend: recordOf(7, "110000", true), saved: ["failed", "33"] },
    { name: "the score owed", status: "failed", score: "17", suspend: recordOf(3, "110000", true), saved: ["failed", "33"] },
    { name: "nothing owed", status: "failed", score: "33", suspend: recordOf(7, "110000", true), saved: ["failed", "33"], writes: 0 },
    { name: "passed already held, its score not written", status: "passed", score: "90", suspend: recordOf(7, "110000", true), saved: ["passed", "90"], writes: 0 },
    { name: "not ended", status: "incomplete", score: "33", suspend: recordOf(4, "110"), saved: ["incomplete", "33"], writes: 0 },
    {
      name: "passed owed, its score not read",
      status: "incomplete",
      score: "17",
      suspend: recordOf(7, "111111", true),
      faults: { LMSGetValue: { does: "refuse", element: "cmi.core.score.raw", times: 2 } },
      saved: ["passed", "100"],
    },
  ];
  for (const { name, status, score, suspend, faults = {}, saved, writes } of cases)
    await t.test(`at the next start: ${name}`, () => {
      const more = { "cmi.core.score.raw": score, "cmi.suspend_data": suspend, "cmi.student_data.mastery_score": "80" };
      const hand = makePlatform(status, faults, more);
      const { calls } = open(hand.api);
      assert.deepEqual([hand.saved["cmi.core.lesson_status"], hand.saved["cmi.core.score.raw"]], saved);
      if (writes !== undefined) assert.equal(setValues(calls).length, writes);
    });
});

test("a value the platform says it will never take (errors 401 to 405 but 404) is left out for the session, said once; the status alone is tried again", async (t) => {
  const HOUR = 3600000;
  for (const code of ["401", "402", "403", "405"])
    await t.test(`cmi.core.exit refused with ${code}`, () => {
      const hand = makePlatform("not attempted", { LMSSetValue: { does: "refuse", element: "cmi.core.exit", code } }, { "cmi.student_data.mastery_score": "80" });
      const { report, calls, clock, warnings } = open(hand.api);
      walk(report);
      clock.advance(HOUR);
      assert.deepEqual(savedResult(hand), { ...PASSED, exit: undefined });
      assert.equal(setValues(calls, "cmi.core.exit").length, 1, "tried again");
      assert.equal(warnings.filter((words) => words.includes("cmi.core.exit")).length, 1, warnings.join("\n"));
    });
  await t.test("the status refused with 405, tried again on the timer", () => {
    const hand = makePlatform("not attempted", { LMSSetValue: { does: "refuse", element: "cmi.core.lesson_status", code: "405", times: 3 } }, {});
    const { calls, clock } = open(hand.api, { isLesson: false });
    clock.advance(HOUR);
    assert.equal(hand.saved["cmi.core.lesson_status"], "incomplete");
    assert.equal(setValues(calls, "cmi.core.lesson_status").length, 4);
  });
});

test("once the page is left, the platform hears nothing more: no picture, answer, hidden page or timer calls it after LMSFinish", async (t) => {
  for (const isLesson of [false, true])
    await t.test(isLesson ? "the lesson" : "the free explorer", () => {
      const hand = makePlatform("not attempted", { LMSCommit: { does: "refuse" } }, { "cmi.student_data.mastery_score": "80" });
      const { report, calls, clock, hide, leave } = open(hand.api, { isLesson });
      if (isLesson) walk(report, { to: 2 });
      leave();
      const finished = calls.length;
      assert.equal(calls.at(-1).name, "LMSFinish");
      for (let degrees = 0; degrees <= 360; ++degrees) report.shown(degrees % 360, true);
      walk(report, { from: 3, to: 6, before: "11" });
      hide();
      clock.advance(3600000);
      assert.deepEqual(calls.slice(finished).map((c) => c.name), []);
    });
});

test("a read that fails writes nothing over what the platform holds: read again before writing, and left as it is while it cannot be read", async (t) => {
  const HELD = { "cmi.core.score.raw": "67", "cmi.suspend_data": recordOf(5, "1101"), "cmi.student_data.mastery_score": "80" };
  const failing = (element, times) => ({ LMSGetValue: { does: "refuse", element, times } });
  const ANSWERED = recordOf(6, "11010");
  // what the platform holds and how its reads fail; whether the lesson
  // resumes from its record (at step 5, answered wrong there); the status,
  // score and record it holds in the end
  const cases = [
    { name: "the status fails once, for a lesson passed", status: "passed", faults: failing("cmi.core.lesson_status", 1), score: "90", resumed: true, saved: ["passed", "90", ANSWERED] },
    { name: "the status fails twice, for a lesson passed", status: "passed", faults: failing("cmi.core.lesson_status", 2), score: "90", resumed: true, saved: ["passed", "90", ANSWERED] },
    { name: "the status cannot be read", status: "incomplete", faults: failing("cmi.core.lesson_status"), resumed: true, saved: ["incomplete", "67", HELD["cmi.suspend_data"]] },
    // Read again at once: the lesson resumes at step 5.
    { name: "the record fails once", status: "incomplete", faults: failing("cmi.suspend_data", 1), resumed: true, saved: ["incomplete", "50", ANSWERED] },
    // Unread at the start, read later: an earlier visit's record, left.
    { name: "the record fails twice", status: "incomplete", faults: failing("cmi.suspend_data", 2), saved: ["incomplete", "67", HELD["cmi.suspend_data"]] },
    { name: "the record cannot be read", status: "incomplete", faults: failing("cmi.suspend_data"), saved: ["incomplete", "67", HELD["cmi.suspend_data"]] },
    { name: "the record fails twice, where there is none", status: "not attempted", faults: failing("cmi.suspend_data", 2), none: true, saved: ["incomplete", "0", recordOf(2, "0")] },
  ];
  for (const { name, status, faults, score = "67", resumed = false, none = false, saved } of cases)
    await t.test(name, () => {
      const hand = makePlatform(status, faults, none ? {} : { ...HELD, "cmi.core.score.raw": score });
      const { report, clock, leave } = open(hand.api);
      assert.equal(report.savedLesson(), resumed ? HELD["cmi.suspend_data"] : null);
      // One answer, wrong, at the step the lesson is at, then on.
      const [step, marks, right] = resumed ? [5, "11010", 50] : [1, "0", 0];
      report.lesson({ record: recordOf(step, marks), score: right, ended: false, answer: { id: `step${step}_1`, type: "choice", response: "a", result: "wrong" } });
      report.lesson({ record: recordOf(step + 1, marks), score: right, ended: false });
      clock.advance(LONGEST_WAIT * 4);
      leave();
      assert.deepEqual([hand.saved["cmi.core.lesson_status"], hand.saved["cmi.core.score.raw"], hand.saved["cmi.suspend_data"]], saved);
    });
});

test("values read that the page could not have written, or SCORM 1.2 does not allow, are taken as none, said in the console", async (t) => {
  const cases = [
    // what the platform holds; the record the lesson resumes from; what it says
    { name: "a record with an answer to the end step", more: { "cmi.suspend_data": "7|1111111|end" }, said: /suspend_data/ },
    { name: "a record answered after an end it does not have", more: { "cmi.suspend_data": "7|11x111-" }, said: /suspend_data/ },
    { name: "a record of another package", more: { "cmi.suspend_data": '{"page":3}' }, said: /suspend_data/ },
    { name: "a record at step 0", more: { "cmi.suspend_data": "0|-------" }, said: /suspend_data/ },
    { name: "a status SCORM 1.2 does not have", status: "done", said: /lesson_status/ },
    { name: "an interaction count that is not one", more: { "cmi.interactions._count": "-3" }, said: /_count/ },
    { name: "the page's own record", more: { "cmi.suspend_data": "3|10-----" }, resumed: "3|10-----" },
  ];
  for (const { name, status = "incomplete", more = {}, resumed = null, said } of cases)
    await t.test(name, () => {
      const hand = makePlatform(status, {}, { "cmi.student_data.mastery_score": "80", ...more });
      const { report, warnings, calls } = open(hand.api);
      assert.equal(report.savedLesson(), resumed);
      if (!resumed) assert.equal(makeRecord().readBack(more["cmi.suspend_data"]), null, "the lesson takes the record back");
      if (said) assert.equal(warnings.filter((words) => said.test(words)).length, 1, warnings.join("\n"));
      else assert.deepEqual(warnings, []);
      // Taken as none: a lesson not attempted, its answers from the first index.
      report.lesson({ record: recordOf(1, "1"), score: 17, ended: false, answer: { id: "step1_1", type: "choice", response: "b", result: "correct", correct: "b", latencyMs: 0 } });
      assert.equal(hand.saved["cmi.core.lesson_status"], "incomplete");
      assert.equal(setValues(calls, "cmi.interactions.")[0].args[0], "cmi.interactions.0.id");
    });
});

test("a mastery score outside 0 to 100 or not a plain decimal is taken as none given (completed at the end), said in the console", async (t) => {
  const cases = [
    ["-1", "completed"],
    ["150", "completed"],
    ["0x50", "completed"],
    ["", "completed"],
    [" 80", "completed"],
    ["8e1", "completed"],
    ["80", "failed"],
    ["66.5", "passed"],
    ["100", "failed"],
    ["0", "passed"],
  ];
  for (const [mastery, status] of cases)
    await t.test(JSON.stringify(mastery), () => {
      const hand = makePlatform("not attempted", {}, { "cmi.student_data.mastery_score": mastery });
      const { report, warnings } = open(hand.api);
      walk(report, { wrong: [2, 4] });
      assert.equal(hand.saved["cmi.core.lesson_status"], status);
      assert.equal(warnings.filter((words) => words.includes("mastery_score")).length, status === "completed" ? 1 : 0, warnings.join("\n"));
    });
});
