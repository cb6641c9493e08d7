// Play the steps: each copy's two steps in order, drawn by the module one
// stage at a time (quorvane_draw_stage): green turns at the centre, then
// slides by the move; red slides by the move, then swings about the
// centre. Each stage is named in the why sentence's place as it begins,
// and said once. Paused, the steps go stage by stage; with reduced motion
// each stage's end is shown alone, one after the other. The steps show
// the state's angle and move and change neither: when they end, or are
// ended, the picture is the state's again, playing if it was.
import { scene } from "./scene.js";
import { number, text } from "./words.js";
import { writePlain } from "./write.js";
import { STAGE_KEYS, STEPS, endOf, positionAt } from "./stages-plan.js";

const LAST = STAGE_KEYS.length - 1;

// The changes that leave the steps playing: what they do not show, or show
// in other words. Any other change of the state (the angle, the move, the
// turn played, the Show boxes) is the reader's to see: the steps end there.
const KEPT = new Set(["language", "speed", "labels", "saveScale"]);

// The steps of `store`'s state (state.js) in `page`, on `window`'s frames:
// `time` is time.js's, `drawPicture` and `showStage` picture.js's,
// `showInstead` why.js's, `say` the live region's.
export function makeStages({ page, store, time, window, drawPicture, showStage, showInstead, say, reducedMotion }) {
  const { state } = store;
  const { pause, play } = time;
  const { document } = window;
  // The time into the steps (at the speed's pace) and the last frame's time.
  const clock = new Float64Array(2);
  // The stage and step shown, and those of the frame being worked out.
  const shown = new Int32Array(2);
  const next = new Int32Array(2);
  let active = false;
  let running = false;
  let wasPlaying = false;
  // A change of the state the steps make themselves (pausing the turn), which
  // does not end them.
  let own = false;
  let animation = 0;

  const named = (stage) => text(STAGE_KEYS[stage], { angle: number(state.angle), x: number(state.move.x), y: number(state.move.y) });

  function draw(stage, step) {
    const changedStage = stage !== shown[0];
    shown[0] = stage;
    shown[1] = step;
    showStage(scene.quorvane_draw_stage(state.angle, state.move.x, state.move.y, stage, step / STEPS));
    if (!changedStage) return;
    const words = named(stage);
    showInstead(words, state);
    say(words);
  }

  function tick(now) {
    clock[0] += (now - clock[1]) * (reducedMotion ? 1 : state.speed);
    clock[1] = now;
    positionAt(clock[0], reducedMotion, next);
    if (next[0] > LAST) return end();
    if (next[0] !== shown[0] || next[1] !== shown[1]) draw(next[0], next[1]);
    animation = window.requestAnimationFrame(tick);
  }

  function run(on) {
    running = on;
    window.cancelAnimationFrame(animation);
    if (on)
      animation = window.requestAnimationFrame((now) => {
        clock[1] = now;
        tick(now);
      });
    showButtons();
  }

  function begin() {
    active = true;
    wasPlaying = state.playing;
    own = true;
    if (state.playing) pause();
    own = false;
    clock[0] = 0;
    shown[0] = -1;
    positionAt(0, reducedMotion, next);
    draw(next[0], next[1]);
    run(true);
  }

  // The steps over: the state's own picture and sentence; `restore`, the turn
  // playing again if it was (not when the reader changed the state instead).
  function end(restore = true) {
    active = false;
    run(false);
    showInstead(null, state);
    drawPicture(state);
    if (restore && wasPlaying) {
      own = true;
      play({ own: true });
      own = false;
    }
    showButtons();
  }

  // Paused, to the end of the stage before (from the first, to its start) or
  // of the next.
  function stepTo(delta) {
    const [stage, step] = shown;
    let to = stage + delta;
    if (delta > 0 && step < STEPS) to = stage;
    if (delta < 0 && step < STEPS) to = stage - 1;
    if (to < 0) {
      clock[0] = 0;
      positionAt(0, reducedMotion, next);
    } else {
      clock[0] = endOf(Math.min(to, LAST), reducedMotion);
      next[0] = Math.min(to, LAST);
      next[1] = STEPS;
    }
    draw(next[0], next[1]);
    showButtons();
  }

  function showButtons() {
    const key = !active ? "playSteps" : running ? "pauseSteps" : "resumeSteps";
    writePlain(page.stepsPlay, text(key));
    const atStart = shown[0] === 0 && (shown[1] === 0 || reducedMotion);
    const atEnd = shown[0] === LAST && shown[1] === STEPS;
    // Offered only while the steps show, so that they take no room otherwise.
    for (const button of [page.stageBack, page.stageForward, page.stepsEnd]) if (button.hidden === active) button.hidden = !active;
    page.stageBack.disabled = active && (running || atStart);
    page.stageForward.disabled = active && (running || atEnd);
    // A button that has just been disabled would drop the focus to the page.
    if (page.steps.contains(document.activeElement) && (document.activeElement.disabled || document.activeElement.hidden)) page.stepsPlay.focus();
  }

  function followState(shownState, changed) {
    if (own) return;
    if (!active) {
      if (changed.has("language")) showButtons();
      return;
    }
    for (const name of changed)
      if (!KEPT.has(name)) return end(false);
    // The other views drew the state's picture and words: the stage's again.
    showStage(scene.quorvane_draw_stage(shownState.angle, shownState.move.x, shownState.move.y, shown[0], shown[1] / STEPS));
    showInstead(named(shown[0]), shownState);
    showButtons();
  }

  function connectSteps() {
    page.stepsPlay.addEventListener("click", () => (!active ? begin() : run(!running)));
    page.stageBack.addEventListener("click", () => stepTo(-1));
    page.stageForward.addEventListener("click", () => stepTo(1));
    page.stepsEnd.addEventListener("click", () => end());
    // The printed handout is of the state's picture (save.js draws it).
    window.addEventListener("beforeprint", () => active && end());
    showButtons();
  }

  return { followState, connectSteps };
}
