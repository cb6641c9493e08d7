// What a view makes for each whole degree (its words, its address), made
// once and kept while what it was made for stays the same: after one turn,
// playing makes no new string.

// `make(state)` makes the value at the state's angle. `at(state, a, b, c)`
// gives it, made anew for every angle once any of a, b, c (what it was made
// for: the language, the move's x and y, ...) differs from the last call's;
// the arguments are fixed, so that a frame makes no array. `held(angle)`
// is the value kept for `angle`, or null where none is; `forget()` drops
// every kept value.
export function perAngle(make) {
  const kept = new Array(360).fill(null);
  const madeFor = [undefined, undefined, undefined];
  const forget = () => kept.fill(null);
  function at(state, a, b, c) {
    if (madeFor[0] !== a || madeFor[1] !== b || madeFor[2] !== c) {
      forget();
      madeFor[0] = a;
      madeFor[1] = b;
      madeFor[2] = c;
    }
    kept[state.angle] ??= make(state);
    return kept[state.angle];
  }
  const held = (angle) => kept[angle];
  return { at, held, forget };
}
