// What the layers over the explorer (layers.js) hold back, and the page's
// view of it: while a lesson asks where red will be, nothing on the page may
// show it or say it. Held "time", the angle's controls and the steps' are
// disabled (the keys, controls.js, do nothing); held "words", the places'
// sentence under the picture, the mathematics (its formulas, matrices and
// sentences, the picture saved and the link, which show the same) and the
// legend are hidden, and the picture is described without them; held "red",
// the picture is drawn without red (picture.js) and red has no label.

// Whether one of `layers` holds `what` back in `state`.
export function heldBack(layers, state, what) {
  for (let k = 0; k < layers.length; ++k) if (layers[k].holds(state, what)) return true;
  return false;
}

// The picture's own bit beside the module's options (picture.js, labels.js):
// drawn without red.
export const WITHOUT_RED = 1 << 16;

// The view of what `layers` hold back in `page`: its show follows every
// change but a frame of the turn (`store.isFrame`).
export function makeHeld({ page, store, layers }) {
  // The steps' other buttons show only while the steps do, which they cannot
  // while the time is held.
  const timeControls = [page.play, page.back, page.forward, page.angleSlider, page.angleField, page.stepsPlay];
  const wordsShown = [page.where, page.mathematics, page.legend, page.besideButton, page.beside];
  // The picture's description, as the page gives it, while the words show.
  const described = page.canvas.getAttribute("aria-describedby");

  // Written at every change, as the page's start enables its controls once
  // the layers have started (main.js).
  function showHeld(state, changed) {
    if (store.isFrame(changed)) return;
    const time = heldBack(layers, state, "time");
    const words = heldBack(layers, state, "words");
    for (const control of timeControls) control.disabled = time;
    for (const element of wordsShown) element.classList.toggle("held", words);
    if (words) page.canvas.removeAttribute("aria-describedby");
    else page.canvas.setAttribute("aria-describedby", described);
  }

  return { showHeld };
}
