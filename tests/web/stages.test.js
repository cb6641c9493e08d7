// The why sentence beside the picture and Play the steps: the sentence on
// the screen with the picture wherever the explorer is shown, following the
// move, the angle and the language, and not a live region; the stages played
// in order, each frame the module's own for its stage (the module's stages
// are checked natively against frames worked out by hand), each stage
// named in the words of what its frame shows, stepped stage by stage when
// paused, still with reduced motion, and the state as it was when they end.
//   QUORVANE_EXPLORER_SITE=build-explorer/site node --test stages.test.js
// With QUORVANE_SCREENSHOTS=DIR it also saves what each screen showed there.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { animationFrames } from "../support/web/animation.js";
import { withBrowser } from "../support/web/browser.js";
import { openExplorer } from "../support/web/explorer.js";
import { serveExplorerSite } from "../support/web/explorer-site.js";
import { chooseLanguage } from "../support/web/language.js";
import { tables } from "../../web/explorer/strings/tables.js";
import { STAGE_KEYS, FRACTIONS } from "../../web/explorer/stages-plan.js";

const served = serveExplorerSite();
const { skip } = served;
const shots = process.env.QUORVANE_SCREENSHOTS;
const LAPTOP = { viewport: { width: 1366, height: 768 } };
const PHONE = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// A template of the tables filled as the page fills it (numbers in plain
// digits here, the minus sign U+2212).
const fill = (template, values) => template.replace(/\{(\w+)\}/g, (_, name) => String(values[name]).replace("-", "\u2212"));

// Playing, how far the turn may have gone on once the stages end, before the
// test reads the angle: a few frames on a slow machine.
const TURN_AFTER = 30;

// In the page: a second instance of the module, and the hash of every frame
// it draws for the stages at this angle and move, by stage and fraction, and of
// the state's own picture; then, from now on, the hash of the canvas and the
// sentence at every animation frame.
function record(page, { angle, move }) {
  return page.evaluate(
    async ([degrees, x, y, fractions, stages, turnAfter]) => {
      const { instance } = await WebAssembly.instantiateStreaming(fetch("quorvane-explorer.wasm"), { wasi_snapshot_preview1: { proc_exit() {} } });
      instance.exports._initialize();
      const module = instance.exports;
      const size = module.quorvane_width() * module.quorvane_height();
      const hash = (words) => {
        let h = 2166136261;
        for (let k = 0; k < words.length; ++k) h = Math.imul(h ^ words[k], 16777619);
        return h >>> 0;
      };
      const at = (pointer) => hash(new Int32Array(module.memory.buffer, pointer, size));
      // Some frames are alike (green turned and not yet slid, or anything at
      // 0°): each hash keeps every frame it may be.
      const known = new Map();
      const add = (h, frame) => known.set(h, [...(known.get(h) ?? []), frame]);
      // The state's picture at the angle the stages began at and, playing, at
      // each angle the turn goes on to once they end, until the recording stops.
      for (let ahead = 0; ahead < turnAfter; ++ahead) add(at(module.quorvane_draw_picture((degrees + ahead) % 360, x, y, 0)), "picture");
      for (let stage = 0; stage < stages; ++stage)
        for (let n = 0; n <= fractions; ++n) add(at(module.quorvane_draw_stage(degrees, x, y, stage, n / fractions)), `${stage}:${n}`);
      const canvas = document.getElementById("canvas");
      const context = canvas.getContext("2d");
      window.shown = [];
      let last = null;
      window.seen = () => {
        const frames = known.get(hash(new Int32Array(context.getImageData(0, 0, canvas.width, canvas.height).data.buffer))) ?? [];
        const words = document.getElementById("why").textContent;
        const now = { frames, words };
        if (last && JSON.stringify(last) === JSON.stringify(now)) return;
        window.shown.push(now);
        last = now;
      };
      const each = () => {
        window.seen();
        window.recording = requestAnimationFrame(each);
      };
      each();
      // The module's own count of stages, and nothing drawn for one out of range.
      const count = module.quorvane_stage_count();
      const outside = [module.quorvane_draw_stage(degrees, x, y, -1, 1), module.quorvane_draw_stage(degrees, x, y, count, 1)];
      return { size: [canvas.width, canvas.height], count, outside };
    },
    [angle, move.x, move.y, FRACTIONS, STAGE_KEYS.length, TURN_AFTER],
  );
}
const recorded = (page) => page.evaluate(() => (window.seen(), window.shown.splice(0)));

