// The lesson on paper, printed from its first step: the worksheet, the
// lesson's questions with room to answer under the first step's picture at
// 0° (the model alone, with the pivot points and a grid in pixels, so that
// it gives no answer away), and the teacher's copy, the same page followed
// by the answers written for the teacher, each with what counts as right
// and the idea behind each wrong answer, under the picture at 90°. Both
// pictures are the module's own pixels, inked for paper (light ground, each
// copy's line style). Each page carries a QR code and the address of the
// lesson's first step in its language. Only their buttons print them: the
// browser's Print and Print handout still print the handout (explorer.css).
import { facts, scene, turn } from "../scene.js";
import { placeOf, whereText } from "../readout.js";
import { number, text } from "../words.js";
import { NEAR, STEPS, columnOf, redAt } from "./steps.js";
import { writeUnbroken } from "../unbroken.js";
import { showLink } from "../print-link.js";
import { LAYERS } from "../layers.js";

// The class on the root that makes print lay out the worksheet alone.
const PRINTING = "printing-sheet";
// Blocks of 3 x 3 pixels, as the handout's picture: sharp edges on paper.
const SCALE = 3;
const ANGLES = Array.from({ length: 360 }, (_, angle) => angle);
const SVG = "http://www.w3.org/2000/svg";
// Where the model's label starts, from the centre: above its right end.
const MODEL_LABEL = { x: 34, y: -26 };
// The grid's numbers, on every other of its lines.
const TICK_LINES = 2;

// The choices that ask for an explanation too, in the worksheet's own words:
// the lesson's question follows what the picture showed by then.
const EXPLAINED = new Set(["why"]);

// The wrong answers of each step whose idea the teacher's copy names, each
// said by the key sheetIdea_<step>_<answer>.
export const IDEAS = {
  coincide: ["a", "c"],
  mark: ["inPlace", "above"],
  why: ["a", "c"],
  column: ["move"],
  columnUp: ["left"],
  above: ["quarter"],
};

// Makes elements of `document`: `tag` of `className`, put in `parent`, with
// `words` written in it.
const maker = (document) => (tag, className, parent, words) => {
  const element = document.createElement(tag);
  if (className) element.className = className;
  if (words !== undefined) writeUnbroken(element, words);
  parent?.append(element);
  return element;
};

const words = (step, part, values = {}) => text(`lesson_${step.key}_${part}`, values);
const moveValues = (move) => ({ mx: number(move.x), my: number(move.y) });
const columnValues = (column) => ({ x: number(column.x), y: number(column.y) });
// The choice the step itself judges right.
const rightChoice = (step, move) => step.choices.find(({ id }) => step.isRight(id, { angle: step.angle, move })).id;

// Each kind of step's answer, and the values its words for the teacher take.
const ANSWER = {
  choose(step, move) {
    const id = rightChoice(step, move);
    return { answer: text("sheetChoice", { letter: id, choice: words(step, `choice_${id}`, moveValues(move)) }), values: moveValues(move) };
  },
  point(step, move) {
    return {
      answer: text("sheetAnswerMark", { angle: number(step.target), where: placeOf(redAt(step.target, move)) }),
      values: { ...moveValues(move), near: number(NEAR) },
    };
  },
  column(step, move) {
    const column = columnValues(columnOf(step));
    return { answer: text("sheetAnswerColumn", column), values: { ...moveValues(move), ...column } };
  },
  angle(step, move) {
    const right = ANGLES.filter((angle) => step.isRight(angle, { move }));
    return { answer: text("sheetAnswerAngle", { angle: right.map((angle) => number(angle)).join(", ") }), values: { ...moveValues(move), angle: number(right[0]) } };
  },
};

// The steps that ask something, in order.
const ASKED = STEPS.filter((step) => Object.hasOwn(ANSWER, step.kind));

// A step's entry in `list`: its title, as the lesson heads the step.
function entryOf(make, list, step) {
  const entry = make("li", "", list);
  make("h3", "", entry, words(step, "title"));
  return entry;
}

