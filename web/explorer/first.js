// The explorer's script: its first picture (first-picture.js), then the rest
// of the page (main.js), which the served page fetches only once the picture
// is on screen, so that the picture waits for none of it.
import { cannotStart, showFirstPicture } from "./first-picture.js";

async function start() {
  if (!(await showFirstPicture())) return;
  let rest;
  try {
    rest = await import("./main.js");
  } catch (error) {
    cannotStart(error);
    return;
  }
  rest.start();
}

quorvaneLoading.arrived("explorer.js");
start();