const stageWords = (language, stage, { angle, move }) => fill(tables[language][STAGE_KEYS[stage]], { angle, x: move.x, y: move.y });

// The why sentence as the reader reads it at the states the stages are
// played at, each written out here.
const WHY_PLAYED = {
  en: "Why: green turns while its origin is at the centre, so it turns in place; red is moved by (120, \u221240) first, so the turn carries it round the centre.",
  de: "Warum: Grün dreht sich, während sein Ursprung noch in der Mitte ist, also auf der Stelle; Rot wird zuerst um (120; \u221240) verschoben, also trägt es die Drehung um die Mitte.",
};
const WHY_PAUSED_FR =
  "Pourquoi\u00a0: la verte tourne quand son origine est encore au centre, donc sur place\u00a0; la rouge est d’abord translatée de (\u2212100\u00a0; 50), donc la rotation l’entraîne autour du centre.";
const WHY_AT_ZERO_ES =
  "A 0° nada ha girado: las dos copias están sobre el modelo trasladado (150; 0). Luego la verde gira sobre sí misma; la roja, trasladada primero, gira alrededor del centro.";

// Each recorded frame as [stage, step], the picture's as null: the frame
// the sentence names, which must be one the module draws for it (of the
// frames alike, the farthest through its stage); the picture's sentence is
// `why`.
function stagesOf(shown, language, at, why) {
  return shown.map(({ frames, words }) => {
    const stage = STAGE_KEYS.findIndex((_, k) => words === stageWords(language, k, at));
    if (stage < 0) {
      assert.equal(words, why, "neither the why nor a stage's words");
      assert.ok(frames.includes("picture"), `the why shown with a frame other than the picture (${frames})`);
      return null;
    }
    const fractions = frames.filter((frame) => frame.startsWith(`${stage}:`)).map((frame) => Number(frame.split(":")[1]));
    assert.ok(fractions.length > 0, `stage ${stage} named with a frame of none of its fractions (${frames})`);
    return [stage, Math.max(...fractions)];
  });
}

// What each stage's words say its frame shows at its end: which copy, and
// where its origin has come to from the centre. At 90° the turn takes
// (x, y) to (-y, x), clockwise on the screen.
const MOVED = { x: 120, y: -40 };
const STAGE_ENDS = {
  stageGreenTurns: { copy: "green", at: { x: 0, y: 0 } },
  stageGreenSlides: { copy: "green", at: MOVED },
  stageRedSlides: { copy: "red", at: MOVED },
  stageRedSwings: { copy: "red", at: { x: -MOVED.y, y: MOVED.x } },
};

test("each stage's words name the frame the module draws for it: at its end, that copy where the words leave it", { skip }, async () => {
  const wasm = readFileSync(join(served.site, "quorvane-explorer.wasm"));
  const { instance } = await WebAssembly.instantiate(wasm, { wasi_snapshot_preview1: { proc_exit() {} } });
  instance.exports._initialize();
  const module = instance.exports;
  const [width, height] = [module.quorvane_width(), module.quorvane_height()];
  const colours = { green: module.quorvane_green_rgba() >>> 0, red: module.quorvane_red_rgba() >>> 0 };
  for (const [stage, key] of STAGE_KEYS.entries()) {
    const { copy, at } = STAGE_ENDS[key];
    const frame = new Uint32Array(module.memory.buffer, module.quorvane_draw_stage(90, MOVED.x, MOVED.y, stage, 1), width * height);
    // The copy's outline pixels average within a few pixels of its origin
    // (the model's within 8): far nearer than any other stage's place.
    let [count, x, y] = [0, 0, 0];
    frame.forEach((word, i) => {
      if (word !== colours[copy]) return;
      count += 1;
      x += (i % width) - width / 2;
      y += Math.floor(i / width) - height / 2;
    });
    const centre = { x: x / count, y: y / count };
    assert.ok(count > 0 && Math.hypot(centre.x - at.x, centre.y - at.y) < 20, `${key}, the module's stage ${stage}: ${copy} about ${centre.x}, ${centre.y}, not ${at.x}, ${at.y}`);
  }
});

