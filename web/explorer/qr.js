// QR codes for the printed pages' addresses: text in byte mode (its UTF-8
// bytes) at error correction level M, which a code still reads with about
// 15 % of it smudged, folded or torn, in the smallest of versions 1 to 10
// that holds it (up to 213 bytes). Nothing happens at import.
//
//   const matrix = qrMatrix("https://example.org/?angle=90");
//   matrix.size, matrix.dark(x, y)     // the modules, without the quiet zone
//   qrPath(matrix), qrViewBox(matrix)  // an SVG path of whole modules, and its box
//
// Text that no version holds throws a RangeError, which the caller catches to
// print the address alone.

// The light margin a reader needs round the code, in modules.
export const QUIET = 4;

// Level M's error correction per version: the codewords of each block and
// the number of blocks. The codewords the symbol has room for follow from
// its patterns; those not spent on error correction carry the data.
const LEVEL_M = [
  null,
  { ec: 10, blocks: 1 },
  { ec: 16, blocks: 1 },
  { ec: 26, blocks: 1 },
  { ec: 18, blocks: 2 },
  { ec: 24, blocks: 2 },
  { ec: 16, blocks: 4 },
  { ec: 18, blocks: 4 },
  { ec: 22, blocks: 4 },
  { ec: 22, blocks: 5 },
  { ec: 26, blocks: 5 },
];
const MAX_VERSION = LEVEL_M.length - 1;
// Level M's two bits in the format information (L 01, M 00, Q 11, H 10).
const M_BITS = 0b00;
const BYTE_MODE = 0b0100;
const PADS = [0xec, 0x11];

// GF(256) by the polynomial x^8 + x^4 + x^3 + x^2 + 1: each nonzero element
// as a power of 2 (EXP) and back (LOG).
const EXP = new Uint8Array(510);
const LOG = new Uint8Array(256);
for (let power = 0, value = 1; power < 255; ++power) {
  EXP[power] = EXP[power + 255] = value;
  LOG[value] = power;
  value <<= 1;
  if (value & 0x100) value ^= 0x11d;
}
const times = (a, b) => (a === 0 || b === 0 ? 0 : EXP[LOG[a] + LOG[b]]);

// The generator of `length` error correction codewords, (x - 2^0)(x - 2^1)...
// (x - 2^(length-1)), its coefficients from the highest power down, the
// leading 1 left out.
function generator(length) {
  let poly = [1];
  for (let root = 0; root < length; ++root) {
    const next = new Array(poly.length + 1).fill(0);
    for (let i = 0; i < poly.length; ++i) {
      next[i] ^= poly[i];
      next[i + 1] ^= times(poly[i], EXP[root]);
    }
    poly = next;
  }
  return poly.slice(1);
}

// The error correction codewords of `data`: the remainder of data(x) x^length
// divided by the generator.
export function reedSolomon(data, length) {
  const divisor = generator(length);
  const rest = new Uint8Array(length);
  for (const byte of data) {
    const factor = byte ^ rest[0];
    rest.copyWithin(0, 1);
    rest[length - 1] = 0;
    for (let i = 0; i < length; ++i) rest[i] ^= times(divisor[i], factor);
  }
  return rest;
}

// `value` (of `bits` bits) followed by its BCH remainder by `poly`, whose
// highest bit is at `bits + check`.
function bch(value, bits, poly, check) {
  let rest = value << check;
  for (let bit = bits + check - 1; bit >= check; --bit) if (rest & (1 << bit)) rest ^= poly << (bit - check);
  return (value << check) | rest;
}

// The 15 format bits of a level's two bits and a mask, masked as a symbol
// carries them, so that they are never all light.
export const formatBits = (level, mask) => bch((level << 3) | mask, 5, 0x537, 10) ^ 0x5412;

// The 18 version bits of versions 7 and up.
export const versionBits = (version) => bch(version, 6, 0x1f25, 12);

