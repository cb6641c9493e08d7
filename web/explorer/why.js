// The sentence beside the picture that says why the copies differ: green
// turns while still at the centre, red is moved first and its turn carries
// the move round. It names the move, and says what is special at 0° and
// with no move. While the steps play (stages.js) the same place names the
// stage shown instead. It changes at the readout's readable pace, never
// with every frame, and is not a live region.
import { page } from "./elements.js";
import { pace } from "./state.js";
import { READABLE_MS } from "./readout.js";
import { number, text } from "./words.js";

export function whyText({ angle, move }) {
  const key = move.x === 0 && move.y === 0 ? "whyNoMove" : angle === 0 ? "whyAtZero" : "why";
  return text(key, { x: number(move.x), y: number(move.y) });
}

// The words shown in the sentence's place instead, or null for the why.
let instead = null;
const readable = pace(READABLE_MS);

export function showWhy(state, changed = new Set()) {
  if (instead !== null || !readable(changed)) return;
  write(whyText(state));
}

// `words` in the sentence's place (a stage of the steps), or, with null,
// the why of `state` again.
export function showInstead(words, state) {
  instead = words;
  write(words ?? whyText(state));
}

function write(words) {
  if (page.why.textContent !== words) page.why.textContent = words;
}