test("Play the steps plays the four stages in order, each frame the module's for its stage and named; the state then comes back", { skip }, () =>
  withBrowser(async (browser) => {
    for (const [language, paused] of [["en", true], ["de", false]]) {
      const { page, problems } = await openExplorer(browser, `${served.server.url}?lang=${language}&angle=90&move=120,-40${paused ? "&paused" : ""}`, LAPTOP);
      // The stages show the angle of the moment (playing, the one the turn had
      // reached): the frames to know are those of that angle.
      await page.locator("#stages-play").click();
      const startAngle = Number(await page.locator("#angle-slider").inputValue());
      const at = { angle: startAngle, move: { x: 120, y: -40 } };
      const { size, count, outside } = await record(page, at);
      assert.deepEqual(size, [640, 480], "the canvas is not the picture's own size");
      assert.deepEqual([count, ...outside], [STAGE_KEYS.length, 0, 0], "the module's stages");
      await page.waitForFunction((words) => document.getElementById("stages-play").textContent === words, tables[language].playStages, { timeout: 30000 });
      const order = stagesOf(await recorded(page), language, at, WHY_PLAYED[language]).filter(Boolean);
      // In order, through every stage, and each held at its end.
      for (let k = 1; k < order.length; ++k)
        assert.ok(order[k][0] > order[k - 1][0] || (order[k][0] === order[k - 1][0] && order[k][1] > order[k - 1][1]), `${JSON.stringify(order[k - 1])} then ${JSON.stringify(order[k])}`);
      for (let stage = 0; stage < STAGE_KEYS.length; ++stage) {
        const fractions = order.filter(([s]) => s === stage).map(([, n]) => n);
        assert.ok(fractions.length >= 4 && fractions.includes(FRACTIONS), `${language}: stage ${stage} shown at fractions ${fractions}`);
      }
      // The angle, the move and the turn as they were; the labels back.
      // (Playing, the turn goes on from there at once.)
      const ahead = (Number(await page.locator("#angle-slider").inputValue()) - startAngle + 360) % 360;
      assert.ok(paused ? ahead === 0 : ahead < TURN_AFTER, `the angle is ${ahead}° past the one the stages began at`);
      assert.deepEqual([await page.locator("#move-x").inputValue(), await page.locator("#move-y").inputValue()], ["120", "-40"]);
      assert.equal(await page.locator("#play").textContent(), tables[language][paused ? "play" : "pause"]);
      assert.equal(await page.locator("#labels").isHidden(), false, "the labels did not come back");
      if (!paused) await page.waitForFunction((from) => document.getElementById("angle-slider").value !== String(from), startAngle);
      assert.deepEqual(problems, []);
      await page.close();
    }
  }));

