// The labels beside each copy, over the picture (the picture itself stays
// the program's): each shown where label-places.js finds room for it on the
// picture as the canvas holds it, the model's above it, green's below the
// point it turns about, red's outwards from the centre. A copy wholly
// outside the picture has no label: the words say where it is.
//
// Each angle's places are kept as what is written for each label (its
// transform) until the move, the extras drawn, the picture's size or the
// labels' sizes change: a turn finds them once, and then a frame makes no
// garbage and writes a label only when it moves.
import { page } from "./elements.js";
import { facts, outside, turn } from "./scene.js";
import { LitRows } from "./label-lit.js";
import { placeLabels } from "./label-places.js";
import { nearest64th } from "../shared.js";
import { WITHOUT_RED } from "./held.js";

const COUNT = 3;
const ANGLES = 360;
let labelElements = null;
const elements = () => (labelElements ??= [page.label.model, page.label.green, page.label.red]);
// Each label's width and height, as last measured.
const sizes = new Float64Array(COUNT * 2);
// What the places kept were found for, and the lit pixels' buffers, made
// once for each size of the canvas.
const keptFor = { moveX: NaN, moveY: NaN, options: -1, across: 0, down: 0, width: 0, height: 0, sizes: new Float64Array(COUNT * 2) };
let lit = null;
// The angles whose places are kept; each place as its transform and as
// found ({ left, top }); each label's last transform made and its place: a
// label that stays where it was at the angle before (the model's and
// green's, most of a turn) shares its string, so that a first turn makes
// about one a frame.
const foundAt = new Uint8Array(ANGLES);
const kept = new Array(ANGLES * COUNT).fill("");
const keptPlaces = new Array(ANGLES * COUNT).fill(null);
const made = ["", "", ""];
const madeAt = [null, null, null];
const written = ["", "", ""];
// Which labels show at each angle (one more than their bits, one a copy not
// wholly outside the picture; none yet known: 0), for the move they were
// found for, and whether each label is shown now.
const shownAt = new Uint8Array(ANGLES);
const shownFor = { x: NaN, y: NaN };
const shown = new Uint8Array(COUNT).fill(1);
// Red's among those bits.
const RED_BIT = 1 << 2;

// The copies' origins from the picture's centre at the state's angle, as
// the module turns them, and the sides the model's and green's labels go first.
const CENTRE = { x: 0, y: 0 };
const originsAt = (state) => [CENTRE, state.move, turn(state).red];
const UP = { x: 0, y: -1 };
const DOWN = { x: 0, y: 1 };

function shownBits(origins) {
  let bits = 0;
  for (let k = 0; k < COUNT; ++k) if (!outside(origins[k])) bits |= 1 << k;
  return bits;
}

// The labels shown as `bits` says; whether one came back, which has no size measured then.
function showOnly(bits) {
  const labels = elements();
  let cameBack = false;
  for (let k = 0; k < COUNT; ++k) {
    const show = (bits >> k) & 1;
    if (shown[k] === show) continue;
    shown[k] = show;
    labels[k].hidden = show === 0;
    cameBack = cameBack || show === 1;
  }
  return cameBack;
}

function measure() {
  const labels = elements();
  for (let k = 0; k < COUNT; ++k) {
    // As layout holds them: a float's rounding off would forget every place.
    const { width, height } = labels[k].getBoundingClientRect();
    sizes[2 * k] = nearest64th(width);
    sizes[2 * k + 1] = nearest64th(height);
  }
}

// Whether the places kept were found for this picture and these sizes; if
// not, they are forgotten and these are kept for the ones found next.
function keepFor(move, options, fitted, across, down) {
  const k = keptFor;
  let same = k.moveX === move.x && k.moveY === move.y && k.options === options && k.across === across && k.down === down;
  same = same && k.width === fitted.cssWidth && k.height === fitted.cssHeight;
  for (let n = 0; n < COUNT * 2; ++n) same = same && k.sizes[n] === sizes[n];
  if (same) return;
  Object.assign(k, { moveX: move.x, moveY: move.y, options, across, down, width: fitted.cssWidth, height: fitted.cssHeight });
  k.sizes.set(sizes);
  foundAt.fill(0);
}

