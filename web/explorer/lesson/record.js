// The record of the learner's answers: how many times each step was
// answered, whether its first answer was right, and the furthest the
// learner has come; the score is the share of the questions answered right
// at the first try. It is written as a short text a course platform keeps
// (suspend_data), so that a learner who comes back finds the same step and
// the same score.
import { QUESTIONS, STEPS } from "./steps.js";

const tries = new Array(STEPS.length).fill(0);
// Per step: true or false once answered, null before.
const first = new Array(STEPS.length).fill(null);
let ended = false;

// Notes an answer to step `number`; gives how many times it has been answered.
export function note(number, right) {
  const k = number - 1;
  if (first[k] === null) first[k] = right;
  return ++tries[k];
}

export const reachEnd = () => (ended = true);
export const hasEnded = () => ended;

export const rightFirst = () => first.filter((right) => right === true).length;
export const score = () => Math.round((100 * rightFirst()) / QUESTIONS);

// "step|first answers" (1 right, 0 wrong, - not answered)|"end" once reached.
export function written(step) {
  const answers = first.map((right) => (right === null ? "-" : right ? "1" : "0")).join("");
  return `${step}|${answers}${ended ? "|end" : ""}`;
}

// The step a written record was at, its answers taken back; null for a
// record that is not one of this lesson's.
export function readBack(text) {
  const match = /^([0-9]+)\|([-01]+)(\|end)?$/.exec(text ?? "");
  if (!match || match[2].length !== STEPS.length) return null;
  const step = Number(match[1]);
  if (step < 1 || step > STEPS.length) return null;
  [...match[2]].forEach((mark, k) => {
    first[k] = mark === "-" ? null : mark === "1";
    tries[k] = mark === "-" ? 0 : 1;
  });
  ended = match[3] !== undefined;
  return step;
}
