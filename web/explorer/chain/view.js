// The chain view: a chain of transforms edited step by step, and every
// distinct order of its steps drawn at once, each order one copy in its own
// colour and named in the legend and on the picture; the chosen order's
// factors and product with numbers, and why the orders differ or agree.
// Every number of the chain is the module's (chain-scene.js): this carries
// the text in and writes the answers out.
import { chainScene } from "../chain-scene.js";
import { css, facts, outside, scene } from "../scene.js";
import { READABLE_MS, fillMatrix, placeOf } from "../readout.js";
import { number, text } from "../words.js";
import { writeAgain, writePlain, writeText } from "../write.js";
import { stepsOf, textOf } from "./steps.js";
import { copyLabel, copyName, productOf, whyOf } from "./names.js";
import { makeEditor } from "./editor.js";
import { chain as layer } from "./layer.js";

// A matrix as the page writes its cells: the linear part to 3 decimals, the move to 1.
const rowsOf = (m) => [
  [number(m.xx, 3), number(m.xy, 3), number(m.tx, 1)],
  [number(m.yx, 3), number(m.yy, 3), number(m.ty, 1)],
  [number(0), number(0), number(1)],
];

// Starts the view on the chain `written` in the address, over the
// explorer's parts (layers.js); a chain the module refuses leaves the
// scene's own chain, and the refusal is said beside the chain.
export function startChain(explorer, written) {
  const { elements, store, window, drawPicture, useDrawer } = explorer;
  const { state } = store;
  const { document } = window;
  const chain = chainScene(scene);
  const sceneChain = layer.offer.value(facts);
  document.documentElement.classList.add("chain-on");

  const make = (tag, parent, key, className) => {
    const element = document.createElement(tag);
    if (key) {
      element.dataset.s = key;
      element.textContent = text(key);
    }
    if (className) element.className = className;
    parent.append(element);
    return element;
  };
  const panel = document.createElement("section");
  panel.className = "chain-view";
  panel.setAttribute("aria-labelledby", "chain-heading");
  make("h3", panel, "chainHeading").id = "chain-heading";
  const back = make("a", panel, "chainLeave", "chain-leave");
  const textLabel = make("label", panel, "chainText", "chain-text-label");
  textLabel.htmlFor = "chain-text";
  const field = make("input", panel, null, "chain-text");
  Object.assign(field, { id: "chain-text", type: "text", spellcheck: false, autocomplete: "off" });
  const said = make("p", panel, null, "chain-said");
  said.id = "chain-said";
  said.setAttribute("role", "alert");
  field.setAttribute("aria-describedby", "chain-said");
  make("p", panel, "chainHowTo", "chain-how");
  const list = make("ol", panel, null, "chain-steps");
  list.dataset.sLabel = "chainSteps";
  list.setAttribute("aria-label", text("chainSteps"));
  const adds = make("div", panel, null, "chain-add");
  adds.setAttribute("role", "group");
  make("span", adds, "chainAdd");
  make("h4", panel, "chainOrders");
  const legend = make("ul", panel, null, "chain-legend");
  const why = make("p", panel, null, "chain-why");
  const product = make("figure", panel, null, "chain-product");
  const caption = make("figcaption", product);
  const factors = make("div", product, null, "chain-factors");
  elements.mathematicsHeading.after(panel);

  // The copies' labels over the picture, beside the scene's (hidden here).
  const labels = document.createElement("div");
  labels.className = "labels chain-labels";
  labels.setAttribute("aria-hidden", "true");
  elements.labels.after(labels);

  let steps = [];
  let copies = [];
  let chosen = 0;
  const places = [];

  // The refusal said beside the chain, where the reader looks.
  function refuse(key, why, kept) {
    writeAgain(said, text(key, { why, chain: kept }));
    said.hidden = false;
  }

  // The chain `written` taken: null, or the module's refusal, the chain kept.
  function take(written) {
    const answer = chain.setChain(written);
    if (answer.error) return answer.error;
    said.hidden = true;
    writePlain(said, "");
    copies = chain.orders();
    chosen = Math.min(chosen, copies.length - 1);
    steps = stepsOf(written) ?? steps;
    while (places.length < copies.length) places.push({ x: 0, y: 0 });
    if (taken.length < 2 * copies.length) taken = new Float64Array(2 * copies.length);
    showCopies();
    return null;
  }

  // An edit's chain taken into the state, or refused with the last one kept.
  function edit(written) {
    const refused = take(written);
    if (refused === null) store.change({ chain: written });
    else refuse("chainRefused", refused, state.chain);
    return refused === null;
  }

  const editor = makeEditor({
    document,
    list,
    adds,
    edited: (edited) => {
      const written = textOf(edited);
      field.value = written;
      edit(written);
    },
  });

  field.addEventListener("change", () => edit(field.value) && editor.show(steps));

  // The legend: each copy a button naming its orders, the chosen one pressed.
  function showCopies() {
    legend.replaceChildren(
      ...copies.map((copy, k) => {
        const item = document.createElement("li");
        const button = make("button", item, null, "chain-copy");
        button.type = "button";
        button.setAttribute("aria-pressed", String(k === chosen));
        const swatch = make("span", button, null, "swatch");
        swatch.style.background = css(copy.rgba);
        swatch.setAttribute("aria-hidden", "true");
        make("span", button).textContent = copyName(steps, copy);
        button.addEventListener("click", () => choose(k));
        button.addEventListener("keydown", (event) => {
          const to = { ArrowDown: k + 1, ArrowUp: k - 1 }[event.key];
          if (to === undefined || to < 0 || to >= copies.length) return;
          event.preventDefault();
          choose(to);
          legend.children[to].firstChild.focus();
        });
        return item;
      }),
    );
    labels.replaceChildren(
      ...copies.map((copy) => {
        const label = make("span", labels, null, "label");
        label.style.color = css(copy.rgba);
        label.textContent = copyLabel(steps, copy);
        return label;
      }),
    );
    sizes = new Float64Array(0);
    writeText(why, whyOf(steps));
    showProduct();
  }

  function choose(k) {
    chosen = k;
    legend.querySelectorAll("button").forEach((button, b) => button.setAttribute("aria-pressed", String(b === k)));
    drawPicture(state);
    showProduct();
    showNumbers(state);
  }

  // The chosen order's factors, as written, and their product: their tables
  // made when the chain or the order chosen changes, their numbers written at
  // the state's angle.
  let tables = [];
  function showProduct() {
    const { steps: places } = copies[chosen].orders[0];
    const table = (name) => {
      const figure = document.createElement("span");
      figure.className = "chain-factor";
      make("span", figure).textContent = name;
      const matrix = make("table", figure, null, "matrix");
      matrix.createTBody();
      tables.push(matrix);
      return figure;
    };
    tables = [];
    const parts = [];
    places.forEach((place, k) => {
      if (k > 0) parts.push("·");
      parts.push(table(productOf(steps, [place])));
    });
    parts.push("=", table(productOf(steps, places)));
    factors.replaceChildren(...parts);
  }

  function showNumbers({ angle }) {
    const { order, steps: places } = copies[chosen].orders[0];
    const { steps: stepMatrices, orders } = chain.matrices(angle);
    writeText(caption, text("chainProduct", { product: productOf(steps, places), angle: number(angle) }));
    places.forEach((place, k) => fillMatrix(tables[k], rowsOf(stepMatrices[place])));
    fillMatrix(tables[places.length], rowsOf(orders[order]));
  }

  // Each copy's label beside its place, inside the picture, moved a line or
  // a few up or down where an earlier label is there already (left where
  // none of those is free, rather than far from its copy); none for a copy
  // outside the picture. Placed by transform, in the picture's CSS pixels: a
  // frame lays nothing out. The labels' sizes are measured as they are written.
  const NEAR = [0, 1, -1, 2, -2, 3, -3];
  let taken = new Float64Array(0);
  let sizes = new Float64Array(0);
  function measureLabels() {
    sizes = new Float64Array(2 * copies.length);
    for (let k = 0; k < copies.length; ++k) {
      sizes[2 * k] = labels.children[k].offsetWidth;
      sizes[2 * k + 1] = labels.children[k].offsetHeight;
    }
  }
  const clear = (k, left, top) => {
    for (let j = 0; j < k; ++j)
      if (
        Math.abs(taken[2 * j] + sizes[2 * j] / 2 - left - sizes[2 * k] / 2) < (sizes[2 * j] + sizes[2 * k]) / 2 &&
        Math.abs(taken[2 * j + 1] - top) < sizes[2 * k + 1]
      )
        return false;
    return true;
  };
  function placeLabels({ angle, labels: shown }) {
    if (labels.hidden === shown) labels.hidden = !shown;
    if (!shown) return;
    if (sizes.length < 2 * copies.length || sizes[0] === 0) measureLabels();
    const width = labels.clientWidth;
    const height = labels.clientHeight;
    for (let k = 0; k < copies.length; ++k) {
      const place = chain.placeInto(k, angle, places[k]);
      const label = labels.children[k];
      const out = outside(place);
      if (label.hidden !== out) label.hidden = out;
      const line = sizes[2 * k + 1];
      const left = Math.min(width - sizes[2 * k], Math.max(0, ((facts.width / 2 + place.x) * width) / facts.width + 4));
      const at = Math.min(height - line, Math.max(0, ((facts.height / 2 + place.y) * height) / facts.height + 4));
      let top = at;
      for (const lines of NEAR) {
        const tried = Math.min(height - line, Math.max(0, at + lines * line));
        if (clear(k, left, tried)) {
          top = tried;
          break;
        }
      }
      taken[2 * k] = left;
      taken[2 * k + 1] = top;
      label.style.transform = `translate(${Math.round(left)}px, ${Math.round(top)}px)`;
    }
  }

  // Paused, the angle and each copy's place said once.
  function announce(state) {
    const where = copies.map((copy, k) => `${copyLabel(steps, copy)}: ${placeOf(chain.placeInto(k, state.angle, places[k]))}`);
    explorer.say(text("chainWhere", { angle: number(state.angle), where: where.join("; ") }));
  }

  // The options object is made once: a frame of the turn makes no garbage here.
  const how = { options: 0, halfWayCopy: -1 };
  useDrawer((shown, options) => {
    how.options = options;
    how.halfWayCopy = shown.halfWay ? chosen : -1;
    return chain.drawChainAt(shown.angle, how);
  });
  const readable = store.pace(READABLE_MS);
  store.follow((shown, changed, own) => {
    if (changed.has("language")) showCopies();
    // Any change but a frame of the turn may have resized them (the page's size, full screen).
    if (!store.isFrame(changed)) sizes = new Float64Array(0);
    placeLabels(shown);
    if (readable(changed)) showNumbers(shown);
    if (!own && !shown.playing && (changed.has("angle") || changed.has("chain"))) announce(shown);
  });

  // A picture sized again (the window, full screen, a panel beside it) has
  // its labels measured and placed again, though the state has not changed.
  let across = 0;
  new window.ResizeObserver(() => {
    if (labels.clientWidth === across) return;
    across = labels.clientWidth;
    sizes = new Float64Array(0);
    placeLabels(state);
  }).observe(labels);

  // Back to the two copies at the state shown, its address made as the link is followed.
  const leave = () => (back.href = explorer.address.addressOf({ ...state, chain: null }));
  back.addEventListener("click", leave);

  // The address's chain, or the scene's where it has none or one the module refuses.
  const asked = written === "" ? sceneChain : written;
  const refused = take(asked);
  const opened = refused === null ? asked : sceneChain;
  if (refused !== null) {
    take(sceneChain);
    refuse("chainAddressRefused", refused, sceneChain);
  }
  field.value = opened;
  editor.show(steps);
  store.change({ chain: opened }, { own: true });
  leave();
}
