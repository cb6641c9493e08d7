// The stages played: each copy's two steps in order, drawn by the module one
// stage at a time (quorvane_draw_stage): green turns at the centre, then
// slides by the move; red slides by the move, then swings about the
// centre. Each stage is named in the why sentence's place as it begins,
// and said once. Paused, they go stage by stage; with reduced motion
// each stage's end is shown alone, one after the other. The stages show
// the state's angle and move and change neither: when they end, or are
// ended, the picture is the state's again, playing if it was.
//
// The state says which stage shows (`stage`: null while the stages do not
// show; else its `index`, whether they are `running`, and whether the turn
// `resumes` after them); how far into it they are is their own clock's, as
// the angle is the state's and the turn's phase time's.
import { scene } from "./scene.js";
import { number, text } from "./words.js";
import { writePlain } from "./write.js";
import { STAGE_KEYS, FRACTIONS, endOf, positionAt } from "./stages-plan.js";

const LAST = STAGE_KEYS.length - 1;

// The changes that leave the stages playing: what they do not show, or show
// in other words. Any other change of the state (the angle, the move, the
// turn played, the Show boxes) is the reader's to see: the stages end there.
const KEPT = new Set(["language", "speed", "labels", "saveScale"]);

// The words that name the stage `state` shows, at its angle and move.
export const stageWords = (state) =>
  text(STAGE_KEYS[state.stage.index], { angle: number(state.angle), x: number(state.move.x), y: number(state.move.y) });

// Any change but the stages' own or one they keep ends them (a rule of the
// state, state.js).
export function endsStages(state, patch) {
  if (state.stage === null || Object.hasOwn(patch, "stage")) return null;
  for (const name of Object.keys(patch)) if (!KEPT.has(name)) return { stage: null };
  return null;
}

// The stages of `store`'s state (state.js) in `elements`, on `window`'s frames:
// `time` is time.js's, `showStage` picture.js's, `say` the live region's.
export function makeStages({ elements, store, time, window, showStage, say, reducedMotion }) {
  const { state, change } = store;
  const { pause, play } = time;
  const { document } = window;
  // The time into the stages (at the speed's pace) and the last frame's time.
  const clock = new Float64Array(2);
  // The stage and the fraction of it drawn, and those of the frame being
  // worked out.
  const shown = new Int32Array(2);
  const next = new Int32Array(2);
  let animation = 0;

  // The stage the state shows, at the fraction reached: drawn as the picture.
  const drawStage = (state) => showStage(scene.quorvane_draw_stage(state.angle, state.move.x, state.move.y, shown[0], shown[1] / FRACTIONS));

  // To `next`: a new stage goes through the state, and is said once.
  function draw() {
    const changedStage = next[0] !== shown[0];
    shown[0] = next[0];
    shown[1] = next[1];
    if (!changedStage) return drawStage(state);
    change({ stage: { ...state.stage, index: shown[0] } }, { own: true });
    say(stageWords(state));
  }

  function tick(now) {
    clock[0] += (now - clock[1]) * (reducedMotion ? 1 : state.speed);
    clock[1] = now;
    positionAt(clock[0], reducedMotion, next);
    if (next[0] > LAST) return end();
    if (next[0] !== shown[0] || next[1] !== shown[1]) draw();
    animation = window.requestAnimationFrame(tick);
  }

  function run(on) {
    window.cancelAnimationFrame(animation);
    if (on)
      animation = window.requestAnimationFrame((now) => {
        clock[1] = now;
        tick(now);
      });
    if (state.stage.running !== on) change({ stage: { ...state.stage, running: on } }, { own: true });
  }

  function begin() {
    const resumes = state.playing;
    if (state.playing) pause();
    clock[0] = 0;
    positionAt(0, reducedMotion, next);
    shown[0] = next[0];
    shown[1] = next[1];
    change({ stage: { index: shown[0], running: true, resumes } }, { own: true });
    say(stageWords(state));
    run(true);
  }

  // The stages over: the state's own picture and sentence; the turn playing
  // again if it was.
  function end() {
    const { resumes } = state.stage;
    window.cancelAnimationFrame(animation);
    change({ stage: null }, { own: true });
    if (resumes) play({ own: true });
  }

  // Paused, to the end of the stage before (from the first, to its start) or
  // of the next.
  function stageBy(delta) {
    const [stage, fraction] = shown;
    let to = stage + delta;
    if (delta > 0 && fraction < FRACTIONS) to = stage;
    if (delta < 0 && fraction < FRACTIONS) to = stage - 1;
    if (to < 0) {
      clock[0] = 0;
      positionAt(0, reducedMotion, next);
    } else {
      clock[0] = endOf(Math.min(to, LAST), reducedMotion);
      next[0] = Math.min(to, LAST);
      next[1] = FRACTIONS;
    }
    draw();
    showButtons(state);
  }

  // The buttons, as the state has the stages; the stages' own frames stop
  // once the state shows them no longer (ended by the reader's change).
  function showButtons(state) {
    const { stage } = state;
    const active = stage !== null;
    const running = active && stage.running;
    if (!running) window.cancelAnimationFrame(animation);
    writePlain(elements.stagesPlay, text(!active ? "playStages" : running ? "pauseStages" : "resumeStages"));
    const atStart = shown[0] === 0 && (shown[1] === 0 || reducedMotion);
    const atEnd = shown[0] === LAST && shown[1] === FRACTIONS;
    // Offered only while the stages show, so that they take no room otherwise.
    for (const button of [elements.stageBack, elements.stageForward, elements.stagesEnd]) if (button.hidden === active) button.hidden = !active;
    elements.stageBack.disabled = active && (running || atStart);
    elements.stageForward.disabled = active && (running || atEnd);
    // A button that has just been disabled would drop the focus to the page.
    if (elements.stages.contains(document.activeElement) && (document.activeElement.disabled || document.activeElement.hidden)) elements.stagesPlay.focus();
  }

  // The stages' view of the state: their buttons, where the stages or the words changed.
  function followState(state, changed) {
    if (changed.has("stage") || changed.has("language")) showButtons(state);
  }

  function connectStages() {
    elements.stagesPlay.addEventListener("click", () => (state.stage === null ? begin() : run(!state.stage.running)));
    elements.stageBack.addEventListener("click", () => stageBy(-1));
    elements.stageForward.addEventListener("click", () => stageBy(1));
    elements.stagesEnd.addEventListener("click", () => end());
    // The printed handout is of the state's picture (save.js draws it).
    window.addEventListener("beforeprint", () => state.stage !== null && end());
    showButtons(state);
  }

  return { drawStage, followState, connectStages };
}
