// The words and numbers that follow the state: the angle shown, where the
// copies are, the matrices and formulas, the handout's line, and one
// announcement per change.
import { facts, outside, turn } from "./scene.js";
import { number, text } from "./words.js";
import { perAngle } from "./per-angle.js";
import { writeAgain, writeLabel, writePlain, writeText, writeValue } from "./write.js";
import { heldBack } from "./held.js";

// While playing, the words and numbers change this often at most, so that
// they can be read; the picture and the slider change with every degree.
// All of them change together, so that at any moment they name one angle: a
// reader takes in a readout four times a second, not fifty.
export const READABLE_MS = 250;

// Where a copy is, from the centre, in whole pixels, and whether it is
// outside the picture (its label is hidden then).
function whereOf(point) {
  const place = placeOf(point);
  return outside(point) ? text("outsidePicture", { where: place }) : place;
}

// In the whole pixels between the centre and the point, as the picture
// places a point in the pixel it lies in (truncated toward the centre): a
// point and its mirror image read alike.
export function placeOf({ x, y }) {
  const across = Math.trunc(x);
  const down = Math.trunc(y);
  const sideways = across > 0 ? "right" : across < 0 ? "left" : "";
  const upDown = down > 0 ? "below" : down < 0 ? "above" : "";
  const key = sideways && upDown ? sideways + upDown[0].toUpperCase() + upDown.slice(1) : sideways || upDown || "atCentre";
  return text(key, { x: number(Math.abs(across)), y: number(Math.abs(down)) });
}

export const whereText = (state) => text("where", { angle: number(state.angle), green: whereOf(state.move), red: whereOf(turn(state).red) });

// A matrix of a turn by (c, s) and a move by `column`, as the page writes its cells.
export function matrixRows(c, s, column) {
  const cell = (v) => number(v, 3);
  const shift = (v) => number(v, 1);
  return [[cell(c), cell(-s), shift(column.x)], [cell(s), cell(c), shift(column.y)], [number(0), number(0), number(1)]];
}

export function fillMatrix(table, rows) {
  const body = table.tBodies[0];
  if (body.rows.length === 0)
    for (let r = 0; r < 3; ++r) {
      const row = body.insertRow();
      for (let k = 0; k < 3; ++k) row.insertCell();
    }
  for (let r = 0; r < 3; ++r) for (let k = 0; k < 3; ++k) writeText(body.rows[r].cells[k], rows[r][k]);
}

// The numbers and sentences at the state's angle. The turn's cos and sin
// are the picture's own.
function wordsOf(state) {
  const { c, s, red } = turn(state);
  const { x: mx, y: my } = state.move;
  const move = { x: number(mx), y: number(my) };
  const angle = number(state.angle);
  return {
    angleShown: text("angleShown", { angle }),
    field: String(state.angle),
    green: matrixRows(c, s, state.move),
    red: matrixRows(c, s, red),
    greenLabel: text("greenMatrix", { angle }),
    redLabel: text("redMatrix", { angle }),
    greenFormula: text("greenFormula", move),
    redFormula: text("redFormula", move),
    rotation: text("rotation", move),
    sameTurn: text("sameTurn", move),
    halfWayNote: text("halfWayNext", move),
    where: whereText(state),
    handout: text("handout", { angle, ...move }),
    moveBack: text("moveBack", { x: number(facts.move.x), y: number(facts.move.y) }),
  };
}

// The sentences of the readout, each the name of its element and of its words.
const SENTENCES = ["greenFormula", "redFormula", "rotation", "sameTurn", "halfWayNote", "where", "handout", "moveBack"];

// How long the reader pauses before a held-back change is said.
const PAUSE_MS = 700;

// The readout of `store` (state.js) in the elements of `elements`, and the
// page's one live region (the readout beside the slider is not one). A
// change whose patch names one of `toldBy` (a layer's own key, the stage
// played) its maker tells itself. Where one of `layers` (layers.js) holds
// back "announce", a change is said only once the reader pauses, after
// PAUSE_MS without another (`window`'s timers): a learner pressing an arrow
// again and again hears the angle reached, once. Where one holds back
// "words", the copies' places are not said: the layer says its own (the
// chain's), or none are shown (the lesson's, held.js).
export function makeReadout({ elements, store, toldBy = [], layers = [], window = null }) {
  let pending = null;
  const held = (state, what = "announce") => heldBack(layers, state, what);
  const cancel = () => {
    if (pending !== null) window.clearTimeout(pending);
    pending = null;
  };
  // Each angle's words, kept for the language and the move they were made in.
  const kept = perAngle(wordsOf);
  const readable = store.pace(READABLE_MS);
  function showReadout(state, changed) {
    if (!facts || !readable(changed)) return;
    const words = kept.at(state, state.language, state.move.x, state.move.y);
    writeText(elements.angleShown, words.angleShown);
    // The field, unless the reader is typing in it (left, it is set to the angle taken).
    if (elements.angleField.ownerDocument.activeElement !== elements.angleField) writeValue(elements.angleField, words.field);
    fillMatrix(elements.greenMatrix, words.green);
    fillMatrix(elements.redMatrix, words.red);
    writeLabel(elements.greenMatrix, words.greenLabel);
    writeLabel(elements.redMatrix, words.redLabel);
    // Most sentences do not change while playing: written only where they do.
    for (let k = 0; k < SENTENCES.length; ++k) writeText(elements[SENTENCES[k]], words[SENTENCES[k]]);
  }

  // One short announcement per change of the angle or the copies' places,
  // when paused; none while playing, none for a change that moves nothing,
  // and none at the first show, where nothing has changed yet.
  function announce(state, changed) {
    if (!facts || state.playing || changed === store.ALL) return;
    for (let k = 0; k < toldBy.length; ++k) if (changed.has(toldBy[k])) return;
    cancel();
    if (held(state, "words")) return;
    if (!held(state)) {
      writePlain(elements.announce, whereText(state));
      return;
    }
    pending = window.setTimeout(() => {
      pending = null;
      writePlain(elements.announce, whereText(store.state));
    }, PAUSE_MS);
  }

  // Words said in answer to what the reader did, even when they are the words
  // said last; they say more than a change waiting to be said, which is not.
  const say = (words) => {
    cancel();
    writeAgain(elements.announce, words);
  };

  return { showReadout, announce, say };
}
