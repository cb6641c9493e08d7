// Every fixed text of the page in the state's language, and its `lang`: the
// elements that name their string (data-s, data-s-label in index.html), the
// link to the program, and the choices of speed and of size.
import { facts } from "./scene.js";
import { SPEEDS } from "./state.js";
import { number, template, text, useLanguage } from "./words.js";

// The words of `elements`' elements, and of its `document`, in the state's language.
export const makePageWords = ({ elements, document }) => (state, changed) => {
  if (!changed.has("language")) return;
  useLanguage(state.language);
  document.documentElement.lang = state.language;
  document.title = text("title");
  for (const element of document.querySelectorAll("[data-s]")) element.textContent = text(element.dataset.s);
  for (const element of document.querySelectorAll("[data-s-label]")) element.setAttribute("aria-label", text(element.dataset.sLabel));
  // The single file (its module inside) travels alone: no program page beside it to link to.
  elements.program.hidden = document.querySelector('script[type="application/octet-stream"]') !== null;
  const [before, after] = template("program").split("{link}");
  const link = document.createElement("a");
  link.href = "program.html";
  link.textContent = text("programLink");
  elements.program.replaceChildren(before ?? "", link, after ?? "");
  elements.speed.replaceChildren(...SPEEDS.map((speed) => new Option(text("speedValue", { speed: number(speed, 2, true) }), String(speed))));
  elements.fullscreen.textContent = text(document.fullscreenElement === elements.stage ? "leaveFullScreen" : "fullScreen");
  if (facts) offerScales(elements, state);
};

// The sizes Save picture offers: every whole scale the snapshot tool takes.
// Pixel sizes are written in plain digits, as screen sizes are in every
// language ("1920 × 1440", not "1.920 × 1.440").
function offerScales(elements, state) {
  const { width, height, maxScale } = facts;
  const scales = Array.from({ length: maxScale }, (_, k) => k + 1);
  elements.saveScale.replaceChildren(
    ...scales.map((scale) => new Option(text("saveScaleValue", { scale: number(scale), width: width * scale, height: height * scale }), String(scale))),
  );
  elements.saveScale.value = String(state.saveScale);
}
