// The labels beside each copy, over the picture (the picture itself stays
// the program's), each placed away from its copy: the model's above it,
// green's below the point it turns about, red's outwards from the centre.
// Where that side would take a label past the picture's edge, over a label
// placed before it or over a copy, the label tries the other sides of its
// copy, a quarter turn at a time, anticlockwise first (red's then goes
// above, clear of green's below), each also held inside the picture and
// stepped aside of the labels before it and of the copies; of those, it
// takes the one that covers the least (no label, then no copy) and moves
// it least. A copy wholly outside the picture has no label: the words say
// where it is.
import { page } from "./elements.js";
import { facts, outside, turn } from "./scene.js";

// Where each label would go, as boxes of its size `w` x `h`: on each side of
// its copy at `origin`, nearest edge at the copy's reach, and stepped aside of
// each box `inTheWay`; each held inside `room`, with what it covers of
// `placed` (2) and of the copies at `origins` (1), and how far it moved
// from the side it was meant for.
function candidates({ origin, toward, w, h }, { placed, origins, reach, room }) {
  const overLabel = (box) => placed.some((o) => box.left < o.left + o.w && o.left < box.left + w && box.top < o.top + o.h && o.top < box.top + h);
  const overCopy = (box) =>
    origins.some(({ x, y }) => Math.hypot(x - Math.min(Math.max(x, box.left), box.left + w), y - Math.min(Math.max(y, box.top), box.top + h)) < reach - 0.01);
  const sideBox = (side) => ({
    left: origin.x + side.x * reach + ((side.x - 1) / 2) * w,
    top: origin.y + side.y * reach + ((side.y - 1) / 2) * h,
  });
  const held = (box, meant) => {
    const left = Math.max(0, Math.min(box.left, room.width - w));
    const top = Math.max(0, Math.min(box.top, room.height - h));
    const covers = (overLabel({ left, top }) ? 2 : 0) + (overCopy({ left, top }) ? 1 : 0);
    return { left, top, covers, moved: Math.hypot(left - meant.left, top - meant.top) };
  };
  const sides = [toward, { x: toward.y, y: -toward.x }, { x: -toward.y, y: toward.x }, { x: -toward.x, y: -toward.y }].map(sideBox);
  // What a label may step aside of: the labels before it, and the square
  // round each copy's reach.
  const inTheWay = [...placed, ...origins.map(({ x, y }) => ({ left: x - reach, top: y - reach, w: 2 * reach, h: 2 * reach }))];
  return sides.flatMap((meant) => [
    held(meant, meant),
    ...inTheWay.flatMap((o) =>
      [
        { left: o.left - w, top: meant.top },
        { left: o.left + o.w, top: meant.top },
        { left: meant.left, top: o.top - h },
        { left: meant.left, top: o.top + o.h },
      ].map((aside) => held(aside, meant)),
    ),
  ]);
}

export function placeLabels(state, fitted) {
  page.labels.hidden = !state.labels;
  if (!state.labels || !facts || !fitted) return;
  const { red } = turn(state);
  const length = Math.hypot(red.x, red.y);
  const out = length >= 1 ? { x: red.x / length, y: red.y / length } : { x: 0, y: 1 };
  const places = [
    [page.label.model, { x: 0, y: 0 }, { x: 0, y: -1 }],
    [page.label.green, state.move, { x: 0, y: 1 }],
    [page.label.red, red, out],
  ];
  const scale = fitted.cssWidth / facts.width;
  const around = {
    placed: [],
    origins: places.map(([, copy]) => ({ x: (facts.width / 2 + copy.x) * scale, y: (facts.height / 2 + copy.y) * scale })),
    reach: facts.reach * scale,
    room: { width: fitted.cssWidth, height: fitted.cssHeight },
  };
  for (const [label, copy] of places) label.hidden = outside(copy);
  // Every size read before any label moves: one layout for the three.
  const sizes = places.map(([label]) => label.getBoundingClientRect());
  places.forEach(([label, , toward], k) => {
    if (label.hidden) return;
    const { width: w, height: h } = sizes[k];
    // The first best: ties go to the side tried first.
    const box = candidates({ origin: around.origins[k], toward, w, h }, around).reduce((best, b) =>
      b.covers < best.covers || (b.covers === best.covers && b.moved < best.moved) ? b : best,
    );
    around.placed.push({ left: box.left, top: box.top, w, h });
    // In shares of the picture, so that the printed picture, at another
    // size, has them at the same places.
    label.style.left = `${(100 * box.left) / fitted.cssWidth}%`;
    label.style.top = `${(100 * box.top) / fitted.cssHeight}%`;
  });
}
