// Where the labels go over the picture: a function of the picture's lit
// pixels, the copies' places and the labels' sizes, which reads nothing else
// and keeps nothing.
//
// Each label is placed away from its copy, first on the side it is given
// (the page gives the model's above it, green's below the point it turns
// about, red's outwards from the centre). Where that side would take it past
// the picture's edge, over a label placed before it or over a copy, it tries
// the other sides of its copy, a quarter turn at a time, anticlockwise first
// (red's then goes above, clear of green's below), each held inside the
// picture and stepped aside of the labels before it and of the copies; then
// the same sides farther out, and the picture's corners. Of those, it takes
// the one that touches the fewest lit pixels (a label is opaque: none, nearly
// always), then covers the least (no label, then no copy), then moves it
// least. A pixel counts as touched as soon as the box reaches into it at all,
// however little.
import { nearest64th } from "../shared.js";

// The browser shows a label where layout's grid of 64ths of a CSS pixel
// puts it, exactly, when its place lies on that grid, as the labels' sizes
// and the picture's do; a place off the grid it holds in single precision,
// some millionths of a pixel off, enough to take an edge meant to lie on a
// pixel's edge into that pixel. So an edge off the grid counts as touching
// every pixel it comes within OFF_GRID of, far more than that rounding.
const OFF_GRID = 1 / 1024;

// How far out each side is tried, in copies' reaches: the near place first,
// farther ones where the near ones touch the picture (a path, a step).
const FARTHER = [1, 1.5, 2];

// `lit`: the picture's lit pixels (a LitRows); `width` x `height`: the
// picture's size on the page, in CSS pixels, over which the lit pixels are
// spread evenly; `reach`: how far from its origin a copy's lit pixels lie at
// most, in CSS pixels; `copies`: each copy's origin ({ x, y }, CSS pixels from
// the picture's top left); `labels`: each copy's label, in the order they are
// placed ({ width, height, toward: { x, y } }, the side it goes first as a
// unit vector), or null where it has none. Returns each label's place
// ({ left, top }), or null where it has none.
export function placeLabels({ lit, width, height, reach, copies, labels }) {
  // The boxes in the way: the labels placed so far, and the square round each copy's reach.
  const squares = copies.map(({ x, y }) => ({ left: x - reach, top: y - reach, width: 2 * reach, height: 2 * reach }));
  const room = { lit, width, height, reach, copies, squares, placed: [] };
  const search = newSearch(room);
  return labels.map((label, k) => {
    if (label === null) return null;
    const place = placeOne(search, copies[k], label);
    room.placed.push({ left: place.left, top: place.top, width: label.width, height: label.height });
    return place;
  });
}

// The places a search works with, as indices into its numbers: the side's
// near place, which a box's move is measured from; the place meant on the
// side; the box being weighed, where it was wanted, where it was meant to
// go (held inside the picture), where it is weighed and how far it moved;
// and the best box so far, where it is and how far it moved.
const NEAR_LEFT = 0;
const NEAR_TOP = 1;
const SIDE_LEFT = 2;
const SIDE_TOP = 3;
const WANT_LEFT = 4;
const WANT_TOP = 5;
const MEANT_LEFT = 6;
const MEANT_TOP = 7;
const LEFT = 8;
const TOP = 9;
const MOVED = 10;
const BEST_LEFT = 11;
const BEST_TOP = 12;
const BEST_MOVED = 13;
const NUMBERS = 14;

// The labels' search in a room, one label at a time. Its fractional numbers
// are held in one array of its own rather than handed from call to call (a
// fractional number passed to a call the compiler does not inline is a new
// object, and a search weighs hundreds of boxes, at every frame of a first
// turn), and its steps are plain functions of it: as a class's methods over
// fields, the same search made twice the garbage over a first turn.
function newSearch(room) {
  return {
    room,
    at: new Float64Array(NUMBERS),
    origin: null,
    label: null,
    // The box being weighed: whether what it covers of the copies and how
    // far it moved are known yet, and whether it covers a copy. The best so
    // far: the lit pixels it touches and what it covers.
    weighedMeant: false,
    overCopies: false,
    bestHides: 0,
    bestCovers: 0,
  };
}

