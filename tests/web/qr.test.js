// The QR code encoder (web/explorer/qr.js) under Node: its parts against the
// values the QR code standard lists (format and version bits, the capacity
// of each version at level M, the Reed-Solomon codewords of its worked
// example, where the fixed patterns lie), and whole codes drawn from its SVG
// path at several sizes and read back by zbar's zbarimg, a decoder of its own.
//   node --test qr.test.js        (needs zbarimg: zbar-tools)
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { QUIET, formatBits, qrMatrix, qrPath, qrViewBox, reedSolomon, versionBits } from "../../web/explorer/qr.js";
import { pbm, readQr } from "../support/web/qr-read.js";

// The format bits after their mask, by level and mask 0 to 7.
const FORMAT = {
  L: { bits: 0b01, masked: [0x77c4, 0x72f3, 0x7daa, 0x789d, 0x662f, 0x6318, 0x6c41, 0x6976] },
  M: { bits: 0b00, masked: [0x5412, 0x5125, 0x5e7c, 0x5b4b, 0x45f9, 0x40ce, 0x4f97, 0x4aa0] },
  Q: { bits: 0b11, masked: [0x355f, 0x3068, 0x3f31, 0x3a06, 0x24b4, 0x2183, 0x2eda, 0x2bed] },
  H: { bits: 0b10, masked: [0x1689, 0x13be, 0x1ce7, 0x19d0, 0x0762, 0x0255, 0x0d0c, 0x083b] },
};
// The version bits of versions 7 to 10.
const VERSION = { 7: 0x07c94, 8: 0x085bc, 9: 0x09a99, 10: 0x0a4d3 };
// The most bytes each version holds at level M.
const BYTES_M = [14, 26, 42, 62, 84, 106, 122, 152, 180, 213];
// The centres of the alignment patterns on each axis.
const ALIGNMENT = { 1: [], 2: [6, 18], 6: [6, 34], 7: [6, 22, 38], 10: [6, 28, 50] };

test("the format bits of every level and mask, and the version bits of versions 7 to 10, are the standard's", () => {
  for (const [level, { bits, masked }] of Object.entries(FORMAT))
    masked.forEach((expected, mask) => assert.equal(formatBits(bits, mask), expected, `level ${level}, mask ${mask}`));
  for (const [version, expected] of Object.entries(VERSION)) assert.equal(versionBits(Number(version)), expected, `version ${version}`);
});

test("the Reed-Solomon codewords of known messages", () => {
  const cases = [
    {
      what: "01234567 in numeric mode, version 1-M",
      data: [0x10, 0x20, 0x0c, 0x56, 0x61, 0x80, 0xec, 0x11, 0xec, 0x11, 0xec, 0x11, 0xec, 0x11, 0xec, 0x11],
      ec: [0xa5, 0x24, 0xd4, 0xc1, 0xed, 0x36, 0xc7, 0x87, 0x2c, 0x55],
    },
    {
      what: "HELLO WORLD in alphanumeric mode, version 1-M",
      data: [32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17],
      ec: [196, 35, 39, 119, 235, 215, 231, 226, 93, 23],
    },
  ];
  for (const { what, data, ec } of cases) assert.deepEqual([...reedSolomon(data, ec.length)], ec, what);
});

test("each version holds as many bytes as the standard says at level M, and the text's UTF-8 bytes count", () => {
  BYTES_M.forEach((most, i) => {
    const version = i + 1;
    const full = qrMatrix("x".repeat(most));
    assert.equal(full.version, version, `${most} bytes`);
    assert.equal(full.size, 17 + 4 * version, `version ${version}'s size`);
    if (version < BYTES_M.length) assert.equal(qrMatrix("x".repeat(most + 1)).version, version + 1, `${most + 1} bytes`);
  });
  // Two bytes each: 7 of them are 14 bytes, which version 1 holds.
  assert.equal(qrMatrix("é".repeat(7)).version, 1);
  assert.equal(qrMatrix("é".repeat(8)).version, 2);
});

