// The sentence beside the picture that says why the copies differ: green
// turns while still at the centre, red is moved first and its turn carries
// the move round. It names the move, and says what is special at 0° and
// with no move. While the stages show (the state's stage, stages.js) the
// same place names the stage shown instead. It changes at the readout's
// readable pace, never with every frame, and is not a live region.
import { READABLE_MS } from "./readout.js";
import { stageWords } from "./stages.js";
import { number, text } from "./words.js";
import { perAngle } from "./per-angle.js";
import { writeText } from "./write.js";

const whyKey = ({ angle, move }) => (move.x === 0 && move.y === 0 ? "whyNoMove" : angle === 0 ? "whyAtZero" : "why");

export function whyText(state) {
  const { move } = state;
  return text(whyKey(state), { x: number(move.x), y: number(move.y) });
}

// Where the layout puts the Show column beside the picture and that column
// is wide enough to read it in a few lines (a wide screen), the sentence is
// at the column's top, beside the picture, and leaves the picture its
// height; elsewhere (a phone, whose narrow column beside the picture, held
// sideways, is the Show options' own), embedded and in full screen, it is
// under the picture's bar. Says whether it moved.
const READABLE_COLUMN = 320;
export function placeWhy(elements) {
  const { stage, show, why, bar } = elements;
  const full = stage.ownerDocument.fullscreenElement === stage;
  const [picture, column] = [elements.picture.getBoundingClientRect(), show.getBoundingClientRect()];
  const beside =
    !full && show.getClientRects().length > 0 && column.width >= READABLE_COLUMN && column.left >= picture.right && column.top < picture.bottom;
  if (why.parentElement === (beside ? show : stage)) return false;
  if (beside) show.prepend(why);
  else bar.after(why);
  return true;
}

// The sentence of `store` (state.js) in `elements`', placed where the layout
// has room for it (`fit()` sizes the picture again when it moved).
export function makeWhy({ elements, store, window, fit }) {
  // The sentences made, for the move and the language: while playing only
  // the angle changes, so that a turn makes no new sentence.
  const made = perAngle(whyText);
  const readable = store.pace(READABLE_MS);
  function showWhy(state, changed) {
    if (state.stage !== null) return writeText(elements.why, stageWords(state));
    if (readable(changed)) writeText(elements.why, made.at(state, state.language, state.move.x, state.move.y));
  }
  function connectWhy() {
    placeWhy(elements);
    const place = () => placeWhy(elements) && fit();
    window.addEventListener("resize", place);
    window.document.addEventListener("fullscreenchange", place);
  }
  return { showWhy, connectWhy };
}
