// The pieces of the page's words that never break across two lines: a pair
// or a column of numbers ("(150, 0)", "(x; y; 1)"), a formula piece ("cos θ",
// "(cos θ; −sin θ)", "p′ = R(θ)·p + (150, 0)"), "θ = 90°" and a number of
// pixels ("102 px"), in every language's way of writing them. Written into
// an element, each piece is a span that does not wrap (explorer.css), so
// that "(150," never ends a line with "0)" at the start of the next, while
// the element's text stays the words themselves, as a screen reader reads
// them and as the tables hold them (the numbers in them are filled in as
// the page runs).

// A number's digits, one letter standing alone (x, p, T), θ, cos and sin
// (sen), and what stands between them in a formula; each written one way
// only, so that a group that is not a formula fails at once.
const ATOM = String.raw`\d+(?!\d)|θ|cos|sin|sen|[a-zA-Z](?![a-zA-Z])`;
const SIGN = String.raw`[\s,.;:·+=−°′]`;
// A bracketed group of those, with one level of brackets inside it.
const GROUP = String.raw`[(\[](?:${ATOM}|${SIGN}|\((?:${ATOM}|${SIGN})*\))*[)\]]`;
const PIECES = [
  // An equation: "p′ = R(θ)·(p + (150, 0))", "p = (x, y)", "R(θ) = [cos θ, …]".
  String.raw`(?:p′|p|R\(θ\))\s=\s(?:R\(θ\)·)?(?:p\s\+\s)?${GROUP}`,
  String.raw`θ\s=\s\d+°`,
  GROUP,
  // A number of pixels: "102 px".
  String.raw`\d+\spx(?![a-zA-Z])`,
  String.raw`(?:cos|sin|sen)\sθ`,
];
export const PIECE = new RegExp(PIECES.join("|"), "gu");

// Each piece of `words`: its text and where it starts.
export const piecesOf = (words) => [...words.matchAll(PIECE)].map((match) => ({ piece: match[0], at: match.index }));

// The nodes that show `words`: a text, or a span (unbroken-words) holding
// the text around each piece and each piece in a span that keeps it on one
// line (unbroken).
function madeOf(words) {
  const pieces = piecesOf(words);
  if (pieces.length === 0) return document.createTextNode(words);
  const made = document.createElement("span");
  made.className = "unbroken-words";
  let from = 0;
  for (const { piece, at } of pieces) {
    if (at > from) made.append(words.slice(from, at));
    const span = document.createElement("span");
    span.className = "unbroken";
    span.textContent = piece;
    made.append(span);
    from = at + piece.length;
  }
  if (from < words.length) made.append(words.slice(from));
  return made;
}

// Each element's nodes by the words they show, made once: a turn writes the
// same words again at every degree, and once made they are put back, not
// made anew (so that playing makes no garbage). Up to this many an element,
// so that dragging the move through ever new words keeps no more.
const KEPT = 720;
const shown = new WeakMap();

// `words` as the text of `element`, each piece kept on one line.
export function writeUnbroken(element, words) {
  let made = shown.get(element);
  if (made === undefined) shown.set(element, (made = new Map()));
  let node = made.get(words);
  if (node === undefined) {
    if (made.size >= KEPT) made.clear();
    made.set(words, (node = madeOf(words)));
  }
  element.replaceChildren(node);
}
