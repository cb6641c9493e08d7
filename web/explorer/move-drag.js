// The move set by dragging its handle: where the handle stands for a move,
// and the move a drag asks for, both in the picture's own pixels. Nothing of
// the page here, so that it is checked on its own; the handle itself is
// move-handle.js.

// The handle's centre for `move`: the middle of the pixel the moved centre
// lies in (the point green ends about).
export const handleAt = (move, { width, height }) => ({ x: width / 2 + move.x + 0.5, y: height / 2 + move.y + 0.5 });

// A drag that starts at `point` on the handle: how far from the handle's
// centre it took hold, so that the handle does not jump under the pointer.
// None while a layer holds the move back (`held`, layers.js): the layer
// owns the picture's pointer then.
export function grab(state, point, facts, held = false) {
  if (held) return null;
  const at = handleAt(state.move, facts);
  return { x: point.x - at.x, y: point.y - at.y };
}

// The move for the pointer at `point`, held `by` (grab's): the pixel under
// the handle's centre, as whole pixels from the picture's centre, held in
// the range the fields take. None while a layer holds the move back.
export function moveAt(state, point, by, facts, held = false) {
  if (held) return null;
  const along = (at, size, [low, high]) => Math.min(high, Math.max(low, Math.floor(at) - size / 2));
  return { x: along(point.x - by.x, facts.width, facts.moveRange.x), y: along(point.y - by.y, facts.height, facts.moveRange.y) };
}