// The centres of the alignment patterns on each axis: 6, then evenly spaced
// (by an even step) up to the last, 7 modules in from the far edge.
function alignmentCentres(version) {
  if (version === 1) return [];
  const count = Math.floor(version / 7) + 2;
  const last = 4 * version + 10;
  const step = 2 * Math.ceil((last - 6) / (2 * (count - 1)));
  const centres = [6];
  for (let at = last - step * (count - 2); at <= last; at += step) centres.push(at);
  return centres;
}

// The masks, each a rule on a module's row and column: where it holds, the
// module is flipped.
const MASKS = [
  (row, column) => (row + column) % 2 === 0,
  (row) => row % 2 === 0,
  (_row, column) => column % 3 === 0,
  (row, column) => (row + column) % 3 === 0,
  (row, column) => (Math.floor(row / 2) + Math.floor(column / 3)) % 2 === 0,
  (row, column) => ((row * column) % 2) + ((row * column) % 3) === 0,
  (row, column) => (((row * column) % 2) + ((row * column) % 3)) % 2 === 0,
  (row, column) => (((row + column) % 2) + ((row * column) % 3)) % 2 === 0,
];

// A square of modules with, beside them, which are the patterns' (fixed)
// rather than the data's.
class Grid {
  constructor(size) {
    this.size = size;
    this.modules = new Uint8Array(size * size);
    this.fixed = new Uint8Array(size * size);
  }

  put(x, y, dark) {
    const at = y * this.size + x;
    this.modules[at] = dark ? 1 : 0;
    this.fixed[at] = 1;
  }

  get(x, y) {
    return this.modules[y * this.size + x];
  }
}

// A finder pattern with its light separator, centred on (cx, cy); the parts
// outside the symbol are left out.
function putFinder(grid, cx, cy) {
  for (let dy = -4; dy <= 4; ++dy)
    for (let dx = -4; dx <= 4; ++dx) {
      const x = cx + dx;
      const y = cy + dy;
      if (x < 0 || y < 0 || x >= grid.size || y >= grid.size) continue;
      const ring = Math.max(Math.abs(dx), Math.abs(dy));
      grid.put(x, y, ring !== 2 && ring !== 4);
    }
}

function putAlignment(grid, cx, cy) {
  for (let dy = -2; dy <= 2; ++dy)
    for (let dx = -2; dx <= 2; ++dx) grid.put(cx + dx, cy + dy, Math.max(Math.abs(dx), Math.abs(dy)) !== 1);
}

// The format bits, once beside the top left finder and once split between
// the other two, bit 0 the least significant; and the one module that is
// always dark, beside the bottom left finder.
function putFormat(grid, bits) {
  const { size } = grid;
  const bit = (i) => (bits >> i) & 1;
  for (let i = 0; i <= 5; ++i) grid.put(8, i, bit(i));
  grid.put(8, 7, bit(6));
  grid.put(8, 8, bit(7));
  grid.put(7, 8, bit(8));
  for (let i = 9; i < 15; ++i) grid.put(14 - i, 8, bit(i));
  for (let i = 0; i < 8; ++i) grid.put(size - 1 - i, 8, bit(i));
  for (let i = 8; i < 15; ++i) grid.put(8, size - 15 + i, bit(i));
  grid.put(8, size - 8, 1);
}

// The version bits, in a 6 x 3 block above the bottom left finder and its
// mirror left of the top right one.
function putVersion(grid, version) {
  if (version < 7) return;
  const bits = versionBits(version);
  for (let i = 0; i < 18; ++i) {
    const across = grid.size - 11 + (i % 3);
    const along = Math.floor(i / 3);
    grid.put(across, along, (bits >> i) & 1);
    grid.put(along, across, (bits >> i) & 1);
  }
}

// Every pattern of a version's symbol, the format bits held light for now.
function patterns(version) {
  const size = 17 + 4 * version;
  const grid = new Grid(size);
  for (let i = 0; i < size; ++i) {
    grid.put(6, i, i % 2 === 0);
    grid.put(i, 6, i % 2 === 0);
  }
  putFinder(grid, 3, 3);
  putFinder(grid, size - 4, 3);
  putFinder(grid, 3, size - 4);
  const centres = alignmentCentres(version);
  const last = centres.length - 1;
  for (let i = 0; i <= last; ++i)
    for (let j = 0; j <= last; ++j) {
      // Those that would lie on a finder.
      if ((i === 0 && j === 0) || (i === 0 && j === last) || (i === last && j === 0)) continue;
      putAlignment(grid, centres[i], centres[j]);
    }
  putFormat(grid, 0);
  putVersion(grid, version);
  return grid;
}

