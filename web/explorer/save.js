// Save picture, the printed handout's picture, and Copy link.
import { facts, scene } from "./scene.js";
import { whereText } from "./readout.js";
import { text } from "./words.js";
import { writeAgain, writePlain } from "./write.js";
import { showLink } from "./print-link.js";
import { heldBack } from "./held.js";

// The picture last drawn in blocks of n x n pixels, each pixel copied into
// its block by the module (the snapshot tool's --scale, row by row), so that
// no browser's scaling comes between. A canvas of `document`'s.
export function pictureCanvas(document, n) {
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

// Save, print and copy for `elements`, in `window`, of `store`'s state
// (state.js): `drawPicture` and `drawForPaper` (picture.js), `placeForPrint` (labels.js),
// `showReadout` (readout.js) and the address kept (address.js) are the
// explorer's.
export function makeSave({ elements, window, store, layers, drawPicture, drawForPaper, placeForPrint, showReadout, address }) {
  const { state } = store;
  const { document } = window;

  // The handout: its picture, words and matrices all at the angle of the
  // moment (while playing, the words may be up to a readable pace behind the
  // picture, and time holds while printing: time.js); the picture in 3 x 3
  // blocks, so that the printer gets sharp edges at the page's width, inked
  // for paper by the module (light, each copy in a line style of its own),
  // after which the page's picture is drawn again, which places its labels.
  function preparePrint() {
    if (!facts) return;
    drawForPaper(state);
    elements.printPicture.src = pictureCanvas(document, 3).toDataURL("image/png");
    drawPicture(state);
    placeForPrint(state.angle);
    showReadout(state, store.ALL);
    // Where the copies are, unless a layer holds that back (the picture's name alone, then).
    elements.printPicture.alt = heldBack(layers, state, "words") ? text("pictureLabel") : whereText(state);
    // Of the state itself: the page's address may not have caught up yet.
    showLink(elements.printLink, linkTo(state, { language: true }));
  }

  // The note under the actions (a live region: each note is said once).
  const note = (words) => writeAgain(elements.copied, words);

  // The note goes when the state it spoke of changes (a link to copy by hand
  // would be of a state no longer shown); a region emptied says nothing.
  const forgetNote = () => writePlain(elements.copied, "");

  function savePicture() {
    const scale = state.saveScale;
    const name = text(scale === 1 ? "pictureFile" : "pictureFileScaled", { angle: state.angle, scale });
    pictureCanvas(document, scale).toBlob((blob) => {
      const link = document.createElement("a");
      link.href = window.URL.createObjectURL(blob);
      link.download = name;
      link.click();
      window.setTimeout(() => window.URL.revokeObjectURL(link.href), 10000);
      // A page that frames the explorer may not allow downloads (a sandbox
      // without allow-downloads), and the browser then saves nothing and says
      // nothing; the explorer cannot tell, so in a frame it says so.
      if (window.top !== window.self) note(text("savedInFrame"));
    }, "image/png");
  }

  // The whole link to `state`, taken from the state, so that it is whole also
  // where the page could not write its address.
  const linkTo = (state, options) => new window.URL(address.addressOf(state, options), window.location.href).href;

  function copyLink() {
    address.writeNow(state);
    const link = linkTo(state);
    const said = (key) => note(text(key, { link }));
    const { clipboard } = window.navigator;
    if (!clipboard) return said("linkNotCopied");
    clipboard.writeText(link).then(
      () => said("linkCopied"),
      () => said("linkNotCopied"),
    );
  }

  return { preparePrint, forgetNote, savePicture, copyLink };
}
