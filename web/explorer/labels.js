// The labels beside each copy, over the picture (the picture itself stays
// the program's), each placed away from its copy: the model's above it,
// green's below the point it turns about, red's outwards from the centre.
// Where that side would take a label past the picture's edge, over a label
// placed before it or over a copy, the label tries the other sides of its
// copy, a quarter turn at a time, anticlockwise first (red's then goes
// above, clear of green's below), each also held inside the picture and
// stepped aside of the labels before it and of the copies; then the same
// sides farther out, and the picture's corners. Of those, it takes the one
// that hides the fewest lit pixels of the picture (a label is opaque: none,
// nearly always), then covers the least (no label, then no copy), then
// moves it least. A copy wholly outside the picture has no label: the words
// say where it is.
import { page } from "./elements.js";
import { facts, outsideAt, scene } from "./scene.js";
import { nearest64th } from "../shared.js";

// Everything a placement works with lives in typed arrays made once, and
// every label's place is kept per angle as what is written for it (its
// transform): a frame of the turn makes no garbage, and writes a label only
// when it moves.
const COUNT = 3;
const labels = [page.label.model, page.label.green, page.label.red];
// Each label's width and height, as last measured.
const sizes = new Float64Array(COUNT * 2);
// The copies' origins (x, y) and the labels placed so far (left, top, w, h).
const origins = new Float64Array(COUNT * 2);
const placed = new Float64Array(COUNT * 4);
// The room (width, height), each copy's reach, and the best place found
// (left, top, the lit pixels it hides, what else it covers, how far it moved).
const room = new Float64Array(3);
const best = new Float64Array(5);
// How far out each side is tried, in copies' reaches: the near place first,
// farther ones where the near ones hide the picture (a path, a step).
const FARTHER = new Float64Array([1, 1.5, 2]);
// The canvas's pixels across and down, and its lit pixels row by row, each
// row listed only when a box weighed first reaches it: row y's lit columns in
// order in `litX` from `y * across`, `litCount[y]` of them, listed for the
// search whose number `rowListed[y]` holds (made once for each size of the
// canvas). The lit pixels under a box are then two searches a row, and a
// row that no box reaches is never read.
const canvasSize = new Int32Array(2);
let litX = new Int32Array(0);
let litCount = new Int32Array(0);
let rowListed = new Uint32Array(0);
const search = new Uint32Array(1);
let litPixels = null;
// What the places kept were found for: the move, the picture's size, the
// extras drawn, the canvas's size and the labels' sizes (the lit pixels
// follow the angle, the move, the extras and the canvas); any change of
// these finds them again.
const KEY = 7;
const keptFor = new Float64Array(KEY + COUNT * 2);
// The angles whose places are kept, and which labels show at each (one more
// than its bits; none yet known: 0).
const placedAt = new Uint8Array(360);
const labelsAt = new Uint8Array(360);
// Each place kept: its transform as written, and where it is (left, top).
const kept = new Array(360 * COUNT).fill("");
const keptX = new Float64Array(360 * COUNT);
const keptY = new Float64Array(360 * COUNT);
const written = ["", "", ""];
// Each label's last transform made and its place: a label that stays where
// it was at the angle before (the model's and green's, most of a turn)
// shares its string, so that a first turn makes about one a frame.
const made = ["", "", ""];
const madeAt = new Float64Array(COUNT * 2).fill(NaN);
// Whether each label is shown (its copy not wholly outside the picture).
const shown = new Uint8Array(COUNT).fill(1);
const angleNow = new Uint16Array(1);

// The box being weighed (left, top, width, height), the place it is measured
// from (the side's near place: left, top), the place meant on that side
// (left, top), and the side's direction (x, y): handed over in arrays, not as
// arguments, since a fractional number passed to a call is a new object, and
// a first turn weighs thousands of boxes a frame.
const box = new Float64Array(4);
const near = new Float64Array(2);
const meant = new Float64Array(2);
const side = new Float64Array(2);

// The length of (dx, dy) for finite numbers, worked out as Chromium's
// Math.hypot works it out (the larger part taken out, then the squares
// summed), so that every place is the one the built-in found, without its
// call into the runtime, which makes a new number and a list at each call
// and took most of a frame's placement in a first turn.
function distance(dx, dy) {
  const a = Math.abs(dx);
  const b = Math.abs(dy);
  const max = Math.max(a, b);
  if (max === 0) return 0;
  const n = a / max;
  const m = b / max;
  return Math.sqrt(n * n + m * m) * max;
}

