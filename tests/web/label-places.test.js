// The labels' search under Node, on tiny hand-made pictures: a box placed at
// a fraction of a pixel counts every lit pixel it reaches into, however
// little, and a box off layout's grid every one it comes within a browser's
// rounding of; a box whose edge lies on a lit pixel's edge, on the grid, is
// clear of it. And the lit pixels follow the picture read last.
//   node --test label-places.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { LitRows } from "../../web/explorer/label-lit.js";
import { placeLabels } from "../../web/explorer/label-places.js";

// A picture of `across` x `down` pixels with the lit ones at `lit` ([x, y]), the background 0.
function picture(across, down, lit) {
  const pixels = new Int32Array(across * down);
  for (const [x, y] of lit) pixels[y * across + x] = 0x00ff00ff;
  return pixels;
}

// One copy at `origin` (CSS pixels) with a 4 x 4 label going first `toward`,
// its copy's reach `reach`, on a picture of `across` x `down` pixels shown
// `width` x `height` CSS pixels.
function placeOne({ across, down, width, height, lit, origin, reach, toward }) {
  const rows = new LitRows(across, down).read(picture(across, down, lit), 0);
  const [place] = placeLabels({ lit: rows, width, height, reach, copies: [origin], labels: [{ width: 4, height: 4, toward }] });
  return place;
}

// A 16 x 16 picture at one CSS pixel a pixel unless the case says otherwise;
// the label above its copy at (8, 12) (its box from 6 to 10 across, from 12 -
// reach - 4 down), or left of its copy at (12, 8). Each lit pixel lies just
// beyond the box's near place, or just inside it.
const CASES = [
  ["its top a thousandth of a pixel into a lit pixel: moved onto the grid just below it", { reach: 4.003, lit: [[7, 3]] }, { left: 6, top: 4 }],
  ["its left edge a thousandth of a pixel into a lit pixel: moved onto the grid just right of it", { reach: 4.003, lit: [[3, 7]], origin: { x: 12, y: 8 }, toward: { x: -1, y: 0 } }, { left: 4, top: 6 }],
  ["its top on a lit pixel's bottom edge, on the grid: stays there", { reach: 4, lit: [[7, 3]] }, { left: 6, top: 4 }],
  ["its top a millionth of a pixel below a lit pixel, off the grid: moved onto the grid", { reach: 4 - 1e-6, lit: [[7, 3]] }, { left: 6, top: 4 }],
  [
    "its top a thousandth of a CSS pixel into a lit pixel of a picture shown at half a CSS pixel a pixel",
    { reach: 4.003, across: 32, down: 32, lit: [[14, 7]] },
    { left: 6, top: 4 },
  ],
  [
    "its top a thousandth of a CSS pixel into a lit pixel of a picture shown at two CSS pixels a pixel",
    { reach: 4.003, across: 8, down: 8, lit: [[3, 1]] },
    { left: 6, top: 4 },
  ],
];

test("a label's box touches no lit pixel, counting every pixel it reaches into; a box off layout's grid keeps clear of a browser's rounding too", () => {
  for (const [name, given, expected] of CASES) {
    const place = placeOne({ across: 16, down: 16, width: 16, height: 16, origin: { x: 8, y: 12 }, toward: { x: 0, y: -1 }, ...given });
    assert.deepEqual(place, expected, name);
  }
});

test("the lit pixels counted are the picture's read last, in every row, though a row was listed for the picture before", () => {
  const rows = new LitRows(4, 3);
  rows.read(picture(4, 3, [[1, 0], [2, 1], [3, 2]]), 0);
  assert.equal(rows.countIn(0, 4, 0, 3, 100), 3, "the first picture");
  rows.read(picture(4, 3, [[0, 1], [1, 1]]), 0);
  assert.equal(rows.countIn(0, 4, 0, 3, 100), 2, "the second picture");
  assert.equal(rows.countIn(1, 2, 0, 3, 100), 1, "column 1 of the second picture");
});
