// Connects the program to the page: its canvas, its standard output, and how
// it ended. Read by quorvane.js, which is loaded after this file.
"use strict";

const pageStatus = document.getElementById("status");
const pageOutput = document.getElementById("output");

// eslint-disable-next-line no-unused-vars
var Module = {
  canvas: document.getElementById("canvas"),
  // Standard output: the program writes one line there, when SDL fails.
  print(line) {
    pageOutput.hidden = false;
    pageOutput.textContent += line + "\n";
  },
  printErr(line) {
    console.warn(line);
  },
  onRuntimeInitialized() {
    pageStatus.textContent = "Running: one degree a frame.";
  },
  onExit(status) {
    pageStatus.textContent = `The program stopped with status ${status}.`;
  },
  onAbort(what) {
    pageStatus.textContent = `The program stopped: ${what}`;
  },
};