// The answers for the teacher, in `document`: for each step that asks, its
// answer, what counts as right and why, and the idea behind each wrong answer.
export function answerList(document) {
  const make = maker(document);
  const list = make("ol", "sheet-list");
  for (const step of ASKED) {
    const { answer, values } = ANSWER[step.kind](step, step.move());
    const entry = entryOf(make, list, step);
    make("p", "sheet-answer", entry, answer);
    make("p", "", entry, text(`sheet_${step.key}_key`, values));
    const ideas = make("ul", "sheet-ideas", entry);
    for (const id of IDEAS[step.key]) make("li", "", ideas, text(`sheetIdea_${step.key}_${id}`, values));
  }
  return list;
}

// The sheet made in `document`, its pictures by the explorer's
// `pictureCanvas` (save.js), after which `drawPicture` (picture.js) draws
// the page's picture again, as `store`'s state (state.js) has it; `link`
// is the address its codes carry. The teacher's copy (`teacher`) adds the
// answers.
function sheetIn(document, { store, drawPicture, pictureCanvas }, { teacher, link }) {
  const { state } = store;
  const make = maker(document);
  const makeSvg = (tag, attributes, parent) => {
    const element = document.createElementNS(SVG, tag);
    for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, String(value));
    parent.append(element);
    return element;
  };

  const { width, height } = facts;
  const centre = { x: width / 2, y: height / 2 };

  // The picture at `angle` inked for paper with the extras `options`, the
  // grid's numbers and `labels` ({ words, at: a place from the centre }) in
  // a layer over it; the page's picture is drawn again at once.
  function picture(angle, move, options, labels, extra = () => {}) {
    scene.quorvane_draw_picture(angle, move.x, move.y, options | facts.paperOption | facts.gridOption | facts.pivotOption);
    const image = make("img", "sheet-picture");
    image.src = pictureCanvas(SCALE).toDataURL("image/png");
    image.alt = whereText({ angle, move });
    drawPicture(state);
    const frame = make("div", "sheet-frame");
    frame.append(image);
    const over = makeSvg("svg", { class: "sheet-over", viewBox: `0 0 ${width} ${height}`, "aria-hidden": "true" }, frame);
    const label = (words, x, y, anchor = "start") => {
      const piece = makeSvg("text", { x, y, "text-anchor": anchor }, over);
      piece.textContent = words;
    };
    const tick = TICK_LINES * facts.gridStep;
    // Each number starts right of its line, so the last is one clear of the edge.
    for (let x = -Math.floor(centre.x / tick) * tick; x < centre.x - tick / 4; x += tick) label(number(x), centre.x + x + 3, height - 4);
    for (let y = -Math.floor(centre.y / tick) * tick; y < centre.y; y += tick) if (y !== 0) label(number(y), 3, centre.y + y - 3);
    for (const { words: said, at } of labels) label(said, centre.x + at.x, centre.y + at.y);
    extra(over);
    return frame;
  }

  // The worksheet's picture: the model alone at the first step's angle.
  function questionsPicture() {
    const first = STEPS[0];
    const move = first.move();
    const figure = make("figure", "sheet-figure");
    figure.append(picture(first.angle, move, facts.modelOnlyOption, [{ words: text("labelModel"), at: MODEL_LABEL }]));
    make("figcaption", "", figure, text("sheetCaption", { angle: number(first.angle), step: number(facts.gridStep), ...moveValues(move) }));
    return figure;
  }

  // The answers' picture: the copies where the mark question asks for red,
  // the circle of the marks that count as right round red's origin.
  function answersPicture() {
    const step = STEPS.find(({ kind }) => kind === "point");
    const move = step.move();
    const { red } = turn({ angle: step.target, move });
    const figure = make("figure", "sheet-figure");
    const labels = [
      { words: text("labelModel"), at: MODEL_LABEL },
      { words: text("labelGreen"), at: { x: move.x - 40, y: move.y - 40 } },
      { words: text("labelRed"), at: { x: red.x + 40, y: red.y + 10 } },
    ];
    const circle = (over) => makeSvg("circle", { class: "sheet-near", cx: centre.x + red.x, cy: centre.y + red.y, r: NEAR }, over);
    figure.append(picture(step.target, move, 0, labels, circle));
    make("figcaption", "", figure, text("sheetKeyCaption", { angle: number(step.target), near: number(NEAR) }));
    return figure;
  }

  // An empty box to write a number in, after its label.
  function box(parent, label, unit = "") {
    const field = make("span", "sheet-field", parent);
    make("span", "", field, label);
    make("span", "sheet-box", field);
    if (unit) make("span", "", field, unit);
  }

  // The choices of a step, each with a box to tick.
  function choiceList(step, item, move) {
    const list = make("ul", "sheet-choices", item);
    for (const { id } of step.choices) {
      const choice = make("li", "", list);
      make("span", "sheet-tick", choice);
      make("span", "", choice, text("sheetChoice", { letter: id, choice: words(step, `choice_${id}`, moveValues(move)) }));
    }
  }

  // What each kind of step asks on paper, and the room to answer it. The
  // mark, the angle and the explanation are asked in the worksheet's own
  // words: the lesson's tell how to tap the picture or set the slider, and
  // its explanation question follows what the picture showed.
  const ASK = {
    choose(step, item, move) {
      const explained = EXPLAINED.has(step.key);
      make("p", "", item, text(explained ? `sheet_${step.key}_question` : `lesson_${step.key}_question`, moveValues(move)));
      choiceList(step, item, move);
      if (!explained) return;
      make("p", "", item, text("sheetExplain"));
      for (let line = 0; line < 3; ++line) make("span", "sheet-line", item);
    },
    point(step, item, move) {
      make("p", "", item, text(`sheet_${step.key}_question`, { angle: number(step.target), ...moveValues(move) }));
    },
    column(step, item, move) {
      make("p", "", item, words(step, "question", moveValues(move)));
      const fields = make("p", "sheet-fields", item);
      box(fields, text("lessonColumnX"));
      box(fields, text("lessonColumnY"));
    },
    angle(step, item, move) {
      make("p", "", item, text(`sheet_${step.key}_question`, moveValues(move)));
      box(make("p", "sheet-fields", item), "θ =", "°");
    },
  };

  // The code and address of the lesson's first step on `part`.
  function linkOn(part) {
    const container = make("div", "sheet-link", part);
    showLink(container, link);
  }

  const root = make("section", "sheet");
  const questions = make("div", "sheet-page", root);
  linkOn(questions);
  make("h1", "", questions, text(teacher ? "sheetTeacherTitle" : "sheetTitle"));
  make("p", "sheet-name", questions, text("sheetName"));
  questions.append(questionsPicture());
  const questionList = make("ol", "sheet-list", questions);
  for (const step of ASKED) ASK[step.kind](step, entryOf(make, questionList, step), step.move());
  if (!teacher) return root;

  const answers = make("div", "sheet-page sheet-answers", root);
  linkOn(answers);
  make("h2", "", answers, text("sheetAnswers"));
  answers.append(answersPicture());
  answers.append(answerList(document));
  return root;
}

// Prints the worksheet, or with `teacher` the teacher's copy: made, laid out
// alone for print, and taken away again once the print is done, so that any
// later print is the handout. `window` is the page's; `explorer` what the
// sheet is drawn with (sheetIn's) and its address (main.js's). With `dialog`
// false the sheet is only laid out, for a print the browser already began.
export function printSheet(window, explorer, { teacher = false, dialog = true } = {}) {
  if (!facts) return;
  const { document } = window;
  const { state } = explorer.store;
  const first = STEPS[0];
  // The lesson's first step, every other layer off.
  const opening = { ...state, angle: first.angle, move: first.move(), playing: false };
  for (const layer of LAYERS) opening[layer.key] = layer.off;
  opening.lesson = 1;
  const link = new window.URL(explorer.address.addressOf(opening, { language: true }), window.location.href).href;
  document.querySelector(".sheet")?.remove();
  document.body.append(sheetIn(document, explorer, { teacher, link }));
  document.documentElement.classList.add(PRINTING);
  window.addEventListener("afterprint", () => document.documentElement.classList.remove(PRINTING), { once: true });
  if (dialog) window.print();
}