function overLabel(count) {
  const left = box[0];
  const top = box[1];
  const w = box[2];
  const h = box[3];
  for (let k = 0; k < count; ++k) {
    const o = 4 * k;
    if (left < placed[o] + placed[o + 2] && placed[o] < left + w && top < placed[o + 1] + placed[o + 3] && placed[o + 1] < top + h) return true;
  }
  return false;
}

function overCopy() {
  const left = box[0];
  const top = box[1];
  const w = box[2];
  const h = box[3];
  const reach = room[2];
  for (let k = 0; k < COUNT; ++k) {
    const x = origins[2 * k];
    const y = origins[2 * k + 1];
    if (distance(x - Math.min(Math.max(x, left), left + w), y - Math.min(Math.max(y, top), top + h)) < reach - 0.01) return true;
  }
  return false;
}

// A new search of the canvas's lit pixels (not the background's colour):
// its rows are listed as the boxes reach them.
function findLit(pixels, across, down) {
  if (canvasSize[0] !== across || canvasSize[1] !== down) {
    litX = new Int32Array(across * down);
    litCount = new Int32Array(down);
    rowListed = new Uint32Array(down);
    canvasSize[0] = across;
    canvasSize[1] = down;
  }
  litPixels = pixels;
  search[0] = search[0] === 0xffffffff ? 1 : search[0] + 1;
  // Counting on from 1 again: no row is listed for the next search yet.
  if (search[0] === 1) rowListed.fill(0);
}

// Row y's lit columns, listed once in a search.
function listRow(y) {
  const across = canvasSize[0];
  const background = facts.background | 0;
  const start = y * across;
  let count = start;
  for (let x = 0; x < across; ++x) if (litPixels[start + x] !== background) litX[count++] = x;
  litCount[y] = count - start;
  rowListed[y] = search[0];
}

// The first of the lit pixels `from` to `to` (one row's) at or right of column x.
function litFrom(from, to, x) {
  let low = from;
  let high = to;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (litX[middle] < x) low = middle + 1;
    else high = middle;
  }
  return low;
}

// How many lit pixels of the canvas the box hides, partly or wholly: from
// the canvas pixel whose edge is at or after its left (top) edge, to the one
// at or before its right (bottom) edge, its edges in CSS pixels and `per`
// canvas pixels to one; a box reaching less than a hundredth into a pixel
// leaves it seen. The count stops once it is past `enough`: the box is then
// not taken, however many more it hides.
function litUnder(enough) {
  const across = canvasSize[0];
  const down = canvasSize[1];
  const perX = across / room[0];
  const perY = down / room[1];
  const x0 = Math.max(0, Math.min(across, Math.floor(box[0] * perX + 0.01)));
  const x1 = Math.max(x0, Math.max(0, Math.min(across, Math.ceil((box[0] + box[2]) * perX - 0.01))));
  const y0 = Math.max(0, Math.min(down, Math.floor(box[1] * perY + 0.01)));
  const y1 = Math.max(y0, Math.max(0, Math.min(down, Math.ceil((box[1] + box[3]) * perY - 0.01))));
  if (x0 === x1) return 0;
  let hidden = 0;
  for (let y = y0; y < y1 && hidden <= enough; ++y) {
    if (rowListed[y] !== search[0]) listRow(y);
    const from = y * across;
    const to = from + litCount[y];
    if (from !== to) hidden += litFrom(from, to, x1) - litFrom(from, to, x0);
  }
  return hidden;
}

// The box at (left, top) as `box` has it, held inside the room, kept as the
// best where it hides fewer lit pixels than the best so far, or as few and
// covers less (no label, then no copy), or as little and moved less from
// the side's near place: ties go to the first.
function consider(count) {
  box[0] = Math.max(0, Math.min(box[0], room[0] - box[2]));
  box[1] = Math.max(0, Math.min(box[1], room[1] - box[3]));
  const hides = litUnder(best[2]);
  const covers = (overLabel(count) ? 2 : 0) + (overCopy() ? 1 : 0);
  const moved = distance(box[0] - near[0], box[1] - near[1]);
  if (hides > best[2]) return;
  if (hides === best[2] && (covers > best[3] || (covers === best[3] && moved >= best[4]))) return;
  best[0] = box[0];
  best[1] = box[1];
  best[2] = hides;
  best[3] = covers;
  best[4] = moved;
}

