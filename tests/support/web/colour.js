// Colours as the tests weigh them: an sRGB colour's relative luminance and
// its contrast with black, and what a picture draws beyond a frame.
import assert from "node:assert/strict";

// [r, g, b], each 0 to 255.
const luminance = ([r, g, b]) => {
  const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
};
export const contrastWithBlack = (rgb) => (luminance(rgb) + 0.05) / 0.05;

// A packed RGB colour (0xRRGGBB) as [r, g, b].
export const rgbOf = (colour) => [colour >> 16, (colour >> 8) & 255, colour & 255];

// The colours `picture` draws where `frame` is black, both packed RGB of one
// size, once every lit pixel of the frame is found in the picture as it is:
// what the picture adds lies beneath the frame's own lines.
export function addedColours(picture, frame, what) {
  const added = new Set();
  for (let i = 0; i < frame.length; i += 3) {
    const own = frame.readUIntBE(i, 3);
    if (own !== 0) assert.equal(picture.readUIntBE(i, 3), own, `${what}: the program's pixel ${i / 3} is covered`);
    else if (picture.readUIntBE(i, 3) !== 0) added.add(picture.readUIntBE(i, 3));
  }
  return added;
}
