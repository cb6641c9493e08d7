// A chain's steps as the learner edits them: each a kind (translate, rotate,
// scale) and its numbers as typed, written back as the text of SVG's
// transform attribute. Nothing here judges a number: the module reads the
// text and refuses what it cannot take, so that a half-typed field is kept
// as typed while the picture keeps the last chain that was taken.

export const KINDS = ["translate", "rotate", "scale"];
export const MOST_STEPS = 4;

// The numbers a kind takes, by name, the first the main one (its slider's).
export const FIELDS = {
  translate: ["x", "y"],
  rotate: ["angle", "cx", "cy"],
  scale: ["sx", "sy"],
};

// A new step of each kind: one that shows its effect at once.
const FRESH = {
  translate: ["100", "0", ""],
  rotate: ["theta", "", ""],
  scale: ["1.5", "", ""],
};

export const freshStep = (kind) => ({ kind, values: FRESH[kind].slice(0, FIELDS[kind].length) });

// The steps of a chain's text as written, or null where it is not a list of
// steps: for a text the module has taken, whose syntax is SVG's.
export function stepsOf(text) {
  const steps = [];
  const rest = String(text).replace(/\b(translate|rotate|scale)\s*\(([^()]*)\)/g, (_, kind, inside) => {
    const written = inside.trim() === "" ? [] : inside.trim().split(/\s*,\s*|\s+/);
    const values = FIELDS[kind].map((_, k) => written[k] ?? "");
    steps.push({ kind, values });
    return " ";
  });
  if (steps.length === 0 || !/^[\s,]*$/.test(rest)) return null;
  return steps;
}

// The text of `steps`: each step's numbers up to its last one given.
export function textOf(steps) {
  return steps
    .map(({ kind, values }) => {
      const given = values.map((value) => value.trim());
      while (given.length > 1 && given[given.length - 1] === "") given.pop();
      return `${kind}(${given.join(",")})`;
    })
    .join(" ");
}

// The edits, each giving new steps and leaving the old ones as they were.
export const canAdd = (steps) => steps.length < MOST_STEPS;
export const canRemove = (steps) => steps.length > 1;

export const addStep = (steps, kind) => (canAdd(steps) ? [...steps, freshStep(kind)] : steps);

export const removeStep = (steps, at) => (canRemove(steps) && at >= 0 && at < steps.length ? steps.filter((_, k) => k !== at) : steps);

// The step at `from` put at `to` (a drag's drop, or Move up / Move down).
export function moveStep(steps, from, to) {
  if (from < 0 || from >= steps.length || to < 0 || to >= steps.length || from === to) return steps;
  const moved = steps.slice();
  const [step] = moved.splice(from, 1);
  moved.splice(to, 0, step);
  return moved;
}

export function setValue(steps, at, field, value) {
  if (at < 0 || at >= steps.length) return steps;
  return steps.map((step, k) =>
    k === at ? { ...step, values: step.values.map((old, f) => (f === field ? String(value) : old)) } : step,
  );
}