// The near place of label k on the side `side`: its nearest edge at the copy's reach.
function nearPlace(k) {
  const sx = side[0];
  const sy = side[1];
  near[0] = origins[2 * k] + sx * room[2] + ((sx - 1) / 2) * sizes[2 * k];
  near[1] = origins[2 * k + 1] + sy * room[2] + ((sy - 1) / 2) * sizes[2 * k + 1];
}

// The side `side` of label k's copy: its box there, nearest edge at the
// copy's reach, then that box stepped aside of each box in the way (the
// `count` labels placed before it, and the square round each copy's reach);
// the same again farther out, each measured from the near place.
function trySide(k, count) {
  const reach = room[2];
  nearPlace(k);
  for (let f = 0; f < FARTHER.length; ++f) {
    const out = (FARTHER[f] - 1) * reach;
    meant[0] = near[0] + side[0] * out;
    meant[1] = near[1] + side[1] * out;
    trySideAt(count);
  }
}

// The box at the place meant, then stepped aside of each box in the way.
function trySideAt(count) {
  const w = box[2];
  const h = box[3];
  const reach = room[2];
  box[0] = meant[0];
  box[1] = meant[1];
  consider(count);
  for (let o = 0; o < count + COUNT; ++o) {
    const inPlaced = o < count;
    const c = 2 * (o - count);
    const left = inPlaced ? placed[4 * o] : origins[c] - reach;
    const top = inPlaced ? placed[4 * o + 1] : origins[c + 1] - reach;
    const across = inPlaced ? placed[4 * o + 2] : 2 * reach;
    const down = inPlaced ? placed[4 * o + 3] : 2 * reach;
    box[0] = left - w;
    box[1] = meant[1];
    consider(count);
    box[0] = left + across;
    box[1] = meant[1];
    consider(count);
    box[0] = meant[0];
    box[1] = top - h;
    consider(count);
    box[0] = meant[0];
    box[1] = top + down;
    consider(count);
  }
}

// Label k placed away from its copy, toward `toward` first (x, y), then the
// other sides a quarter turn at a time, anticlockwise first, then the
// picture's corners, after `count` others; the count placed after it.
const toward = new Float64Array(2);
function place(k, count) {
  if (!shown[k]) return count;
  const tx = toward[0];
  const ty = toward[1];
  best[2] = Infinity;
  box[2] = sizes[2 * k];
  box[3] = sizes[2 * k + 1];
  side[0] = tx;
  side[1] = ty;
  trySide(k, count);
  side[0] = ty;
  side[1] = -tx;
  trySide(k, count);
  side[0] = -ty;
  side[1] = tx;
  trySide(k, count);
  side[0] = -tx;
  side[1] = -ty;
  trySide(k, count);
  side[0] = tx;
  side[1] = ty;
  nearPlace(k);
  for (let corner = 0; corner < 4; ++corner) {
    box[0] = (corner & 1) * room[0];
    box[1] = (corner >> 1) * room[1];
    consider(count);
  }
  const o = 4 * count;
  placed[o] = best[0];
  placed[o + 1] = best[1];
  placed[o + 2] = sizes[2 * k];
  placed[o + 3] = sizes[2 * k + 1];
  const at = COUNT * angleNow[0] + k;
  if (madeAt[2 * k] !== best[0] || madeAt[2 * k + 1] !== best[1]) {
    made[k] = `translate(${best[0]}px, ${best[1]}px)`;
    madeAt[2 * k] = best[0];
    madeAt[2 * k + 1] = best[1];
  }
  kept[at] = made[k];
  keptX[at] = best[0];
  keptY[at] = best[1];
  return count + 1;
}

// Whether the places kept were found for this move, size, extras, canvas
// and labels' sizes; if not, they are forgotten and these are kept for the
// ones found next.
function keepFor(state, fitted, across, down) {
  const { move } = state;
  const extras = (state.halfWay ? 1 : 0) + (state.path ? 2 : 0) + (state.pivot ? 4 : 0) + (state.arc ? 8 : 0);
  let same = keptFor[0] === move.x && keptFor[1] === move.y && keptFor[2] === fitted.cssWidth && keptFor[3] === fitted.cssHeight;
  same = same && keptFor[4] === extras && keptFor[5] === across && keptFor[6] === down;
  for (let k = 0; k < COUNT * 2; ++k) same = same && keptFor[KEY + k] === sizes[k];
  if (same) return;
  keptFor[0] = move.x;
  keptFor[1] = move.y;
  keptFor[2] = fitted.cssWidth;
  keptFor[3] = fitted.cssHeight;
  keptFor[4] = extras;
  keptFor[5] = across;
  keptFor[6] = down;
  keptFor.set(sizes, KEY);
  placedAt.fill(0);
  labelsAt.fill(0);
}

