// The native snapshot tool's frames, and the search for the angle whose frame
// a screenshot shows.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { readPng } from "./png.js";

export class NativeFrames {
  constructor(snapshotTool) {
    this.tool = snapshotTool;
    this.dir = mkdtempSync(join(tmpdir(), "quorvane-frames-"));
    this.frames = new Map();
  }

  // The frame for an angle, as packed RGB.
  frame(degrees) {
    if (!this.frames.has(degrees)) {
      const file = join(this.dir, `${degrees}.png`);
      execFileSync(this.tool, [String(degrees), file]);
      this.frames.set(degrees, readPng(readFileSync(file)).rgb);
    }
    return this.frames.get(degrees);
  }

  // The angle of the frame that packed RGB bytes equal, searched from `from` on.
  angleOf(rgb, from) {
    for (let degrees = from; degrees < from + 1000; ++degrees) if (this.frame(degrees).equals(rgb)) return degrees;
    return undefined;
  }

  remove() {
    rmSync(this.dir, { recursive: true, force: true });
  }
}
