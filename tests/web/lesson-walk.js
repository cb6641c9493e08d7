// The lesson as a learner answers it, shared by its tests and the course
// platform's: each step's right answer and two wrong ones, worked out here
// from the turn itself (the screen's y axis points down, so a positive angle
// turns x towards y: clockwise on the screen), and the ways to give them, by
// pointer (a click, a tap on the picture) or by the keyboard alone (Tab to a
// control, the arrow keys, Enter). `where` is a page or the frame the lesson
// is in.

// The scene's own move, and the column's second one: straight up.
export const MOVE = { x: 150, y: 0 };
const UP = { x: 0, y: -100 };

// Where red's origin is at `degrees`: the move, turned.
export function redAt(degrees, move) {
  const [c, s] = [Math.cos((degrees * Math.PI) / 180), Math.sin((degrees * Math.PI) / 180)];
  return { x: c * move.x - s * move.y, y: s * move.x + c * move.y };
}
const whole = ({ x, y }) => ({ x: Math.round(x) + 0, y: Math.round(y) + 0 });

// The angle at which red is straight above the centre: no whole pixel to
// either side, above it.
const above = Array.from({ length: 360 }, (_, angle) => angle).find((angle) => {
  const red = redAt(angle, MOVE);
  return Math.abs(red.x) < 1 && red.y < 0;
});

// Each step's key (its words' keys are lesson_<key>_...), what kind of
// answer it takes, its right answer and two wrong ones in turn.
export const STEPS = [
  { key: "coincide", kind: "choose", right: "b", wrong: ["a", "c"] },
  { key: "mark", kind: "point", right: whole(redAt(90, MOVE)), wrong: [{ x: 0, y: 0 }, { ...MOVE }], move: MOVE },
  { key: "why", kind: "choose", right: "b", wrong: ["a", "c"] },
  { key: "column", kind: "column", right: whole(redAt(90, MOVE)), wrong: [{ ...MOVE }, { x: 0, y: -150 }], move: MOVE },
  { key: "columnUp", kind: "column", right: whole(redAt(90, UP)), wrong: [{ ...UP }, { x: -100, y: 0 }], move: UP },
  { key: "above", kind: "angle", right: above, wrong: [90, 180] },
  { key: "end", kind: "end" },
];

// Tab (forward) until the element `selector` names has the focus: the
// keyboard alone reaches it.
export async function tabTo(where, keyboard, selector) {
  for (let k = 0; k < 120; ++k) {
    if (await where.evaluate((wanted) => document.activeElement?.matches(wanted) ?? false, selector)) return;
    await keyboard.press("Tab");
  }
  throw new Error(`Tab never reached ${selector}`);
}

// The scene's size, as the page has it.
const sceneSize = (where) =>
  where.evaluate(() => {
    const style = getComputedStyle(document.documentElement);
    return { width: parseFloat(style.getPropertyValue("--scene-width")), height: parseFloat(style.getPropertyValue("--scene-height")) };
  });

// Gives `answer` to the step of kind `kind`, `how` ("pointer" or "keyboard").
export async function give(where, keyboard, kind, answer, how) {
  const byKeys = how === "keyboard";
  if (kind === "choose") {
    const selector = `.lesson-choices button[data-choice="${answer}"]`;
    if (!byKeys) return where.locator(selector).click();
    await tabTo(where, keyboard, selector);
    return keyboard.press("Enter");
  }
  if (kind === "point") {
    if (!byKeys) {
      const size = await sceneSize(where);
      const box = await where.locator("#canvas").boundingBox();
      // The middle of the picture pixel at `answer` from the centre.
      const position = {
        x: ((answer.x + size.width / 2 + 0.5) / size.width) * box.width,
        y: ((answer.y + size.height / 2 + 0.5) / size.height) * box.height,
      };
      return where.locator("#canvas").click({ position });
    }
    await tabTo(where, keyboard, ".lesson-mark");
    // From where the mark is, by tens, then by single pixels with Shift.
    const from = await where.locator(".lesson-mark").evaluate((mark) => mark.dataset.at.split(",").map(Number));
    for (const [axis, plus, minus] of [[0, "ArrowRight", "ArrowLeft"], [1, "ArrowDown", "ArrowUp"]]) {
      const by = [answer.x, answer.y][axis] - from[axis];
      const key = by > 0 ? plus : minus;
      for (let k = 0; k < Math.floor(Math.abs(by) / 10); ++k) await keyboard.press(key);
      for (let k = 0; k < Math.abs(by) % 10; ++k) await keyboard.press(`Shift+${key}`);
    }
    return keyboard.press("Enter");
  }
  if (kind === "column") {
    const [x, y] = [".lesson-column input[name=x]", ".lesson-column input[name=y]"];
    if (!byKeys) {
      await where.locator(x).fill(String(answer.x));
      await where.locator(y).fill(String(answer.y));
      return where.locator(".lesson-column button").click();
    }
    await tabTo(where, keyboard, x);
    await keyboard.press("ControlOrMeta+a");
    await keyboard.type(String(answer.x));
    await keyboard.press("Tab");
    await keyboard.press("ControlOrMeta+a");
    await keyboard.type(String(answer.y));
    return keyboard.press("Enter");
  }
  // The angle, set with the explorer's own controls, said once the learner
  // pauses, then checked.
  const check = ".lesson-angle-check";
  if (byKeys) {
    await tabTo(where, keyboard, "#angle-field");
    await keyboard.press("ControlOrMeta+a");
    await keyboard.type(String(answer));
    await keyboard.press("Enter");
  } else {
    await where.locator("#angle-slider").fill(String(answer));
  }
  await where.waitForFunction((angle) => document.getElementById("announce").textContent.startsWith(`θ = ${angle}°`), answer);
  if (!byKeys) return where.locator(check).click();
  await tabTo(where, keyboard, check);
  return keyboard.press("Enter");
}

// Next (or Back), by pointer or by the keyboard.
export async function press(where, keyboard, selector, how) {
  if (how !== "keyboard") return where.locator(selector).click();
  await tabTo(where, keyboard, selector);
  return keyboard.press("Enter");
}

// The step shown (counted from 1), once the lesson has said its answer.
export const stepShown = (where) => where.evaluate(() => Number(new URL(location.href).searchParams.get("lesson")));
