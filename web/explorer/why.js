// The sentence beside the picture that says why the copies differ: green
// turns while still at the centre, red is moved first and its turn carries
// the move round. It names the move, and says what is special at 0° and
// with no move. While the steps play (stages.js) the same place names the
// stage shown instead. It changes at the readout's readable pace, never
// with every frame, and is not a live region.
import { page } from "./elements.js";
import { fit } from "./picture.js";
import { pace } from "./state.js";
import { READABLE_MS } from "./readout.js";
import { number, text } from "./words.js";
import { writeText } from "./write.js";

const whyKey = ({ angle, move }) => (move.x === 0 && move.y === 0 ? "whyNoMove" : angle === 0 ? "whyAtZero" : "why");

export function whyText(state) {
  const { move } = state;
  return text(whyKey(state), { x: number(move.x), y: number(move.y) });
}

// The words shown in the sentence's place instead, or null for the why.
let instead = null;
const readable = pace(READABLE_MS);

// The sentences made, by their key, and what they were made for (the move,
// the language): while playing only the angle changes, which changes the
// key at 0° and back, so that a turn makes no new sentence.
const made = { why: "", whyAtZero: "", whyNoMove: "", x: NaN, y: NaN, language: "" };
function madeWhy(state) {
  const { move, language } = state;
  if (made.x !== move.x || made.y !== move.y || made.language !== language)
    Object.assign(made, { why: "", whyAtZero: "", whyNoMove: "", x: move.x, y: move.y, language });
  const key = whyKey(state);
  if (made[key] === "") made[key] = whyText(state);
  return made[key];
}

export function showWhy(state, changed = new Set()) {
  if (instead !== null || !readable(changed)) return;
  writeText(page.why, madeWhy(state));
}

// `words` in the sentence's place (a stage of the steps), or, with null,
// the why of `state` again.
export function showInstead(words, state) {
  instead = words;
  writeText(page.why, words ?? whyText(state));
}

// Where the layout puts the Show column beside the picture and that column
// is wide enough to read it in a few lines (a wide screen), the sentence is
// at the column's top, beside the picture, and leaves the picture its
// height; elsewhere (a phone, whose narrow column beside the picture, held
// sideways, is the Show options' own), embedded and in full screen, it is
// under the picture's bar. Says whether it moved.
const READABLE_COLUMN = 320;
export function placeWhy() {
  const { stage, show, why, bar } = page;
  const full = document.fullscreenElement === stage;
  const [picture, column] = [page.picture.getBoundingClientRect(), show.getBoundingClientRect()];
  const beside =
    !full && show.getClientRects().length > 0 && column.width >= READABLE_COLUMN && column.left >= picture.right && column.top < picture.bottom;
  if (why.parentElement === (beside ? show : stage)) return false;
  if (beside) show.prepend(why);
  else bar.after(why);
  return true;
}

export function connectWhy() {
  placeWhy();
  const place = () => placeWhy() && fit();
  window.addEventListener("resize", place);
  document.addEventListener("fullscreenchange", place);
}
