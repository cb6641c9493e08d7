// The picture: drawn by the module into its own memory, put on the canvas,
// and sized to be sharp on every screen.
import { facts, scene } from "./scene.js";
import { upTo64th } from "../shared.js";
import { WITHOUT_RED, heldBack } from "./held.js";
import { STAGE_KEYS } from "./stages-plan.js";

// Green's last stage, at its end: the model and green as the picture has
// them, without red (quorvane_draw_stage).
const GREEN_AT_END = STAGE_KEYS.indexOf("stageGreenSlides");

// The module's bits for the extras `state` shows (quorvane_draw_picture's options).
export const optionsOf = (state) =>
  (state.halfWay ? facts.halfWayOption : 0) | (state.path ? facts.pathOption : 0) | (state.pivot ? facts.pivotOption : 0) | (state.arc ? facts.arcOption : 0);

// The picture in `elements`' canvas, in `window`, for `store` (state.js),
// under `layers` (layers.js), which may hold red back (held.js): it is then
// drawn without red, nor its extras, which the lesson does not show;
// `embedded`, the page shows only the picture and its controls. Its labels
// are placed by the `showLabels` (labels.js) given to `useLabels`, once the
// rest of the page has come: the first picture is shown without them.
export function makePicture({ elements, window, store, layers = [], embedded }) {
  const { document } = window;
  const context = elements.canvas.getContext("2d", { alpha: false });

  // The picture's pixels where the module draws them: its memory never grows,
  // so the view stays valid and no frame is copied.
  let frame = null;
  // The canvas's size on the page, in CSS pixels.
  let fitted = null;

  let drawn = null;
  let drawnOptions = 0;
  let showLabels = null;
  const useLabels = (show) => (showLabels = show);
  // A layer that draws a picture of its own in the scene's place (layers.js):
  // `draw(state, options)` draws it in the module's memory and gives where.
  // Its picture has none of the scene's labels, which name the two copies.
  let drawer = null;
  const useDrawer = (draw) => (drawer = draw);
  // The picture of `state` drawn in the module's memory, and where: without
  // red where a layer holds it back (`withoutRed`), else the layer's own
  // drawing or the scene's with `inks` (the paper's bit, or none) beside the
  // state's extras.
  function drawFrame(state, options, inks, withoutRed) {
    const { angle, move } = state;
    if (withoutRed) return scene.quorvane_draw_stage(angle, move.x, move.y, GREEN_AT_END, 1);
    return drawer ? drawer(state, options) : scene.quorvane_draw_picture(angle, move.x, move.y, options | inks);
  }

  // A frame of the turn keeps the labels' sizes as they were measured; any
  // other change measures them again (the words, the size or the move may
  // have changed them).
  function drawPicture(state, changed) {
    if (!scene) return;
    const options = optionsOf(state);
    const withoutRed = heldBack(layers, state, "red");
    useFrame(drawFrame(state, options, 0, withoutRed));
    drawn = state;
    drawnOptions = withoutRed ? WITHOUT_RED : options;
    staged = false;
    show(changed === undefined || !store.isFrame(changed));
  }

  // The picture of `state` inked for paper into the module's frame, for the
  // handout; a layer's own drawing, and one with red held back, print as
  // they show. Not shown: the caller draws the picture again.
  const drawForPaper = (state) => drawFrame(state, optionsOf(state), facts.paperOption, heldBack(layers, state, "red"));

  // One of the stages (stages.js), which the module drew at `at`: shown as
  // the picture is, without the labels, which name the places the copies have
  // in the whole picture. The next drawPicture brings them back.
  let staged = false;
  function showStage(at) {
    useFrame(at);
    staged = true;
    show(false);
  }

  function useFrame(at) {
    if (frame?.data.byteOffset !== at)
      frame = new ImageData(new Uint8ClampedArray(scene.memory.buffer, at, facts.width * facts.height * 4), facts.width, facts.height);
  }

  // Puts the picture on the canvas: as it is, for the browser to scale up in
  // blocks; or, where the canvas is smaller than the picture, reduced by
  // keeping in each device pixel the last lit pixel of the picture that falls
  // in it, so that no line breaks up and no colour is mixed.
  let small = null;
  let out = null;
  let source = null;
  function show(measure = true) {
    if (!frame) return;
    const { canvas } = elements;
    const { width, height } = facts;
    if (source?.byteOffset !== frame.data.byteOffset) source = new Int32Array(frame.data.buffer, frame.data.byteOffset, width * height);
    if (canvas.width === width && canvas.height === height) {
      context.putImageData(frame, 0, 0);
    } else {
      // The reduced picture's buffer is made once for each size of the canvas.
      if (small?.width !== canvas.width || small.height !== canvas.height) {
        small = context.createImageData(canvas.width, canvas.height);
        out = new Int32Array(small.data.buffer);
      }
      reduce(width, height, canvas.width, canvas.height);
      context.putImageData(small, 0, 0);
    }
    // A stage, a layer's picture, or a picture before the labels have come, shows none.
    if (staged || drawer || !showLabels) {
      if (!elements.labels.hidden) elements.labels.hidden = true;
      return;
    }
    // The labels are kept off the canvas's lit pixels, as the canvas has them.
    const reduced = canvas.width !== width || canvas.height !== height;
    showLabels(drawn, fitted, measure, reduced ? out : source, canvas.width, canvas.height, drawnOptions);
  }

  // The picture reduced into `out`, the canvas's `across` x `down` pixels: a
  // function of its own, so that it is compiled whole, and a frame of the
  // turn makes no garbage here. The pixels as signed words: the background's
  // then fits in a small integer, which no call boxes into a new number.
  function reduce(width, height, across, down) {
    const background = facts.background | 0;
    out.fill(background);
    for (let y = 0; y < height; ++y) {
      const row = Math.floor((y * down) / height) * across;
      for (let x = 0; x < width; ++x) {
        const pixel = source[y * width + x];
        if (pixel !== background) out[row + Math.floor((x * across) / width)] = pixel;
      }
    }
  }

  // What a layer's panel (layers.js), when shown, takes of the picture's room
  // in full screen and in the embed view, where the screen or the frame is all
  // there is, so that its question is seen with the picture: its height where
  // it lies under the bar, its width where it lies beside the picture in full
  // screen (elsewhere its grid column leaves it out of the picture's width).
  // On the page itself, the page scrolls to it.
  function panelTakes(full) {
    const { panel: lesson, picture } = elements;
    if (lesson.hidden || !(full || embedded)) return { width: 0, height: 0 };
    const style = window.getComputedStyle(lesson);
    const box = lesson.getBoundingClientRect();
    if (box.left > picture.getBoundingClientRect().left + 1)
      return { width: full ? box.width + parseFloat(style.marginLeft) : 0, height: 0 };
    return { width: 0, height: box.height + parseFloat(style.marginTop) + parseFloat(style.marginBottom) };
  }

  // The most device pixels per program pixel that fit the room given (CSS
  // pixels); a whole number of them where that wastes less than 30 % of it
  // (blocks of equal size), else the fitting size itself, scaled nearest-
  // neighbour, never smoothed. Below one, the canvas has one pixel per device
  // pixel and show() reduces the picture to it.
  function fit() {
    const { stage, picture, bar: barElement, canvas } = elements;
    const { width, height } = facts;
    const ratio = window.devicePixelRatio || 1;
    const full = document.fullscreenElement === stage;
    // Under the picture, on the screen with it: the bar, and the why sentence
    // where it is not beside the picture (why.js).
    let bar = 0;
    for (const under of [barElement, elements.why]) {
      if (under.parentElement !== stage || under.getClientRects().length === 0) continue;
      const style = window.getComputedStyle(under);
      bar += under.getBoundingClientRect().height + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
    }
    const top = full || embedded ? 0 : stage.getBoundingClientRect().top + window.scrollY;
    const lesson = panelTakes(full);
    const room = {
      // Full screen, the whole screen's width: the stage leaves out the
      // page's scroll bar gutter there too. The formulas beside it, when
      // shown, take their width off.
      width: full ? window.innerWidth - elements.beside.offsetWidth - lesson.width : picture.clientWidth,
      height: Math.max(120, window.innerHeight - top - bar - lesson.height),
    };
    const best = Math.min((room.width * ratio) / width, (room.height * ratio) / height);
    const whole = Math.floor(best);
    const devicePerPixel = whole >= 1 && whole >= best * 0.7 ? whole : best;
    let cssWidth = upTo64th((width * devicePerPixel) / ratio);
    let cssHeight = upTo64th((height * devicePerPixel) / ratio);
    let backing = { width, height };
    if (devicePerPixel < 1) {
      backing = { width: Math.max(1, Math.floor(width * devicePerPixel)), height: Math.max(1, Math.floor(height * devicePerPixel)) };
      cssWidth = backing.width / ratio;
      cssHeight = backing.height / ratio;
    }
    fitted = { cssWidth, cssHeight };
    if (canvas.width !== backing.width || canvas.height !== backing.height) {
      canvas.width = backing.width;
      canvas.height = backing.height;
    }
    // Whole CSS pixels from the left keep the blocks on the device's pixel grid.
    const left = Math.max(0, Math.floor((room.width - cssWidth) / 2));
    const topMargin = full ? Math.max(0, Math.floor((window.innerHeight - bar - lesson.height - cssHeight) / 2)) : 0;
    picture.style.setProperty("--picture-width", `${cssWidth}px`);
    picture.style.setProperty("--picture-height", `${cssHeight}px`);
    picture.style.setProperty("--picture-left", `${left}px`);
    picture.style.setProperty("--picture-top", `${topMargin}px`);
    // The labels grow with the picture, and never shrink below their size at
    // one CSS pixel per program pixel, so that they stay readable on a phone;
    // set on the stage, for a layer's panel beside the picture to grow too.
    elements.stage.style.setProperty("--label-scale", String(Math.max(1, cssWidth / width)));
    show();
  }

  return { drawPicture, drawForPaper, showStage, fit, useLabels, useDrawer };
}
