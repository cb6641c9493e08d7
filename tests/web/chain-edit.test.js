// The chain view's editing without a browser: steps added, removed and moved
// within a chain's bounds, the text written from them read back as the same
// steps, a half-typed number kept as typed, and the orders and the reasons
// named from the steps' kinds.
//   node --test chain-edit.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { MOST_STEPS, addStep, moveStep, removeStep, setValue, stepsOf, textOf } from "../../web/explorer/chain/steps.js";
import { copyName, doingOf, productOf, whyOf } from "../../web/explorer/chain/names.js";

const three = stepsOf("translate(150,0) rotate(theta) scale(2,1)");

test("steps are added up to four, removed down to one, and moved to any place, the steps given left as they were", () => {
  const kinds = (steps) => steps.map((step) => step.kind).join(" ");
  const cases = [
    // edit, the kinds after it
    [(s) => addStep(s, "rotate"), "translate rotate scale rotate"],
    [(s) => addStep(addStep(s, "rotate"), "scale"), "translate rotate scale rotate"],
    [(s) => removeStep(s, 0), "rotate scale"],
    [(s) => removeStep(removeStep(removeStep(s, 2), 1), 0), "translate"],
    [(s) => removeStep(s, 3), "translate rotate scale"],
    [(s) => moveStep(s, 0, 2), "rotate scale translate"],
    [(s) => moveStep(s, 2, 0), "scale translate rotate"],
    [(s) => moveStep(s, 1, 2), "translate scale rotate"],
    [(s) => moveStep(s, 0, -1), "translate rotate scale"],
    [(s) => moveStep(s, 2, 3), "translate rotate scale"],
  ];
  const before = JSON.stringify(three);
  for (const [edit, after] of cases) assert.equal(kinds(edit(three)), after, String(edit));
  assert.equal(JSON.stringify(three), before, "an edit changed the steps it was given");
  assert.equal(addStep(addStep(three, "scale"), "scale").length, MOST_STEPS);
});

test("a chain's text is read as its steps and written back as the same text, a field typed half-way kept as typed", () => {
  for (const [text, written] of [
    ["translate(150,0) rotate(theta)", "translate(150,0) rotate(theta)"],
    ["rotate(theta, 40, -30)  translate(25)", "rotate(theta,40,-30) translate(25)"],
    ["scale(-1 1),rotate(30)", "scale(-1,1) rotate(30)"],
    ["translate(1e2,.5) scale(1.5)", "translate(1e2,.5) scale(1.5)"],
  ]) {
    assert.equal(textOf(stepsOf(text)), written, text);
    assert.deepEqual(stepsOf(written), stepsOf(text), text);
  }
  for (const text of ["", "skew(3)", "translate(1) 7", "rotate(theta"]) assert.equal(stepsOf(text), null, text);
  assert.equal(textOf(setValue(three, 0, 1, "-")), "translate(150,-) rotate(theta) scale(2,1)");
  assert.equal(textOf(setValue(three, 1, 2, "30")), "translate(150,0) rotate(theta,,30) scale(2,1)");
});

test("an order is named by its product and said as it applies, orders that agree together, and the why sentence names each kind of pair", () => {
  assert.equal(productOf(three, [0, 1, 2]), "T·R·S");
  assert.equal(doingOf(three, [0, 1, 2]), "scale, then rotate, then translate");
  const twoMoves = stepsOf("translate(10) translate(20)");
  assert.equal(copyName(twoMoves, { orders: [{ steps: [0, 1] }, { steps: [1, 0] }] }), "T₁·T₂ = T₂·T₁: translate (T₂), then translate (T₁)");
  const cases = [
    // chain, the reasons it gives, each once, in the order of its pairs
    ["rotate(theta) scale(2)", ["rotation and uniform scale commute"]],
    ["rotate(theta) scale(2,2)", ["rotation and uniform scale commute"]],
    ["scale(2,1) rotate(theta)", ["a non-uniform scale and a rotation do not commute"]],
    ["scale(1.5) translate(40)", ["a move before a scale is scaled"]],
    ["rotate(30) rotate(theta)", ["turns about one point add up"]],
    ["rotate(30,5,5) rotate(theta)", ["turns about different points do not commute"]],
    ["translate(150,0) rotate(theta) translate(3)", ["a move before a turn", "two moves add up"]],
    ["translate(1)", ["One step: one order."]],
  ];
  for (const [text, reasons] of cases) {
    const said = whyOf(stepsOf(text));
    let from = 0;
    for (const reason of reasons) {
      const at = said.indexOf(reason, from);
      assert.ok(at >= from, `${text}: "${reason}" is not in "${said}"`);
      from = at;
    }
    assert.equal(said.split("; ").length, reasons.length, `${text}: "${said}"`);
  }
});
