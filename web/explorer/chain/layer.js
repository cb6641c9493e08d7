// The chain view as a layer over the explorer (layers.js): the chain's text
// in the state and the address (`chain=`, as written), drawn in the scene's
// place with every distinct order of its steps. The text is judged by the
// module once the view starts: one it refuses leaves the scene's own chain.
export const chain = {
  key: "chain",
  off: null,
  read: (written) => written,
  write: (text) => text,
  // The move belongs to the two copies; the view says its copies' places itself.
  holds: (state, what) => state.chain !== null && (what === "move" || what === "words"),
  report: null,
  // Opened on the scene's own chain: the move, after the turn.
  offer: { words: "chainOpen", value: (facts) => `translate(${facts.move.x},${facts.move.y}) rotate(theta)` },
  load: () => import("./view.js").then((view) => view.startChain),
};