test("a text longer than any version holds, or a mask that is none of the eight, is a RangeError that says what fits", () => {
  for (const [text, options, said] of [
    ["x".repeat(214), {}, ["213", "214"]],
    ["✓".repeat(72), {}, ["213", "216"]],
    ["x", { mask: 8 }, ["0 to 7", "8"]],
    ["x", { mask: 1.5 }, ["0 to 7", "1.5"]],
  ])
    assert.throws(
      () => qrMatrix(text, options),
      (error) => error instanceof RangeError && said.every((words) => error.message.includes(words)),
      `${text.length} characters, ${JSON.stringify(options)}`,
    );
});

// Where the format bits lie, bit 0 the least significant: the copy round the
// top left finder, and the one split between the other two.
const FORMAT_AT = (size) => [
  [[8, 0], [8, 1], [8, 2], [8, 3], [8, 4], [8, 5], [8, 7], [8, 8], [7, 8], [5, 8], [4, 8], [3, 8], [2, 8], [1, 8], [0, 8]],
  [...Array.from({ length: 8 }, (_, i) => [size - 1 - i, 8]), ...Array.from({ length: 7 }, (_, i) => [8, size - 7 + i])],
];
const read = (matrix, places) => places.reduce((bits, [x, y], i) => bits | ((matrix.dark(x, y) ? 1 : 0) << i), 0);
const ring = (dx, dy) => Math.max(Math.abs(dx), Math.abs(dy));

test("the finders, separators, timing and alignment patterns, the dark module and the format and version bits lie where the standard puts them", () => {
  for (const text of ["Q", "x".repeat(20), "x".repeat(100), "x".repeat(110), "x".repeat(200)]) {
    const matrix = qrMatrix(text);
    const { size, version } = matrix;
    const at = `version ${version}`;
    // Each finder: a dark 3 x 3 centre, a light ring, a dark ring; then the light separator.
    for (const [cx, cy] of [[3, 3], [size - 4, 3], [3, size - 4]])
      for (let dy = -4; dy <= 4; ++dy)
        for (let dx = -4; dx <= 4; ++dx) {
          const [x, y] = [cx + dx, cy + dy];
          if (x < 0 || y < 0 || x >= size || y >= size) continue;
          assert.equal(matrix.dark(x, y), ring(dx, dy) !== 2 && ring(dx, dy) !== 4, `${at}: the finder at (${cx}, ${cy}), module (${x}, ${y})`);
        }
    for (let i = 8; i < size - 8; ++i) {
      assert.equal(matrix.dark(i, 6), i % 2 === 0, `${at}: the timing row at ${i}`);
      assert.equal(matrix.dark(6, i), i % 2 === 0, `${at}: the timing column at ${i}`);
    }
    assert.equal(matrix.dark(8, size - 8), true, `${at}: the dark module`);
    // Round the symbol, where its rows' neighbours in memory are dark finder modules.
    for (const [x, y] of [[size, 0], [-1, 1], [0, -1], [0, size]]) assert.equal(matrix.dark(x, y), false, `${at}: (${x}, ${y}), outside`);
    const centres = ALIGNMENT[version];
    const corner = (c) => c === centres[0] || c === centres.at(-1);
    for (const cx of centres)
      for (const cy of centres) {
        if (corner(cx) && corner(cy) && !(cx === centres.at(-1) && cy === centres.at(-1))) continue;
        for (let dy = -2; dy <= 2; ++dy)
          for (let dx = -2; dx <= 2; ++dx)
            assert.equal(matrix.dark(cx + dx, cy + dy), ring(dx, dy) !== 1, `${at}: the alignment pattern at (${cx}, ${cy})`);
      }
    const [first, second] = FORMAT_AT(size).map((places) => read(matrix, places));
    assert.equal(first, FORMAT.M.masked[matrix.mask], `${at}: the format bits round the top left finder`);
    assert.equal(second, first, `${at}: the format bits' second copy`);
    if (version < 7) continue;
    // Bit i in the block above the bottom left finder at (i / 3, size - 11 + i % 3), and mirrored.
    const block = Array.from({ length: 18 }, (_, i) => [Math.floor(i / 3), size - 11 + (i % 3)]);
    assert.equal(read(matrix, block), VERSION[version], `${at}: the version bits at the bottom left`);
    assert.equal(read(matrix, block.map(([x, y]) => [y, x])), VERSION[version], `${at}: the version bits at the top right`);
  }
});

