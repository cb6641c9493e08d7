// A chain of transforms in the scene's module: its text set in the module,
// its distinct orders, their picture and their matrices, all as the module
// works them out. Nothing here computes a number of the chain again: this
// only carries text in and reads the module's answers out.
//
// chainScene(exports) takes the instantiated module's exports; nothing runs
// at import.

// A matrix as the module gives it: xx, xy, tx, yx, yy, ty.
const MATRIX_ENTRIES = 6;

export function chainScene(module) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const capacity = module.quorvane_chain_text_capacity();

  const floats = (at, count) => Array.from(new Float32Array(module.memory.buffer, at, count));
  const matrix = (at) => {
    const [xx, xy, tx, yx, yy, ty] = floats(at, MATRIX_ENTRIES);
    return { xx, xy, tx, yx, yy, ty };
  };

  // The chain `text` made the one drawn: { ok: true }; or, refused, the
  // module's sentence naming the step and why, the chain drawn unchanged.
  function setChain(text) {
    const buffer = new Uint8Array(module.memory.buffer, module.quorvane_chain_text(), capacity);
    const { read, written } = encoder.encodeInto(String(text), buffer);
    // A text cut short is given as longer than the buffer, which the module refuses.
    const length = read < String(text).length ? capacity + 1 : written;
    const said = module.quorvane_set_chain(length);
    if (said === 0) return { ok: true };
    return { error: decoder.decode(new Uint8Array(module.memory.buffer, module.quorvane_chain_said(), said)) };
  }

  // The copies the picture draws, each one distinct transform: its colours
  // (the module's words, r, g, b, a from the lowest byte up) and the orders
  // it stands for, each the steps' places in the text as written first to
  // last (the last applied first), the first of them the one it is drawn by.
  function orders() {
    const steps = module.quorvane_chain_step_count();
    const copies = Array.from({ length: module.quorvane_chain_copy_count() }, (_, copy) => ({
      rgba: module.quorvane_chain_copy_rgba(copy) >>> 0,
      dimRgba: module.quorvane_chain_copy_dim_rgba(copy) >>> 0,
      orders: [],
    }));
    for (let order = 0; order < module.quorvane_chain_order_count(); ++order) {
      const places = Array.from({ length: steps }, (_, place) => module.quorvane_chain_order_step(order, place));
      copies[module.quorvane_chain_order_copy(order)].orders.push({ order, steps: places });
    }
    return copies;
  }

  // The chain's picture at `angle` degrees with the extras `options` names
  // (the module's bits, as for the scene's picture), the steps in between of
  // copy `halfWayCopy` alone, or of every copy when it is -1: where the
  // module put its r, g, b, a bytes in its memory (as the scene's picture),
  // or 0 for a copy that is not there; drawChain gives the bytes themselves.
  const drawChainAt = (angle, { options = 0, halfWayCopy = -1 } = {}) => module.quorvane_draw_chain(angle, options, halfWayCopy);
  function drawChain(angle, how) {
    const at = drawChainAt(angle, how);
    if (at === 0) return null;
    const size = module.quorvane_width() * module.quorvane_height() * 4;
    return new Uint8ClampedArray(module.memory.buffer, at, size);
  }

  // At `angle` degrees: each step's matrix, each order's product (by the
  // order's number in orders()), and each copy's place, where it puts the
  // model's origin (for its label), all from the picture's centre with y down.
  function matrices(angle) {
    const stepMatrices = Array.from({ length: module.quorvane_chain_step_count() }, (_, step) =>
      matrix(module.quorvane_chain_step_matrix(step, angle)),
    );
    const orderMatrices = Array.from({ length: module.quorvane_chain_order_count() }, (_, order) =>
      matrix(module.quorvane_chain_order_matrix(order, angle)),
    );
    const places = Array.from({ length: module.quorvane_chain_copy_count() }, (_, copy) => {
      const [x, y] = floats(module.quorvane_chain_copy_place(copy, angle), 2);
      return { x, y };
    });
    return { steps: stepMatrices, orders: orderMatrices, places };
  }

  // Copy `copy`'s place at `angle` alone, written into `into` ({ x, y }),
  // for its label at every frame: nothing is made.
  let view = null;
  function placeInto(copy, angle, into) {
    const at = module.quorvane_chain_copy_place(copy, angle) / 4;
    if (view?.buffer !== module.memory.buffer) view = new Float32Array(module.memory.buffer);
    into.x = view[at];
    into.y = view[at + 1];
    return into;
  }

  return { setChain, orders, drawChain, drawChainAt, matrices, placeInto };
}
