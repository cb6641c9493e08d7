// The scene's module (quorvane-explorer.wasm, no SDL), which draws the
// picture, and the scene's facts the page sizes, times and places itself by,
// all read from it: the page keeps no copy of any.
import { wasmBytes } from "../shared.js";
import { text } from "./words.js";

// The module's exports, once loaded.
export let scene = null;
export let facts = null;

// A colour word of the module (r, g, b, a from the lowest byte up) as CSS writes it.
export const css = (rgba) => `#${[0, 8, 16].map((shift) => ((rgba >>> shift) & 255).toString(16).padStart(2, "0")).join("")}`;

// The module fetched (or taken from the page) and started, its colours
// given to `document`'s style sheets.
export async function loadScene(document) {
  // The module's file name, as the build names it (esbuild's define).
  const WASM = quorvaneExplorerWasm;
  const bytes = await wasmBytes(WASM, (file, why) => text("cannotFetch", { file, why }));
  await startScene(bytes, WASM);
  // The picture's colours, for the labels and the legend (explorer.css).
  const colours = {
    model: scene.quorvane_model_rgba(),
    green: scene.quorvane_green_rgba(),
    red: scene.quorvane_red_rgba(),
    "dim-green": scene.quorvane_dim_green_rgba(),
    "dim-red": scene.quorvane_dim_red_rgba(),
    guide: scene.quorvane_guide_rgba(),
  };
  for (const [name, rgba] of Object.entries(colours)) document.documentElement.style.setProperty(`--${name}`, css(rgba));
  return scene;
}

// The module instantiated from its bytes, not started yet (its _initialize):
// nothing to import but an exit, which no frame reaches.
export async function instantiateScene(bytes) {
  const exit = (status) => {
    throw new Error(`exit ${status}`);
  };
  const { instance } = await WebAssembly.instantiate(bytes, { wasi_snapshot_preview1: { proc_exit: exit } });
  return instance.exports;
}

// The scene's facts as the started module `exports` says them: the page's
// size, written into its HTML at build time too (web/module-facts.js), so
// that the page and its script read them from the one place.
export const factsOf = (exports) => ({
  width: exports.quorvane_width(),
  height: exports.quorvane_height(),
  periodMs: exports.quorvane_frame_period_ms(),
  move: { x: exports.quorvane_move_x(), y: exports.quorvane_move_y() },
  // The moves the module takes (the snapshot tool's too).
  moveRange: {
    x: [exports.quorvane_min_move_x(), exports.quorvane_max_move_x()],
    y: [exports.quorvane_min_move_y(), exports.quorvane_max_move_y()],
  },
  maxScale: exports.quorvane_max_scale(),
  // Unsigned, as the picture's words are read.
  background: exports.quorvane_background_rgba() >>> 0,
  halfWayOption: exports.quorvane_half_way_option(),
  pathOption: exports.quorvane_path_option(),
  pivotOption: exports.quorvane_pivot_option(),
  arcOption: exports.quorvane_arc_option(),
  paperOption: exports.quorvane_paper_option(),
  gridOption: exports.quorvane_grid_option(),
  modelOnlyOption: exports.quorvane_model_only_option(),
  // How far apart the grid's lines are, in pixels from the centre on.
  gridStep: exports.quorvane_grid_step(),
  // How far from its origin a copy's lit pixels lie at most.
  reach: exports.quorvane_copy_reach(),
});

// The module of `bytes` (named `WASM`) compiled and started, and its facts read.
export async function startScene(bytes, WASM) {
  let exports;
  try {
    exports = await instantiateScene(bytes);
  } catch (error) {
    throw new Error(text("cannotCompile", { file: WASM, why: error.message }));
  }
  exports._initialize();
  scene = exports;
  facts = factsOf(scene);
}

// Whether a copy with its origin at `point` (from the picture's centre) lies
// wholly outside the picture: every lit pixel of a copy lies within its
// reach of its origin, and the origin is farther than that from the picture.
export const outside = ({ x, y }) => outsideAt(x, y);

// The same for the origin at (x, y), nothing made: the labels ask at every frame.
const beyond = (along, size) => Math.max(0, Math.abs(along) - size / 2);
export const outsideAt = (x, y) => Math.hypot(beyond(x, facts.width), beyond(y, facts.height)) > facts.reach;

// The turn at `angle`, with the cos and sin the picture turns by, and where
// it carries red's origin: the move, turned.
export function turn({ angle, move }) {
  const c = scene.quorvane_cos(angle);
  const s = scene.quorvane_sin(angle);
  return { c, s, red: { x: c * move.x - s * move.y, y: s * move.x + c * move.y } };
}