// The cells of a path of whole modules as qrPath writes it, each
// "M x y h n v1 h-n z" a row's run of n; null if any part is not one.
function cellsOf(path) {
  const cells = new Set();
  const run = /M(\d+) (\d+)h(\d+)v1h-(\d+)z/y;
  for (let match; (match = run.exec(path)); ) {
    const [x, y, n, back] = match.slice(1).map(Number);
    if (n !== back) return null;
    for (let i = 0; i < n; ++i) cells.add(`${x + i},${y}`);
    if (run.lastIndex === path.length) return cells;
  }
  return null;
}

// Texts as the printed pages carry them, and others that test the bytes.
const TEXTS = [
  "Q",
  "http://127.0.0.1:8000/?lang=en&angle=0&paused",
  "https://example.org/quorvane/index.html?lang=de&angle=120&paused&speed=0.5&move=80,-40&halfway&path&pivot&arc&labels=off&scale=3",
  "file:///home/teacher/Documents/Klasse%207b/Geometrie/Quorvane/quorvane.html?lang=fr&angle=359&paused&speed=0.25&move=-150,120&halfway&path&pivot&arc&labels=off&scale=4&lesson=6#start",
  "θ = 90°: grün dreht sich, rot wird verschoben — ¿por qué? ✓",
  `https://example.org/?q=${"0123456789abcdef".repeat(11)}&end=${"z".repeat(6)}`,
];

// What zbarimg reads in `matrix` drawn from its path at `scale` pixels a module.
function readBack(dir, matrix, scale) {
  const cells = cellsOf(qrPath(matrix));
  const side = matrix.size + 2 * QUIET;
  const file = join(dir, `code-${matrix.version}-${matrix.mask}-${scale}.pbm`);
  writeFileSync(file, pbm(side, scale, (x, y) => cells.has(`${x},${y}`)));
  return readQr(file);
}

test("codes drawn from the SVG path, quiet zone included, at 2, 3 and 5 pixels a module and with each mask, read back as the exact text", () => {
  const dir = mkdtempSync(join(tmpdir(), "quorvane-qr-"));
  try {
    for (const text of TEXTS) {
      const matrix = qrMatrix(text);
      const cells = cellsOf(qrPath(matrix));
      assert.ok(cells, `${text}: the path is not made of whole modules`);
      const [, , side, high] = qrViewBox(matrix).split(" ").map(Number);
      assert.equal(side, matrix.size + 2 * QUIET, `${text}: the box's width`);
      assert.equal(high, side, `${text}: the box is not square`);
      for (const cell of cells) {
        const [x, y] = cell.split(",").map(Number);
        assert.ok(x >= QUIET && y >= QUIET && x < side - QUIET && y < side - QUIET, `${text}: a module in the quiet zone at (${x}, ${y})`);
      }
      for (const scale of [2, 3, 5]) assert.equal(readBack(dir, matrix, scale), text, `version ${matrix.version} at ${scale} pixels a module`);
    }
    // Each of the eight masks, whichever the penalty would choose.
    const text = TEXTS[2];
    for (let mask = 0; mask < 8; ++mask) assert.equal(readBack(dir, qrMatrix(text, { mask }), 3), text, `mask ${mask}`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
