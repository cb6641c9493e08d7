// The handle at the moved centre, over the picture (a page element, like the
// labels: the picture stays the program's), that a mouse, a finger or a pen
// drags to set the move, through the state like the fields and sliders. It
// is not a keyboard control: the fields and sliders of the move already set
// it by keyboard, and in the picture the arrows step the angle. It moves
// only when the move or the picture's size changes, never at a frame.
import { facts } from "./scene.js";
import { grab, handleAt, moveAt } from "./move-drag.js";
import { heldBack } from "./held.js";

// Whether a layer (layers.js) holds the move back in `state`.
const moveHeld = (layers, state) => heldBack(layers, state, "move");

// The handle in `elements` for `store` (state.js), in `window`, under `layers`.
export function makeHandle({ elements, store, window, layers }) {
  const { state, change } = store;
  // The picture's size on the page, in CSS pixels, as fit() last set it.
  const shownSize = new Float64Array(2);
  // The drag under way: its pointer, and where on the handle it took hold.
  let drag = null;

  function showHandle(state, changed) {
    let shows = changed.has("move");
    for (let k = 0; k < layers.length; ++k) shows ||= changed.has(layers[k].key);
    if (shows) place(state);
  }

  // Hidden while a layer holds the move back; otherwise at the moved centre,
  // by transform, so that moving it lays out nothing else.
  function place(state) {
    const { handle } = elements;
    const off = !facts || moveHeld(layers, state);
    if (handle.hidden !== off) handle.hidden = off;
    if (off || shownSize[0] === 0) return;
    const at = handleAt(state.move, facts);
    handle.style.transform = `translate(${(at.x * shownSize[0]) / facts.width}px, ${(at.y * shownSize[1]) / facts.height}px)`;
  }

  // The pointer's place in the picture's pixels; none where the picture is not shown.
  function pointOf(event) {
    const box = elements.handleLayer.getBoundingClientRect();
    if (!(box.width > 0 && box.height > 0)) return null;
    return { x: ((event.clientX - box.left) * facts.width) / box.width, y: ((event.clientY - box.top) * facts.height) / box.height };
  }

  function connectHandle() {
    const { handle } = elements;
    // The layer has the picture's size: it tells when the picture was fitted anew.
    new window.ResizeObserver(([entry]) => {
      shownSize[0] = entry.contentRect.width;
      shownSize[1] = entry.contentRect.height;
      place(state);
    }).observe(elements.handleLayer);

    handle.addEventListener("pointerdown", (event) => {
      if (drag || event.button !== 0) return;
      const point = pointOf(event);
      const by = point && grab(state, point, facts, moveHeld(layers, state));
      if (!by) return;
      // The press itself goes on as any press in the picture (which then has
      // the focus, its keys working after); the handle selects no text
      // (explorer.css) and, under a finger, scrolls nothing.
      handle.setPointerCapture(event.pointerId);
      drag = { pointer: event.pointerId, by };
      handle.classList.add("dragged");
    });
    handle.addEventListener("pointermove", (event) => {
      if (drag?.pointer !== event.pointerId) return;
      const point = pointOf(event);
      const move = point && moveAt(state, point, drag.by, facts, moveHeld(layers, state));
      if (move && (move.x !== state.move.x || move.y !== state.move.y)) change({ move });
    });
    const end = (event) => {
      if (drag?.pointer !== event.pointerId) return;
      drag = null;
      handle.classList.remove("dragged");
    };
    for (const type of ["pointerup", "pointercancel", "lostpointercapture"]) handle.addEventListener(type, end);
  }

  return { showHandle, connectHandle };
}
