// The state in the page's address, so that a link, a reload or an embed
// opens on it. Every number there is read by one rule: whole decimal digits
// with an optional sign (surrounding spaces aside: a "+" in an address reads
// as one), nothing else; a value that breaks it, or lies outside what the
// explorer takes, is ignored.
import { facts } from "./scene.js";
import { SPEEDS, isFrame, pace } from "./state.js";
import { STEPS } from "./lesson/steps.js";
import { reducedMotion } from "../shared.js";

const ADDRESS_MS = 1000;
// The parameters the explorer owns; the others (embed, lang) stay as they are.
const OWNED = ["angle", "paused", "speed", "move", "steps", "path", "pivot", "arc", "labels", "scale", "lesson"];

export const isWhole = (written) => /^\s*[-+]?[0-9]+\s*$/.test(written ?? "");

// The angle that whole digits name, taken modulo 360 from the digits
// themselves, so that no length of them loses a degree or gives no number.
export function degreesOf(written) {
  const digits = written.trim();
  let left = 0;
  for (const digit of digits.replace(/^[-+]/, "")) left = (left * 10 + Number(digit)) % 360;
  return digits.startsWith("-") ? (360 - left) % 360 : left;
}

// Whole digits as a number held in `[low, high]`: more digits than any
// number holds still hold their sign.
export const clampWhole = (written, [low, high]) => Math.min(high, Math.max(low, Math.trunc(Number(written))));

// What the address asks for, as a change of the state.
export function readAddress() {
  const params = new URLSearchParams(location.search);
  const patch = { playing: !params.has("paused") && !reducedMotion };
  if (isWhole(params.get("angle"))) patch.angle = degreesOf(params.get("angle"));
  // A speed as the address writes it, and no other way.
  const speed = SPEEDS.find((value) => String(value) === params.get("speed")?.trim());
  if (speed !== undefined) patch.speed = speed;
  const move = (params.get("move") ?? "").split(",");
  if (move.length === 2 && move.every(isWhole))
    patch.move = { x: clampWhole(move[0], facts.moveRange.x), y: clampWhole(move[1], facts.moveRange.y) };
  patch.halfWay = params.has("steps");
  patch.path = params.has("path");
  patch.pivot = params.has("pivot");
  patch.arc = params.has("arc");
  patch.labels = params.get("labels") !== "off";
  const scale = params.get("scale");
  if (isWhole(scale) && Number(scale) >= 1 && Number(scale) <= facts.maxScale) patch.saveScale = Number(scale);
  // The lesson at its N-th step; ?lesson alone, or a step it does not have, at its first.
  if (params.has("lesson")) {
    const step = params.get("lesson");
    patch.lesson = isWhole(step) && Number(step) >= 1 && Number(step) <= STEPS.length ? Number(step) : 1;
  }
  return patch;
}

// The address of `state` (and of its language, once the reader chose one, or
// always with `language`: a printed page opens in its own language wherever
// it is scanned), relative to the page: its query and hash, which resolve
// against the page's own address whatever its path holds.
let languageChosen = false;
export function addressOf(state, { language = languageChosen } = {}) {
  const params = new URLSearchParams(location.search);
  for (const name of OWNED) params.delete(name);
  if (language) params.set("lang", state.language);
  params.set("angle", String(state.angle));
  if (!state.playing) params.set("paused", "");
  if (state.speed !== 1) params.set("speed", String(state.speed));
  if (state.move.x !== facts.move.x || state.move.y !== facts.move.y) params.set("move", `${state.move.x},${state.move.y}`);
  if (state.halfWay) params.set("steps", "");
  if (state.path) params.set("path", "");
  if (state.pivot) params.set("pivot", "");
  if (state.arc) params.set("arc", "");
  if (!state.labels) params.set("labels", "off");
  if (state.saveScale !== 1) params.set("scale", String(state.saveScale));
  if (state.lesson !== null) params.set("lesson", String(state.lesson));
  return `?${params.toString().replace(/=(?=&|$)/g, "")}${location.hash}`;
}

// The state in the address, in place of the current entry: no history. A
// page that may not change its address (a sandbox, a browser's rule) keeps
// working; the address is then the one it opened with.
// While playing, each angle's address is made once and kept until anything
// else changes (the state, or the address's hash or entry by the reader),
// so that a turn makes no new string.
const kept = new Array(360).fill(null);
const forget = () => kept.fill(null);
window.addEventListener("hashchange", forget);
window.addEventListener("popstate", forget);
const due = pace(ADDRESS_MS);
export function writeAddress(state, changed = new Set()) {
  if (changed.has("language")) languageChosen = true;
  if (!isFrame(changed)) forget();
  if (!facts || !due(changed)) return;
  kept[state.angle] ??= addressOf(state);
  try {
    history.replaceState(history.state, "", kept[state.angle]);
  } catch {
    // The link can still be copied (save.js), from the state itself.
  }
}
