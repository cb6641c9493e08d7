// Reads a zip file as a course platform does, from its central directory:
// each entry's name and its bytes (stored or deflated).
import assert from "node:assert/strict";
import { inflateRawSync } from "node:zlib";

const END_SIGNATURE = 0x06054b50;
const CENTRAL_SIGNATURE = 0x02014b50;
const LOCAL_SIGNATURE = 0x04034b50;

// A map from each entry's name to its contents, in the zip's order.
export function readZip(bytes) {
  // The end record is the last thing in the file, before a comment of at most 64 KiB.
  let end = bytes.length - 22;
  while (end >= 0 && bytes.readUInt32LE(end) !== END_SIGNATURE) --end;
  assert.ok(end >= 0, "no end of central directory: not a zip");
  const count = bytes.readUInt16LE(end + 10);
  const entries = new Map();
  for (let at = bytes.readUInt32LE(end + 16), i = 0; i < count; ++i) {
    assert.equal(bytes.readUInt32LE(at), CENTRAL_SIGNATURE, `entry ${i}: not a central directory record`);
    const method = bytes.readUInt16LE(at + 10);
    const compressedSize = bytes.readUInt32LE(at + 20);
    const size = bytes.readUInt32LE(at + 24);
    const nameLength = bytes.readUInt16LE(at + 28);
    const extraLength = bytes.readUInt16LE(at + 30);
    const commentLength = bytes.readUInt16LE(at + 32);
    const local = bytes.readUInt32LE(at + 42);
    const name = bytes.toString("utf8", at + 46, at + 46 + nameLength);
    assert.equal(bytes.readUInt32LE(local), LOCAL_SIGNATURE, `${name}: no local header`);
    const start = local + 30 + bytes.readUInt16LE(local + 26) + bytes.readUInt16LE(local + 28);
    const compressed = bytes.subarray(start, start + compressedSize);
    assert.ok(method === 0 || method === 8, `${name}: compression method ${method}`);
    const data = method === 8 ? inflateRawSync(compressed) : Buffer.from(compressed);
    assert.equal(data.length, size, `${name}: ${data.length} bytes, the directory says ${size}`);
    entries.set(name, data);
    at += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}
