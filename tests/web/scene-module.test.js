// The scene compiled to WebAssembly with no SDL: the frames it draws equal
// the native snapshot tool's, at the demo's move and at others.
//   QUORVANE_SCENE_WASM=build-explorer/quorvane-explorer.wasm QUORVANE_SNAPSHOT=build/quorvane-snapshot node --test
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { readPng } from "../support/web/png.js";
import { loadSceneModule } from "../support/web/scene-module.js";

const wasm = process.env.QUORVANE_SCENE_WASM;
const snapshotTool = process.env.QUORVANE_SNAPSHOT;

const loadScene = () => loadSceneModule(wasm);

// The module's picture with no extras, which is the scene's frame, as packed
// RGB from its r, g, b, a bytes.
function rgbOf(scene, degrees, moveX, moveY) {
  const width = scene.quorvane_width();
  const height = scene.quorvane_height();
  const bytes = new Uint8Array(scene.memory.buffer, scene.quorvane_draw_picture(degrees, moveX, moveY, 0), width * height * 4);
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) rgb.set(bytes.subarray(i * 4, i * 4 + 3), i * 3);
  return rgb;
}

test("the scene's module draws the snapshot tool's frames", { skip: !wasm && "QUORVANE_SCENE_WASM is not set" }, async () => {
  assert.ok(snapshotTool, "set QUORVANE_SNAPSHOT");
  const scene = await loadScene();
  assert.deepEqual([scene.quorvane_width(), scene.quorvane_height(), scene.quorvane_frame_period_ms()], [640, 480, 20]);
  const dir = mkdtempSync(join(tmpdir(), "quorvane-scene-"));
  try {
    const demoMove = [scene.quorvane_move_x(), scene.quorvane_move_y()];
    const cases = [0, 1, 45, 90, 179, 359, 1000.5, -30].map((degrees) => [degrees, demoMove]);
    cases.push([37, [0, 0]], [90, [-150, 60]], [271, [319, -239]], [200, [-320, 239]]);
    for (const [degrees, [x, y]] of cases) {
      const file = join(dir, "frame.png");
      execFileSync(snapshotTool, [`--move=${x},${y}`, "--", String(degrees), file]);
      const native = readPng(readFileSync(file)).rgb;
      assert.ok(rgbOf(scene, degrees, x, y).equals(native), `${degrees} degrees, move (${x}, ${y})`);
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
