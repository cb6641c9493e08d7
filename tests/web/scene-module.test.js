// The scene compiled to WebAssembly with no SDL: the frames it draws equal
// the native snapshot tool's, at the demo's move and at others.
//   QUORVANE_SCENE_WASM=build-explorer/quorvane-explorer.wasm QUORVANE_SNAPSHOT=build/quorvane-snapshot node --test
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { snapshotStill } from "../support/web/frames.js";
import { loadSceneModule, pictureRgb } from "../support/web/scene-module.js";

const wasm = process.env.QUORVANE_SCENE_WASM;
const snapshotTool = process.env.QUORVANE_SNAPSHOT;


test("the scene's module draws the snapshot tool's frames", { skip: !wasm && "QUORVANE_SCENE_WASM is not set" }, async () => {
  assert.ok(snapshotTool, "set QUORVANE_SNAPSHOT");
  const scene = await loadSceneModule(readFileSync(wasm));
  assert.deepEqual([scene.quorvane_width(), scene.quorvane_height(), scene.quorvane_frame_period_ms()], [640, 480, 20]);
  const demoMove = [scene.quorvane_move_x(), scene.quorvane_move_y()];
  const cases = [0, 1, 45, 90, 179, 359, 1000.5, -30].map((degrees) => [degrees, demoMove]);
  cases.push([37, [0, 0]], [90, [-150, 60]], [271, [319, -239]], [200, [-320, 239]]);
  for (const [degrees, [x, y]] of cases) {
    const native = snapshotStill(snapshotTool, degrees, { move: { x, y } }).rgb;
    assert.ok(pictureRgb(scene, degrees, { x, y }).equals(native), `${degrees} degrees, move (${x}, ${y})`);
  }
});
