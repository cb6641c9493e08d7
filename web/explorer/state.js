// What the explorer shows, in one object, changed in one place (change),
// which every view follows: the picture, the controls, the words and the
// address each show the state after every change.

// The speeds offered, as multiples of the scene's own.
export const SPEEDS = [0.25, 0.5, 1, 2];

// An angle in whole degrees, from 0 to 359.
export const wholeDegree = (value) => ((Math.trunc(value) % 360) + 360) % 360;

// The explorer's own state before the page opens it. saveScale: each program
// pixel a saveScale x saveScale block in the saved picture.
const opening = () => ({
  angle: 0,
  playing: true,
  speed: 1,
  move: { x: 0, y: 0 },
  halfWay: false,
  path: false,
  pivot: false,
  arc: false,
  labels: true,
  saveScale: 1,
  language: "en",
  // The stage played shown (stages.js), or null.
  stage: null,
});

// The state and its views. `layers` (layers.js) each add their own key to
// it, with its value while the layer is off, and the other keys they keep
// there (`more`); `now()` is the clock, in
// milliseconds, that paced views read; each of `rules(state, patch)` gives
// what else a change changes (or null), decided before any view shows it.
export function createState({ now, layers = [], rules = [] }) {
  const state = opening();
  for (const layer of layers) Object.assign(state, { [layer.key]: layer.off }, layer.more);
  // Everything: what a view is told has changed when it first shows the
  // state, and only then.
  const ALL = Object.freeze(new Set(Object.keys(state)));
  const views = [];

  // The state the page opens on, set before any view shows it.
  const open = (patch) => Object.assign(state, patch);

  // `view(state, changed, own)` is called after every change, with the names
  // of what changed and whether the page made it itself rather than the reader.
  const follow = (view) => views.push(view);

  // Every view shows the whole state, as the page's own: its first show.
  function showAll() {
    for (const view of views) view(state, ALL, true);
  }

  // A change of the state: the reader's (a control, a key, a drag, a typed
  // value), or, with `own`, the page's own (its start of play, a play it ends
  // or picks up again, a lesson's opening step), which what answers the
  // reader (a note that a value was not taken) outlasts.
  function change(patch, { own = false } = {}) {
    const whole = { ...patch };
    for (const rule of rules) Object.assign(whole, rule(state, patch));
    Object.assign(state, whole);
    const changed = new Set(Object.keys(whole));
    for (const view of views) view(state, changed, own);
  }

  // A frame of the turn, the page's own: the angle alone changes, told to
  // every view with the same set each time, so that a frame makes no garbage
  // to collect.
  const ANGLE_ONLY = new Set(["angle"]);
  function turnTo(angle) {
    state.angle = angle;
    for (let k = 0; k < views.length; ++k) views[k](state, ANGLE_ONLY, true);
  }

  // A change of the angle alone while playing: a frame of the turn, after
  // which the words and the address may wait (they change at a readable pace).
  const isFrame = (changed) => state.playing && changed.size === 1 && changed.has("angle");

  // A view that shows the turn at a pace of its own: `due(changed)` says
  // whether it shows this change (a frame at most every `ms`, any other
  // change always), and notes the time when it does. The clock is read in
  // this small function, which is soon compiled, and its time kept in an
  // array: a frame it skips makes no garbage.
  function pace(ms) {
    const last = new Float64Array(1);
    return (changed) => {
      if (isFrame(changed) && now() - last[0] < ms) return false;
      last[0] = now();
      return true;
    };
  }

  return { state, ALL, open, follow, showAll, change, turnTo, isFrame, pace };
}
