// The teacher's worksheet, printed from the lesson's first step: on page 1
// the first step's picture with the pivot points (the module's own pixels,
// as Save picture gives them) and the lesson's questions with room to
// answer; on page 2 the answers, each worked out by the lesson's steps and
// said in the lesson's own feedback words. Only its button prints it: the
// browser's Print and Print handout still print the handout (explorer.css).
import { facts, scene } from "../scene.js";
import { placeOf, whereText } from "../readout.js";
import { number, text } from "../words.js";
import { STEPS, columnOf, redAt } from "./steps.js";
import { writeUnbroken } from "../unbroken.js";

// The class on the root that makes print lay out the worksheet alone.
const PRINTING = "printing-sheet";
// Blocks of 3 x 3 pixels, as the handout's picture: sharp edges on paper.
const SCALE = 3;
const ANGLES = Array.from({ length: 360 }, (_, angle) => angle);

// The worksheet made in `document`, its picture by the explorer's
// `pictureCanvas` (save.js), after which `drawPicture` (picture.js) draws
// the page's picture again, as `store`'s state (state.js) has it.
function sheetIn(document, { store, drawPicture, pictureCanvas }) {
  const { state } = store;
  const make = (tag, className, parent, words) => {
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

  // The first step's picture, drawn with the pivot points; the page's picture
  // is drawn again at once, as the state has it.
  function picture() {
    const first = STEPS[0];
    const move = first.move();
    scene.quorvane_draw_picture(first.angle, move.x, move.y, facts.pivotOption);
    const image = make("img", "sheet-picture");
    image.src = pictureCanvas(SCALE).toDataURL("image/png");
    image.alt = whereText({ angle: first.angle, move });
    drawPicture(state);
    const figure = make("figure", "sheet-figure");
    // The frame is the image's parent, so that the image's filter in print (explorer.css) leaves it black.
    make("div", "sheet-frame", figure).append(image);
    make("figcaption", "", figure, text("sheetCaption", { angle: number(first.angle), ...moveValues(move) }));
    return figure;
  }

  // An empty box to write a number in, after its label.
  function box(parent, label, unit = "") {
    const field = make("span", "sheet-field", parent);
    make("span", "", field, label);
    make("span", "sheet-box", field);
    if (unit) make("span", "", field, unit);
  }

  // What each kind of step asks on paper, and the room to answer it. The
  // mark and the angle are asked in the worksheet's own words: the lesson's
  // tell how to tap the picture or set the slider.
  const ASK = {
    choose(step, item, move) {
      make("p", "", item, words(step, "question", moveValues(move)));
      const list = make("ul", "sheet-choices", item);
      for (const { id } of step.choices) {
        const choice = make("li", "", list);
        make("span", "sheet-tick", choice);
        make("span", "", choice, text("sheetChoice", { letter: id, choice: words(step, `choice_${id}`, moveValues(move)) }));
      }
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

  // Each kind of step's answer: what is right, and why in the lesson's words.
  const ANSWER = {
    choose(step, move) {
      const id = rightChoice(step, move);
      return {
        answer: text("sheetChoice", { letter: id, choice: words(step, `choice_${id}`, moveValues(move)) }),
        why: words(step, `feedback_${id}`, moveValues(move)),
      };
    },
    point(step, move) {
      return {
        answer: text("sheetAnswerMark", { angle: number(step.target), where: placeOf(redAt(step.target, move)) }),
        why: words(step, "right", moveValues(move)),
      };
    },
    column(step, move) {
      const column = columnValues(columnOf(step));
      return { answer: text("sheetAnswerColumn", column), why: words(step, "right", { ...moveValues(move), ...column }) };
    },
    angle(step, move) {
      const right = ANGLES.filter((angle) => step.isRight(angle, { move }));
      return {
        answer: text("sheetAnswerAngle", { angle: right.map((angle) => number(angle)).join(", ") }),
        why: words(step, "right", { ...moveValues(move), angle: number(right[0]), red: placeOf(redAt(right[0], move)) }),
      };
    },
  };

  // A question's title before its words, as the lesson heads its step.
  function entryOf(list, step) {
    const entry = make("li", "", list);
    make("h3", "", entry, words(step, "title"));
    return entry;
  }

  // The worksheet in the page's language, made anew each time it prints.
  function sheet() {
    const root = make("section", "sheet");
    const questions = make("div", "sheet-page", root);
    make("h1", "", questions, text("sheetTitle"));
    make("p", "sheet-name", questions, text("sheetName"));
    questions.append(picture());
    const asked = STEPS.filter((step) => Object.hasOwn(ASK, step.kind));
    const questionList = make("ol", "sheet-list", questions);
    for (const step of asked) ASK[step.kind](step, entryOf(questionList, step), step.move());

    const answers = make("div", "sheet-page sheet-answers", root);
    make("h2", "", answers, text("sheetAnswers"));
    const answerList = make("ol", "sheet-list", answers);
    for (const step of asked) {
      const { answer, why } = ANSWER[step.kind](step, step.move());
      const entry = entryOf(answerList, step);
      make("p", "sheet-answer", entry, answer);
      make("p", "", entry, why);
    }
    const end = STEPS.find((step) => step.kind === "end");
    make("h3", "", answers, words(end, "title"));
    make("p", "", answers, words(end, "question"));
    return root;
  }

  return sheet();
}

// Prints the worksheet: made, laid out alone for print, and taken away again
// once the print is done, so that any later print is the handout.
// `window` is the page's; `explorer` what the worksheet is drawn with
// (sheetIn's).
export function printSheet(window, explorer) {
  if (!facts) return;
  const { document } = window;
  document.querySelector(".sheet")?.remove();
  document.body.append(sheetIn(document, explorer));
  document.documentElement.classList.add(PRINTING);
  window.addEventListener("afterprint", () => document.documentElement.classList.remove(PRINTING), { once: true });
  window.print();
}