// The place of `label`, whose copy's origin is `origin`.
function placeOne(s, origin, label) {
  s.origin = origin;
  s.label = label;
  // None found yet: more lit pixels than the picture has.
  s.bestHides = s.room.lit.across * s.room.lit.down + 1;
  const { x: tx, y: ty } = label.toward;
  trySide(s, tx, ty);
  trySide(s, ty, -tx);
  trySide(s, -ty, tx);
  trySide(s, -tx, -ty);
  // The corners, each measured from the first side's near place.
  nearPlace(s, tx, ty);
  const { at } = s;
  for (let corner = 0; corner < 4; ++corner) {
    at[WANT_LEFT] = (corner & 1) * s.room.width;
    at[WANT_TOP] = (corner >> 1) * s.room.height;
    consider(s);
  }
  return { left: at[BEST_LEFT], top: at[BEST_TOP] };
}

// The near place on the side (sx, sy): the label's nearest edge at the copy's reach.
function nearPlace(s, sx, sy) {
  const { origin, label, room, at } = s;
  at[NEAR_LEFT] = origin.x + sx * room.reach + ((sx - 1) / 2) * label.width;
  at[NEAR_TOP] = origin.y + sy * room.reach + ((sy - 1) / 2) * label.height;
}

// The side (sx, sy): the box at each distance out, then stepped aside of
// each box in the way; each measured from the near place.
function trySide(s, sx, sy) {
  nearPlace(s, sx, sy);
  const { at } = s;
  const { placed, squares, reach } = s.room;
  for (let f = 0; f < FARTHER.length; ++f) {
    const out = (FARTHER[f] - 1) * reach;
    at[SIDE_LEFT] = at[NEAR_LEFT] + sx * out;
    at[SIDE_TOP] = at[NEAR_TOP] + sy * out;
    at[WANT_LEFT] = at[SIDE_LEFT];
    at[WANT_TOP] = at[SIDE_TOP];
    consider(s);
    for (let k = 0; k < placed.length; ++k) stepAside(s, placed[k]);
    for (let k = 0; k < squares.length; ++k) stepAside(s, squares[k]);
  }
}

// The box at the side's place moved along one axis at a time to just
// beside the box `other`, on each of its four sides.
function stepAside(s, other) {
  const { at } = s;
  at[WANT_LEFT] = other.left - s.label.width;
  at[WANT_TOP] = at[SIDE_TOP];
  consider(s);
  at[WANT_LEFT] = other.left + other.width;
  consider(s);
  at[WANT_LEFT] = at[SIDE_LEFT];
  at[WANT_TOP] = other.top - s.label.height;
  consider(s);
  at[WANT_TOP] = other.top + other.height;
  consider(s);
}

// The box wanted, held inside the picture. Where it touches lit pixels
// and lies off layout's grid, it is weighed again at the grid's places
// round it, nearest first, where the browser shows it exactly: a box meant
// to lie just beside a line then stays beside it, a 64th of a pixel aside.
// What it covers of the copies and how far it moved are weighed where it
// was meant to go, since the grid may take a box meant to lie just beside a
// copy's reach a 64th of a pixel into it.
function consider(s) {
  const { room, label, at } = s;
  at[MEANT_LEFT] = Math.max(0, Math.min(at[WANT_LEFT], room.width - label.width));
  at[MEANT_TOP] = Math.max(0, Math.min(at[WANT_TOP], room.height - label.height));
  at[LEFT] = at[MEANT_LEFT];
  at[TOP] = at[MEANT_TOP];
  s.weighedMeant = false;
  if (weigh(s) === 0) return;
  const nearLeft = nearest64th(at[MEANT_LEFT]);
  const nearTop = nearest64th(at[MEANT_TOP]);
  const farLeft = nearLeft === at[MEANT_LEFT] ? nearLeft : nearLeft < at[MEANT_LEFT] ? nearLeft + 1 / 64 : nearLeft - 1 / 64;
  const farTop = nearTop === at[MEANT_TOP] ? nearTop : nearTop < at[MEANT_TOP] ? nearTop + 1 / 64 : nearTop - 1 / 64;
  if (nearLeft === at[MEANT_LEFT] && nearTop === at[MEANT_TOP]) return;
  at[LEFT] = nearLeft;
  at[TOP] = nearTop;
  if (weigh(s) === 0) return;
  if (farLeft !== nearLeft) {
    at[LEFT] = farLeft;
    weigh(s);
  }
  if (farTop !== nearTop) {
    at[LEFT] = nearLeft;
    at[TOP] = farTop;
    weigh(s);
    if (farLeft !== nearLeft) {
      at[LEFT] = farLeft;
      weigh(s);
    }
  }
}

