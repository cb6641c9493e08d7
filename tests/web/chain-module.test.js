// A chain of transforms in the scene's module, through chain-scene.js: its
// picture is the snapshot tool's --chain still, its orders are grouped as an
// independent computation here groups them, its matrices are those numbers,
// and a chain it refuses is refused with the tool's sentence and changes
// nothing.
//   QUORVANE_SCENE_WASM=build-explorer/quorvane-explorer.wasm QUORVANE_SNAPSHOT=build/quorvane-snapshot node --test
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { snapshotStill } from "../support/web/frames.js";
import { loadSceneModule, rgbOfRgba } from "../support/web/scene-module.js";
import { chainScene } from "../../web/explorer/chain-scene.js";

const wasm = process.env.QUORVANE_SCENE_WASM;
const snapshotTool = process.env.QUORVANE_SNAPSHOT;
const skip = !wasm && "QUORVANE_SCENE_WASM is not set";

const loadModule = () => loadSceneModule(readFileSync(wasm));

// Chains of every kind of step, both turns (about the origin and about a
// point), mirrors, fixed and animated angles, two to four steps.
const chains = [
  "translate(150,0) rotate(theta)",
  "rotate(theta,40,-30) translate(25)",
  "scale(-1,1) rotate(theta) translate(80,0)",
  "rotate(30) scale(-1,1) translate(80,40)",
  "translate(-100,60) rotate(theta) scale(2,0.5)",
  "scale(1.5,-1) rotate(theta,-20,10) rotate(-60,50,50) translate(-40,90)",
  "rotate(theta) rotate(theta,60,0) translate(10,10)",
  "translate(60) translate(60) rotate(theta)",
  "translate(100,0) rotate(theta) scale(2,1) rotate(30,5,5)",
];

test("the module's chain picture is the snapshot tool's --chain still", { skip }, async () => {
  assert.ok(snapshotTool, "set QUORVANE_SNAPSHOT");
  const module = await loadModule();
  const chain = chainScene(module);
  const every = module.quorvane_half_way_option() | module.quorvane_path_option() | module.quorvane_pivot_option() | module.quorvane_arc_option();
  for (const text of chains) {
    assert.deepEqual(chain.setChain(text), { ok: true }, text);
    // The plain still, and with every extra (the tool's --show), at fixed
    // and animated angles.
    for (const [degrees, options, show] of [
      [0, 0, undefined],
      [37, 0, undefined],
      [251.5, 0, undefined],
      [-30, 0, undefined],
      [120, every, "halfway,path,pivot,arc"],
    ]) {
      const native = snapshotStill(snapshotTool, degrees, { chain: text, show }).rgb;
      assert.ok(rgbOfRgba(chain.drawChain(degrees, { options })).equals(native), `${text} at ${degrees}, options ${options}`);
    }
  }
});

// The chain's steps read here on their own, for the computation below.
const number = String.raw`[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?`;
function stepsOf(text) {
  return [...text.matchAll(/(translate|rotate|scale)\(([^)]*)\)/g)].map(([, kind, inside]) => {
    const values = inside.split(/[\s,]+/).filter(Boolean);
    const at = (i) => Number(values[i]);
    assert.ok(values.every((v) => v === "theta" || new RegExp(`^${number}$`).test(v)), inside);
    if (kind === "translate") return { kind, x: at(0), y: values.length > 1 ? at(1) : 0 };
    if (kind === "scale") return { kind, x: at(0), y: values.length > 1 ? at(1) : at(0) };
    return { kind, theta: values[0] === "theta", degrees: at(0), x: values.length > 1 ? at(1) : 0, y: values.length > 1 ? at(2) : 0 };
  });
}

// A step's transform in double, as a matrix [xx, xy, tx, yx, yy, ty], at
// the animated angle `degrees`.
function stepMatrix(step, degrees) {
  if (step.kind === "translate") return [1, 0, step.x, 0, 1, step.y];
  if (step.kind === "scale") return [step.x, 0, 0, 0, step.y, 0];
  const a = ((step.theta ? degrees : step.degrees) * Math.PI) / 180;
  const [c, s] = [Math.cos(a), Math.sin(a)];
  // About (x, y): the point moved there, turned, moved back.
  return [c, -s, step.x - c * step.x + s * step.y, s, c, step.y - s * step.x - c * step.y];
}
// A bound on each entry's terms: the product of the steps' entries' sizes,
// a turn's cos and sin taken as 1.
function stepSize(step) {
  const [x, y] = [Math.abs(step.x), Math.abs(step.y)];
  if (step.kind === "rotate") return [1, 1, 2 * x + y, 1, 1, x + 2 * y];
  return stepMatrix(step, 0).map(Math.abs);
}
const times = ([a, b, c, d, e, f], [p, q, r, s, t, u]) => [a * p + b * s, a * q + b * t, a * r + b * u + c, d * p + e * s, d * q + e * t, d * r + e * u + f];
const productOf = (steps, order, degrees, matrixOf = stepMatrix) =>
  order.reduce((m, i) => times(m, matrixOf(steps[i], degrees)), [1, 0, 0, 0, 1, 0]);
const entries = ({ xx, xy, tx, yx, yy, ty }) => [xx, xy, tx, yx, yy, ty];

function permutations(n) {
  if (n === 0) return [[]];
  return permutations(n - 1).flatMap((p) => Array.from({ length: n }, (_, at) => [...p.slice(0, at), n - 1, ...p.slice(at)]));
}

