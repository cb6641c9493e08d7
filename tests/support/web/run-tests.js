// Runs the browser tests' files as `node --test` does, each in a process of
// its own, reported as TAP, but as many side by side as the machine has cores
// less one, and never fewer than two: `node --test` runs one file at a time on
// two cores, and Node.js 18 has no --test-concurrency. The largest files,
// which run longest, start first.
//   node ../support/web/run-tests.js [FILE...]   (in tests/web; every *.test.js by default)
import { readdirSync, statSync } from "node:fs";
import { availableParallelism } from "node:os";
import { run } from "node:test";
import { tap } from "node:test/reporters";

const named = process.argv.slice(2);
const files = (named.length ? named : readdirSync(".").filter((name) => name.endsWith(".test.js")))
  .map((name) => ({ name, size: statSync(name).size }))
  .sort((a, b) => b.size - a.size || (a.name < b.name ? -1 : 1))
  .map(({ name }) => name);

const stream = run({ files, concurrency: Math.max(2, availableParallelism() - 1) });
stream.on("test:fail", () => {
  process.exitCode = 1;
});
stream.compose(tap).pipe(process.stdout);
