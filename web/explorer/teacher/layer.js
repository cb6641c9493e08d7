// The lesson for the teacher as a layer over the explorer (layers.js):
// `teacher` in the address opens, beside the picture, the lesson's goals,
// its time, its steps with their answers, what counts as right and the idea
// behind each wrong answer, and how to use it in class; printed, it is the
// teacher's copy of the worksheet.
export const teacher = {
  key: "teacher",
  off: false,
  read: (written) => written !== null,
  write: (on) => (on ? "" : null),
  holds: () => false,
  report: null,
  // Its view, in a part of the script of its own, fetched with the rest of the page.
  load: () => import("./view.js").then((view) => view.startTeacher),
};
