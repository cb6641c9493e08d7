// A picture's lit pixels (those not of the background's colour), row by row,
// for the labels' search: each row's lit columns are listed, in order, the
// first time a box reaches the row, so that the lit pixels under a box are
// two binary searches a row, and a row that no box reaches is never read.
// Its buffers are made once for a picture's size and serve every picture of
// that size: a first turn finds a picture's places at every frame.
export class LitRows {
  constructor(across, down) {
    this.across = across;
    this.down = down;
    // Row y's lit columns in order from `y * across`, `counts[y]` of them,
    // listed for the picture whose number `listedFor[y]` holds.
    this.columns = new Int32Array(across * down);
    this.counts = new Int32Array(down);
    this.listedFor = new Uint32Array(down);
    this.picture = 0;
    this.pixels = null;
    this.background = 0;
  }

  // The picture `pixels` (`across` words a row, in the same form as
  // `background`) from now on; its rows are listed as boxes reach them.
  read(pixels, background) {
    this.pixels = pixels;
    this.background = background;
    this.picture = this.picture === 0xffffffff ? 1 : this.picture + 1;
    // Counting on from 1 again: no row is listed for this picture yet.
    if (this.picture === 1) this.listedFor.fill(0);
    return this;
  }

  // How many lit pixels lie in columns x0 to x1 - 1 of rows y0 to y1 - 1;
  // the count stops once it is past `enough`.
  countIn(x0, x1, y0, y1, enough) {
    let count = 0;
    for (let y = y0; y < y1 && count <= enough; ++y) {
      if (this.listedFor[y] !== this.picture) this.list(y);
      const from = y * this.across;
      const to = from + this.counts[y];
      if (from !== to) count += this.firstFrom(from, to, x1) - this.firstFrom(from, to, x0);
    }
    return count;
  }

  list(y) {
    const { across, pixels, background, columns } = this;
    const start = y * across;
    let end = start;
    for (let x = 0; x < across; ++x) if (pixels[start + x] !== background) columns[end++] = x;
    this.counts[y] = end - start;
    this.listedFor[y] = this.picture;
  }

  // The first of the listed columns `from` to `to` (one row's) at or right of column x.
  firstFrom(from, to, x) {
    let low = from;
    let high = to;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (this.columns[middle] < x) low = middle + 1;
      else high = middle;
    }
    return low;
  }
}
