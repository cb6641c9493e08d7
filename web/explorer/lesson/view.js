// The lesson's view: its panel beside or under the picture (in the page, in
// the embed view and in full screen), one step at a time: the step's
// question, the way to answer it (choices, the mark on the picture, a column
// of two numbers, or the explorer's own angle), feedback that says why and
// speaks to the idea behind a wrong answer (ideas.js), and Back and Next.
// While a step asks, what would give its answer away is held back
// (layer.js); a first wrong answer gets a hint, without the answer, which
// only a second wrong answer or Show me gives. Its summary lists the
// questions left unanswered, ends the lesson, reviews each answer and offers
// another try with other moves (tries.js). What the learner does goes to
// the record (record.js) and to the course platform, if any (`report`). The
// question, the learner's answer and its feedback are each said once, by
// the page's live region.
import { facts, turn } from "../scene.js";
import { fillMatrix, matrixRows, placeOf, whereText } from "../readout.js";
import { asWritten, number, text } from "../words.js";
import { STEPS, QUESTIONS, angleOf, columnOf, distance, nearOn, redAt, stepAt } from "./steps.js";
import { makeRecord } from "./record.js";
import { IDEAS, ideaOf } from "./ideas.js";
import { LAST_TRY } from "./tries.js";
import { makeMark } from "./marker.js";
import { makePlay } from "./play.js";
import { printSheet } from "./sheet.js";
import { makePlacement } from "./placement.js";
import { writeUnbroken } from "../unbroken.js";
import { writeAgain, writePlain } from "../write.js";
import { findApi } from "../scorm-api.js";

