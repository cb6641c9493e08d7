// The labels beside each copy, over the picture (the picture itself stays
// the program's): each shown where label-places.js finds room for it on the
// picture as the canvas holds it, the model's above it, green's below the
// point it turns about, red's outwards from the centre. A copy wholly
// outside the picture has no label: the words say where it is.
//
// Each angle's places are kept (per-angle.js) as what is written for each
// label (its transform) until the move, the extras drawn, the picture's size
// or the labels' sizes change: a turn finds them once, and then a frame
// makes no garbage and writes a label only when it moves.
import { facts, outside, turn } from "./scene.js";
import { LitRows } from "./label-lit.js";
import { placeLabels } from "./label-places.js";
import { perAngle } from "./per-angle.js";
import { nearest64th } from "../shared.js";
import { WITHOUT_RED } from "./held.js";

const COUNT = 3;
// Red's bit among the copies' bits.
const RED_BIT = 1 << 2;

// The copies' origins from the picture's centre at the state's angle, as
// the module turns them, and the sides the model's and green's labels go first.
const CENTRE = { x: 0, y: 0 };
const originsAt = (state) => [CENTRE, state.move, turn(state).red];
const UP = { x: 0, y: -1 };
const DOWN = { x: 0, y: 1 };

// Which copies are not wholly outside the picture, a bit each.
function shownBits(origins) {
  let bits = 0;
  for (let k = 0; k < COUNT; ++k) if (!outside(origins[k])) bits |= 1 << k;
  return bits;
}

// The labels of `elements` (elements.js): `showLabels` shows them over each
// picture drawn, `placeForPrint` places them for the printed one.
export function makeLabels(elements) {
  const labels = [elements.label.model, elements.label.green, elements.label.red];
  // Each label's width and height, as last measured.
  const sizes = new Float64Array(COUNT * 2);
  // What the places kept were found for, and the lit pixels' buffers, made
  // once for each size of the canvas.
  const keptFor = { moveX: NaN, moveY: NaN, options: -1, across: 0, down: 0, width: 0, height: 0, sizes: new Float64Array(COUNT * 2) };
  let lit = null;
  // The picture the places are found on, as showLabels was last given it.
  const drawn = { fitted: null, pixels: null, across: 0, down: 0 };
  // Each label's last transform made and its place: a label that stays where
  // it was at the angle before (the model's and green's, most of a turn)
  // shares its string, so that a first turn makes about one a frame.
  const made = ["", "", ""];
  const madeAt = [null, null, null];
  const written = ["", "", ""];
  // Whether each label is shown now.
  const shown = new Uint8Array(COUNT).fill(1);

  // Which labels show at each angle (their bits, one a copy not wholly
  // outside the picture), for the move they were found for.
  const shownAt = perAngle((state) => shownBits(originsAt(state)));

  // The shown labels' places at the state's angle on the canvas's pixels,
  // each as what is written for it (its transform) and as found ({ left,
  // top }), or null for a label not shown.
  const placesAt = perAngle((state) => {
    const { fitted, pixels, across, down } = drawn;
    if (lit?.across !== across || lit.down !== down) lit = new LitRows(across, down);
    const origins = originsAt(state);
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
    const transforms = ["", "", ""];
    for (let k = 0; k < COUNT; ++k) {
      const place = places[k];
      if (place === null) continue;
      if (madeAt[k]?.left !== place.left || madeAt[k].top !== place.top) {
        made[k] = `translate(${place.left}px, ${place.top}px)`;
        madeAt[k] = place;
      }
      transforms[k] = made[k];
    }
    return { transforms, places };
  });

  // The labels shown as `bits` says; whether one came back, which has no size measured then.
  function showOnly(bits) {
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
    placesAt.forget();
  }

  // The labels over the picture drawn for `state` with the module's `options`
  // (or without red, held.js's WITHOUT_RED, which has no label then), on `fitted`'s CSS pixels; `pixels`: the canvas's, `across` x `down`, as
  // words of the module's colours. `remeasure`: the labels' sizes are read
  // again first (one layout for the three).
  function showLabels(state, fitted, remeasure, pixels, across, down, options) {
    const hide = !state.labels || !facts || !fitted;
    if (elements.labels.hidden !== hide) elements.labels.hidden = hide;
    if (hide) return;
    const { move } = state;
    // Which labels show follows the move alone: known before their sizes are.
    const bits = shownAt.at(state, move.x, move.y) & (options & WITHOUT_RED ? ~RED_BIT : ~0);
    if (showOnly(bits) || remeasure) measure();
    keepFor(move, options, fitted, across, down);
    drawn.fitted = fitted;
    drawn.pixels = pixels;
    drawn.across = across;
    drawn.down = down;
    const { transforms } = placesAt.at(state);
    for (let k = 0; k < COUNT; ++k) {
      const transform = transforms[k];
      if (!shown[k] || written[k] === transform) continue;
      labels[k].style.transform = transform;
      written[k] = transform;
    }
  }

  // For print, where the picture has another size: each label shown at
  // `angle` placed in shares of the picture its place was found in, written
  // only then, since no frame on screen needs them.
  function placeForPrint(angle) {
    const kept = placesAt.held(angle);
    if (kept === null) return;
    for (let k = 0; k < COUNT; ++k) {
      const place = kept.places[k];
      if (!shown[k] || place === null) continue;
      labels[k].style.setProperty("--left", `${(100 * place.left) / keptFor.width}%`);
      labels[k].style.setProperty("--top", `${(100 * place.top) / keptFor.height}%`);
    }
  }

  return { showLabels, placeForPrint };
}