// The box at (LEFT, TOP) kept as the best where it touches fewer lit pixels
// than the best so far, or as few and covers less (no label, then no copy),
// or as little and moved less from the side's near place: ties go to the
// first. Returns the lit pixels it touches (once past the best's, no more
// are counted).
function weigh(s) {
  const { at } = s;
  const hides = litTouched(s);
  if (hides > s.bestHides) return hides;
  // What the box meant covers of the copies and how far it moved, once it may be taken.
  if (!s.weighedMeant) {
    s.weighedMeant = true;
    s.overCopies = overCopy(s);
    const dx = at[MEANT_LEFT] - at[NEAR_LEFT];
    const dy = at[MEANT_TOP] - at[NEAR_TOP];
    at[MOVED] = dx * dx + dy * dy;
  }
  const covers = (overLabel(s) ? 2 : 0) + (s.overCopies ? 1 : 0);
  if (hides === s.bestHides && (covers > s.bestCovers || (covers === s.bestCovers && at[MOVED] >= at[BEST_MOVED]))) return hides;
  at[BEST_LEFT] = at[LEFT];
  at[BEST_TOP] = at[TOP];
  at[BEST_MOVED] = at[MOVED];
  s.bestHides = hides;
  s.bestCovers = covers;
  return hides;
}

// The lit pixels the box touches, partly or wholly: every pixel from the
// one its left (top) edge lies in to the one its right (bottom) edge reaches
// into, an edge on a pixel's edge touching only the pixel inside the box;
// an edge off layout's grid is taken OFF_GRID farther out (see above). Each
// edge is found in the canvas's pixels as (place x pixels) / size, so that
// an edge on a pixel's edge is found exactly on it. The count stops once it
// is past the best box's.
function litTouched(s) {
  const { room, label, at } = s;
  const { lit } = room;
  const { across, down } = lit;
  const outX = Number.isInteger(at[LEFT] * 64) ? 0 : OFF_GRID;
  const outY = Number.isInteger(at[TOP] * 64) ? 0 : OFF_GRID;
  const x0 = Math.max(0, Math.min(across, Math.floor(((at[LEFT] - outX) * across) / room.width)));
  const x1 = Math.max(x0, Math.min(across, Math.ceil(((at[LEFT] + label.width + outX) * across) / room.width)));
  const y0 = Math.max(0, Math.min(down, Math.floor(((at[TOP] - outY) * down) / room.height)));
  const y1 = Math.max(y0, Math.min(down, Math.ceil(((at[TOP] + label.height + outY) * down) / room.height)));
  return x0 === x1 ? 0 : lit.countIn(x0, x1, y0, y1, s.bestHides);
}

function overLabel(s) {
  const { at } = s;
  const { width, height } = s.label;
  const { placed } = s.room;
  for (let k = 0; k < placed.length; ++k) {
    const other = placed[k];
    if (at[LEFT] < other.left + other.width && other.left < at[LEFT] + width && at[TOP] < other.top + other.height && other.top < at[TOP] + height)
      return true;
  }
  return false;
}

// Whether a copy's origin lies within its reach of the box meant (less a
// hundredth of a pixel: a box beside the reach's square is clear of it).
function overCopy(s) {
  const { at, room } = s;
  const { width, height } = s.label;
  const clear = room.reach - 0.01;
  const { copies } = room;
  for (let k = 0; k < copies.length; ++k) {
    const { x, y } = copies[k];
    const dx = x - Math.min(Math.max(x, at[LEFT]), at[LEFT] + width);
    const dy = y - Math.min(Math.max(y, at[TOP]), at[TOP] + height);
    if (dx * dx + dy * dy < clear * clear) return true;
  }
  return false;
}