// Starts the lesson at step `n` of the address, or where the course
// platform's record left it, over the explorer's parts (layers.js): its
// elements, state, time and picture, its live region (`say`), `window`, and
// the course platform (`platform`), which hears what the learner does.
export function startLesson(explorer, n) {
  const { elements, store, time, fit, say, window, platform, reducedMotion } = explorer;
  const { state, change, follow } = store;
  const { goTo } = time;
  const { document } = window;
  const { holdMark, offerMark, placeMark } = makeMark({ elements, document });
  const { isPlaying, playTo, stopPlaying } = makePlay(explorer);
  // The learner's answers in this try (record.js), told to the course platform.
  let record = makeRecord();
  // When the step's question was shown, for the time the learner took over it.
  let askedAt = window.performance.now();

  const panel = elements.panel;
  const bringIntoView = makePlacement({ window, panel, reducedMotion });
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
  // The answer, for a learner who does not find it: offered from a first wrong answer on.
  const showMe = make("button", "lesson-show-me");
  showMe.type = "button";
  const against = make("figure", "lesson-against");
  const againstCaption = make("figcaption", "", against);
  const matrix = make("table", "matrix", against);
  matrix.createTBody();
  const summary = make("div", "lesson-summary");
  const score = make("p", "lesson-score", summary);
  const share = make("p", "lesson-share", summary);
  // The questions left unanswered, each a way back to it, and the end.
  const unanswered = make("p", "lesson-unanswered", summary);
  const goBack = make("div", "lesson-go-back", summary);
  const end = make("button", "lesson-end", summary);
  end.type = "button";
  const reviewHeading = make("h3", "lesson-review-heading", summary);
  // Where the focus goes once the lesson is ended, since its button goes.
  reviewHeading.tabIndex = -1;
  const review = make("ol", "lesson-review", summary);
  const tryNote = make("p", "lesson-try-note", summary);
  const tryAgain = make("button", "lesson-try-again", summary);
  tryAgain.type = "button";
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
  // The step's move in this try.
  const moveOf = (step) => step.move(state.try);

  // Shows step `n` as the state has it: its words, its answers, what it said.
  function render() {
    const n = state.lesson;
    const step = stepAt(n);
    const move = moveOf(step);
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
    if (step.kind === "end") renderSummary();
    const last = said.get(n);
    writeUnbroken(feedback, last?.feedback() ?? "");
    writeUnbroken(hint, last?.hint?.() ?? "");
    hint.hidden = !last?.hint;
    writePlain(showMe, text("lessonShowMe"));
    showMe.hidden = !(last?.wrongs > 0 && asks(n));
    against.hidden = !last?.against;
    if (last?.against) showAgainst(step, last.column);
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

  // The summary: the score (as the course platform holds it), the questions
  // left unanswered with a way back to each and the end of the lesson, or,
  // once it has ended, each answer with its feedback and another try.
  function renderSummary() {
    const left = record.unanswered();
    const ended = record.hasEnded();
    writePlain(score, text("lessonScore", { right: number(record.rightFirst()), count: number(QUESTIONS) }));
    writePlain(share, text("lessonShare", { score: number(record.score()) }));
    unanswered.hidden = ended || left.length === 0;
    end.hidden = unanswered.hidden;
    goBack.hidden = unanswered.hidden;
    writePlain(unanswered, unanswered.hidden ? "" : text("lessonUnanswered"));
    writePlain(end, text("lessonEnd"));
    const wanted = unanswered.hidden ? [] : left;
    if (goBack.childElementCount !== wanted.length || [...goBack.children].some((button, k) => button.dataset.step !== String(wanted[k]))) {
      goBack.replaceChildren(
        ...wanted.map((k) => {
          const button = document.createElement("button");
          button.type = "button";
          button.dataset.step = String(k);
          button.addEventListener("click", () => goToStep(k, { focus: back }));
          return button;
        }),
      );
    }
    for (const button of goBack.children) {
      const step = stepAt(Number(button.dataset.step));
      writePlain(button, text("lessonGoTo", { n: number(Number(button.dataset.step)), title: words(step, "title") }));
    }
    reviewHeading.hidden = !ended;
    review.hidden = !ended;
    tryNote.hidden = !ended;
    tryAgain.hidden = !ended || state.try >= LAST_TRY;
    writePlain(reviewHeading, text("lessonReview"));
    writePlain(tryNote, text("lessonTryNote"));
    writePlain(tryAgain, text("lessonTryAgain"));
    const asked = STEPS.flatMap((step, k) => (step.kind === "end" ? [] : [k + 1]));
    if (review.childElementCount !== asked.length) review.replaceChildren(...asked.map(() => document.createElement("li")));
    asked.forEach((k, index) => writeUnbroken(review.children[index], ended ? reviewOf(k) : ""));
  }

  // One question's line in the review: how its first answer counts, the
  // last answer given and its feedback.
  function reviewOf(n) {
    const step = stepAt(n);
    const { first } = record.answerAt(n);
    const verdict = text(first === true ? "lessonReviewRight" : first === false ? "lessonReviewWrong" : first === "late" ? "lessonReviewLate" : "lessonReviewNone");
    const last = said.get(n);
    return [`${words(step, "title")}: ${verdict}`, last?.answer(), last?.feedback()].filter(Boolean).join(" ");
  }

  // The learner's column beside the matrix R·T at the step's angle, the
  // column's cells marked.
  function showAgainst(step, column) {
    const { c, s, red } = turn({ angle: step.target, move: moveOf(step) });
    writeUnbroken(againstCaption, text("lessonAgainst", { x: number(column.x), y: number(column.y), angle: number(step.target) }));
    fillMatrix(matrix, matrixRows(c, s, red));
    matrix.setAttribute("aria-label", text("redMatrix", { angle: number(step.target) }));
    for (const row of [0, 1]) matrix.tBodies[0].rows[row].cells[2].classList.add("lesson-column-cell");
  }

  // Whether step `n` still asks: neither answered right nor its answer shown.
  const asks = (n) => !(said.get(n)?.solved || said.get(n)?.shown);

  // What the step's answer is written from: its move, and where red is, its
  // column, or its angle.
  function valuesOf(step) {
    const move = moveOf(step);
    const values = moveValues(move);
    if (step.kind === "point") return { ...values, red: placeOf(redAt(step.target, move)) };
    if (step.kind === "column") {
      const answer = columnOf(step, state.try);
      return { ...values, x: number(answer.x), y: number(answer.y) };
    }
    if (step.kind === "angle") return { ...values, angle: number(angleOf(step, state.try)) };
    return values;
  }
  const answerWords = (step) => words(step, "answer", valuesOf(step));

  // Goes to step `n`: the picture as the step sets it, or as the learner's
  // last answer there left it (its feedback speaks of that picture), its
  // question said once, and, gone to by the learner, brought into view with
  // the picture. A step the learner went to is reported (the step reached,
  // and the end, which the summary reached with every question answered
  // is); the step the lesson opens on is not.
  function goToStep(n, { focus = null, byLearner = true, patch = {} } = {}) {
    stopPlaying();
    const step = stepAt(n);
    const last = said.get(n);
    goTo(last?.angle ?? step.angle, { lesson: n, lessonAsks: asks(n), move: step.move(patch.try ?? state.try), ...patch }, { own: !byLearner });
    if (last?.column) {
      columnX.input.value = String(last.column.x);
      columnY.input.value = String(last.column.y);
    }
    askedAt = window.performance.now();
    if (byLearner) {
      if (step.kind === "end" && record.complete()) record.end();
      report({ record: record.written(n) });
    }
    render();
    if (step.kind === "point") offerMark(last?.point ?? { x: 0, y: 0 }, (point) => answerPoint(point));
    else holdMark(false);
    const words = `${counter.textContent}. ${heading.textContent}. ${question.textContent}${step.kind === "end" ? ` ${score.textContent} ${unanswered.textContent}` : ""}`;
    say(words);
    focus?.focus();
    if (byLearner) bringIntoView([elements.canvas, question]);
  }

  // The step asks no more: what it held back is shown.
  function release(n) {
    if (state.lessonAsks) change({ lesson: n, lessonAsks: false }, { own: true });
  }

  // Says and shows what step `n` says now, its feedback and hint brought
  // into view with the question.
  function tell(n, spoken) {
    const entry = said.get(n);
    render();
    say([spoken, entry.feedback(), entry.hint?.()].filter(Boolean).join(" "));
    bringIntoView([question, feedback, hint]);
  }

  // Each kind of answer: its type as the platform records it, the answer
  // taken from how the record writes it, the picture's angle it leaves, the
  // words that say it, the feedback (`right` whether it is right; a wrong
  // answer's never says the answer) and the right answer as the record
  // writes it.
  const pair = (written) => {
    const [x, y] = written.split(",").map(Number);
    return { x, y };
  };
  const ANSWERS = {
    choose: {
      type: "choice",
      read: (written) => written,
      angle: (step) => step.angle,
      said: (step, id, move) => text("lessonAnswerChoice", { answer: words(step, `choice_${id}`, moveValues(move)) }),
      feedback: (step, id, move) => words(step, `feedback_${id}`, moveValues(move)),
      correct: (step, move) => step.choices.find(({ id }) => step.isRight(id, { angle: step.angle, move })).id,
    },
    point: {
      type: "performance",
      read: pair,
      angle: (step) => step.target,
      said: (step, point) => text("lessonAnswerMark", { where: placeOf(point) }),
      feedback: (step, point, move, right) => {
        const away = number(Math.round(distance(point, redAt(step.target, move))));
        if (!right) return text("lessonDistance", { distance: away });
        return `${text("lessonDistanceRed", { distance: away, red: valuesOf(step).red })} ${words(step, "right", moveValues(move))}`;
      },
      correct: (step, move) => {
        const red = redAt(step.target, move);
        return `${Math.round(red.x)},${Math.round(red.y)}`;
      },
    },
    column: {
      type: "fill-in",
      read: pair,
      angle: (step) => step.target,
      said: (step, column) => text("lessonAnswerColumn", { x: number(column.x), y: number(column.y) }),
      feedback: (step, column, move, right) => (right ? words(step, "right", valuesOf(step)) : words(step, "wrong", { ...moveValues(move), angle: number(step.target) })),
      correct: (step) => {
        const { x, y } = columnOf(step, state.try);
        return `${x},${y}`;
      },
    },
    angle: {
      type: "numeric",
      read: Number,
      angle: (step, angle) => angle,
      said: (step, angle) => text("lessonAnswerAngle", { angle: number(angle) }),
      feedback: (step, angle, move, right) => words(step, right ? "right" : "wrong", { ...moveValues(move), angle: number(angle), red: placeOf(redAt(angle, move)) }),
      correct: (step) => String(angleOf(step, state.try) ?? ""),
    },
  };

  // How far a mark may lie from red on the picture as it is shown (steps.js).
  const near = () => nearOn(elements.canvas.getBoundingClientRect().width / facts.width);

  // Step `n`'s answer written `response` judged: whether it is right, the
  // idea behind it where it is wrong, and what the step then shows and says
  // (its feedback speaking to that idea), after what the step said `before`
  // (its entry, or none). A first wrong answer gets a hint, without the
  // answer; a second wrong one, or one after the answer was shown, the
  // answer. Once answered right or shown, the step asks no more (`solved`,
  // `shown`), and a column is shown against the matrix.
  function judged(n, response, before) {
    const step = stepAt(n);
    const kind = ANSWERS[step.kind];
    const move = moveOf(step);
    const answer = kind.read(response);
    const right = step.isRight(answer, { angle: step.angle, move, near: near() });
    const idea = right ? null : ideaOf(step, answer, move);
    // A wrong choice's own feedback speaks to its idea already.
    const toIdea = () => (idea !== null && step.kind !== "choose" ? text(`lesson_idea_${idea}`, moveValues(move)) : "");
    const wrongs = (before?.wrongs ?? 0) + (right ? 0 : 1);
    const shown = Boolean(before?.shown) || wrongs >= 2;
    const column = step.kind === "column" ? answer : null;
    const entry = {
      answer: () => kind.said(step, answer, move),
      feedback: () => [kind.feedback(step, answer, move, right), toIdea(), right || !shown ? "" : answerWords(step)].filter(Boolean).join(" "),
      wrongs,
      right,
      solved: right || Boolean(before?.solved),
      shown,
      idea,
      angle: kind.angle(step, answer),
      column,
      against: column !== null && (right || shown),
      point: step.kind === "point" ? answer : null,
    };
    if (!right && !shown) entry.hint = () => words(step, "hint", moveValues(move));
    return entry;
  }

  // Whether the current step's answer written `response` shows the picture
  // at the step's angle (a prediction's): right, or its answer shown.
  function shows(response) {
    const entry = judged(state.lesson, response, said.get(state.lesson));
    return entry.right || entry.shown;
  }

  // The learner's answer to the current step, written `response`, given
  // at `at` (when the learner gave it): noted, reported with how long the
  // learner took over the question, fed back; the picture's angle and the
  // mark are kept as the answer left them.
  function answered(response, at) {
    const n = state.lesson;
    const step = stepAt(n);
    const entry = judged(n, response, said.get(n));
    const { right } = entry;
    said.set(n, entry);
    if (!asks(n)) release(n);
    const times = record.note(n, right, response);
    const tried = state.try === 0 ? "" : `try${state.try}_`;
    report({
      record: record.written(n),
      answer: {
        id: `${tried}step${n}_${step.key}_${times}`,
        type: ANSWERS[step.kind].type,
        response,
        result: right ? "correct" : "wrong",
        correct: ANSWERS[step.kind].correct(step, moveOf(step)),
        latencyMs: at - askedAt,
        idea: entry.idea === null ? null : IDEAS[entry.idea],
      },
    });
    tell(n, entry.answer());
  }

  // The answers of a record read back, judged again: a step gone back to
  // shows its last answer and feedback, as it did before the learner left.
  function judgeKept() {
    for (const [k, step] of STEPS.entries()) {
      const { last } = record.answerAt(k + 1);
      if (step.kind === "end" || last === "") continue;
      said.set(k + 1, judged(k + 1, last, null));
    }
  }

  function answerChoice(id) {
    if (isPlaying()) return;
    const at = window.performance.now();
    for (const button of choices.children) button.setAttribute("aria-pressed", String(button.dataset.choice === id));
    answered(id, at);
  }

  // The mark placed: judged at once; where that shows the answer, the picture
  // plays to the step's angle first, the mark held where it was; the lesson
  // says how far from red it was, and, once the answer is shown, where red is.
  function answerPoint(point) {
    const at = window.performance.now();
    const step = stepAt(state.lesson);
    const n = state.lesson;
    const response = `${point.x},${point.y}`;
    if (!shows(response)) return answered(response, at);
    holdMark(true);
    release(n);
    playTo(step.angle, step.target, () => {
      if (state.lesson !== n) return;
      answered(response, at);
      // Placed again, it is a new answer: the picture starts again from the step's angle.
      offerMark(point, (again) => answerPoint(again));
    });
  }

  // The column typed: checked; where that shows the answer, played to the
  // step's angle first, with the matrix shown against it. A number too large to be written as a whole
  // number of pixels (1e21 is written with an exponent) is not one.
  function answerColumn() {
    if (isPlaying()) return;
    const at = window.performance.now();
    const step = stepAt(state.lesson);
    const n = state.lesson;
    const column = { x: Number(columnX.input.value), y: Number(columnY.input.value) };
    if (!Number.isSafeInteger(column.x) || !Number.isSafeInteger(column.y) || columnX.input.value === "" || columnY.input.value === "") {
      // Written even where it was written last: the learner tried again.
      const whole = text("lessonColumnWhole");
      writeAgain(feedback, whole);
      say(whole);
      return;
    }
    const response = `${column.x},${column.y}`;
    if (!shows(response)) return answered(response, at);
    release(n);
    playTo(step.angle, step.target, () => {
      if (state.lesson !== n) return;
      answered(response, at);
    });
  }

  // The explorer's angle as the learner set it, checked.
  function answerAngle() {
    if (isPlaying()) return;
    answered(String(state.angle), window.performance.now());
  }

  // Show me, offered once the learner has tried: the step's answer. A
  // prediction's picture plays to the step's angle first; at the angle step,
  // the angle is set to the answer.
  function showAnswer() {
    if (isPlaying()) return;
    const n = state.lesson;
    const step = stepAt(n);
    const before = said.get(n);
    const done = () => {
      said.set(n, { ...before, shown: true, hint: null, angle: state.angle, against: before.column !== null, feedback: () => answerWords(step) });
      report({ record: record.written(n) });
      // Show me goes once pressed: the focus goes on to Next, not to the page's body.
      const pressed = document.activeElement === showMe;
      tell(n, "");
      if (pressed) next.focus({ preventScroll: true });
    };
    if (step.kind === "point") holdMark(true);
    release(n);
    if (step.kind === "angle") goTo(angleOf(step, state.try), { lesson: n });
    if (step.target === undefined) return done();
    playTo(step.angle, step.target, () => {
      if (state.lesson !== n) return;
      done();
      if (step.kind === "point") offerMark(before.point, (point) => answerPoint(point));
    });
  }

  // The lesson ended at its summary with questions left unanswered: they
  // count as wrong, and its score is final.
  function endLesson() {
    record.end();
    report({ record: record.written(state.lesson) });
    render();
    say(`${score.textContent} ${share.textContent}`);
    reviewHeading.focus();
  }

  // Another try: the lesson again from its first step with the next try's
  // moves, a new record scored afresh.
  function again() {
    record = makeRecord(state.try + 1);
    said.clear();
    goToStep(1, { focus: next, patch: { try: state.try + 1 } });
  }

  // The explorer, free, as the lesson leaves it.
  function openExplorer() {
    stopPlaying();
    holdMark(false);
    change({ lesson: null });
    panel.hidden = true;
    elements.stage.classList.remove("lesson-on");
    document.body.classList.remove("lesson-on");
    fit();
    say(whereText(state));
    elements.picture.focus();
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
      if (event.target !== elements.angleField || state.lesson === null || stepAt(state.lesson).kind !== "angle") return;
      const typed = elements.angleField.value;
      const degrees = Math.round(Number(typed));
      if (!whole.test(typed) || !Number.isSafeInteger(degrees)) return;
      rounded = typed;
      elements.angleField.value = String(degrees);
    },
    true,
  );
  window.addEventListener("change", (event) => {
    if (event.target !== elements.angleField || rounded === null) return;
    say(text("lessonAngleWhole", { typed: asWritten(rounded), angle: number(state.angle) }));
    rounded = null;
  });
  markHere.addEventListener("click", placeMark);
  showMe.addEventListener("click", showAnswer);
  angleCheck.addEventListener("click", answerAngle);
  back.addEventListener("click", () => goToStep(state.lesson - 1, { focus: state.lesson - 1 === 1 ? next : back }));
  next.addEventListener("click", () => goToStep(state.lesson + 1, { focus: state.lesson + 1 === STEPS.length ? free : next }));
  free.addEventListener("click", openExplorer);
  end.addEventListener("click", endLesson);
  tryAgain.addEventListener("click", again);
  sheet.addEventListener("click", () => printSheet(window, explorer));
  teacherSheet.addEventListener("click", () => printSheet(window, explorer, { teacher: true }));

  // A new language: the panel's words again, nothing said.
  follow((state, changed) => {
    if (state.lesson !== null && changed.has("language")) render();
  });

  const resumed = record.readBack(platform.savedLesson());
  if (resumed !== null) {
    // The try the record is of, whose moves its answers were given with.
    if (record.tried() !== state.try) change({ try: record.tried() }, { own: true });
    judgeKept();
  }
  report = platform.lesson;
  panel.append(parts);
  panel.setAttribute("role", "region");
  panel.setAttribute("aria-labelledby", "lesson-heading");
  panel.hidden = false;
  elements.stage.classList.add("lesson-on");
  document.body.classList.add("lesson-on");
  goToStep(resumed ?? n, { byLearner: false });
  // The panel's size changes with its step, and the picture's room with it.
  new window.ResizeObserver(() => fit()).observe(panel);
}
