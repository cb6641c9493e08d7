// The record of the learner's answers: how many times each step was
// answered, whether its first answer was right, the last answer given (so
// that a learner who comes back finds its feedback again), the furthest the
// learner has come, and whether the lesson was ended. The score is the
// share of the questions answered right at the first try; a question still
// unanswered counts as wrong. It is written as a short text a course
// platform keeps (suspend_data), so that a learner who comes back finds the
// same step, the same answers and the same score.
//
// The lesson ends at its summary: by itself once every question has an
// answer, or when the learner ends it with some left, which then count as
// wrong. Its score is then final: an answer given after the end (to a
// question left unanswered) is noted as answered, for a lesson that is
// complete once every question has one, but never counted as right.
import { QUESTIONS, STEPS } from "./steps.js";

// Per step, as written: right at the first try, wrong, not answered, and
// answered only after the lesson ended (counted wrong).
const MARKS = { right: "1", wrong: "0", none: "-", late: "x" };
const markOf = (answer) => (answer === null ? MARKS.none : answer === "late" ? MARKS.late : answer ? MARKS.right : MARKS.wrong);
const answerOf = (mark) => (mark === MARKS.none ? null : mark === MARKS.late ? "late" : mark === MARKS.right);

// The shape of the last answer to each kind of step as written: a choice's
// letter, a place or a column in whole pixels, an angle in whole degrees.
const PAIR = /^-?[0-9]{1,16},-?[0-9]{1,16}$/;
const RESPONSES = {
  choose: /^[a-z]$/,
  point: PAIR,
  column: PAIR,
  angle: /^[0-9]{1,3}$/,
};

const rightOf = (answers) => answers.filter((right) => right === true).length;
// The score of first answers: the share of the questions answered right.
export const scoreOf = (answers) => Math.round((100 * rightOf(answers)) / QUESTIONS);
// Whether every question has an answer, at any time.
export const completeOf = (answers) => STEPS.every(({ kind }, k) => kind === "end" || answers[k] !== null);

// The status a course platform should hold for a lesson with these first
// answers: incomplete until it ended; then passed or failed against the
// mastery score (a number, or null for none), or without one completed
// once every question has an answer.
export function statusOf({ answers, ended }, mastery) {
  if (!ended) return "incomplete";
  if (mastery === null) return completeOf(answers) ? "completed" : "incomplete";
  return scoreOf(answers) >= mastery ? "passed" : "failed";
}

// A learner's record of try `tried` (tries.js), empty: what they answered
// as the lesson runs.
export function makeRecord(tried = 0) {
  const tries = new Array(STEPS.length).fill(0);
  // Per step: true or false once answered, "late" where first answered
  // after the end, null before.
  const first = new Array(STEPS.length).fill(null);
  // Per step: the last answer as written ("" for none).
  const last = new Array(STEPS.length).fill("");
  let ended = false;

  // Notes an answer to step `number`, written `response`; gives how many
  // times it has been answered.
  function note(number, right, response = "") {
    const k = number - 1;
    if (first[k] === null) first[k] = ended ? "late" : right;
    last[k] = response;
    return ++tries[k];
  }

  // Ends the lesson: its score is final from now on.
  const end = () => (ended = true);
  const hasEnded = () => ended;
  const rightFirst = () => rightOf(first);
  const score = () => scoreOf(first);
  const complete = () => completeOf(first);
  // The questions (their step numbers) without an answer yet.
  const unanswered = () => STEPS.flatMap(({ kind }, k) => (kind !== "end" && first[k] === null ? [k + 1] : []));
  // Step `number`'s first answer (true, false, "late" or null) and its last, as written.
  const answerAt = (number) => ({ first: first[number - 1], last: last[number - 1] });

  // "step|first answers|last answers, ;-separated", "|tN" in a try after
  // the first, "|end" once ended.
  function written(step) {
    return `${step}|${first.map(markOf).join("")}|${last.join(";")}${tried ? `|t${tried}` : ""}${ended ? "|end" : ""}`;
  }

  // The step a written record was at, its answers taken back; null for a
  // record that is not one of this lesson's.
  function readBack(text) {
    const record = parseRecord(text);
    if (!record) return null;
    record.answers.forEach((answer, k) => {
      first[k] = answer;
      last[k] = record.responses[k];
      tries[k] = answer === null ? 0 : 1;
    });
    ended = record.ended;
    tried = record.tried;
    return record.step;
  }

  return { note, end, hasEnded, rightFirst, score, complete, unanswered, answerAt, written, readBack, tried: () => tried };
}

// A written record taken apart: the step it was at, the first answers
// (true, false, "late", null), the last answers as written, the try,
// whether the lesson ended, whether every question has an answer; null for a text this
// lesson could not have written (a record of another package's, or one
// damaged): a step that asks nothing is never answered, an answer of the
// wrong shape for its step, or one without a first answer. A record written
// before the last answers were kept (`step|answers`, `|end`) reads with none.
export function parseRecord(text) {
  const match = /^([1-9][0-9]*)\|([-01x]+)(?:\|([^|]*;[^|]*))?(?:\|t([1-9][0-9]{0,5}))?(\|end)?$/.exec(text ?? "");
  if (!match || match[2].length !== STEPS.length) return null;
  const step = Number(match[1]);
  const tried = match[4] === undefined ? 0 : Number(match[4]);
  const ended = match[5] !== undefined;
  if (step > STEPS.length) return null;
  const answers = [...match[2]].map(answerOf);
  const responses = match[3] === undefined ? new Array(STEPS.length).fill("") : match[3].split(";");
  if (responses.length !== STEPS.length) return null;
  const fits = ({ kind }, k) => {
    if (kind === "end") return answers[k] === null && responses[k] === "";
    if (answers[k] === "late" && !ended) return false;
    return responses[k] === "" || (answers[k] !== null && RESPONSES[kind].test(responses[k]));
  };
  if (!STEPS.every(fits)) return null;
  return { step, answers, responses, tried, ended, complete: completeOf(answers) };
}
