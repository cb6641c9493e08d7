// The words for a chain's orders: each order's product named by its steps'
// letters (T·R·S, the last applied first) and said in the order the steps
// apply ("scale, then rotate, then translate"), orders that the module found
// to agree named together, and why steps commute or not, by their kinds.
import { text } from "../words.js";

// The letters of the notation, the same in every language.
const LETTER = { translate: "T", rotate: "R", scale: "S" };
const VERB = { translate: "chainVerbT", rotate: "chainVerbR", scale: "chainVerbS" };
const SUBSCRIPTS = "₀₁₂₃₄₅₆₇₈₉";

// Each step's letter; a kind that comes more than once is numbered as written.
export function lettersOf(steps) {
  const counts = {};
  for (const { kind } of steps) counts[kind] = (counts[kind] ?? 0) + 1;
  const seen = {};
  return steps.map(({ kind }) => {
    seen[kind] = (seen[kind] ?? 0) + 1;
    return LETTER[kind] + (counts[kind] > 1 ? SUBSCRIPTS[seen[kind]] : "");
  });
}

// An order (the steps' places, written first to last) as its product: T·R·S.
export const productOf = (steps, order) => {
  const letters = lettersOf(steps);
  return order.map((place) => letters[place]).join("·");
};

// The same order said as it applies, the rightmost step first; a kind that
// comes more than once with each step's letter.
export function doingOf(steps, order) {
  const letters = lettersOf(steps);
  const said = order
    .slice()
    .reverse()
    .map((place) => {
      const verb = text(VERB[steps[place].kind]);
      return letters[place].length > 1 ? `${verb} (${letters[place]})` : verb;
    });
  return said.join(text("chainThen"));
}

// A copy's name in the legend: its orders' products, one = another, and
// what its first order does.
export const copyName = (steps, copy) =>
  text("chainCopy", {
    products: copy.orders.map(({ steps: order }) => productOf(steps, order)).join(" = "),
    doing: doingOf(steps, copy.orders[0].steps),
  });

// The short name a copy's label carries on the picture.
export const copyLabel = (steps, copy) => productOf(steps, copy.orders[0].steps);

const about = (step) => step.kind === "rotate" && step.values.slice(1).some((value) => value.trim() !== "");
const centre = (step) => step.values.slice(1).map(Number).join(",");
const uniform = (step) => step.kind === "scale" && (step.values[1].trim() === "" || Number(step.values[1]) === Number(step.values[0]));

// Why two steps commute or not, as a key of the words: by their kinds, and
// for turns about where they turn, for scales whether they are uniform.
function pairKey(a, b) {
  const kinds = [a.kind, b.kind].sort().join(" ");
  switch (kinds) {
    case "translate translate":
      return "chainWhyTT";
    case "scale scale":
      return "chainWhySS";
    case "rotate rotate":
      return (about(a) || about(b)) && centre(a) !== centre(b) ? "chainWhyRRApart" : "chainWhyRR";
    case "rotate scale":
      return [a, b].some((step) => step.kind === "scale" && !uniform(step)) ? "chainWhyRSShear" : "chainWhyRS";
    case "rotate translate":
      return "chainWhyTR";
    default:
      return "chainWhyTS";
  }
}

// The why sentence for `steps`: each kind of pair among them said once.
export function whyOf(steps) {
  if (steps.length < 2) return text("chainWhyOne");
  const keys = [];
  for (let a = 0; a < steps.length; ++a)
    for (let b = a + 1; b < steps.length; ++b) {
      const key = pairKey(steps[a], steps[b]);
      if (!keys.includes(key)) keys.push(key);
    }
  return text("chainWhy", { facts: keys.map((key) => text(key)).join(text("chainAnd")) });
}
