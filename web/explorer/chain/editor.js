// The chain's steps as a list the learner edits: each step's numbers in
// fields, its main one with a slider too, Move up / Move down and Remove on
// each step, Alt+↑ / Alt+↓ on a step to move it, dragging a step onto
// another's place, and Add a step of each kind. Every edit hands the new
// steps to `edited(steps)`; the list is drawn again only when steps are
// added, removed or moved, so that a field being typed in keeps its focus.
import { FIELDS, KINDS, addStep, canAdd, canRemove, moveStep, removeStep, setValue } from "./steps.js";
import { text } from "../words.js";

// Each slider's range and step, by the kind's main number.
const SLIDERS = {
  translate: { min: -320, max: 320, step: 1 },
  rotate: { min: 0, max: 359, step: 1 },
  scale: { min: -3, max: 3, step: 0.1 },
};
const KIND_WORDS = { translate: "chainAddT", rotate: "chainAddR", scale: "chainAddS" };
// The numbers' names; x and y are the notation's own.
const FIELD_WORDS = { x: null, y: null, angle: "chainFieldAngle", cx: "chainFieldCx", cy: "chainFieldCy", sx: "chainFieldSx", sy: "chainFieldSy" };

export function makeEditor({ document, list, adds, edited }) {
  let steps = [];
  const make = (tag, parent, key, words) => {
    const element = document.createElement(tag);
    if (words) element.textContent = words;
    if (key) {
      element.dataset.s = key;
      element.textContent = text(key);
    }
    parent?.append(element);
    return element;
  };

  const addButtons = KINDS.map((kind) => {
    const button = make("button", adds, KIND_WORDS[kind]);
    button.type = "button";
    button.addEventListener("click", () => change(addStep(steps, kind), steps.length));
    return button;
  });

  // New steps, drawn again, and the focus on step `focusAt`'s `control`
  // (or the list's first step button) where the edit moved it.
  function change(next, focusAt = null, control = null) {
    if (next === steps) return;
    show(next);
    edited(steps);
    if (focusAt === null) return;
    const item = list.children[Math.min(focusAt, list.children.length - 1)];
    (item.querySelector(`[data-control="${control}"]:not(:disabled)`) ?? item).focus();
  }

  let dragged = null;
  function stepItem(step, at) {
    const item = make("li");
    item.className = "chain-step";
    item.tabIndex = -1;
    item.draggable = true;
    // Named by its place and kind, which names its controls too.
    const name = make("span", item, null, `${at + 1}. ${step.kind}`);
    name.className = "chain-step-name";
    name.id = `chain-step-${at}`;
    const fields = make("span", item);
    fields.className = "chain-fields";
    FIELDS[step.kind].forEach((field, f) => {
      const label = make("label", fields);
      make("span", label, FIELD_WORDS[field], field);
      const input = make("input", label);
      input.type = "text";
      input.inputMode = field === "angle" ? "text" : "decimal";
      input.size = 6;
      input.value = step.values[f];
      input.dataset.field = String(f);
      input.addEventListener("input", () => {
        if (f === 0 && Number.isFinite(Number(input.value))) slider.value = input.value;
        steps = setValue(steps, at, f, input.value);
        edited(steps);
      });
    });
    const sliding = SLIDERS[step.kind];
    const slider = make("input", fields);
    Object.assign(slider, { type: "range", min: sliding.min, max: sliding.max, step: sliding.step });
    slider.value = Number.isFinite(Number(step.values[0])) ? step.values[0] : "0";
    slider.setAttribute("aria-labelledby", name.id);
    slider.addEventListener("input", () => {
      fields.querySelector('[data-field="0"]').value = slider.value;
      steps = setValue(steps, at, 0, slider.value);
      edited(steps);
    });
    const buttons = make("span", item);
    buttons.className = "chain-step-buttons";
    const button = (key, control, disabled, act) => {
      const element = make("button", buttons, key);
      element.type = "button";
      element.dataset.control = control;
      element.disabled = disabled;
      element.setAttribute("aria-describedby", name.id);
      element.addEventListener("click", act);
    };
    button("chainUp", "up", at === 0, () => change(moveStep(steps, at, at - 1), at - 1, "up"));
    button("chainDown", "down", at === steps.length - 1, () => change(moveStep(steps, at, at + 1), at + 1, "down"));
    button("chainRemove", "remove", !canRemove(steps), () => change(removeStep(steps, at), Math.max(0, at - 1), "remove"));
    item.addEventListener("keydown", (event) => {
      if (!event.altKey || (event.key !== "ArrowUp" && event.key !== "ArrowDown")) return;
      event.preventDefault();
      const to = event.key === "ArrowUp" ? at - 1 : at + 1;
      change(moveStep(steps, at, to), to, event.key === "ArrowUp" ? "up" : "down");
    });
    item.addEventListener("dragstart", (event) => {
      dragged = at;
      event.dataTransfer.effectAllowed = "move";
      event.dataTransfer.setData("text/plain", String(at));
    });
    item.addEventListener("dragover", (event) => dragged !== null && event.preventDefault());
    item.addEventListener("drop", (event) => {
      event.preventDefault();
      if (dragged !== null) change(moveStep(steps, dragged, at), at);
      dragged = null;
    });
    item.addEventListener("dragend", () => (dragged = null));
    return item;
  }

  // The list drawn for `next`.
  function show(next) {
    steps = next;
    list.replaceChildren(...steps.map(stepItem));
    for (const button of addButtons) button.disabled = !canAdd(steps);
  }

  return { show, steps: () => steps };
}