// The codewords a version's symbol holds: its modules that are no
// pattern's, 8 to a codeword (the few left over stay light).
const capacity = (grid) => Math.floor((grid.fixed.length - grid.fixed.reduce((sum, fixed) => sum + fixed, 0)) / 8);

// A writer of bits, most significant first.
class Bits {
  constructor() {
    this.bits = [];
  }

  push(value, length) {
    for (let bit = length - 1; bit >= 0; --bit) this.bits.push((value >> bit) & 1);
  }

  bytes() {
    const bytes = new Uint8Array(this.bits.length / 8);
    this.bits.forEach((bit, i) => (bytes[i >> 3] |= bit << (7 - (i & 7))));
    return bytes;
  }
}

// The data codewords: the mode, the count, the bytes, the terminator and the
// padding, up to `length` codewords.
function dataCodewords(bytes, version, length) {
  const bits = new Bits();
  bits.push(BYTE_MODE, 4);
  bits.push(bytes.length, version <= 9 ? 8 : 16);
  for (const byte of bytes) bits.push(byte, 8);
  bits.push(0, Math.min(4, length * 8 - bits.bits.length));
  bits.push(0, (8 - (bits.bits.length % 8)) % 8);
  for (let pad = 0; bits.bits.length < length * 8; ++pad) bits.push(PADS[pad % 2], 8);
  return bits.bytes();
}

const fits = (bytes, version, dataLength) => 4 + (version <= 9 ? 8 : 16) + 8 * bytes.length <= dataLength * 8;

// The data split into blocks (the shorter ones first, the longer ones one
// codeword more), each with its error correction, interleaved: the first
// codeword of each block, then the second, and so on, then the same for
// the error correction codewords.
function interleave(data, { ec, blocks }) {
  const short = Math.floor(data.length / blocks);
  const longFrom = blocks - (data.length % blocks);
  const split = [];
  for (let block = 0, at = 0; block < blocks; ++block) {
    const length = short + (block >= longFrom ? 1 : 0);
    split.push(data.subarray(at, at + length));
    at += length;
  }
  const checks = split.map((block) => reedSolomon(block, ec));
  const out = [];
  for (let i = 0; i <= short; ++i) for (const block of split) if (i < block.length) out.push(block[i]);
  for (let i = 0; i < ec; ++i) for (const check of checks) out.push(check[i]);
  return out;
}

// The codewords' bits in the free modules, two columns at a time from the
// bottom right, up then down, stepping over the vertical timing pattern.
function placeData(grid, codewords) {
  const { size } = grid;
  let bit = 0;
  for (let right = size - 1; right >= 1; right -= 2) {
    if (right === 6) right = 5;
    const upward = ((right + 1) & 2) === 0;
    for (let step = 0; step < size; ++step) {
      const y = upward ? size - 1 - step : step;
      for (const x of [right, right - 1]) {
        const at = y * size + x;
        if (grid.fixed[at]) continue;
        const byte = codewords[bit >> 3];
        grid.modules[at] = byte === undefined ? 0 : (byte >> (7 - (bit & 7))) & 1;
        ++bit;
      }
    }
  }
}

