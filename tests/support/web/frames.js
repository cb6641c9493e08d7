// The scene's facts, the native snapshot tool's stills and frames, and the
// one search for the angle whose frame a screenshot shows: shared by the
// browser tests and the browser benchmark.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { readPng } from "./png.js";

// The scene's facts (size, title, frame period, move, angles), which the build
// writes from the scene's own into the site beside the program's page.
export const readScene = (site) => JSON.parse(readFileSync(join(site, "scene.json"), "utf8"));

// The snapshot tool's still at `degrees`, as readPng reads it, written to
// `file`: at `move` (the scene's own where none is given), each pixel a
// `scale` x `scale` block, with the guides `show` names (none: the frame),
// or the copies of the chain of transforms `chain` (as --chain takes it).
export function writeStill(tool, degrees, file, { move, scale, show, chain } = {}) {
  const options = [show && `--show=${show}`, move && `--move=${move.x},${move.y}`, scale && `--scale=${scale}`, chain && `--chain=${chain}`].filter(Boolean);
  execFileSync(tool, [...options, "--", String(degrees), file]);
  return readPng(readFileSync(file));
}

// The same, written in a folder of its own that is removed after.
export function snapshotStill(tool, degrees, options) {
  const dir = mkdtempSync(join(tmpdir(), "quorvane-still-"));
  try {
    return writeStill(tool, degrees, join(dir, "still.png"), options);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

export class NativeFrames {
  constructor(snapshotTool, scene) {
    this.tool = snapshotTool;
    this.scene = scene;
    this.dir = mkdtempSync(join(tmpdir(), "quorvane-frames-"));
    this.frames = new Map();
  }

  // The frame for an angle, as packed RGB.
  frame(degrees) {
    if (!this.frames.has(degrees)) this.frames.set(degrees, writeStill(this.tool, degrees, join(this.dir, `${degrees}.png`)).rgb);
    return this.frames.get(degrees);
  }

  // The angle, from `from` to `to`, of the frame that packed RGB bytes equal.
  angleOf(rgb, from, to = from + 719) {
    for (let degrees = from; degrees <= to; ++degrees) if (this.frame(degrees).equals(rgb)) return degrees;
    return undefined;
  }

  // The most frames the demo can show in `elapsed` milliseconds: one at the
  // start, then one after each of its sleeps.
  mostFrames(elapsed) {
    return Math.floor(elapsed / this.scene.framePeriodMs) + 1;
  }

  // The angle a later screenshot shows, `first` the angle of an earlier one
  // and `elapsed` the milliseconds from the start of the earlier screenshot to
  // the end of the later one; undefined unless the picture turned as the demo
  // turns. That is at least one degree, and at most one degree a frame at the
  // most frames the demo makes (its frame loop sleeps a frame period after
  // each frame) in the time that passed; and less than a turn, since frames a
  // turn apart are mostly the same pixels, so a search beyond would find a
  // picture that stopped a turn ahead.
  laterAngle(rgb, first, elapsed) {
    return this.angleOf(rgb, first + 1, first + Math.min(359, this.mostFrames(elapsed)));
  }

  remove() {
    rmSync(this.dir, { recursive: true, force: true });
  }
}
