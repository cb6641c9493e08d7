// The lesson as a layer over the explorer (layers.js): its step in the
// state and the address (`lesson=N`, or `lesson` alone for its first step),
// whether that step still asks (`lessonAsks`: not answered right, nor its
// answer shown), the move's handle and drag held back while it runs, what
// would give a step's answer away held back while it asks, and its answers
// reported to a course platform as a lesson's.
import { isWhole } from "../address.js";
import { LAST_TRY } from "./tries.js";
import { STEPS, stepAt } from "./steps.js";
import { parseRecord, scoreOf, statusOf } from "./record.js";

export const lesson = {
  key: "lesson",
  off: null,
  // A step the page opens on asks, until the lesson knows it answered.
  more: { lessonAsks: true },
  // The lesson at its N-th step; `lesson` alone, or a step it does not have, at its first.
  read(written) {
    if (written === null) return null;
    return isWhole(written) && Number(written) >= 1 && Number(written) <= STEPS.length ? Number(written) : 1;
  },
  write: (step) => (step === null ? null : String(step)),
  // The move held while it runs; at the step that asks for an angle, the
  // angle said once the learner pauses in setting it; while a step asks,
  // what it holds (steps.js).
  holds(state, what) {
    if (state.lesson === null) return false;
    const step = stepAt(state.lesson);
    if (what === "move") return true;
    if (what === "announce") return step.kind === "angle";
    return state.lessonAsks && step.holds.includes(what);
  },
  // Its record, as a course platform keeps it for a lesson (scorm.js).
  report: { parseRecord, scoreOf, statusOf },
  // Its view, in a part of the script of its own, fetched with the rest of the page.
  load: () => import("./view.js").then((view) => view.startLesson),
};

// The lesson's try (tries.js) beside it in the state and the address
// (`try=N`, none for the first), so that an address gives the same moves
// again. It holds nothing back and has no view of its own: the lesson's
// shows it.
export const lessonTry = {
  key: "try",
  off: 0,
  read: (written) => (isWhole(written) && Number(written) >= 1 && Number(written) <= LAST_TRY ? Number(written) : 0),
  write: (tried) => (tried === 0 ? null : String(tried)),
  holds: () => false,
  report: null,
  load: null,
};