// Which labels show at `angle`, one bit each: the copies not wholly
// outside the picture. Kept per angle, with the places.
function shownAt(angle, move) {
  const c = scene.quorvane_cos(angle);
  const s = scene.quorvane_sin(angle);
  let bits = 0;
  for (let k = 0; k < COUNT; ++k) {
    const x = k === 0 ? 0 : k === 1 ? move.x : c * move.x - s * move.y;
    const y = k === 0 ? 0 : k === 1 ? move.y : s * move.x + c * move.y;
    if (!outsideAt(x, y)) bits |= 1 << k;
  }
  return bits;
}

// The labels shown as `bits` says; whether one came back, which has no size
// measured then.
function showLabels(bits) {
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

// Finds the shown labels' places at `angle` and keeps each as what is written for it.
function findPlaces(angle, move, fitted) {
  const c = scene.quorvane_cos(angle);
  const s = scene.quorvane_sin(angle);
  const redX = c * move.x - s * move.y;
  const redY = s * move.x + c * move.y;
  const length = distance(redX, redY);
  const scale = fitted.cssWidth / facts.width;
  room[0] = fitted.cssWidth;
  room[1] = fitted.cssHeight;
  room[2] = facts.reach * scale;
  origins[0] = (facts.width / 2 + 0) * scale;
  origins[1] = (facts.height / 2 + 0) * scale;
  origins[2] = (facts.width / 2 + move.x) * scale;
  origins[3] = (facts.height / 2 + move.y) * scale;
  origins[4] = (facts.width / 2 + redX) * scale;
  origins[5] = (facts.height / 2 + redY) * scale;
  // The model's above it, green's below the point it turns about, red's
  // outwards from the centre.
  angleNow[0] = angle;
  toward[0] = 0;
  toward[1] = -1;
  let count = place(0, 0);
  toward[1] = 1;
  count = place(1, count);
  toward[0] = length >= 1 ? redX / length : 0;
  toward[1] = length >= 1 ? redY / length : 1;
  place(2, count);
}

// `measure`: the labels' sizes are read again first (one layout for the
// three). `pixels`: the canvas's, `across` x `down`, as words of the
// module's colours.
export function placeLabels(state, fitted, measure, pixels, across, down) {
  const hide = !state.labels || !facts || !fitted;
  if (page.labels.hidden !== hide) page.labels.hidden = hide;
  if (hide) return;
  const angle = state.angle;
  // Which labels show follows the move alone: known before their sizes are.
  if (keptFor[0] !== state.move.x || keptFor[1] !== state.move.y) labelsAt.fill(0);
  if (labelsAt[angle] === 0) labelsAt[angle] = 1 + shownAt(angle, state.move);
  if (showLabels(labelsAt[angle] - 1) || measure)
    for (let k = 0; k < COUNT; ++k) {
      // As layout holds them: a float's rounding off would forget every place.
      const { width, height } = labels[k].getBoundingClientRect();
      sizes[2 * k] = nearest64th(width);
      sizes[2 * k + 1] = nearest64th(height);
    }
  keepFor(state, fitted, across, down);
  if (labelsAt[angle] === 0) labelsAt[angle] = 1 + shownAt(angle, state.move);
  if (!placedAt[angle]) {
    findLit(pixels, across, down);
    findPlaces(angle, state.move, fitted);
  }
  placedAt[angle] = 1;
  for (let k = 0; k < COUNT; ++k) {
    const at = COUNT * angle + k;
    if (!shown[k] || written[k] === kept[at]) continue;
    labels[k].style.transform = kept[at];
    written[k] = kept[at];
  }
}

// For print, where the picture has another size: each label shown at
// `angle` placed in shares of the picture its place was found in, written
// only then, since no frame on screen needs them.
export function placeForPrint(angle) {
  if (!placedAt[angle]) return;
  for (let k = 0; k < COUNT; ++k) {
    if (!shown[k]) continue;
    const at = COUNT * angle + k;
    labels[k].style.setProperty("--left", `${(100 * keptX[at]) / keptFor[2]}%`);
    labels[k].style.setProperty("--top", `${(100 * keptY[at]) / keptFor[3]}%`);
  }
}
