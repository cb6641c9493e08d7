// The explorer: the program's own picture, drawn by its scene, point arrays
// and line compiled to WebAssembly (quorvane-explorer.wasm, no SDL), with
// time, the mathematics, the move, print, save and links around it. Every
// word comes from the strings tables (strings/*.js, read before this file).
"use strict";

(() => {
  const $ = (id) => document.getElementById(id);
  const stage = $("stage");
  const picture = $("picture");
  const canvas = $("canvas");
  const context = canvas.getContext("2d", { alpha: false });
  const playButton = $("play");
  const angleSlider = $("angle-slider");
  const angleField = $("angle-field");
  const speedSelect = $("speed");
  const scaleSelect = $("save-scale");
  const fullscreenButton = $("fullscreen");
  const moveInputs = {
    x: { slider: $("move-x-slider"), field: $("move-x") },
    y: { slider: $("move-y-slider"), field: $("move-y") },
  };
  const SPEEDS = [0.25, 0.5, 1, 2];
  // While playing, the words and numbers change this often at most, so that
  // they can be read; the picture changes with every degree.
  const READABLE_MS = 250;
  const ADDRESS_MS = 1000;

  // --- Words ------------------------------------------------------------------

  const tables = window.quorvaneStrings;
  // The first of the reader's languages that has a table, else English.
  function pickLanguage() {
    const asked = new URLSearchParams(location.search).get("lang");
    for (const wanted of [asked, ...(navigator.languages ?? [navigator.language])]) {
      const primary = String(wanted ?? "").toLowerCase().split("-")[0];
      if (Object.hasOwn(tables, primary)) return primary;
    }
    return "en";
  }
  let language = pickLanguage();

  function text(key, values = {}) {
    return tables[language][key].replace(/\{(\w+)\}/g, (_, name) => values[name]);
  }

  // A number as the page's language writes it (its table's decimal mark), with
  // `digits` decimals (up to `digits` when `upTo`); never "-0". Written out by
  // hand: the browser's own number formatter costs a phone a quarter of a
  // second the first time it is made, before the first picture.
  function number(value, digits = 0, upTo = false) {
    let written = value.toFixed(digits);
    if (Number(written) === 0) written = (0).toFixed(digits);
    if (upTo && digits > 0) written = written.replace(/\.?0+$/, "");
    return written.replace(".", text("decimalMark"));
  }

  // --- The state, and the address that keeps it --------------------------------

  let scene = null; // the module's exports, once loaded
  let width = 640;
  let height = 480;
  let periodMs = 20;
  let defaultMove = { x: 150, y: 0 };
  // saveScale: each program pixel a saveScale x saveScale block in the saved picture.
  const state = { angle: 0, playing: true, speed: 1, move: { ...defaultMove }, halfWay: false, path: false, labels: true, saveScale: 1 };
  const reducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)").matches;
  const embedded = new URLSearchParams(location.search).has("embed");

  const wholeDegree = (value) => ((Math.trunc(value) % 360) + 360) % 360;
  // The moves the module takes (the snapshot tool's too), once it is loaded.
  const moveRange = () => ({
    x: [scene.quorvane_min_move_x(), scene.quorvane_max_move_x()],
    y: [scene.quorvane_min_move_y(), scene.quorvane_max_move_y()],
  });
  const clamp = (value, [low, high]) => Math.min(high, Math.max(low, Math.trunc(value)));
  const isWhole = (text) => /^\s*[-+]?\d+\s*$/.test(text ?? "");

  function readAddress() {
    const params = new URLSearchParams(location.search);
    if (isWhole(params.get("angle"))) state.angle = wholeDegree(Number(params.get("angle")));
    state.playing = !params.has("paused") && !reducedMotion;
    const speed = Number(params.get("speed"));
    if (SPEEDS.includes(speed)) state.speed = speed;
    const move = (params.get("move") ?? "").split(",");
    if (move.length === 2 && move.every(isWhole)) {
      const range = moveRange();
      state.move = { x: clamp(Number(move[0]), range.x), y: clamp(Number(move[1]), range.y) };
    }
    state.halfWay = params.has("steps");
    state.path = params.has("path");
    state.labels = params.get("labels") !== "off";
    const scale = params.get("scale");
    if (isWhole(scale) && Number(scale) >= 1 && Number(scale) <= scene.quorvane_max_scale()) state.saveScale = Number(scale);
  }

  // The state in the address, in place of the current entry: no history.
  // Parameters the explorer does not own (embed, lang) stay.
  let addressWritten = 0;
  function writeAddress() {
    addressWritten = performance.now();
    const params = new URLSearchParams(location.search);
    for (const name of ["angle", "paused", "speed", "move", "steps", "path", "labels", "scale"]) params.delete(name);
    params.set("angle", String(state.angle));
    if (!state.playing) params.set("paused", "");
    if (state.speed !== 1) params.set("speed", String(state.speed));
    if (state.move.x !== defaultMove.x || state.move.y !== defaultMove.y) params.set("move", `${state.move.x},${state.move.y}`);
    if (state.halfWay) params.set("steps", "");
    if (state.path) params.set("path", "");
    if (!state.labels) params.set("labels", "off");
    if (state.saveScale !== 1) params.set("scale", String(state.saveScale));
    const query = params.toString().replace(/=(?=&|$)/g, "");
    history.replaceState(history.state, "", `${location.pathname}?${query}${location.hash}`);
  }

  // --- The module -------------------------------------------------------------

  const WASM = "quorvane-explorer.wasm";

  // In the single file the module is inside, as base64; otherwise it is fetched
  // beside the page.
  async function wasmBytes() {
    const inside = $("quorvane-explorer-wasm");
    if (inside) return Uint8Array.from(atob(inside.textContent.trim()), (c) => c.charCodeAt(0));
    const fetched = async () => {
      let response;
      try {
        response = await fetch(WASM);
      } catch (error) {
        throw new Error(text("cannotFetch", { file: WASM, why: error.message }));
      }
      if (!response.ok)
        throw new Error(text("cannotFetch", { file: WASM, why: ["HTTP", response.status, response.statusText].filter(Boolean).join(" ") }));
      return response.arrayBuffer();
    };
    // Tracked until the whole body has come, so that one still on its way is named.
    return quorvaneLoading.track(WASM, fetched());
  }

  async function loadScene() {
    const bytes = await wasmBytes();
    let instance;
    try {
      // Nothing to import but an exit, which no frame reaches.
      const exit = (status) => {
        throw new Error(`exit ${status}`);
      };
      ({ instance } = await WebAssembly.instantiate(bytes, { wasi_snapshot_preview1: { proc_exit: exit } }));
    } catch (error) {
      throw new Error(text("cannotCompile", { file: WASM, why: error.message }));
    }
    instance.exports._initialize();
    return instance.exports;
  }

  // --- The picture --------------------------------------------------------------

  // The picture's 640 x 480 pixels where the module draws them: its memory
  // never grows, so the view stays valid and no frame is copied.
  let frame = null;
  let fitted = { cssWidth: 640, cssHeight: 480 };

  // The turn at the current angle, with the cos and sin the picture turns by,
  // and where it carries red's origin: the move, turned.
  function turn() {
    const c = scene.quorvane_cos(state.angle);
    const s = scene.quorvane_sin(state.angle);
    const { x, y } = state.move;
    return { c, s, red: { x: c * x - s * y, y: s * x + c * y } };
  }

  function draw() {
    const options = (state.halfWay ? 1 : 0) | (state.path ? 2 : 0);
    const at = scene.quorvane_draw_picture(state.angle, state.move.x, state.move.y, options);
    if (frame?.data.byteOffset !== at) frame = new ImageData(new Uint8ClampedArray(scene.memory.buffer, at, width * height * 4), width, height);
    show();
    // A course platform, if there is one, hears of every angle shown (scorm.js).
    QuorvaneScorm.shown(state.angle, state.playing);
  }

  // Puts the picture on the canvas: as it is, for the browser to scale up in
  // blocks; or, where the canvas is smaller than the picture, reduced by
  // keeping in each device pixel the last lit pixel of the picture that falls
  // in it, so that no line breaks up and no colour is mixed.
  function show() {
    if (!frame) return;
    if (canvas.width === width && canvas.height === height) {
      context.putImageData(frame, 0, 0);
    } else {
      const small = context.createImageData(canvas.width, canvas.height);
      const out = new Uint32Array(small.data.buffer);
      const source = new Uint32Array(frame.data.buffer, frame.data.byteOffset, width * height);
      const background = scene.quorvane_background_rgba() >>> 0; // unsigned, as the words are read
      out.fill(background);
      for (let y = 0; y < height; ++y) {
        const row = Math.floor((y * canvas.height) / height) * canvas.width;
        for (let x = 0; x < width; ++x) {
          const pixel = source[y * width + x];
          if (pixel !== background) out[row + Math.floor((x * canvas.width) / width)] = pixel;
        }
      }
      context.putImageData(small, 0, 0);
    }
    placeLabels();
  }

  // The labels beside each copy, over the picture (the picture itself stays
  // the program's), each placed away from its copy: the model's above it,
  // green's below the point it turns about, red's outwards from the centre.
  // Where that side would take a label past the picture's edge, over a label
  // placed before it or over a copy, the label tries the other sides of its
  // copy, a quarter turn at a time, anticlockwise first (red's then goes
  // above, clear of green's below), each also held inside the picture and
  // stepped aside of the labels before it and of the copies; of those, it
  // takes the one that covers the least (no label, then no copy) and moves
  // it least.
  function placeLabels() {
    $("labels").hidden = !state.labels;
    if (!state.labels || !scene) return;
    const { x: mx, y: my } = state.move;
    const { red } = turn();
    const length = Math.hypot(red.x, red.y);
    const out = length >= 1 ? { x: red.x / length, y: red.y / length } : { x: 0, y: 1 };
    const places = [
      ["label-model", { x: 0, y: 0 }, { x: 0, y: -1 }],
      ["label-green", { x: mx, y: my }, { x: 0, y: 1 }],
      ["label-red", red, out],
    ];
    const scale = fitted.cssWidth / width;
    const room = { width: fitted.cssWidth, height: fitted.cssHeight };
    // Each copy's lit pixels stay, at every angle, within 37 px of its
    // origin: the model's farthest corner, (30, 20), is 36.06 px away, and
    // its pixel may lie up to a pixel further.
    const reach = 37 * scale;
    const origins = places.map(([, copy]) => ({ x: (width / 2 + copy.x) * scale, y: (height / 2 + copy.y) * scale }));
    // Every size read before any label moves: one layout for the three.
    const sizes = places.map(([id]) => $(id).getBoundingClientRect());
    const placed = [];
    places.forEach(([id, , toward], k) => {
      const { width: w, height: h } = sizes[k];
      const origin = origins[k];
      const overLabel = (box) => placed.some((o) => box.left < o.left + o.w && o.left < box.left + w && box.top < o.top + o.h && o.top < box.top + h);
      const overCopy = (box) =>
        origins.some(({ x, y }) => Math.hypot(x - Math.min(Math.max(x, box.left), box.left + w), y - Math.min(Math.max(y, box.top), box.top + h)) < reach - 0.01);
      // The label on the side `side` of its copy, its edge nearest the copy
      // at the copy's reach.
      const sideBox = (side) => ({
        left: origin.x + side.x * reach + ((side.x - 1) / 2) * w,
        top: origin.y + side.y * reach + ((side.y - 1) / 2) * h,
      });
      // A box held inside the picture, what it covers, and how far that and
      // any step aside took it from the side it was meant for.
      const candidate = (box, meant) => {
        const left = Math.max(0, Math.min(box.left, room.width - w));
        const top = Math.max(0, Math.min(box.top, room.height - h));
        const covers = (overLabel({ left, top }) ? 2 : 0) + (overCopy({ left, top }) ? 1 : 0);
        return { left, top, covers, moved: Math.hypot(left - meant.left, top - meant.top) };
      };
      const sides = [toward, { x: toward.y, y: -toward.x }, { x: -toward.y, y: toward.x }, { x: -toward.x, y: -toward.y }].map(sideBox);
      // What a label may step aside of: the labels before it, and the square
      // round each copy's reach.
      const inTheWay = [...placed, ...origins.map(({ x, y }) => ({ left: x - reach, top: y - reach, w: 2 * reach, h: 2 * reach }))];
      const candidates = sides.flatMap((meant) => [
        candidate(meant, meant),
        ...inTheWay.flatMap((o) =>
          [
            { left: o.left - w, top: meant.top },
            { left: o.left + o.w, top: meant.top },
            { left: meant.left, top: o.top - h },
            { left: meant.left, top: o.top + o.h },
          ].map((aside) => candidate(aside, meant)),
        ),
      ]);
      // The first best: ties go to the side tried first.
      const box = candidates.reduce((best, b) => (b.covers < best.covers || (b.covers === best.covers && b.moved < best.moved) ? b : best));
      placed.push({ left: box.left, top: box.top, w, h });
      const label = $(id);
      label.style.left = `${box.left}px`;
      label.style.top = `${box.top}px`;
    });
  }

  // --- The picture's size: sharp on every screen ----------------------------------

  // The most device pixels per program pixel that fit the room given (CSS
  // pixels); a whole number of them where that wastes less than 30 % of it
  // (blocks of equal size), else the fitting size itself, scaled nearest-
  // neighbour, never smoothed. Below one, the canvas has one pixel per device
  // pixel and show() reduces the picture to it.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const full = document.fullscreenElement === stage;
    const barStyle = getComputedStyle($("bar"));
    const bar = $("bar").getBoundingClientRect().height + parseFloat(barStyle.marginTop) + parseFloat(barStyle.marginBottom);
    const top = full || embedded ? 0 : stage.getBoundingClientRect().top + window.scrollY;
    const room = {
      // Full screen, the whole screen's width: the stage leaves out the
      // page's scroll bar gutter there too.
      width: full ? window.innerWidth : picture.clientWidth,
      height: Math.max(120, window.innerHeight - top - bar),
    };
    const best = Math.min((room.width * ratio) / width, (room.height * ratio) / height);
    const whole = Math.floor(best);
    const devicePerPixel = whole >= 1 && whole >= best * 0.7 ? whole : best;
    // Layout measures in 1/64 CSS px and drops what is below: rounded up to
    // it, 640 x 3 / 3 CSS px stays 640 device pixels instead of 639.
    const upTo64th = (size) => Math.ceil(size * 64) / 64;
    let cssWidth = upTo64th((width * devicePerPixel) / ratio);
    let cssHeight = upTo64th((height * devicePerPixel) / ratio);
    let backing = { width, height };
    if (devicePerPixel < 1) {
      backing = { width: Math.max(1, Math.floor(width * devicePerPixel)), height: Math.max(1, Math.floor(height * devicePerPixel)) };
      cssWidth = backing.width / ratio;
      cssHeight = backing.height / ratio;
    }
    fitted = { cssWidth, cssHeight };
    if (canvas.width !== backing.width || canvas.height !== backing.height) {
      canvas.width = backing.width;
      canvas.height = backing.height;
    }
    // Whole CSS pixels from the left keep the blocks on the device's pixel grid.
    const left = Math.max(0, Math.floor((room.width - cssWidth) / 2));
    const topMargin = full ? Math.max(0, Math.floor((window.innerHeight - bar - cssHeight) / 2)) : 0;
    picture.style.setProperty("--picture-width", `${cssWidth}px`);
    picture.style.setProperty("--picture-height", `${cssHeight}px`);
    picture.style.setProperty("--picture-left", `${left}px`);
    picture.style.setProperty("--picture-top", `${topMargin}px`);
    show();
  }

  // --- Words that follow the state ------------------------------------------------

  // Where a point is, from the centre, in whole pixels.
  function whereOf({ x, y }) {
    const across = Math.round(x);
    const down = Math.round(y);
    const sideways = across > 0 ? "right" : across < 0 ? "left" : "";
    const upDown = down > 0 ? "below" : down < 0 ? "above" : "";
    const key = sideways && upDown ? sideways + upDown[0].toUpperCase() + upDown.slice(1) : sideways || upDown || "atCentre";
    return text(key, { x: number(Math.abs(across)), y: number(Math.abs(down)) });
  }

  function whereText() {
    return text("where", { angle: number(state.angle), green: whereOf(state.move), red: whereOf(turn().red) });
  }

  function fillMatrix(table, rows) {
    const body = table.tBodies[0];
    if (body.rows.length === 0)
      for (let r = 0; r < 3; ++r) {
        const row = body.insertRow();
        for (let k = 0; k < 3; ++k) row.insertCell();
      }
    rows.forEach((values, r) => values.forEach((value, k) => (body.rows[r].cells[k].textContent = value)));
  }

  // The numbers and sentences of the state: the matrices, the formulas, where
  // the copies are. The turn's cos and sin are the picture's own.
  let wordsShown = 0;
  function showWords() {
    wordsShown = performance.now();
    const { c, s, red } = turn();
    const { x: mx, y: my } = state.move;
    const move = { x: number(mx), y: number(my) };
    const angle = number(state.angle);
    const cell = (v) => number(v, 3);
    const shift = (v) => number(v, 1);
    const lastRow = [number(0), number(0), number(1)];
    fillMatrix($("green-matrix"), [[cell(c), cell(-s), shift(mx)], [cell(s), cell(c), shift(my)], lastRow]);
    fillMatrix($("red-matrix"), [[cell(c), cell(-s), shift(red.x)], [cell(s), cell(c), shift(red.y)], lastRow]);
    $("green-matrix").setAttribute("aria-label", text("greenMatrix", { angle }));
    $("red-matrix").setAttribute("aria-label", text("redMatrix", { angle }));
    $("green-formula").textContent = text("greenFormula", move);
    $("red-formula").textContent = text("redFormula", move);
    $("rotation").textContent = text("rotation", move);
    $("same-turn").textContent = text("sameTurn", move);
    $("half-way-note").textContent = text("halfWayNext", move);
    $("where").textContent = whereText();
    $("handout").textContent = text("handout", { angle, ...move });
    $("move-back").textContent = text("moveBack", { x: number(defaultMove.x), y: number(defaultMove.y) });
  }

  // One short announcement per change of the angle or the copies' places,
  // when paused; none while playing, and none for a change that moves nothing.
  function announce() {
    const where = whereText();
    if (!state.playing && $("announce").textContent !== where) $("announce").textContent = where;
  }

  function showControls() {
    playButton.textContent = text(state.playing ? "pause" : "play");
    angleSlider.value = String(state.angle);
    if (document.activeElement !== angleField) angleField.value = String(state.angle);
    $("angle-shown").textContent = text("angleShown", { angle: number(state.angle) });
    speedSelect.value = String(state.speed);
    scaleSelect.value = String(state.saveScale);
    $("half-way").checked = state.halfWay;
    $("path").checked = state.path;
    $("labels-on").checked = state.labels;
    $("half-way-note").hidden = !state.halfWay;
    $("path-note").hidden = !state.path;
    for (const axis of ["x", "y"]) {
      moveInputs[axis].slider.value = String(state.move[axis]);
      if (document.activeElement !== moveInputs[axis].field) moveInputs[axis].field.value = String(state.move[axis]);
    }
  }

  // Everything the state shows, after a change made while paused (or any change
  // the reader made).
  function showState() {
    draw();
    showControls();
    showWords();
    announce();
    writeAddress();
  }

  // Every text of the page in the current language, and its `lang`.
  function applyWords() {
    document.documentElement.lang = language;
    document.title = text("title");
    for (const element of document.querySelectorAll("[data-s]")) element.textContent = text(element.dataset.s);
    for (const element of document.querySelectorAll("[data-s-label]")) element.setAttribute("aria-label", text(element.dataset.sLabel));
    const program = $("program");
    // The single file (its module inside) travels alone: no program page beside it to link to.
    program.hidden = $("quorvane-explorer-wasm") !== null;
    const [before, after] = text("program").split("{link}");
    const link = document.createElement("a");
    link.href = "program.html";
    link.textContent = text("programLink");
    program.replaceChildren(before ?? "", link, after ?? "");
    speedSelect.replaceChildren(
      ...SPEEDS.map((speed) => new Option(text("speedValue", { speed: number(speed, 2, true) }), String(speed))),
    );
    fullscreenButton.textContent = text(document.fullscreenElement === stage ? "leaveFullScreen" : "fullScreen");
    if (scene) {
      offerScales();
      showControls();
      showWords();
      // The labels' new words are of another length.
      placeLabels();
    }
  }

  // The sizes Save picture offers: every whole scale the snapshot tool takes.
  // Pixel sizes are written in plain digits, as screen sizes are in every
  // language ("1920 × 1440", not "1.920 × 1.440").
  function offerScales() {
    const scales = Array.from({ length: scene.quorvane_max_scale() }, (_, k) => k + 1);
    scaleSelect.replaceChildren(
      ...scales.map((scale) => new Option(text("saveScaleValue", { scale: number(scale), width: width * scale, height: height * scale }), String(scale))),
    );
    scaleSelect.value = String(state.saveScale);
  }

  // --- Time -----------------------------------------------------------------------

  // Playing, the angle follows the clock: one degree per frame period at 1x,
  // whatever the display's refresh rate; the picture is drawn when the whole
  // degree changes.
  let phase = 0;
  let lastTime = null;
  let animation = 0;

  function tick(now) {
    if (lastTime !== null) phase += ((now - lastTime) * state.speed) / periodMs;
    lastTime = now;
    phase %= 360;
    const angle = Math.floor(phase);
    if (angle !== state.angle) {
      state.angle = angle;
      draw();
      showControls();
      if (now - wordsShown >= READABLE_MS) showWords();
      if (now - addressWritten >= ADDRESS_MS) writeAddress();
    }
    animation = requestAnimationFrame(tick);
  }

  function play() {
    state.playing = true;
    delete $("status").dataset.s;
    $("status").textContent = "";
    phase = state.angle;
    lastTime = null;
    cancelAnimationFrame(animation);
    animation = requestAnimationFrame(tick);
    showControls();
    writeAddress();
  }

  function pause() {
    state.playing = false;
    cancelAnimationFrame(animation);
    showState();
  }

  // The angle set by the reader: the picture holds it.
  function goTo(angle) {
    state.playing = false;
    cancelAnimationFrame(animation);
    state.angle = wholeDegree(angle);
    showState();
  }

  const toggle = () => (state.playing ? pause() : play());
  const step = (delta) => goTo(state.angle + delta);

  // --- Controls -----------------------------------------------------------------

  function connectControls() {
    playButton.addEventListener("click", toggle);
    $("back").addEventListener("click", () => step(-1));
    $("forward").addEventListener("click", () => step(1));
    angleSlider.addEventListener("input", () => goTo(Number(angleSlider.value)));
    angleField.addEventListener("change", () => {
      if (isWhole(angleField.value)) goTo(Number(angleField.value));
      angleField.value = String(state.angle);
    });
    speedSelect.addEventListener("change", () => {
      state.speed = Number(speedSelect.value);
      writeAddress();
    });
    offerScales();
    scaleSelect.addEventListener("change", () => {
      state.saveScale = Number(scaleSelect.value);
      writeAddress();
    });
    for (const [id, option] of [
      ["half-way", "halfWay"],
      ["path", "path"],
      ["labels-on", "labels"],
    ])
      $(id).addEventListener("change", (event) => {
        state[option] = event.target.checked;
        showState();
      });

    const range = moveRange();
    const setMove = (axis, value) => {
      if (isWhole(String(value))) state.move = { ...state.move, [axis]: clamp(Number(value), range[axis]) };
      showState();
    };
    for (const axis of ["x", "y"]) {
      const { slider, field } = moveInputs[axis];
      for (const input of [slider, field]) {
        input.min = String(range[axis][0]);
        input.max = String(range[axis][1]);
      }
      slider.addEventListener("input", () => setMove(axis, slider.value));
      field.addEventListener("change", () => {
        setMove(axis, field.value);
        field.value = String(state.move[axis]);
      });
    }
    $("move-back").addEventListener("click", () => {
      state.move = { ...defaultMove };
      showState();
    });

    // Keys where the explorer has the focus (the picture or its bar, also in
    // full screen): Space plays and pauses, the arrows step, Home goes to 0.
    // The fields and the speed keep their own keys, buttons their Enter (and
    // their Space outside full screen), the slider its arrows and Home (which
    // set the angle the same way).
    stage.addEventListener("keydown", (event) => {
      if (event.key === "Tab" && document.fullscreenElement === stage) keepFocusInside(event);
      if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
      const target = event.target;
      if (target.matches("input[type=number], select")) return;
      // Full screen, Space plays and pauses whichever control has the focus.
      const full = document.fullscreenElement === stage;
      if (target.matches("button") && (event.key === "Enter" || (event.key === " " && !full))) return;
      const slider = target === angleSlider;
      if (event.key === " ") toggle();
      else if (slider) return;
      else if (event.key === "ArrowLeft") step(-1);
      else if (event.key === "ArrowRight") step(1);
      else if (event.key === "Home") goTo(0);
      else return;
      event.preventDefault();
    });

    $("save").addEventListener("click", savePicture);
    $("copy").addEventListener("click", copyLink);
    $("print").addEventListener("click", () => window.print());
  }

  // --- Full screen ------------------------------------------------------------------

  // Tab from the last control of the full-screen view goes to its first, and
  // Shift+Tab from the first to the last, instead of out of the page.
  function keepFocusInside(event) {
    const inside = [picture, ...stage.querySelectorAll("button, input, select")].filter(
      (element) => !element.disabled && element.getClientRects().length > 0,
    );
    const [first, last] = [inside[0], inside.at(-1)];
    const leaving = event.shiftKey ? document.activeElement === first : document.activeElement === last;
    if (!leaving) return;
    (event.shiftKey ? last : first).focus();
    event.preventDefault();
  }

  function connectFullScreen() {
    fullscreenButton.addEventListener("click", () => {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (!document.fullscreenEnabled) {
        // A frame that does not allow it: said, not hidden.
        $("no-fullscreen").hidden = false;
      } else {
        stage.requestFullscreen().then(
          () => picture.focus(),
          () => ($("no-fullscreen").hidden = false),
        );
      }
    });
    document.addEventListener("fullscreenchange", () => {
      const full = document.fullscreenElement === stage;
      fullscreenButton.textContent = text(full ? "leaveFullScreen" : "fullScreen");
      fit();
    });
    // In full screen the focus stays in it.
    document.addEventListener("focusin", (event) => {
      if (document.fullscreenElement === stage && !stage.contains(event.target)) picture.focus();
    });
  }

  // --- Print, save, link ----------------------------------------------------------------

  // The picture in blocks of n x n pixels, for saving and printing: each
  // pixel copied into its block, as the snapshot tool's --scale does, so that
  // no browser's scaling comes between.
  function pictureCanvas(n) {
    const big = new ImageData(width * n, height * n);
    const source = new Uint32Array(frame.data.buffer, frame.data.byteOffset, width * height);
    const target = new Uint32Array(big.data.buffer);
    const row = width * n;
    for (let y = 0; y < height; ++y) {
      // One row widened, then copied down: the block's other rows are the same.
      const first = y * n * row;
      for (let x = 0; x < width; ++x) target.fill(source[y * width + x], first + x * n, first + (x + 1) * n);
      for (let copy = 1; copy < n; ++copy) target.copyWithin(first + copy * row, first, first + row);
    }
    const canvas = document.createElement("canvas");
    canvas.width = big.width;
    canvas.height = big.height;
    canvas.getContext("2d").putImageData(big, 0, 0);
    return canvas;
  }

  // The handout's picture: the frame shown, in 3 x 3 blocks, so that the
  // printer gets sharp edges at the page's width.
  function preparePrint() {
    if (!frame) return;
    $("print-picture").src = pictureCanvas(3).toDataURL("image/png");
    $("print-picture").alt = whereText();
  }

  function savePicture() {
    const scale = state.saveScale;
    const name = text(scale === 1 ? "pictureFile" : "pictureFileScaled", { angle: state.angle, scale });
    pictureCanvas(scale).toBlob((blob) => {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(blob);
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }, "image/png");
  }

  function copyLink() {
    writeAddress();
    const said = (key) => ($("copied").textContent = text(key, { link: location.href }));
    if (!navigator.clipboard) return said("linkNotCopied");
    navigator.clipboard.writeText(location.href).then(
      () => said("linkCopied"),
      () => said("linkNotCopied"),
    );
  }

  // --- Start ------------------------------------------------------------------------

  async function start() {
    if (embedded) document.body.classList.add("embed");
    applyWords();
    // The reader's choice of language (languages.js), kept in the address.
    QuorvaneLanguages.offer($("language"), tables, language, (chosen) => {
      language = chosen;
      applyWords();
      if (scene) writeAddress();
    });
    connectFullScreen();
    window.addEventListener("beforeprint", preparePrint);
    window.matchMedia("print").addEventListener("change", (event) => event.matches && preparePrint());
    try {
      scene = await loadScene();
    } catch (error) {
      // The loader stops waiting; the sentence is then written in the reader's language.
      quorvaneLoading.fail(error.message);
      delete $("status").dataset.s;
      $("status").textContent = text("cannotLoad", { why: error.message });
      $("status").setAttribute("role", "alert");
      return;
    }
    if (loadFailed) return;
    quorvaneLoading.started();
    width = scene.quorvane_width();
    height = scene.quorvane_height();
    periodMs = scene.quorvane_frame_period_ms();
    defaultMove = { x: scene.quorvane_move_x(), y: scene.quorvane_move_y() };
    state.move = { ...defaultMove };
    readAddress();
    connectControls();
    for (const control of stage.querySelectorAll("[disabled]")) control.disabled = false;
    for (const control of $("mathematics").querySelectorAll("[disabled]")) control.disabled = false;
    // The status's key stays on it while it shows, so that a change of language rewrites it.
    if (reducedMotion) $("status").dataset.s = "reducedMotion";
    else delete $("status").dataset.s;
    $("status").textContent = reducedMotion ? text("reducedMotion") : "";
    fit();
    new ResizeObserver(fit).observe(picture);
    window.addEventListener("resize", fit);
    draw();
    showControls();
    showWords();
    writeAddress();
    if (state.playing) play();
  }

  // A script of the page that failed (loading.js says which): the words stay
  // the loader's, in any language, and the explorer does not start.
  let loadFailed = false;
  quorvaneLoading.onFail(() => {
    loadFailed = true;
    delete $("status").dataset.s;
  });
  quorvaneLoading.arrived("explorer.js");
  start();
})();
