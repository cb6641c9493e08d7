// The controls: each shows the state, and each change the reader makes goes
// to the state (state.js) or to time (time.js); the keys of the picture and
// its bar; and full screen.
import { facts } from "./scene.js";
import { degreesOf, isWhole, clampWhole } from "./address.js";
import { asWritten, text } from "./words.js";
import { perAngle } from "./per-angle.js";
import { writePlain, writeValueAgain } from "./write.js";
import { heldBack } from "./held.js";

// The controls of `elements` for `store` (state.js) and `time` (time.js), in
// `window`, under `layers` (layers.js), which may hold the time back: `fit()` sizes the picture, `save` is save.js's, `say(words)`
// announces; `refusedAngle` is an angle the address gave that is not taken.
export function makeControls({ elements, store, time, window, layers = [], fit, save, say, refusedAngle = null }) {
  const { state, change, isFrame } = store;
  const { goTo, turnBy, toggle } = time;
  const { document } = window;
  const { copyLink, forgetNote, savePicture } = save;
  // Each whole degree as the slider takes it, made once: a frame writes no
  // new string.
  const degrees = perAngle(({ angle }) => String(angle));

  // The angle's field and readout show the angle with the other words
  // (readout.js), the slider with the picture. A frame of the turn changes the
  // slider alone; the rest is written only where it changes what is shown.
  function showControls(state, changed, own) {
    elements.angleSlider.value = degrees.at(state);
    // A frame of the turn, or one of the stages, which change no control.
    if (isFrame(changed) || (changed.size === 1 && changed.has("stage"))) return;
    writePlain(elements.play, text(state.playing ? "pause" : "play"));
    // The notes answer what the reader did last: the note that an angle was not
    // taken goes with the reader's next change, not with the page's own (its
    // start of play, state.js); a link's goes with any change other than a
    // frame of the turn, since the link is of a state no longer shown.
    if (!own) elements.angleNote.hidden = true;
    forgetNote();
    elements.speed.value = String(state.speed);
    elements.saveScale.value = String(state.saveScale);
    elements.halfWay.checked = state.halfWay;
    elements.path.checked = state.path;
    elements.pivot.checked = state.pivot;
    elements.arc.checked = state.arc;
    elements.labelsOn.checked = state.labels;
    elements.halfWayNote.hidden = !state.halfWay;
    elements.pathNote.hidden = !state.path;
    for (const axis of ["x", "y"]) {
      const { slider, field } = elements.move[axis];
      slider.value = String(state.move[axis]);
      if (document.activeElement !== field) field.value = String(state.move[axis]);
    }
  }

  function connectControls() {
    elements.play.addEventListener("click", toggle);
    elements.back.addEventListener("click", () => turnBy(-1));
    elements.forward.addEventListener("click", () => turnBy(1));
    elements.angleSlider.addEventListener("input", () => goTo(Number(elements.angleSlider.value)));
    elements.angleField.addEventListener("change", () => {
      const typed = elements.angleField.value;
      if (isWhole(typed)) goTo(degreesOf(typed));
      // A number that is not whole degrees is said to be not taken, not dropped in silence.
      else if (typed.trim()) refuseAngle(text("angleWhole", { typed: asWritten(typed) }), true);
      writeValueAgain(elements.angleField, String(state.angle));
    });
    // The address's angle by the address's rule (address.js): one that breaks
    // it was not taken, and the page says so.
    if (refusedAngle !== null) refuseAngle(text("angleNotInAddress", { typed: asWritten(refusedAngle) }), false);
    elements.speed.addEventListener("change", () => change({ speed: Number(elements.speed.value) }));
    elements.saveScale.addEventListener("change", () => change({ saveScale: Number(elements.saveScale.value) }));
    const boxes = [
      [elements.halfWay, "halfWay"],
      [elements.path, "path"],
      [elements.pivot, "pivot"],
      [elements.arc, "arc"],
      [elements.labelsOn, "labels"],
    ];
    for (const [box, option] of boxes)
      box.addEventListener("change", () => change({ [option]: box.checked }));

    // The Show boxes are the explorer's controls too: the arrows and Home set
    // the angle there, and Space ticks the box, as on any check box.
    for (const [box] of boxes)
      box.addEventListener("keydown", (event) => {
        if (!modified(event) && angleKey(event.key)) event.preventDefault();
      });

    const range = facts.moveRange;
    const setMove = (axis, value) => change({ move: isWhole(value) ? { ...state.move, [axis]: clampWhole(value, range[axis]) } : state.move });
    for (const axis of ["x", "y"]) {
      const { slider, field } = elements.move[axis];
      for (const input of [slider, field]) {
        input.min = String(range[axis][0]);
        input.max = String(range[axis][1]);
      }
      slider.addEventListener("input", () => setMove(axis, slider.value));
      field.addEventListener("change", () => {
        setMove(axis, field.value);
        field.value = String(state.move[axis]);
      });
    }
    elements.moveBack.addEventListener("click", () => change({ move: { ...facts.move } }));

    // Keys where the explorer has the focus (the picture or its bar, also in
    // full screen): Space plays and pauses, the arrows step, Home goes to 0.
    // The fields and the speed keep their own keys, buttons their Enter (and
    // their Space outside full screen), the slider its arrows and Home (which
    // set the angle the same way).
    elements.stage.addEventListener("keydown", (event) => {
      const full = document.fullscreenElement === elements.stage;
      if (event.key === "Tab" && full) keepFocusInside(event);
      // Held by a layer, the keys set no angle, as the controls are disabled.
      if (modified(event) || heldBack(layers, state, "time")) return;
      const target = event.target;
      if (target.matches("input[type=number], select")) return;
      // Full screen, Space plays and pauses whichever control has the focus.
      if (target.matches("button") && (event.key === "Enter" || (event.key === " " && !full))) return;
      if (event.key === " ") toggle();
      else if (target === elements.angleSlider || !angleKey(event.key)) return;
      event.preventDefault();
    });

    elements.save.addEventListener("click", savePicture);
    elements.copy.addEventListener("click", copyLink);
    elements.print.addEventListener("click", () => window.print());
  }

  const modified = (event) => event.altKey || event.ctrlKey || event.metaKey || event.shiftKey;

  // The keys that set the angle: ← and → step, Home goes to 0. Says whether
  // `key` was one.
  function angleKey(key) {
    if (key === "ArrowLeft") turnBy(-1);
    else if (key === "ArrowRight") turnBy(1);
    else if (key === "Home") goTo(0);
    else return false;
    return true;
  }

  // An angle not taken, said beside the field and, when the reader typed it,
  // announced.
  function refuseAngle(words, typed) {
    writePlain(elements.angleNote, words);
    elements.angleNote.hidden = false;
    if (typed) say(words);
  }

  // Tab from the last control of the full-screen view goes to its first, and
  // Shift+Tab from the first to the last, instead of out of the page.
  function keepFocusInside(event) {
    const inside = [elements.picture, ...elements.stage.querySelectorAll("button, input, select")].filter(
      (element) => !element.disabled && element.getClientRects().length > 0,
    );
    const [first, last] = [inside[0], inside.at(-1)];
    const leaving = event.shiftKey ? document.activeElement === first : document.activeElement === last;
    if (!leaving) return;
    (event.shiftKey ? last : first).focus();
    event.preventDefault();
  }

  // Full screen, the formulas and matrices beside the picture or not: the
  // same elements, moved there and back, so that what fills them fills both.
  function showBeside(on) {
    const orders = [...document.querySelectorAll(".order")];
    elements.besideButton.setAttribute("aria-pressed", String(on));
    elements.beside.hidden = !on;
    if (on) elements.beside.append(...orders);
    else elements.mathematicsHeading.after(...orders);
    if (facts) fit();
  }

  function connectFullScreen() {
    const { stage, picture, fullscreen } = elements;
    elements.besideButton.addEventListener("click", () => showBeside(elements.beside.hidden));
    // The refusal goes when the reader moves on from the button.
    fullscreen.addEventListener("blur", () => (elements.noFullscreen.hidden = true));
    fullscreen.addEventListener("click", () => {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (!document.fullscreenEnabled) {
        // A frame that does not allow it: said, not hidden.
        elements.noFullscreen.hidden = false;
      } else {
        stage.requestFullscreen().then(
          () => picture.focus(),
          () => (elements.noFullscreen.hidden = false),
        );
      }
    });
    document.addEventListener("fullscreenchange", () => {
      const full = document.fullscreenElement === stage;
      fullscreen.textContent = text(full ? "leaveFullScreen" : "fullScreen");
      if (!full && !elements.beside.hidden) showBeside(false);
      if (facts) fit();
    });
    // In full screen the focus stays in it.
    document.addEventListener("focusin", (event) => {
      if (document.fullscreenElement === stage && !stage.contains(event.target)) picture.focus();
    });
  }

  return { showControls, connectControls, connectFullScreen };
}
