// The record of the learner's answers: how many times each step was
// answered, whether its first answer was right, and the furthest the
// learner has come; the score is the share of the questions answered right
// at the first try. It is written as a short text a course platform keeps
// (suspend_data), so that a learner who comes back finds the same step and
// the same score.
import { QUESTIONS, STEPS } from "./steps.js";

const rightOf = (answers) => answers.filter((right) => right === true).length;
// The score of first answers: the share of the questions answered right.
export const scoreOf = (answers) => Math.round((100 * rightOf(answers)) / QUESTIONS);

// A learner's record, empty: what they answered as the lesson runs.
export function makeRecord() {
  const tries = new Array(STEPS.length).fill(0);
  // Per step: true or false once answered, null before.
  const first = new Array(STEPS.length).fill(null);
  let ended = false;

  // Notes an answer to step `number`; gives how many times it has been answered.
  function note(number, right) {
    const k = number - 1;
    if (first[k] === null) first[k] = right;
    return ++tries[k];
  }

  const reachEnd = () => (ended = true);
  const hasEnded = () => ended;
  const rightFirst = () => rightOf(first);
  const score = () => scoreOf(first);

  // "step|first answers" (1 right, 0 wrong, - not answered)|"end" once reached.
  function written(step) {
    const answers = first.map((right) => (right === null ? "-" : right ? "1" : "0")).join("");
    return `${step}|${answers}${ended ? "|end" : ""}`;
  }

  // The step a written record was at, its answers taken back; null for a
  // record that is not one of this lesson's.
  function readBack(text) {
    const record = parseRecord(text);
    if (!record) return null;
    record.answers.forEach((right, k) => {
      first[k] = right;
      tries[k] = right === null ? 0 : 1;
    });
    ended = record.ended;
    return record.step;
  }

  return { note, reachEnd, hasEnded, rightFirst, score, written, readBack };
}

// A written record taken apart: the step it was at, the first answers
// (true, false, null), whether the end was reached; null for a text this
// lesson could not have written (a record of another package's, or one
// damaged): a step that asks nothing is never answered, and its last step
// is reached only with the end.
export function parseRecord(text) {
  const match = /^([1-9][0-9]*)\|([-01]+)(\|end)?$/.exec(text ?? "");
  if (!match || match[2].length !== STEPS.length) return null;
  const step = Number(match[1]);
  const ended = match[3] !== undefined;
  if (step > STEPS.length || (step === STEPS.length && !ended)) return null;
  const answers = [...match[2]].map((mark) => (mark === "-" ? null : mark === "1"));
  if (STEPS.some(({ kind }, k) => kind === "end" && answers[k] !== null)) return null;
  return { step, answers, ended };
}
