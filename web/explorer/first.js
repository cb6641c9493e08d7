// The explorer's script: its first picture (first-picture.js), then the rest
// of the page (main.js), which the served page fetches only once the picture
// is on screen, so that the picture waits for none of it.
import { cannotStart, showFirstPicture } from "./first-picture.js";
import { opensOn } from "./address.js";
import { linkLateStyles } from "./late-styles.js";

async function start(window) {
  const first = await showFirstPicture(window);
  if (!first) return;
  linkLateStyles(window.document);
  // The rest and the part of each layer the page opens on (layers.js),
  // fetched side by side; a layer it does not open on is not fetched.
  let rest;
  let starts;
  try {
    [rest, ...starts] = await Promise.all([import("./main.js"), ...first.layers.map((layer) => (opensOn(first.address, layer) && layer.load ? layer.load() : null))]);
  } catch (error) {
    cannotStart(first.elements, error);
    return;
  }
  rest.start(first, starts);
}

quorvaneLoading.arrived("explorer.js");
start(window);