// Finds the shown labels' places at the state's angle on the canvas's
// pixels and keeps each as what is written for it.
function findPlaces(angle, origins, fitted, pixels, across, down) {
  if (lit?.across !== across || lit.down !== down) lit = new LitRows(across, down);
  const scale = fitted.cssWidth / facts.width;
  const { x, y } = origins[2];
  const length = Math.hypot(x, y);
  const toward = [UP, DOWN, length >= 1 ? { x: x / length, y: y / length } : DOWN];
  const places = placeLabels({
    lit: lit.read(pixels, facts.background | 0),
    width: fitted.cssWidth,
    height: fitted.cssHeight,
    reach: facts.reach * scale,
    copies: origins.map((origin) => ({ x: (facts.width / 2 + origin.x) * scale, y: (facts.height / 2 + origin.y) * scale })),
    labels: toward.map((side, k) => (shown[k] ? { width: sizes[2 * k], height: sizes[2 * k + 1], toward: side } : null)),
  });
  for (let k = 0; k < COUNT; ++k) {
    const place = places[k];
    if (place === null) continue;
    if (madeAt[k]?.left !== place.left || madeAt[k].top !== place.top) {
      made[k] = `translate(${place.left}px, ${place.top}px)`;
      madeAt[k] = place;
    }
    kept[COUNT * angle + k] = made[k];
    keptPlaces[COUNT * angle + k] = place;
  }
  foundAt[angle] = 1;
}

// The labels over the picture drawn for `state` with the module's `options`
// (or without red, held.js's WITHOUT_RED, which has no label then), on `fitted`'s CSS pixels; `pixels`: the canvas's, `across` x `down`, as
// words of the module's colours. `remeasure`: the labels' sizes are read
// again first (one layout for the three).
export function showLabels(state, fitted, remeasure, pixels, across, down, options) {
  const hide = !state.labels || !facts || !fitted;
  if (page.labels.hidden !== hide) page.labels.hidden = hide;
  if (hide) return;
  const { angle, move } = state;
  // Which labels show follows the move alone: known before their sizes are.
  if (shownFor.x !== move.x || shownFor.y !== move.y) {
    shownAt.fill(0);
    shownFor.x = move.x;
    shownFor.y = move.y;
  }
  // The copies' origins, worked out only at an angle not met yet.
  let origins = null;
  if (shownAt[angle] === 0) {
    origins = originsAt(state);
    shownAt[angle] = 1 + shownBits(origins);
  }
  const bits = (shownAt[angle] - 1) & (options & WITHOUT_RED ? ~RED_BIT : ~0);
  if (showOnly(bits) || remeasure) measure();
  keepFor(move, options, fitted, across, down);
  if (!foundAt[angle]) findPlaces(angle, origins ?? originsAt(state), fitted, pixels, across, down);
  const labels = elements();
  for (let k = 0; k < COUNT; ++k) {
    const transform = kept[COUNT * angle + k];
    if (!shown[k] || written[k] === transform) continue;
    labels[k].style.transform = transform;
    written[k] = transform;
  }
}

// For print, where the picture has another size: each label shown at
// `angle` placed in shares of the picture its place was found in, written
// only then, since no frame on screen needs them.
export function placeForPrint(angle) {
  if (!foundAt[angle]) return;
  const labels = elements();
  for (let k = 0; k < COUNT; ++k) {
    const place = keptPlaces[COUNT * angle + k];
    if (!shown[k] || place === null) continue;
    labels[k].style.setProperty("--left", `${(100 * place.left) / keptFor.width}%`);
    labels[k].style.setProperty("--top", `${(100 * place.top) / keptFor.height}%`);
  }
}
