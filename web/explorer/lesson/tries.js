// The lesson's moves for each try: the first (try 0) with the scene's own
// move and the move straight up of its second column; each try after with
// other moves, drawn from the try's number, so that the same address gives
// the same lesson. A try's moves point the same ways as the first's (to the
// right, and straight up), which the lesson's words speak of, and are whole
// multiples of 10 px, so that every answer at a quarter turn is a whole
// number of pixels; each differs from the try before's, so that no answer
// of the last try can be given again.

// The moves the tries after the first are drawn from: to the right, and
// straight up, neither the first try's nor so long that red at a quarter
// turn would leave the picture.
const RIGHT = [100, 110, 120, 130, 140, 160, 170, 180];
const UP = [60, 70, 80, 90, 110, 120, 130, 140];
// The first try's move straight up.
const FIRST_UP = 100;
// A step through the lists coprime with their length: consecutive tries
// never land on the same entry, and every entry comes round.
const STRIDE = 3;

// The highest try the address may name.
export const LAST_TRY = 999999;

// The entry of `list` for try `n` (1 or more), the list shifted by `offset`.
const drawn = (list, n, offset) => list[((n % list.length) * STRIDE + offset) % list.length];

// The two moves of try `n` (0 for the first): `move`, the one of every step
// but the second column's, and `up`, that one's.
export function movesOf(n, sceneMove) {
  if (n === 0) return { move: { ...sceneMove }, up: { x: 0, y: -FIRST_UP } };
  return { move: { x: drawn(RIGHT, n, 1), y: 0 }, up: { x: 0, y: -drawn(UP, n, 5) } };
}
