// The explorer's logic without a browser, on the scene's own module: the
// address read and written back, the lesson's judging, what it holds back
// while a step asks, where it scrolls, its record and score,
// the stages' plan, and the readout's words and numbers.
//   QUORVANE_SCENE_WASM=build-explorer/site/quorvane-explorer.wasm node --test explorer-logic.test.js
import { before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { facts, startScene } from "../../web/explorer/scene.js";
import { addressOf, readAddress } from "../../web/explorer/address.js";
import { createState } from "../../web/explorer/state.js";
import { LAYERS } from "../../web/explorer/layers.js";
import { NEAR, STEPS, nearOn, redAt, stepAt } from "../../web/explorer/lesson/steps.js";
import { scrollToShow } from "../../web/explorer/lesson/placement.js";
import { makeRecord, parseRecord, scoreOf, statusOf } from "../../web/explorer/lesson/record.js";
import { IDEAS, ideaOf } from "../../web/explorer/lesson/ideas.js";
import { STAGE_KEYS, FRACTIONS, MOVING_MS, HOLD_MS, STILL_MS, endOf, positionAt } from "../../web/explorer/stages-plan.js";
import { endsStages } from "../../web/explorer/stages.js";
import { matrixRows, placeOf, whereText } from "../../web/explorer/readout.js";
import { number } from "../../web/explorer/words.js";

const wasm = process.env.QUORVANE_SCENE_WASM;
const skip = !wasm && "QUORVANE_SCENE_WASM is not set";

before(async () => {
  if (!skip) await startScene(readFileSync(wasm), "quorvane-explorer.wasm");
});

// The state the page opens on for `search`, as main.js opens it.
function opened(search, reducedMotion = false) {
  const { state, open } = createState({ now: () => 0, layers: LAYERS });
  open({ move: { ...facts.move }, ...readAddress(search, LAYERS).stateOf(facts, reducedMotion) });
  return state;
}
const written = (state, search = "") => addressOf(state, { search, hash: "", facts, layers: LAYERS });

test("a state written into the address opens as that state again, the others' parameters kept", { skip }, () => {
  const states = [
    {},
    { angle: 359, playing: false, speed: 0.5, move: { x: -80, y: 30 } },
    { halfWay: true, path: true, pivot: true, arc: true, labels: false, saveScale: 3 },
    { angle: 90, playing: false, lesson: 4 },
    { move: { x: facts.moveRange.x[0], y: facts.moveRange.y[1] }, lesson: STEPS.length },
    { angle: 37, playing: false, halfWay: true, chain: "translate(100,-20) rotate(theta,40,-30) scale(2,0.5) rotate(-12.5)" },
  ];
  for (const patch of states) {
    const state = { ...opened(""), ...patch };
    const address = written(state, "?embed&lang=de");
    assert.deepEqual(opened(address), state, address);
    assert.match(address, /^\?embed&lang=de&angle=/, "the parameters the explorer does not own");
  }
});

test("a link that names the steps in between by their old key opens as one with the new key, and is written again with the new", { skip }, () => {
  const links = [
    // an old link; the same link with the new key
    ["?steps", "?halfway"],
    ["?angle=30&paused&steps&path", "?angle=30&paused&halfway&path"],
    ["?embed&steps=&lang=de", "?embed&halfway=&lang=de"],
  ];
  for (const [old, current] of links) {
    const state = opened(old);
    assert.equal(state.halfWay, true, old);
    assert.deepEqual(state, opened(current), old);
    const address = written(state, old);
    assert.match(address, /[?&]halfway(&|$)/, address);
    assert.doesNotMatch(address, /[?&]steps\b/, address);
  }
});

test("the page opens on one view at most, the first the address names: the lesson, the teacher's page, the chain view; the lesson's try goes with the lesson", () => {
  const views = (search) => {
    const { layers } = readAddress(search, LAYERS);
    return { lesson: layers.lesson, try: layers.try, teacher: layers.teacher, chain: layers.chain };
  };
  const chain = "translate(150,0) rotate(theta)";
  const none = { lesson: null, try: 0, teacher: false, chain: null };
  for (const [search, expected] of [
    [`?lesson=1&chain=${encodeURIComponent(chain)}`, { ...none, lesson: 1 }],
    ["?teacher&lesson=3", { ...none, lesson: 3 }],
    [`?teacher&chain=${encodeURIComponent(chain)}`, { ...none, teacher: true }],
    ["?lesson=2&try=4", { ...none, lesson: 2, try: 4 }],
    [`?chain=${encodeURIComponent(chain)}`, { ...none, chain }],
  ])
    assert.deepEqual(views(search), expected, search);
});

test("the address's values are taken by one rule: whole degrees modulo 360, known speeds, moves held in range; others left", { skip }, () => {
  const { x: [, maxX], y: [minY] } = facts.moveRange;
  const cases = [
    ["?angle=400", { angle: 40 }],
    ["?angle=-1", { angle: 359 }],
    ["?angle=+7", { angle: 7 }],
    ["?angle=45.5", { angle: 0 }],
    ["?angle=1e3", { angle: 0 }],
    ["?speed=0.25", { speed: 0.25 }],
    ["?speed=3", { speed: 1 }],
    ["?move=99999,-99999", { move: { x: maxX, y: minY } }],
    ["?move=10", { move: facts.move }],
    ["?scale=4", { saveScale: 4 }],
    [`?scale=${facts.maxScale + 1}`, { saveScale: 1 }],
    ["?lesson", { lesson: 1 }],
    ["?lesson=3", { lesson: 3 }],
    [`?lesson=${STEPS.length + 1}`, { lesson: 1 }],
    ["?lesson=two", { lesson: 1 }],
    ["", { lesson: null, playing: true }],
    ["?paused", { playing: false }],
  ];
  for (const [search, expected] of cases) {
    const state = opened(search);
    for (const [name, value] of Object.entries(expected)) assert.deepEqual(state[name], value, `${search}: ${name}`);
  }
  assert.equal(opened("", true).playing, false, "reduced motion opens paused");
  assert.equal(readAddress("?angle=45.5").refusedAngle, "45.5");
  assert.equal(readAddress("?angle=45").refusedAngle, null);
  assert.equal(readAddress("?embed").embed, true);
});

// The lesson's questions and, for each, an answer right and one wrong, as a
// learner gives them: the right ones those of the lesson's own table.
const ANSWERS = {
  coincide: { right: "b", wrong: "a" },
  mark: { right: { x: 10, y: 160 }, wrong: { x: 150, y: 0 } },
  why: { right: "b", wrong: "c" },
  column: { right: { x: 0, y: 150 }, wrong: { x: 150, y: 0 } },
  columnUp: { right: { x: 100, y: 0 }, wrong: { x: -100, y: 0 } },
  above: { right: 270, wrong: 90 },
};

test("the lesson judges each answer from the scene's numbers: the answers the lesson teaches are right, others wrong", { skip }, () => {
  const asked = STEPS.filter((step) => step.kind !== "end");
  assert.deepEqual(
    asked.map((step) => step.key),
    Object.keys(ANSWERS),
  );
  for (const step of asked) {
    const move = step.move();
    const { right, wrong } = ANSWERS[step.key];
    assert.equal(step.isRight(right, { angle: step.angle, move }), true, `${step.key}: ${JSON.stringify(right)}`);
    assert.equal(step.isRight(wrong, { angle: step.angle, move }), false, `${step.key}: ${JSON.stringify(wrong)}`);
  }
  assert.equal(stepAt(1), STEPS[0]);
});

test("a mark is right within 30 picture pixels of red, and at least a touch target's 44 CSS pixels on a picture shown small", { skip }, () => {
  const mark = stepAt(2);
  const move = mark.move();
  // CSS pixels a picture pixel; the reach in picture pixels.
  for (const [cssPerPixel, reach] of [[2, NEAR], [44 / NEAR, NEAR], [1, 44], [358 / 640, (44 * 640) / 358]])
    assert.ok(Math.abs(nearOn(cssPerPixel) - reach) < 1e-9, `at ${cssPerPixel}: ${nearOn(cssPerPixel)}`);
  // 60 px right of red at 90°: too far on a laptop, near enough for a finger on a phone.
  const tap = { x: 60, y: 150 };
  assert.equal(mark.isRight(tap, { move }), false);
  assert.equal(mark.isRight(tap, { move, near: nearOn(358 / 640) }), true);
});

test("while a step asks, the lesson holds back what would give its answer away, and once answered only the move", { skip }, () => {
  const [lesson] = LAYERS;
  // Per step: what it holds while it asks (the move and the announcement aside).
  const heldWhileAsking = ["time", "words", "mathematics"];
  const asking = [[...heldWhileAsking, "red"], heldWhileAsking, heldWhileAsking, heldWhileAsking, heldWhileAsking, [], []];
  for (const [k, held] of asking.entries()) {
    const holds = (lessonAsks) => [...heldWhileAsking, "red"].filter((what) => lesson.holds({ lesson: k + 1, lessonAsks }, what));
    assert.deepEqual(holds(true), held, `step ${k + 1}, asking`);
    assert.deepEqual(holds(false), [], `step ${k + 1}, answered`);
    assert.equal(lesson.holds({ lesson: k + 1, lessonAsks: false }, "move"), true, `step ${k + 1}: the move`);
  }
  for (const what of [...heldWhileAsking, "red", "move", "announce"]) assert.equal(lesson.holds({ lesson: null, lessonAsks: true }, what), false, `the free explorer holds ${what}`);
});

test("the lesson scrolls the least that brings its boxes on screen, and where they do not fit, their end", () => {
  const view = { top: 0, bottom: 800 };
  const cases = [
    // the boxes' top and bottom; how far to scroll
    [{ top: 100, bottom: 700 }, 0],
    [{ top: 500, bottom: 950 }, 150],
    [{ top: -80, bottom: 300 }, -80],
    [{ top: -80, bottom: 900 }, 100],
    [{ top: 300, bottom: 1400 }, 600],
  ];
  for (const [box, by] of cases) assert.equal(scrollToShow(box, view), by, JSON.stringify(box));
});

test("the lesson's record reads back as written, with the last answers and the try, and its score is the share of first answers right", { skip }, () => {
  // A learner's first answers count: step 1 right (then wrong), 2 wrong, 4 right.
  const learner = makeRecord(3);
  for (const [step, right, response] of [[1, true, "b"], [1, false, "a"], [2, false, "150,0"], [4, true, "0,150"]]) learner.note(step, right, response);
  const text = "5|10-1---|a;150,0;;0,150;;;|t3";
  assert.equal(learner.written(5), text);
  const back = makeRecord();
  assert.equal(back.readBack(text), 5);
  assert.deepEqual([back.written(5), back.score(), back.rightFirst(), back.hasEnded(), back.tried()], [text, 33, 2, false, 3]);
  assert.deepEqual(back.answerAt(2), { first: false, last: "150,0" });
  assert.deepEqual(back.unanswered(), [3, 5, 6]);
  assert.equal(back.note(2, true, "0,150"), 2, "an answer after the record is not its second try");
  assert.equal(back.readBack("not a record"), null);
  // Ended with questions left, then one answered: counted wrong, and the score final.
  back.end();
  back.note(3, true, "b");
  assert.deepEqual([back.written(7), back.score(), back.complete()], ["7|10x1---|a;0,150;b;0,150;;;|t3|end", 33, false]);
  assert.deepEqual(parseRecord("4|10-1---"), { step: 4, answers: [true, false, null, true, null, null, null], responses: ["", "", "", "", "", "", ""], tried: 0, ended: false, complete: false });
  assert.deepEqual(parseRecord("7|111111-|end").answers, [true, true, true, true, true, true, null], "a record written before the last answers were kept");
  // Records this lesson could not have written.
  const damaged = ["", "0|-------", "8|-------", "3|1111111", "3|------", "3|--------", "3|---y---", "2|-------|END", "3|x------|;;;;;;", "3|-------|a;;;;;;", "3|1------|150,0;;;;;;", "3|1------|b;;;;;", null];
  for (const text of damaged) assert.equal(parseRecord(text), null, String(text));
  assert.equal(scoreOf([true, false, null, true, null, null, null]), 33);
  assert.equal(scoreOf([true, true, true, true, true, true, null]), 100);
  assert.equal(scoreOf([false, false, false, false, false, "late", null]), 0);
});

test("the status follows the record: incomplete until the lesson ends, then passed or failed against the mastery score, or without one completed once every question has an answer", { skip }, () => {
  const all = [true, true, true, false, false, false, null];
  const someLeft = [true, true, true, null, null, null, null];
  const lateToo = [true, true, true, true, true, "late", null];
  // first answers; ended; mastery score; the status
  const cases = [
    [all, false, 80, "incomplete"],
    [all, false, null, "incomplete"],
    [someLeft, true, 80, "failed"],
    [someLeft, true, 50, "passed"],
    [someLeft, true, null, "incomplete"],
    [all, true, null, "completed"],
    [lateToo, true, 80, "passed"],
    [lateToo, true, 90, "failed"],
    [lateToo, true, null, "completed"],
  ];
  for (const [answers, ended, mastery, status] of cases) assert.equal(statusOf({ answers, ended }, mastery), status, JSON.stringify([answers, ended, mastery]));
});

test("a wrong answer is named by the idea behind it, worked out from the scene's numbers; other wrong answers by none", { skip }, () => {
  const move = facts.move;
  // step; the answer; its idea
  const cases = [
    ["coincide", "a", "moveForgotten"],
    ["coincide", "c", "zeroTurnFlips"],
    ["why", "a", "fasterTurn"],
    ["why", "c", "longerMove"],
    ["mark", { x: 0, y: 0 }, "moveForgotten"],
    ["mark", { x: move.x + 20, y: 10 }, "aboutOwnCorner"],
    ["mark", { x: 5, y: -move.x }, "anticlockwise"],
    ["mark", { x: -move.x, y: 0 }, null],
    ["column", { x: move.x, y: 0 }, "productLeftToRight"],
    ["column", { x: 0, y: -move.x }, "anticlockwise"],
    ["column", { x: 0, y: 0 }, "moveForgotten"],
    ["column", { x: 1, y: move.x }, null],
    ["columnUp", { x: 0, y: -100 }, "productLeftToRight"],
    ["columnUp", { x: -100, y: 0 }, "anticlockwise"],
    ["above", 90, "anticlockwise"],
    ["above", 180, null],
  ];
  for (const [key, answer, idea] of cases) {
    const step = STEPS.find((step) => step.key === key);
    assert.equal(step.isRight(answer, { angle: step.angle, move: step.move() }), false, `${key} ${JSON.stringify(answer)} is wrong`);
    assert.equal(ideaOf(step, answer, step.move()), idea, `${key} ${JSON.stringify(answer)}`);
  }
  // Every id a platform may record is a SCORM 1.2 identifier, and none is given twice.
  const ids = Object.values(IDEAS);
  assert.equal(new Set(ids).size, ids.length);
  for (const id of ids) assert.match(id, /^[a-z][a-z-]{0,254}$/);
});

test("each try's moves: every answer a whole number of pixels inside the picture, none the try before's, the same for the same try", { skip }, () => {
  const asked = STEPS.filter((step) => step.target !== undefined);
  const answersOf = (n) => asked.map((step) => redAt(step.target, step.move(n)));
  let before = answersOf(0);
  for (let n = 1; n <= 40; ++n) {
    const answers = answersOf(n);
    for (const [k, red] of answers.entries()) {
      assert.ok(Math.abs(red.x - Math.round(red.x)) < 1e-3 && Math.abs(red.y - Math.round(red.y)) < 1e-3, `try ${n}, ${asked[k].key}: ${red.x}, ${red.y}`);
      assert.ok(Math.abs(red.x) + facts.reach < facts.width / 2 && Math.abs(red.y) + facts.reach < facts.height / 2, `try ${n}, ${asked[k].key}: red in the picture`);
      assert.ok(Math.hypot(red.x - before[k].x, red.y - before[k].y) > 1, `try ${n}, ${asked[k].key}: the try before's answer`);
    }
    assert.deepEqual(answersOf(n), answers, `try ${n} again`);
    for (const step of STEPS) {
      const { x, y } = step.move(n);
      assert.ok(x >= facts.moveRange.x[0] && x <= facts.moveRange.x[1] && y >= facts.moveRange.y[0] && y <= facts.moveRange.y[1], `try ${n}: a move the explorer takes`);
    }
    before = answers;
  }
  // The address names the try; one it cannot name is the first.
  for (const [search, tried] of [["?lesson&try=4", 4], ["?lesson", 0], ["?lesson&try=0", 0], ["?lesson&try=2.5", 0], ["?lesson&try=1000000", 0]]) assert.equal(opened(search).try, tried, search);
  assert.match(written(opened("?lesson&try=4")), /[?&]try=4(&|$)/);
});

test("every view follows the state alike: told everything once, at the first show; the stages end in the same change as one they do not keep", () => {
  const { state, ALL, follow, showAll, change } = createState({ now: () => 0, layers: LAYERS, rules: [endsStages] });
  const told = [];
  follow((shown, changed) => told.push([...changed].sort().join(" ")));
  showAll();
  assert.deepEqual(told, [[...ALL].sort().join(" ")]);
  assert.ok(ALL.has("lesson") && ALL.has("stage") && ALL.has("angle"), "the first show leaves out a part of the state");
  const shown = { index: 1, running: true, resumes: false };
  const cases = [
    [{ stage: shown }, "stage", shown],
    [{ language: "de" }, "language", shown],
    [{ speed: 2, labels: false, saveScale: 2 }, "labels saveScale speed", shown],
    [{ angle: 10 }, "angle stage", null],
    [{ stage: shown }, "stage", shown],
    [{ move: { x: 0, y: 0 } }, "move stage", null],
    [{ stage: shown }, "stage", shown],
    [{ playing: true }, "playing stage", null],
    [{ halfWay: true }, "halfWay", null],
  ];
  for (const [patch, changed, stage] of cases) {
    told.length = 0;
    change(patch);
    assert.deepEqual([told, state.stage], [[changed], stage], JSON.stringify(patch));
  }
});

test("the stages' plan: each stage moves through every fraction, holds its end, and the stages end after the last", () => {
  const at = new Int32Array(2);
  const where = (ms, still = false) => (positionAt(ms, still, at), [at[0], at[1]]);
  const per = MOVING_MS + HOLD_MS;
  for (let stage = 0; stage < STAGE_KEYS.length; ++stage) {
    assert.deepEqual(where(stage * per), [stage, 0], `stage ${stage}'s start`);
    assert.deepEqual(where(stage * per + MOVING_MS / FRACTIONS - 1), [stage, 0], `stage ${stage} just before its first fraction`);
    assert.deepEqual(where(stage * per + MOVING_MS / 2), [stage, FRACTIONS / 2], `stage ${stage}'s middle`);
    assert.deepEqual(where(endOf(stage, false)), [stage, FRACTIONS], `stage ${stage}'s end`);
    assert.deepEqual(where(stage * per + per - 1), [stage, FRACTIONS], `stage ${stage}'s end held`);
    assert.deepEqual(where(endOf(stage, true), true), [stage, FRACTIONS], `stage ${stage}'s end alone`);
  }
  assert.deepEqual(where(STAGE_KEYS.length * per), [STAGE_KEYS.length, 0], "over");
  assert.equal(where(STAGE_KEYS.length * STILL_MS, true)[0], STAGE_KEYS.length, "over, still");
});

test("the readout's words: places in whole pixels toward the centre, the minus sign, no −0, and the matrices' cells", { skip }, () => {
  const places = [
    [{ x: 0, y: 0 }, "at the centre"],
    [{ x: 0.9, y: -0.9 }, "at the centre"],
    [{ x: 150, y: 0 }, "150 px right of the centre"],
    [{ x: -150.7, y: 0 }, "150 px left of the centre"],
    [{ x: 0, y: -100 }, "100 px above the centre"],
    [{ x: 12.5, y: 30.99 }, "12 px right of and 30 px below the centre"],
    [{ x: -12.5, y: -30.99 }, "12 px left of and 30 px above the centre"],
  ];
  for (const [point, words] of places) assert.equal(placeOf(point), words, JSON.stringify(point));
  const move = { x: 150, y: 0 };
  assert.equal(whereText({ angle: 90, move }), "θ = 90°: green turns in place 150 px right of the centre; red is 150 px below the centre");
  assert.equal(whereText({ angle: 0, move }), "θ = 0°: green turns in place 150 px right of the centre; red is 150 px right of the centre");
  // Turned a quarter from the window's corner, red's origin lies far beyond the picture's top.
  assert.match(
    whereText({ angle: 90, move: { x: -320, y: 239 } }),
    /^θ = 90°: green turns in place 320 px left of and 239 px below the centre; red is \d+ px left of and 320 px above the centre, outside the picture$/u,
  );
  assert.deepEqual([number(-2), number(-0.0004, 3), number(0.25, 2, true), number(1.5, 3)], ["−2", "0.000", "0.25", "1.500"]);
  assert.deepEqual(matrixRows(0, 1, { x: 0, y: 150 }), [
    ["0.000", "−1.000", "0.0"],
    ["1.000", "0.000", "150.0"],
    ["0", "0", "1"],
  ]);
});
