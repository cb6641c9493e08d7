// The state in the page's address, so that a link, a reload or an embed
// opens on it. Every number there is read by one rule: whole decimal digits
// with an optional sign (surrounding spaces aside: a "+" in an address reads
// as one), nothing else; a value that breaks it, or lies outside what the
// explorer takes, is ignored.
import { SPEEDS } from "./state.js";
import { perAngle } from "./per-angle.js";

const ADDRESS_MS = 1000;
// The parameters the explorer owns, with those of its layers (layers.js);
// the others (embed, lang) stay as they are. Links made before the steps in
// between were called `halfway` named them `steps`: printed and shared ones
// still carry it, so it is read as the same, and dropped when the address is
// written again.
const HALFWAY = ["halfway", "steps"];
const OWNED = ["angle", "paused", "speed", "move", ...HALFWAY, "path", "pivot", "arc", "labels", "scale"];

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

// What the address `search` asks for: the state as the page opens it
// (`stateOf(facts, reducedMotion)`, once the scene's facts are known), each
// layer's value by its key, whether it is embedded, the language asked for,
// and an angle written there that is not taken (or null). The address is
// read here and nowhere else.
export function readAddress(search, layers = []) {
  const params = new URLSearchParams(search);
  const asked = params.get("angle");
  const layerValues = {};
  // The page opens on one layer with a view of its own at most, the first
  // the address names in the layers' order (the lesson before the teacher's
  // page before the chain view): two views would share one panel, and one
  // would show what the other holds back. A key with no view (the lesson's
  // try) goes with the rest.
  let viewed = false;
  for (const layer of layers) {
    const value = layer.read(params.get(layer.key));
    const shut = layer.load && viewed;
    layerValues[layer.key] = shut ? layer.off : value;
    if (layer.load && value !== layer.off) viewed = true;
  }
  function stateOf(facts, reducedMotion) {
    const patch = { playing: !params.has("paused") && !reducedMotion };
    if (isWhole(asked)) patch.angle = degreesOf(asked);
    // A speed as the address writes it, and no other way.
    const speed = SPEEDS.find((value) => String(value) === params.get("speed")?.trim());
    if (speed !== undefined) patch.speed = speed;
    const move = (params.get("move") ?? "").split(",");
    if (move.length === 2 && move.every(isWhole))
      patch.move = { x: clampWhole(move[0], facts.moveRange.x), y: clampWhole(move[1], facts.moveRange.y) };
    patch.halfWay = HALFWAY.some((name) => params.has(name));
    patch.path = params.has("path");
    patch.pivot = params.has("pivot");
    patch.arc = params.has("arc");
    patch.labels = params.get("labels") !== "off";
    const scale = params.get("scale");
    if (isWhole(scale) && Number(scale) >= 1 && Number(scale) <= facts.maxScale) patch.saveScale = Number(scale);
    return { ...patch, ...layerValues };
  }
  return {
    stateOf,
    layers: layerValues,
    embed: params.has("embed"),
    language: params.get("lang"),
    refusedAngle: asked !== null && !isWhole(asked) ? asked : null,
  };
}

// The address of `state` (and of its language, once the reader chose one),
// relative to the page whose address is `search` and `hash`: its query and
// hash, which resolve against the page's own address whatever its path
// holds. `facts` are the scene's (its move is left out of the address).
export function addressOf(state, { search, hash, facts, layers = [], languageChosen = false }) {
  const params = new URLSearchParams(search);
  for (const name of OWNED) params.delete(name);
  for (const layer of layers) params.delete(layer.key);
  if (languageChosen) params.set("lang", state.language);
  params.set("angle", String(state.angle));
  if (!state.playing) params.set("paused", "");
  if (state.speed !== 1) params.set("speed", String(state.speed));
  if (state.move.x !== facts.move.x || state.move.y !== facts.move.y) params.set("move", `${state.move.x},${state.move.y}`);
  if (state.halfWay) params.set(HALFWAY[0], "");
  if (state.path) params.set("path", "");
  if (state.pivot) params.set("pivot", "");
  if (state.arc) params.set("arc", "");
  if (!state.labels) params.set("labels", "off");
  if (state.saveScale !== 1) params.set("scale", String(state.saveScale));
  for (const layer of layers) {
    const written = layer.write(state[layer.key]);
    if (written !== null) params.set(layer.key, written);
  }
  return `?${params.toString().replace(/=(?=&|$)/g, "")}${hash}`;
}

// The state kept in the page's address (`window`'s), in place of the
// current entry: no history. A page that may not change its address (a
// sandbox, a browser's rule) keeps working; the address is then the one it
// opened with. While playing, each angle's address is made once and kept
// until anything else changes (the state, or the address's hash or entry by
// the reader), so that a turn makes no new string. `store` is the state
// (state.js), `facts()` the scene's facts once loaded.
export function keepAddress({ window, store, facts, layers = [] }) {
  const { location, history } = window;
  // The language is written once the reader chose one, or always with
  // `language`: a printed page opens in its own language wherever it is scanned.
  let languageChosen = false;
  const address = (state, { language = languageChosen } = {}) =>
    addressOf(state, { search: location.search, hash: location.hash, facts: facts(), layers, languageChosen: language });
  const kept = perAngle(address);
  const due = store.pace(ADDRESS_MS);
  function write(state) {
    try {
      history.replaceState(history.state, "", kept.at(state));
    } catch {
      // The link can still be copied (save.js), from the state itself.
    }
  }
  function writeAddress(state, changed, own) {
    if (changed.has("language") && !own) languageChosen = true;
    if (!store.isFrame(changed)) kept.forget();
    if (facts() && due(changed)) write(state);
  }
  // The address of the state as it is, written at once (a link copied).
  function writeNow(state) {
    kept.forget();
    if (facts()) write(state);
  }
  function connect() {
    window.addEventListener("hashchange", kept.forget);
    window.addEventListener("popstate", kept.forget);
  }
  return { writeAddress, writeNow, connect, addressOf: address };
}

// Whether the page opens on `layer` (layers.js): the address, as readAddress
// read it, gives the layer a value other than its off one.
export const opensOn = (address, layer) => address.layers[layer.key] !== layer.off;
