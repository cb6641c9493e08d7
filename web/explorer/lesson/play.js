// The lesson's "see" half: the picture played with the explorer's own time
// (time.js) from one angle to another, then held there, after which the
// lesson says what the learner sees. Reduced motion goes there at once. A
// pause by the learner ends the play where it was going.
import { follow, state } from "../state.js";
import { goTo, play } from "../time.js";
import { reducedMotion } from "../../shared.js";

let going = null;

// Called at every frame: the closure that ends the play is made in a
// function of its own, so that a frame makes no garbage here.
follow((shown) => {
  if (going && !(shown.playing && shown.angle < going.angle)) arrive();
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

export function playTo(from, angle, done) {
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

export const isPlaying = () => going !== null;

// The step changed while playing: what was going on is not told.
export const stopPlaying = () => (going = null);
