// The teacher's page: the lesson's goals, how long it takes (worked out from
// the lesson's own words), its steps with their answers, what counts as
// right and the idea behind each wrong answer (lesson/sheet.js, as the
// teacher's copy prints them), and how to use it in class. Printed, by its
// button or the browser's Print, it is the teacher's copy of the worksheet.
import { number, template, text } from "../words.js";
import en from "../strings/en.js";
import { STEPS } from "../lesson/steps.js";
import { answerList, printSheet } from "../lesson/sheet.js";
import { writeUnbroken } from "../unbroken.js";

// A learner's pace: words read a minute, and minutes to think over a question.
const READ_PER_MINUTE = 200;
const THINK_MINUTES = 1.5;

// How many words of the lesson a learner reads: of the keys `keys`, each
// step's every one but its hint (the feedback of a wrong answer is read as
// often as that of a right one), `wordsOf(key)` giving its words.
export function lessonWords(keys, wordsOf) {
  const read = keys.filter((key) => STEPS.some((step) => key.startsWith(`lesson_${step.key}_`)) && !key.endsWith("_hint"));
  return read.reduce((count, key) => count + wordsOf(key).split(/\s+/).filter(Boolean).length, 0);
}

// The minutes a learner takes over the lesson: its words read, and each question thought over.
export const lessonMinutes = (words, questions) => Math.round(words / READ_PER_MINUTE + questions * THINK_MINUTES);

// Starts the teacher's page over the explorer's parts (layers.js).
export function startTeacher(explorer) {
  const { elements, store, window } = explorer;
  const { document } = window;
  const panel = elements.panel;
  const make = (tag, parent, words) => {
    const element = document.createElement(tag);
    if (words !== undefined) writeUnbroken(element, words);
    parent.append(element);
    return element;
  };
  const print = document.createElement("button");
  print.type = "button";
  print.id = "teacher-print";
  print.addEventListener("click", () => printSheet(window, explorer, { teacher: true }));
  const content = document.createElement("div");

  function render() {
    content.replaceChildren();
    const heading = make("h2", content, text("teacherTitle"));
    heading.id = "teacher-heading";
    make("h3", content, text("teacherGoalsTitle"));
    make("p", content, text("teacherGoals"));
    make("h3", content, text("teacherTimeTitle"));
    const questions = STEPS.filter((step) => step.kind !== "end").length;
    const words = lessonWords(Object.keys(en), template);
    make("p", content, text("teacherTime", {
        minutes: number(lessonMinutes(words, questions)),
        words: number(words),
        count: number(questions),
        pace: number(READ_PER_MINUTE),
        think: number(THINK_MINUTES, 1, true),
      }));
    make("h3", content, text("teacherStepsTitle"));
    content.append(answerList(document));
    make("h3", content, text("teacherUseTitle"));
    const uses = make("ul", content);
    for (const key of ["teacherProjector", "teacherPhones", "teacherPlatform"]) make("li", uses, text(key));
    print.textContent = text("sheetTeacherPrint");
  }

  store.follow((state, changed) => changed.has("language") && render());
  render();
  // The browser's own Print prints the teacher's copy too, not the handout.
  window.addEventListener("beforeprint", () => {
    if (!document.querySelector(".sheet") || !document.documentElement.classList.contains("printing-sheet")) printSheet(window, explorer, { teacher: true, dialog: false });
  });
  panel.append(content, print);
  panel.classList.add("teacher");
  panel.setAttribute("role", "region");
  panel.setAttribute("aria-labelledby", "teacher-heading");
  panel.hidden = false;
  elements.stage.classList.add("lesson-on");
  document.body.classList.add("lesson-on");
  new window.ResizeObserver(() => explorer.fit()).observe(panel);
}
