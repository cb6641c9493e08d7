// The ideas behind the lesson's wrong answers: each wrong choice, and each
// wrong mark, column or angle that lies where one idea would put red, is
// named by that idea, so that the feedback can speak to it and a course
// platform's report can group a class's answers by it. The places are
// worked out from the scene's own numbers (steps.js's redAt), as the right
// answers are.
import { NEAR, distance, redAt } from "./steps.js";

// Each idea's id, as a course platform records it (an objective's id), and
// the key of the words that speak to it (lesson_idea_<key>).
export const IDEAS = {
  // Red is not moved at all: it stays at the centre.
  moveForgotten: "move-forgotten",
  // A turn by 0° still sends the copies apart.
  zeroTurnFlips: "zero-turn-flips",
  // Red turns about its own corner, where its move took it, not about the centre.
  aboutOwnCorner: "about-own-corner",
  // The turn goes anticlockwise, as on paper with y up.
  anticlockwise: "anticlockwise",
  // R·T read from left to right, as "turn, then move": its column the move itself.
  productLeftToRight: "product-left-to-right",
  // Red turns faster than green.
  fasterTurn: "faster-turn",
  // Red is moved farther than green.
  longerMove: "longer-move",
};

// The wrong choices' ideas, by step and choice.
const CHOICES = {
  coincide: { a: "moveForgotten", c: "zeroTurnFlips" },
  why: { a: "fasterTurn", c: "longerMove" },
};

// Where each idea puts red at the step's target angle, for a mark or a
// column: at the centre, where the move took it, or turned the other way.
const placesOf = (step, move) => [
  ["moveForgotten", { x: 0, y: 0 }],
  ["aboutOwnCorner", move],
  ["anticlockwise", redAt((360 - step.target) % 360, move)],
];

// The idea (its key in IDEAS) a wrong answer shows, where it shows one:
// `answer` as the step takes it (a choice's letter, a mark's place, a
// column, an angle), `move` the step's move.
export function ideaOf(step, answer, move) {
  if (step.kind === "choose") return CHOICES[step.key]?.[answer] ?? null;
  if (step.kind === "point") {
    const near = placesOf(step, move).filter(([, at]) => distance(answer, at) <= NEAR);
    near.sort(([, a], [, b]) => distance(answer, a) - distance(answer, b));
    return near[0]?.[0] ?? null;
  }
  if (step.kind === "column") {
    const columns = placesOf(step, move).map(([idea, at]) => [idea === "aboutOwnCorner" ? "productLeftToRight" : idea, at]);
    return columns.find(([, at]) => answer.x === Math.round(at.x) && answer.y === Math.round(at.y))?.[0] ?? null;
  }
  // An angle at which red would be where asked if it turned the other way.
  if (step.kind === "angle") return step.isRight((360 - answer) % 360, { move }) ? "anticlockwise" : null;
  return null;
}
