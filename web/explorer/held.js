// What the layers over the explorer (layers.js) hold back, and the page's
// view of it: while a lesson asks where red will be, nothing on the page may
// show it or say it. Held "time", the angle's controls and the steps' are
// disabled (the keys, controls.js, do nothing); held "words", the places'
// sentence under the picture and the legend are hidden, not said
// (readout.js), and the picture is described without them; held
// "mathematics", the mathematics (its formulas, matrices and sentences, the
// picture saved and the link, which show the same) is hidden; held "red", the
// picture is drawn without red (picture.js) and red has no label. The chain
// view holds the words alone, since it says its own copies' places in the
// mathematics' place.

// Whether one of `layers` holds `what` back in `state`.
export function heldBack(layers, state, what) {
  for (let k = 0; k < layers.length; ++k) if (layers[k].holds(state, what)) return true;
  return false;
}

// The picture's own bit beside the module's options (picture.js, labels.js):
// drawn without red.
export const WITHOUT_RED = 1 << 16;

// The view of what `layers` hold back in `elements`: its show follows every
// change but a frame of the turn (`store.isFrame`).
export function makeHeld({ elements, store, layers }) {
  // The steps' other buttons show only while the steps do, which they cannot
  // while the time is held.
  const timeControls = [elements.play, elements.back, elements.forward, elements.angleSlider, elements.angleField, elements.stagesPlay];
  // The status speaks of Play (reduced motion's "Play starts it"), which is held with the time.
  const timeWords = [elements.status];
  const wordsShown = [elements.where, elements.legend];
  const mathematicsShown = [elements.mathematics, elements.besideButton, elements.beside];
  // The picture's description, as the page gives it, while the words show.
  const described = elements.canvas.getAttribute("aria-describedby");

  // Written at every change, as the page's start enables its controls once
  // the layers have started (main.js).
  function showHeld(state, changed) {
    if (store.isFrame(changed)) return;
    const time = heldBack(layers, state, "time");
    const words = heldBack(layers, state, "words");
    const mathematics = heldBack(layers, state, "mathematics");
    for (const control of timeControls) control.disabled = time;
    for (const element of timeWords) element.classList.toggle("held", time);
    for (const element of wordsShown) element.classList.toggle("held", words);
    for (const element of mathematicsShown) element.classList.toggle("held", mathematics);
    if (words) elements.canvas.removeAttribute("aria-describedby");
    else elements.canvas.setAttribute("aria-describedby", described);
  }

  return { showHeld };
}