test("paused, the stages go stage by stage, forward and back, named as they go; ended, the picture is the state's again", { skip }, () =>
  withBrowser(async (browser) => {
    const at = { angle: 30, move: { x: -100, y: 50 } };
    const { page, problems } = await openExplorer(browser, `${served.server.url}?lang=fr&angle=30&move=-100,50&paused`, LAPTOP);
    await record(page, at);
    await page.locator("#stages-play").click();
    await page.locator("#stages-play").click();
    assert.equal(await page.locator("#stages-play").textContent(), tables.fr.resumeStages);
    await recorded(page);
    const stepped = [];
    const press = async (id) => {
      await recorded(page);
      await page.locator(id).click();
      await animationFrames(page);
      const shown = stagesOf(await recorded(page), "fr", at, WHY_PAUSED_FR);
      assert.equal(shown.length, 1, `${id}: ${JSON.stringify(shown)}`);
      stepped.push(shown[0]);
    };
    // To the end of each stage in turn, then back to the first's start.
    for (let k = 0; k < 4; ++k) await press("#stage-forward");
    assert.equal(await page.locator("#stage-forward").isDisabled(), true, "Next stage past the last");
    for (let k = 0; k < 4; ++k) await press("#stage-back");
    assert.equal(await page.locator("#stage-back").isDisabled(), true, "Previous stage before the first");
    const ends = [0, 1, 2, 3].map((stage) => [stage, FRACTIONS]);
    assert.deepEqual(stepped, [...ends, ...ends.slice(0, 3).reverse(), [0, 0]]);
    await page.locator("#stages-end").click();
    // The picture with the why sentence (stagesOf checks both).
    assert.deepEqual(stagesOf(await recorded(page), "fr", at, WHY_PAUSED_FR), [null]);
    assert.equal(await page.locator("#stage-back").isHidden(), true);
    assert.equal(await page.locator("#play").textContent(), tables.fr.play);
    // A change of the state while the stages show ends them, on the new state.
    await page.locator("#stages-play").click();
    await page.locator("#forward").click();
    assert.equal(await page.locator("#stages-play").textContent(), tables.fr.playStages);
    assert.equal(await page.locator("#why").textContent(), WHY_PAUSED_FR);
    assert.deepEqual(problems, []);
  }));

test("with reduced motion the stages are shown one after the other, each at its end, without the motion", { skip }, () =>
  withBrowser(async (browser) => {
    const at = { angle: 0, move: { x: 150, y: 0 } };
    const { page, problems } = await openExplorer(browser, `${served.server.url}?lang=es`, { ...LAPTOP, reducedMotion: "reduce" });
    await record(page, at);
    await page.locator("#stages-play").click();
    await page.waitForFunction((words) => document.getElementById("stages-play").textContent === words, tables.es.playStages, { timeout: 30000 });
    const order = stagesOf(await recorded(page), "es", at, WHY_AT_ZERO_ES).filter(Boolean);
    // At 0° the turns are nothing: green's first stage is the model itself.
    assert.deepEqual(order, [0, 1, 2, 3].map((stage) => [stage, FRACTIONS]));
    assert.deepEqual(problems, []);
  }));

// The why sentence as each change of the fields leaves it, from 30° and
// (80, −20): the field changed (none, as the address opens it), the move
// then, the key of the sentence's words, and the sentence in English and in
// French (whose pairs take a semicolon). The other languages are read
// against the sentence of that key in their table, filled with that move.
const NO_MOVE = {
  en: "With no move, both copies turn in place at the centre and lie on each other: the order matters only when there is a move.",
  fr: "Sans translation, les deux copies tournent sur place au centre et se superposent\u00a0: l’ordre ne compte que s’il y a une translation.",
};
const WHY_FOLLOWS = [
  { set: null, move: { x: 80, y: -20 }, key: "why", en: "Why: green turns while its origin is at the centre, so it turns in place; red is moved by (80, \u221220) first, so the turn carries it round the centre.", fr: "Pourquoi\u00a0: la verte tourne quand son origine est encore au centre, donc sur place\u00a0; la rouge est d’abord translatée de (80\u00a0; \u221220), donc la rotation l’entraîne autour du centre." },
  { set: ["#move-y", "35"], move: { x: 80, y: 35 }, key: "why", en: "Why: green turns while its origin is at the centre, so it turns in place; red is moved by (80, 35) first, so the turn carries it round the centre.", fr: "Pourquoi\u00a0: la verte tourne quand son origine est encore au centre, donc sur place\u00a0; la rouge est d’abord translatée de (80\u00a0; 35), donc la rotation l’entraîne autour du centre." },
  { set: ["#angle-field", "0"], move: { x: 80, y: 35 }, key: "whyAtZero", en: "At 0° nothing has turned: both copies lie on the model moved by (80, 35). Then green turns in place; red, moved first, is carried round the centre.", fr: "À 0°, rien n’a tourné\u00a0: les deux copies sont sur le modèle translaté de (80\u00a0; 35). Ensuite la verte tourne sur place\u00a0; la rouge, translatée d’abord, est entraînée autour du centre." },
  { set: ["#move-x", "0"], move: { x: 0, y: 35 }, key: "whyAtZero", en: "At 0° nothing has turned: both copies lie on the model moved by (0, 35). Then green turns in place; red, moved first, is carried round the centre.", fr: "À 0°, rien n’a tourné\u00a0: les deux copies sont sur le modèle translaté de (0\u00a0; 35). Ensuite la verte tourne sur place\u00a0; la rouge, translatée d’abord, est entraînée autour du centre." },
  { set: ["#move-y", "0"], move: { x: 0, y: 0 }, key: "whyNoMove", ...NO_MOVE },
  // With no move, at any angle.
  { set: ["#angle-field", "30"], move: { x: 0, y: 0 }, key: "whyNoMove", ...NO_MOVE },
];