// The orders of the steps, each once (one that only swaps equal steps is the
// same order), grouped by the transform they make at 13 angles, each group
// as its orders' texts of step places.
function oracleGroups(text) {
  const steps = stepsOf(text);
  const key = (order) => order.map((i) => JSON.stringify(steps[i])).join(" ");
  const seen = new Set();
  const orders = permutations(steps.length)
    .sort((a, b) => a.join() < b.join() ? -1 : 1)
    .filter((order) => !seen.has(key(order)) && seen.add(key(order)));
  const same = (a, b) =>
    Array.from({ length: 13 }, (_, k) => (360 * (k + 0.37)) / 13).every((degrees) => {
      const [p, q] = [productOf(steps, a, degrees), productOf(steps, b, degrees)];
      return p.every((v, i) => Math.abs(v - q[i]) <= 1e-9 * (1 + Math.abs(v)));
    });
  const groups = [];
  for (const order of orders) {
    const group = groups.find((g) => same(g[0], order));
    if (group) group.push(order);
    else groups.push([order]);
  }
  return groups.map((g) => g.map((order) => order.join(",")));
}

test("the module's orders and matrices are an independent computation's", { skip }, async () => {
  const chain = chainScene(await loadModule());
  // With the orders and copies worked out by hand where they are known.
  const table = [
    ...chains.map((text) => [text]),
    ["translate(1,2) translate(3,4)", 2, 1],
    ["rotate(30,10,0) rotate(theta,10,0)", 2, 1],
    ["rotate(30,-10,0) rotate(theta,10,0)", 2, 2],
    ["scale(-1) rotate(theta)", 2, 1],
    ["scale(-1,1) rotate(theta)", 2, 2],
    ["rotate(90) rotate(theta) translate(5,0)", 6, 4],
    ["scale(2,1) rotate(theta) rotate(126)", 6, 4],
    ["translate(10,0) rotate(theta) scale(2,1) rotate(30,5,5)", 24, 24],
    ["translate(1,0) translate(0,1) rotate(theta) rotate(theta)", 12, 9],
  ];
  for (const [text, orderCount, copyCount] of table) {
    assert.deepEqual(chain.setChain(text), { ok: true }, text);
    const copies = chain.orders();
    const groups = copies.map((copy) => copy.orders.map(({ steps }) => steps.join(",")));
    assert.deepEqual(groups, oracleGroups(text), text);
    if (orderCount !== undefined) {
      assert.equal(groups.flat().length, orderCount, text);
      assert.equal(copies.length, copyCount, text);
    }
    // No two copies share a colour.
    assert.equal(new Set(copies.map((copy) => copy.rgba)).size, copies.length, text);

    const steps = stepsOf(text);
    for (const degrees of [0, 33, 90, 251.5]) {
      const { steps: stepMatrices, orders, places } = chain.matrices(degrees);
      // Float against double: a few float roundings of the terms' sizes.
      const close = (got, want, sizes, what) =>
        got.forEach((v, i) =>
          assert.ok(Math.abs(v - want[i]) <= 1e-5 * (1 + sizes[i]), `${text} at ${degrees}: ${what} entry ${i}: ${v}, not ${want[i]}`),
        );
      steps.forEach((step, i) => close(entries(stepMatrices[i]), stepMatrix(step, degrees), stepSize(step), `step ${i}`));
      copies.forEach((copy, c) => {
        for (const { order, steps: written } of copy.orders) {
          const sizes = productOf(steps, written, degrees, stepSize);
          close(entries(orders[order]), productOf(steps, written, degrees), sizes, `order ${written}`);
        }
        // The copy's place: where its first order takes the origin.
        const first = copy.orders[0].steps;
        const [, , tx, , , ty] = productOf(steps, first, degrees);
        const [, , sx, , , sy] = productOf(steps, first, degrees, stepSize);
        close([places[c].x, places[c].y], [tx, ty], [sx, sy], `copy ${c}'s place`);
      });
    }
  }
});

test("a chain refused is refused with the tool's sentence, and the chain drawn stays", { skip }, async () => {
  assert.ok(snapshotTool, "set QUORVANE_SNAPSHOT");
  const chain = chainScene(await loadModule());
  const kept = "scale(-1,1) rotate(theta) translate(80,0)";
  assert.deepEqual(chain.setChain(kept), { ok: true });
  const picture = () => Buffer.from(chain.drawChain(75));
  const before = { orders: chain.orders(), matrices: chain.matrices(75), picture: picture() };
  const bad = [
    "skew(30)",
    "",
    "translate(1,2,3)",
    "rotate(30,1)",
    "scale(0) rotate(theta)",
    "scale(theta)",
    "translate(1e39)",
    "rotate(theta) translate(1) scale(2) rotate(5) translate(3)",
    "rotate(30)scale(2)",
    "rotate(30",
    "translate(1,,2)",
    "rotate(ÿ)",
  ];
  for (const text of bad) {
    const { error } = chain.setChain(text);
    assert.ok(error, text);
    const run = spawnSync(snapshotTool, ["--chain", text, "0", "never.png"], { encoding: "utf8" });
    assert.equal(run.status, 2, text);
    assert.equal(run.stderr.split("\n")[0], `quorvane-snapshot: --chain: ${error}: '${text}'`);
    assert.deepEqual({ orders: chain.orders(), matrices: chain.matrices(75), picture: picture() }, before, text);
  }
  // A text longer than the module takes is refused by the module too.
  const { error } = chain.setChain("translate(1) ".repeat(400));
  assert.match(error, /^a chain's text is at most \d+ bytes$/);
  assert.deepEqual(chain.orders(), before.orders);
  // A copy that is not there draws nothing.
  assert.equal(chain.drawChain(75, { halfWayCopy: before.orders.length }), null);
});
