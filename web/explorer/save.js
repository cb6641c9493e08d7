// Save picture, the printed handout's picture, and Copy link.
import { page } from "./elements.js";
import { facts, scene } from "./scene.js";
import { state } from "./state.js";
import { addressOf, writeAddress } from "./address.js";
import { whereText } from "./readout.js";
import { text } from "./words.js";

// The picture last drawn in blocks of n x n pixels, each pixel copied into
// its block by the module (the snapshot tool's --scale, row by row), so that
// no browser's scaling comes between.
function pictureCanvas(n) {
  const { width, height } = facts;
  const big = new ImageData(width * n, height * n);
  const rowBytes = width * n * n * 4;
  for (let y = 0; y < height; ++y) big.data.set(new Uint8Array(scene.memory.buffer, scene.quorvane_scaled_row(y, n), rowBytes), y * rowBytes);
  const canvas = document.createElement("canvas");
  canvas.width = big.width;
  canvas.height = big.height;
  canvas.getContext("2d").putImageData(big, 0, 0);
  return canvas;
}

// The handout's picture: the frame shown, in 3 x 3 blocks, so that the
// printer gets sharp edges at the page's width.
export function preparePrint() {
  if (!facts) return;
  page.printPicture.src = pictureCanvas(3).toDataURL("image/png");
  page.printPicture.alt = whereText(state);
}

export function savePicture() {
  const scale = state.saveScale;
  const name = text(scale === 1 ? "pictureFile" : "pictureFileScaled", { angle: state.angle, scale });
  pictureCanvas(scale).toBlob((blob) => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }, "image/png");
}

// The link to the state shown, taken from the state, so that it is whole
// also where the page could not write its address.
export function copyLink() {
  writeAddress(state);
  const link = new URL(addressOf(state), location.href).href;
  const said = (key) => (page.copied.textContent = text(key, { link }));
  if (!navigator.clipboard) return said("linkNotCopied");
  navigator.clipboard.writeText(link).then(
    () => said("linkCopied"),
    () => said("linkNotCopied"),
  );
}
