// The lesson's "see" half: the picture played with the explorer's own time
// (time.js) from one angle to another, then held there, after which the
// lesson says what the learner sees. Reduced motion goes there at once. A
// pause by the learner ends the play where it was going.

// The play of `store` (state.js) by `time`; `reducedMotion`, the reader
// asks for less motion.
export function makePlay({ store, time, reducedMotion }) {
  const { state } = store;
  const { goTo, play } = time;
  let going = null;

  // Called at every frame: the closure that ends the play is made in a
  // function of its own, so that a frame makes no garbage here.
  store.follow((state) => {
    if (going && !(state.playing && state.angle < going.angle)) arrive();
  });

  function arrive() {
    const { angle, done } = going;
    going = null;
    // After every view has shown this frame.
    queueMicrotask(() => {
      goTo(angle, { lesson: state.lesson }, { own: true });
      done();
    });
  }

  function playTo(from, angle, done) {
    going = null;
    goTo(from, { lesson: state.lesson });
    if (reducedMotion) {
      goTo(angle, { lesson: state.lesson });
      done();
      return;
    }
    play();
    going = { angle, done };
  }

  const isPlaying = () => going !== null;

  // The step changed while playing: what was going on is not told.
  const stopPlaying = () => (going = null);

  return { playTo, isPlaying, stopPlaying };
}
