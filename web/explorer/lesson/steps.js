// The lesson's steps as data, in the order predict, see, explain: what each
// sets the picture to, what it asks and how its answer is judged, always
// from the scene's own numbers (scene.js's turn: the module's cos and sin).
// Each step's words are keyed by its `key` in the strings tables
// (lesson.<key>.question and so on: see en.js's lesson block).
import { facts, turn } from "../scene.js";
import { movesOf } from "./tries.js";

// How far, in picture pixels, a mark may lie from red and still be right:
// about the size of a copy; and at least a touch target's reach on the
// screen, in CSS pixels, where the picture is shown small (a phone), so that
// a finger can hit it.
export const NEAR = 30;
const TOUCH_REACH = 44;
// How far a mark may lie from red, in picture pixels, on a picture shown at
// `cssPerPixel` CSS pixels a picture pixel.
export const nearOn = (cssPerPixel) => Math.max(NEAR, TOUCH_REACH / cssPerPixel);
// The angle the predictions are made for: a quarter turn.
export const QUARTER = 90;
// Red's origin at `angle` with `move` (from the picture's centre, y down).
const redAt = (angle, move) => turn({ angle, move }).red;
// A step's move in try `n` (tries.js): the scene's own in the first, 0.
const sceneMove = (n = 0) => movesOf(n, facts.move).move;
// The other move of the column's second prediction: straight up.
const upMove = (n = 0) => movesOf(n, facts.move).up;

// What a step holds back of the explorer while it asks (layer.js, held.js):
// whatever would show or say its answer before the learner gives one.
const ASKING = ["time", "words", "mathematics"];

// Choices are named by letters, as a platform records them (a, b, c).
// A place choice is right where red is there at the step's angle.
const placeChoice = (id, at) => ({ id, at });

export const STEPS = [
  {
    key: "coincide",
    kind: "choose",
    angle: 0,
    move: sceneMove,
    // At 0° red lies on its answer, on green.
    holds: [...ASKING, "red"],
    choices: [placeChoice("a", () => ({ x: 0, y: 0 })), placeChoice("b", (move) => move), placeChoice("c", (move) => ({ x: -move.x, y: -move.y }))],
    isRight(choice, { angle, move }) {
      const red = redAt(angle, move);
      const at = this.choices.find(({ id }) => id === choice).at(move);
      return Math.hypot(red.x - at.x, red.y - at.y) < 0.5;
    },
  },
  {
    key: "mark",
    kind: "point",
    angle: 0,
    target: QUARTER,
    move: sceneMove,
    holds: ASKING,
    isRight: (point, { move, near = NEAR }) => distance(point, redAt(QUARTER, move)) <= near,
  },
  {
    key: "why",
    kind: "choose",
    angle: QUARTER,
    move: sceneMove,
    holds: ASKING,
    // Red's turn carries its move round; the others are what a learner may think.
    choices: [{ id: "a" }, { id: "b", right: true }, { id: "c" }],
    isRight(choice) {
      return this.choices.find(({ id }) => id === choice).right === true;
    },
  },
  {
    key: "column",
    kind: "column",
    angle: 0,
    target: QUARTER,
    move: sceneMove,
    holds: ASKING,
    isRight: (column, { move }) => sameColumn(column, redAt(QUARTER, move)),
  },
  {
    key: "columnUp",
    kind: "column",
    angle: 0,
    target: QUARTER,
    move: upMove,
    holds: ASKING,
    isRight: (column, { move }) => sameColumn(column, redAt(QUARTER, move)),
  },
  {
    key: "above",
    kind: "angle",
    angle: 0,
    move: sceneMove,
    // Its answer is set with the explorer's own angle, and seen there.
    holds: [],
    // Straight above: no whole pixel to either side, and above the centre.
    isRight: (angle, { move }) => {
      const red = redAt(angle, move);
      return Math.trunc(red.x) === 0 && red.y < 0;
    },
  },
  { key: "end", kind: "end", angle: 0, move: sceneMove, holds: [] },
];

export const distance = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);

// The column in whole pixels, as the learner writes it: right where it is
// the matrix's column rounded to whole pixels.
const sameColumn = (column, red) => column.x === Math.round(red.x) && column.y === Math.round(red.y);

// The steps that ask something, which the score counts.
export const QUESTIONS = STEPS.filter((step) => step.kind !== "end").length;

// The step `number` (counted from 1).
export const stepAt = (number) => STEPS[number - 1];

// The first whole degree at which the angle step's answer is right in try `n`.
export const angleOf = (step, n = 0) => Array.from({ length: 360 }, (_, angle) => angle).find((angle) => step.isRight(angle, { move: step.move(n) }));

// Red's column at the step's target angle in try `n`, in whole pixels, as the answer shows it.
export const columnOf = (step, n = 0) => {
  const red = redAt(step.target, step.move(n));
  return { x: Math.round(red.x), y: Math.round(red.y) };
};
export { redAt };
