// The lesson's view: its panel beside or under the picture (in the page, in
// the embed view and in full screen), one step at a time: the step's
// question, the way to answer it (choices, the mark on the picture, a column
// of two numbers, or the explorer's own angle), feedback that says why, a
// hint from the second wrong answer on, and Back and Next. What the learner
// does goes to the record (record.js) and to the course platform, if any
// (`report`). The question, the learner's answer and its feedback are each
// said once, by the page's live region.
import { turn } from "../scene.js";
import { fillMatrix, matrixRows, placeOf, whereText } from "../readout.js";
import { asWritten, number, text } from "../words.js";
import { STEPS, QUESTIONS, columnOf, distance, redAt, stepAt } from "./steps.js";
import { makeRecord } from "./record.js";
import { makeMark } from "./marker.js";
import { makePlay } from "./play.js";
import { printSheet } from "./sheet.js";
import { writeUnbroken } from "../unbroken.js";
import { writeAgain, writePlain } from "../write.js";
import { findApi } from "../scorm-api.js";

// Starts the lesson at step `n` of the address, or where the course
// platform's record left it, over the explorer's parts (layers.js): its
// elements, state, time and picture, its live region (`say`), `window`, and
// the course platform (`platform`), which hears what the learner does.
export function startLesson(explorer, n) {
  const { page, store, time, fit, say, window, platform } = explorer;
  const { state, change, follow } = store;
  const { goTo } = time;
  const { document } = window;
  const { holdMark, offerMark, placeMark } = makeMark({ page, document });
  const { isPlaying, playTo, stopPlaying } = makePlay(explorer);
  // The learner's answers (record.js), told to the course platform.
  const { hasEnded, note, reachEnd, readBack, rightFirst, score, written } = makeRecord();

  const panel = page.panel;
  // The panel's parts, put in it when the lesson starts: the free explorer's
  // page holds no empty heading nor controls it never shows.
  const parts = document.createDocumentFragment();
  const make = (tag, className, parent = parts) => {
    const element = document.createElement(tag);
    if (className) element.className = className;
    parent.append(element);
    return element;
  };

  const counter = make("p", "lesson-counter");
  const heading = make("h2", "lesson-heading");
  heading.id = "lesson-heading";
  heading.tabIndex = -1;
  const question = make("p", "lesson-question");
  question.id = "lesson-question";
  const choices = make("div", "lesson-choices");
  choices.setAttribute("role", "group");
  const form = make("form", "lesson-column");
  const fieldOf = (name) => {
    const label = make("label", "", form);
    const span = make("span", "", label);
    const input = make("input", "", label);
    input.type = "number";
    input.step = "1";
    input.name = name;
    input.required = true;
    return { span, input };
  };
  const columnX = fieldOf("x");
  const columnY = fieldOf("y");
  const check = make("button", "lesson-check", form);
  check.type = "submit";
  const markHere = make("button", "lesson-mark-here");
  markHere.type = "button";
  const angleCheck = make("button", "lesson-angle-check");
  angleCheck.type = "button";
  const feedback = make("p", "lesson-feedback");
  const hint = make("p", "lesson-hint");
  const against = make("figure", "lesson-against");
  const againstCaption = make("figcaption", "", against);
  const matrix = make("table", "matrix", against);
  matrix.createTBody();
  const summary = make("p", "lesson-summary");
  const nav = make("div", "lesson-nav");
  const navButton = (id) => {
    const button = make("button", "", nav);
    button.type = "button";
    button.id = id;
    return button;
  };
  const back = navButton("lesson-back");
  const next = navButton("lesson-next");
  const free = navButton("lesson-free");
  // The worksheet and the teacher's copy, from the lesson's first step; in a
  // course platform, where the learners open the lesson, the worksheet alone.
  const sheet = navButton("lesson-sheet");
  const teacherSheet = navButton("lesson-teacher-sheet");
  const inPlatform = findApi(window) !== null;
  // The lesson for the teacher (its own page, ?teacher), from the first step too.
  const teacherPage = make("a", "lesson-teacher", nav);
  teacherPage.id = "lesson-teacher";

  // What each step last said, as words to write again in another language.
  const said = new Map();
  let report = () => {};

  const words = (step, part, values = {}) => text(`lesson_${step.key}_${part}`, values);
  const moveValues = (move) => ({ mx: number(move.x), my: number(move.y) });

  // Shows step `n` as the state has it: its words, its answers, what it said.
  function render() {
    const n = state.lesson;
    const step = stepAt(n);
    const move = step.move();
    writePlain(counter, text("lessonStep", { n: number(n), count: number(STEPS.length) }));
    writePlain(heading, words(step, "title"));
    writeUnbroken(question, words(step, "question", moveValues(move)));
    choices.hidden = step.kind !== "choose";
    if (step.kind === "choose") {
      // The choices answer the question, and are named by it.
      choices.setAttribute("aria-labelledby", "lesson-question");
      if (choices.childElementCount !== step.choices.length || choices.dataset.step !== String(n)) {
        choices.replaceChildren(
          ...step.choices.map(({ id }) => {
            const button = document.createElement("button");
            button.type = "button";
            button.dataset.choice = id;
            button.setAttribute("aria-pressed", "false");
            button.addEventListener("click", () => answerChoice(id));
            return button;
          }),
        );
        choices.dataset.step = String(n);
      }
      for (const button of choices.children) writeUnbroken(button, words(step, `choice_${button.dataset.choice}`, moveValues(move)));
    }
    form.hidden = step.kind !== "column";
    writePlain(columnX.span, text("lessonColumnX"));
    writePlain(columnY.span, text("lessonColumnY"));
    writePlain(check, text("lessonCheck"));
    writePlain(angleCheck, text("lessonCheck"));
    angleCheck.hidden = step.kind !== "angle";
    writePlain(markHere, text("lessonMarkHere"));
    markHere.hidden = step.kind !== "point";
    summary.hidden = step.kind !== "end";
    writePlain(summary, step.kind === "end" ? text("lessonScore", { right: number(rightFirst()), count: number(QUESTIONS) }) : "");
    const last = said.get(n);
    writeUnbroken(feedback, last?.feedback() ?? "");
    writeUnbroken(hint, last?.hint?.() ?? "");
    hint.hidden = !last?.hint;
    against.hidden = !last?.column;
    if (last?.column) showAgainst(step, last.column);
    writePlain(back, text("lessonBack"));
    writePlain(next, text("lessonNext"));
    writePlain(free, text("lessonOpenExplorer"));
    back.disabled = n === 1;
    next.hidden = n === STEPS.length;
    free.hidden = n !== STEPS.length;
    writePlain(sheet, text("sheetPrint"));
    sheet.hidden = n !== 1;
    writePlain(teacherSheet, text("sheetTeacherPrint"));
    teacherSheet.hidden = n !== 1 || inPlatform;
    writePlain(teacherPage, text("teacherLink"));
    teacherPage.hidden = n !== 1 || inPlatform;
    teacherPage.href = explorer.address.addressOf({ ...state, lesson: null, teacher: true }, { language: true });
  }

  // The learner's column beside the matrix R·T at the step's angle, the
  // column's cells marked.
  function showAgainst(step, column) {
    const { c, s, red } = turn({ angle: step.target, move: step.move() });
    writeUnbroken(againstCaption, text("lessonAgainst", { x: number(column.x), y: number(column.y), angle: number(step.target) }));
    fillMatrix(matrix, matrixRows(c, s, red));
    matrix.setAttribute("aria-label", text("redMatrix", { angle: number(step.target) }));
    for (const row of [0, 1]) matrix.tBodies[0].rows[row].cells[2].classList.add("lesson-column-cell");
  }

  // Goes to step `n`: the picture as the step sets it, or as the learner's
  // last answer there left it (its feedback speaks of that picture), its
  // question said once. A step the learner went to is reported (the step
  // reached, and the end once reached); the step the lesson opens on is not.
  function goToStep(n, { focus = null, byLearner = true } = {}) {
    stopPlaying();
    const step = stepAt(n);
    const last = said.get(n);
    goTo(last?.angle ?? step.angle, { lesson: n, move: step.move() }, { own: !byLearner });
    if (last?.column) {
      columnX.input.value = String(last.column.x);
      columnY.input.value = String(last.column.y);
    }
    if (byLearner) {
      if (step.kind === "end") reachEnd();
      report({ record: written(n), score: score(), ended: hasEnded() });
    }
    render();
    if (step.kind === "point") offerMark(last?.point ?? { x: 0, y: 0 }, (point) => answerPoint(point));
    else holdMark(false);
    const words = `${counter.textContent}. ${heading.textContent}. ${question.textContent}${step.kind === "end" ? ` ${summary.textContent}` : ""}`;
    say(words);
    focus?.focus();
  }

  // The learner's answer to the current step: noted, reported, fed back.
  // `feedbackOf(right)` gives the words that say why; `answered` says what
  // the learner answered, as the platform records it; the picture's angle
  // and the mark (`point`) are kept as the answer left them.
  function answered(step, right, { said: answerWords, response, type, feedbackOf, column = null, point = null }) {
    const n = state.lesson;
    const times = note(n, right);
    const wrongs = (said.get(n)?.wrongs ?? 0) + (right ? 0 : 1);
    const entry = { feedback: () => feedbackOf(right), wrongs, column, point, angle: state.angle };
    // From the second wrong answer on, a hint.
    if (!right && wrongs >= 2) entry.hint = () => words(step, "hint", moveValues(step.move()));
    said.set(n, entry);
    report({
      record: written(n),
      score: score(),
      ended: hasEnded(),
      answer: { id: `step${n}_${step.key}_${times}`, type, response, result: right ? "correct" : "wrong" },
    });
    render();
    say([answerWords(), entry.feedback(), entry.hint?.()].filter(Boolean).join(" "));
  }

  function answerChoice(id) {
    if (isPlaying()) return;
    const step = stepAt(state.lesson);
    const right = step.isRight(id, { angle: step.angle, move: step.move() });
    for (const button of choices.children) button.setAttribute("aria-pressed", String(button.dataset.choice === id));
    const move = moveValues(step.move());
    answered(step, right, {
      said: () => text("lessonAnswerChoice", { answer: words(step, `choice_${id}`, move) }),
      response: id,
      type: "choice",
      feedbackOf: () => words(step, `feedback_${id}`, move),
    });
  }

  // The mark placed: the picture plays to the step's angle, the mark held
  // where it was, and the lesson says how far from red it was.
  function answerPoint(point) {
    const step = stepAt(state.lesson);
    const n = state.lesson;
    holdMark(true);
    playTo(step.angle, step.target, () => {
      if (state.lesson !== n) return;
      const move = step.move();
      const right = step.isRight(point, { move });
      const away = number(Math.round(distance(point, redAt(step.target, move))));
      answered(step, right, {
        said: () => text("lessonAnswerMark", { where: placeOf(point) }),
        response: `${point.x},${point.y}`,
        type: "performance",
        feedbackOf: (ok) => `${text("lessonDistance", { distance: away })} ${words(step, ok ? "right" : "wrong", moveValues(move))}`,
        point,
      });
      // Placed again, it is a new answer: the picture starts again from the step's angle.
      offerMark(point, (again) => answerPoint(again));
    });
  }

  // The column typed: checked, then played to the step's angle, with the
  // matrix shown against it.
  function answerColumn() {
    if (isPlaying()) return;
    const step = stepAt(state.lesson);
    const n = state.lesson;
    const column = { x: Number(columnX.input.value), y: Number(columnY.input.value) };
    if (!Number.isInteger(column.x) || !Number.isInteger(column.y) || columnX.input.value === "" || columnY.input.value === "") {
      // Written even where it was written last: the learner tried again.
      const whole = text("lessonColumnWhole");
      writeAgain(feedback, whole);
      say(whole);
      return;
    }
    playTo(step.angle, step.target, () => {
      if (state.lesson !== n) return;
      const move = step.move();
      const right = step.isRight(column, { move });
      const answer = columnOf(step);
      answered(step, right, {
        said: () => text("lessonAnswerColumn", { x: number(column.x), y: number(column.y) }),
        response: `${column.x},${column.y}`,
        type: "fill-in",
        feedbackOf: (ok) => words(step, ok ? "right" : "wrong", { ...moveValues(move), x: number(answer.x), y: number(answer.y) }),
        column,
      });
    });
  }

  // The explorer's angle as the learner set it, checked.
  function answerAngle() {
    if (isPlaying()) return;
    const step = stepAt(state.lesson);
    const angle = state.angle;
    const move = step.move();
    const right = step.isRight(angle, { move });
    answered(step, right, {
      said: () => text("lessonAnswerAngle", { angle: number(angle) }),
      response: String(angle),
      type: "numeric",
      feedbackOf: (ok) => words(step, ok ? "right" : "wrong", { ...moveValues(move), angle: number(angle), red: placeOf(redAt(angle, move)) }),
    });
  }

  // The explorer, free, as the lesson leaves it.
  function openExplorer() {
    stopPlaying();
    holdMark(false);
    change({ lesson: null });
    panel.hidden = true;
    page.stage.classList.remove("lesson-on");
    document.body.classList.remove("lesson-on");
    fit();
    say(whereText(state));
    page.picture.focus();
  }

  // The keys in the panel are its own: the explorer's (Space plays, the
  // arrows step) are for the picture and its bar. Tab still reaches the
  // explorer's, which keeps the focus in full screen.
  panel.addEventListener("keydown", (event) => {
    if (event.key !== "Tab") event.stopPropagation();
  });
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    answerColumn();
  });
  // At the step that asks for an angle, a number typed with decimals is
  // taken at its nearest whole degree before the explorer's field reads it
  // (which would keep the angle it had), and the lesson says so once the
  // angle is set: the learner sees where the angle went.
  let rounded = null;
  const whole = /^\s*[-+]?[0-9]*\.[0-9]+\s*$/;
  window.addEventListener(
    "change",
    (event) => {
      rounded = null;
      if (event.target !== page.angleField || state.lesson === null || stepAt(state.lesson).kind !== "angle") return;
      const typed = page.angleField.value;
      const degrees = Math.round(Number(typed));
      if (!whole.test(typed) || !Number.isSafeInteger(degrees)) return;
      rounded = typed;
      page.angleField.value = String(degrees);
    },
    true,
  );
  window.addEventListener("change", (event) => {
    if (event.target !== page.angleField || rounded === null) return;
    say(text("lessonAngleWhole", { typed: asWritten(rounded), angle: number(state.angle) }));
    rounded = null;
  });
  markHere.addEventListener("click", placeMark);
  angleCheck.addEventListener("click", answerAngle);
  back.addEventListener("click", () => goToStep(state.lesson - 1, { focus: state.lesson - 1 === 1 ? next : back }));
  next.addEventListener("click", () => goToStep(state.lesson + 1, { focus: state.lesson + 1 === STEPS.length ? free : next }));
  free.addEventListener("click", openExplorer);
  sheet.addEventListener("click", () => printSheet(window, explorer));
  teacherSheet.addEventListener("click", () => printSheet(window, explorer, { teacher: true }));

  // A new language: the panel's words again, nothing said.
  follow((state, changed) => {
    if (state.lesson !== null && changed.has("language")) render();
  });

  const resumed = readBack(platform.savedLesson());
  report = platform.lesson;
  panel.append(parts);
  panel.setAttribute("role", "region");
  panel.setAttribute("aria-labelledby", "lesson-heading");
  panel.hidden = false;
  page.stage.classList.add("lesson-on");
  document.body.classList.add("lesson-on");
  goToStep(resumed ?? n, { byLearner: false });
  // The panel's size changes with its step, and the picture's room with it.
  new window.ResizeObserver(() => fit()).observe(panel);
}
