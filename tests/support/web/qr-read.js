// QR codes read back by a real decoder, zbar's zbarimg (Debian's zbar-tools),
// and drawn for it as a plain bitmap (PBM), which it reads as well as a PNG.
import { spawnSync } from "node:child_process";

// The text of the one code in the image `file`, or null when zbarimg finds
// none (its status 4); any other failure throws with what it said.
export function readQr(file) {
  const run = spawnSync("zbarimg", ["--raw", "-q", file], { encoding: "utf8" });
  if (run.error) throw new Error(`zbarimg could not run (install zbar-tools): ${run.error.message}`);
  if (run.status === 4) return null;
  if (run.status !== 0) throw new Error(`zbarimg ${file} ended with status ${run.status}: ${run.stderr.trim()}`);
  // One line for each code found, each ended by a newline.
  return run.stdout.replace(/\n$/, "");
}

// A binary PBM (P4) of `side` x `side` cells, each `scale` x `scale` pixels,
// dark where `dark(x, y)` says.
export function pbm(side, scale, dark) {
  const width = side * scale;
  const rowBytes = Math.ceil(width / 8);
  const pixels = Buffer.alloc(rowBytes * width);
  for (let y = 0; y < width; ++y)
    for (let x = 0; x < width; ++x)
      if (dark(Math.floor(x / scale), Math.floor(y / scale))) pixels[y * rowBytes + (x >> 3)] |= 0x80 >> (x & 7);
  return Buffer.concat([Buffer.from(`P4\n${width} ${width}\n`), pixels]);
}
