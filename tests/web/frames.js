// The native snapshot tool's frames, and the search for the angle whose frame
// a screenshot shows.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { readPng } from "./png.js";

// The most frames the demo can show in `elapsed` milliseconds: one at the
// start, then one after each 20 ms sleep.
export const mostFrames = (elapsed) => Math.floor(elapsed / 20) + 1;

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

  // The angle, from `from` to `to`, of the frame that packed RGB bytes equal.
  angleOf(rgb, from, to = from + 719) {
    for (let degrees = from; degrees <= to; ++degrees) if (this.frame(degrees).equals(rgb)) return degrees;
    return undefined;
  }

  // The angle a later screenshot shows, `first` the angle of an earlier one
  // and `elapsed` the milliseconds from the start of the earlier screenshot to
  // the end of the later one; undefined unless the picture turned as the demo
  // turns. That is at least one degree, and at most one degree a frame at the
  // most frames the demo makes (its frame loop sleeps 20 ms a frame) in the
  // time that passed; and less than a turn, since frames a turn apart are
  // mostly the same pixels, so a search beyond would find a picture that
  // stopped a turn ahead.
  laterAngle(rgb, first, elapsed) {
    return this.angleOf(rgb, first + 1, first + Math.min(359, mostFrames(elapsed)));
  }

  remove() {
    rmSync(this.dir, { recursive: true, force: true });
  }
}