test("the why sentence follows the move, the angle and the language, and is not a live region", { skip }, () =>
  withBrowser(async (browser) => {
    for (const language of Object.keys(tables)) {
      const { page, problems } = await openExplorer(browser, `${served.server.url}?lang=${language}&angle=30&move=80,-20&paused`, LAPTOP);
      const why = () => page.locator("#why").textContent();
      for (const row of WHY_FOLLOWS) {
        if (row.set) {
          const [id, value] = row.set;
          await page.locator(id).fill(value);
          await page.locator(id).press("Enter");
        }
        const expected = row[language] ?? fill(tables[language][row.key], row.move);
        assert.equal(await why(), expected, `${language}, after ${row.set?.join(" = ") ?? "opening"}`);
      }
      const other = language === "en" ? "fr" : "en";
      await chooseLanguage(page, other);
      assert.equal(await why(), WHY_FOLLOWS.at(-1)[other]);
      const live = await page.locator("#why").evaluate((element) => {
        for (let e = element; e; e = e.parentElement) if (e.hasAttribute("aria-live") || e.getAttribute("role") === "status" || e.localName === "output") return e.id || e.localName;
        return null;
      });
      assert.equal(live, null, "the why sentence is in a live region");
      assert.deepEqual(problems, []);
      await page.close();
    }
  }));

test("the why sentence is on the screen with the picture, whole, on a laptop, a phone upright and sideways, embedded and in full screen", { skip }, () =>
  withBrowser(async (browser) => {
    const screens = [
      ["laptop", "", LAPTOP],
      ["phone-upright", "", { viewport: { width: 390, height: 844 }, ...PHONE }],
      ["phone-sideways", "", { viewport: { width: 844, height: 390 }, ...PHONE }],
      ["embedded", "&embed", { viewport: { width: 560, height: 315 } }],
      ["full-screen", "", { viewport: { width: 1366, height: 768 } }],
    ];
    for (const [name, query, options] of screens)
      for (const language of ["en", "de"]) {
        const { page, problems } = await openExplorer(browser, `${served.server.url}?lang=${language}&angle=60&paused${query}`, options);
        if (name === "full-screen") {
          await page.locator("#fullscreen").click();
          await page.waitForFunction(() => document.fullscreenElement?.id === "stage");
        }
        const { width, height } = page.viewportSize();
        for (const playing of [false, true]) {
          if (playing) {
            await page.locator("#stages-play").click();
            await page.locator("#why").filter({ hasText: /^1/ }).waitFor();
          }
          for (const selector of ["canvas", "#why", "#stages-play"]) {
            const b = await page.locator(selector).boundingBox();
            assert.ok(b && b.x >= 0 && b.y >= 0 && b.x + b.width <= width + 0.5 && b.y + b.height <= height + 0.5, `${name}, ${language}: ${selector} at ${JSON.stringify(b)}`);
          }
          const clipped = await page.locator("#why").evaluate((e) => e.scrollHeight > e.clientHeight + 1 || e.scrollWidth > e.clientWidth + 1);
          assert.equal(clipped, false, `${name}, ${language}: the sentence is cut`);
          if (shots) await page.screenshot({ path: join(shots, `${name}-${language}${playing ? "-stages" : ""}.png`) });
        }
        if (query === "&embed") assert.ok(await page.evaluate(() => document.documentElement.scrollHeight <= innerHeight), `${name}, ${language}: the frame scrolls`);
        assert.deepEqual(problems, []);
        await page.close();
      }
  }));
