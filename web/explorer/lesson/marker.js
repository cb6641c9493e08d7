// The learner's mark on the picture, for a prediction: placed by a tap, a
// click or a pen on the picture, or moved with the arrow keys (Shift: one
// pixel at a time) and placed with Enter. It lies over the canvas as an
// element (the picture stays the program's own), in picture pixels from
// the centre, y down, and stays where it was placed until the step changes.
import { facts } from "../scene.js";
import { placeOf } from "../readout.js";
import { text } from "../words.js";

const STEP = 10;
const FINE = 1;
const MOVES = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

// Within the picture, in whole pixels.
function keep({ x, y }) {
  const halfWidth = Math.floor(facts.width / 2);
  const halfHeight = Math.floor(facts.height / 2);
  return { x: Math.min(halfWidth, Math.max(-halfWidth, Math.round(x))), y: Math.min(halfHeight, Math.max(-halfHeight, Math.round(y))) };
}

// The mark over `elements`' picture, made in `document`.
export function makeMark({ elements, document }) {
  const layer = document.createElement("div");
  layer.className = "lesson-layer";
  layer.hidden = true;
  const mark = document.createElement("div");
  mark.className = "lesson-mark";
  mark.tabIndex = 0;
  mark.setAttribute("role", "slider");
  layer.append(mark);

  let at = { x: 0, y: 0 };
  let placing = null;

  function show() {
    mark.style.left = `${((at.x + facts.width / 2) / facts.width) * 100}%`;
    mark.style.top = `${((at.y + facts.height / 2) / facts.height) * 100}%`;
    mark.setAttribute("aria-label", text("lessonMark"));
    // A slider of two numbers: its value is said as a place.
    mark.setAttribute("aria-valuenow", String(at.x));
    mark.setAttribute("aria-valuetext", placeOf(at));
    mark.dataset.at = `${at.x},${at.y}`;
  }

  // The picture pixel under a pointer (from the centre), from the canvas as it is drawn.
  function pointOf(event) {
    const box = elements.canvas.getBoundingClientRect();
    const along = (offset, size, pixels) => Math.floor((offset / size) * pixels) - pixels / 2;
    return keep({ x: along(event.clientX - box.left, box.width, facts.width), y: along(event.clientY - box.top, box.height, facts.height) });
  }

  elements.canvas.addEventListener("click", (event) => {
    if (!placing) return;
    at = pointOf(event);
    show();
    placing(at);
  });

  mark.addEventListener("keydown", (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const move = MOVES[event.key];
    if (move) {
      const by = event.shiftKey ? FINE : STEP;
      at = keep({ x: at.x + move[0] * by, y: at.y + move[1] * by });
      show();
    } else if (event.key === "Enter" && placing) {
      placing(at);
    } else {
      return;
    }
    // The picture's own keys (the angle's) are not for the mark.
    event.preventDefault();
    event.stopPropagation();
  });

  // Offers the mark at `start`; `place(point)` is called each time the learner places it.
  function offerMark(start, place) {
    at = keep(start);
    placing = place;
    // Over the picture only once the lesson asks for it; put there once, as
    // moving it again would take the focus from the mark.
    if (layer.parentElement !== elements.picture) elements.picture.append(layer);
    layer.hidden = false;
    elements.picture.classList.add("marking");
    show();
  }

  // Holds the mark where it is, no longer placeable (shown: whether it stays in view).
  function holdMark(shown) {
    placing = null;
    elements.picture.classList.remove("marking");
    layer.hidden = !shown;
  }

  // Places the mark where it is (a button's way, beside the keys' Enter).
  function placeMark() {
    if (placing) placing(at);
  }

  return { offerMark, holdMark, placeMark };
}