// The penalty of a symbol: runs of five or more of one colour in a row or a
// column, 2 x 2 blocks of one colour, stretches that look like a finder
// (dark, light, 3 dark, light, dark beside 4 light), and a share of dark
// modules away from half.
const FINDER_LIKE = [
  [1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0],
  [0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1],
];
function penalty(grid) {
  const { size } = grid;
  let score = 0;
  for (const along of [(line, i) => grid.get(i, line), (line, i) => grid.get(line, i)])
    for (let line = 0; line < size; ++line) {
      let run = 1;
      for (let i = 1; i <= size; ++i) {
        if (i < size && along(line, i) === along(line, i - 1)) {
          ++run;
          continue;
        }
        if (run >= 5) score += run - 2;
        run = 1;
      }
      for (let i = 0; i + 11 <= size; ++i)
        for (const pattern of FINDER_LIKE) if (pattern.every((dark, k) => along(line, i + k) === dark)) score += 40;
    }
  for (let y = 0; y + 1 < size; ++y)
    for (let x = 0; x + 1 < size; ++x) {
      const colour = grid.get(x, y);
      if (grid.get(x + 1, y) === colour && grid.get(x, y + 1) === colour && grid.get(x + 1, y + 1) === colour) score += 3;
    }
  const dark = grid.modules.reduce((sum, module) => sum + module, 0);
  const total = size * size;
  score += 10 * Math.floor(Math.abs(dark * 20 - total * 10) / total);
  return score;
}

// `grid` with `mask` applied to its data and the format bits written.
function masked(grid, mask) {
  const out = new Grid(grid.size);
  out.fixed.set(grid.fixed);
  const rule = MASKS[mask];
  for (let y = 0; y < grid.size; ++y)
    for (let x = 0; x < grid.size; ++x) {
      const at = y * grid.size + x;
      out.modules[at] = grid.fixed[at] ? grid.modules[at] : grid.modules[at] ^ (rule(y, x) ? 1 : 0);
    }
  putFormat(out, formatBits(M_BITS, mask));
  return out;
}

// The QR code of `text`: { version, mask, size, modules (row by row, 1 for
// dark), dark(x, y) (light outside the symbol) }, with the mask of the lowest penalty, or `mask` (0 to
// 7) when given.
export function qrMatrix(text, { mask: only } = {}) {
  if (only !== undefined && !(Number.isInteger(only) && only >= 0 && only < MASKS.length))
    throw new RangeError(`a QR code's mask is one of 0 to ${MASKS.length - 1}, not ${only}`);
  const bytes = new TextEncoder().encode(text);
  for (let version = 1; version <= MAX_VERSION; ++version) {
    const grid = patterns(version);
    const blocks = LEVEL_M[version];
    const dataLength = capacity(grid) - blocks.ec * blocks.blocks;
    if (!fits(bytes, version, dataLength)) continue;
    placeData(grid, interleave(dataCodewords(bytes, version, dataLength), blocks));
    let best = null;
    for (let mask = 0; mask < MASKS.length; ++mask) {
      if (only !== undefined && mask !== only) continue;
      const candidate = masked(grid, mask);
      const score = penalty(candidate);
      if (best === null || score < best.score) best = { grid: candidate, mask, score };
    }
    const { size, modules } = best.grid;
    // Outside the symbol, its quiet zone: light.
    const inside = (x, y) => x >= 0 && y >= 0 && x < size && y < size;
    return { version, mask: best.mask, size, modules, dark: (x, y) => inside(x, y) && modules[y * size + x] === 1 };
  }
  throw new RangeError(`a QR code holds at most ${maxBytes()} bytes at level M, and this text has ${bytes.length} (UTF-8)`);
}

// The most bytes the largest version holds.
function maxBytes() {
  const grid = patterns(MAX_VERSION);
  const { ec, blocks } = LEVEL_M[MAX_VERSION];
  return Math.floor(((capacity(grid) - ec * blocks) * 8 - 4 - 16) / 8);
}

// The SVG box of a matrix with its quiet zone, one unit a module.
export const qrViewBox = ({ size }) => `0 0 ${size + 2 * QUIET} ${size + 2 * QUIET}`;

// The dark modules as one SVG path in that box: each row's runs of dark
// modules a rectangle of whole modules, so that nothing falls between two.
export function qrPath(matrix) {
  const parts = [];
  for (let y = 0; y < matrix.size; ++y)
    for (let x = 0; x < matrix.size; ) {
      if (!matrix.dark(x, y)) {
        ++x;
        continue;
      }
      let run = 1;
      while (x + run < matrix.size && matrix.dark(x + run, y)) ++run;
      parts.push(`M${x + QUIET} ${y + QUIET}h${run}v1h-${run}z`);
      x += run;
    }
  return parts.join("");
}
