// How the stages play (stages.js), with nothing of the page in it, so that
// the tests read the same facts: the stages' sentences, how finely each
// stage is drawn, and how long each takes.

// The stages in the order they play, by the key of the sentence that names
// each, as the module numbers them (quorvane_draw_stage).
export const STAGE_KEYS = ["stageGreenTurns", "stageGreenSlides", "stageRedSlides", "stageRedSwings"];

// Each stage is drawn at fractions n / FRACTIONS of the way through it, n from 0
// to FRACTIONS: the same frames at any display's rate.
export const FRACTIONS = 48;

// A stage's motion at 1× (the explorer's speed scales it), then its end held
// a moment so that the eye takes it in before the next begins.
export const MOVING_MS = 1600;
export const HOLD_MS = 700;
// With reduced motion each stage's end alone, shown this long.
export const STILL_MS = 2500;

// Where the stages are at `ms` into them (already scaled by the speed):
// `into[0]` the stage (STAGE_KEYS.length once they are over), `into[1]` the
// fraction reached (n of FRACTIONS). An array to fill, so that a frame makes nothing.
export function positionAt(ms, still, into) {
  const per = still ? STILL_MS : MOVING_MS + HOLD_MS;
  const stage = Math.min(STAGE_KEYS.length, Math.floor(ms / per));
  into[0] = stage;
  into[1] = still ? FRACTIONS : Math.min(FRACTIONS, Math.floor(((ms - stage * per) * FRACTIONS) / MOVING_MS));
}

// The time at which `stage` has just reached its end: where a stage
// moved to by hand leaves the stages, to go on from.
export const endOf = (stage, still) => (still ? stage * STILL_MS : stage * (MOVING_MS + HOLD_MS) + MOVING_MS);
