// Says in words why a page of the site could not start, where the page's own
// scripts cannot: the build puts this script inside each page, first, so that
// it runs even when every other file is missing. How a page uses it:
//   a script element for loading.js, first in the head, whose data-expect
//     names the scripts that must start for the page to work
//     (data-expect="page.js quorvane.js"), each of which says so with
//     quorvaneLoading.arrived("page.js");
//   data-loading-status on the element that shows the page's state (it says
//     "Loading…" until the page starts), data-needs-scripts on the controls
//     that are of no use unless it does (hidden on a failure);
//   quorvaneLoading.track(url, promise) for a request of the page's own, so
//     that one still pending after 10 s is named with where it comes from;
//   quorvaneLoading.fail(why) for a failure the page finds itself, and
//     quorvaneLoading.started() once the page runs;
//   a <noscript> for JavaScript turned off, which no script can report.
"use strict";

/* exported quorvaneLoading */
const quorvaneLoading = (() => {
  const STILL_LOADING_MS = 10000;
  const expected = new Set((document.currentScript?.dataset.expect ?? "").split(/\s+/).filter(Boolean));
  const arrived = new Set();
  // The page's own requests still on their way: each address, with its name.
  const pending = new Map();
  const failHandlers = [];
  let settled = false; // started, or failed
  let failure = null; // why, once failed

  const nameOf = (script) => script.dataset.name ?? script.getAttribute("src");

  function fail(why) {
    if (settled) return;
    settled = true;
    failure = why;
    clearTimeout(stillLoading);
    // Hidden whatever display the page's style gives them.
    for (const element of document.querySelectorAll("[data-needs-scripts]")) element.style.display = "none";
    const status = document.querySelector("[data-loading-status]");
    if (status) status.textContent = `Quorvane could not be loaded: ${why}.`;
    for (const handler of failHandlers) handler(why);
  }

  // A script that could not be fetched (blocked, missing, refused): the
  // browser tells no more than that. A module script that came, but not as
  // JavaScript (a page of HTML in its place), is refused unread, and told
  // the same way.
  document.addEventListener(
    "error",
    (event) => {
      if (!(event.target instanceof HTMLScriptElement)) return;
      const refused = event.target.type === "module" ? ", or was not served as a script" : "";
      fail(`${nameOf(event.target)} could not be fetched${refused}`);
    },
    true,
  );
  // A script that was fetched but is not whole JavaScript (cut short, or a
  // page of HTML in its place) throws as it is read. Later
  // errors are the running page's, not a failure to start.
  window.addEventListener("error", (event) => {
    if (!(event instanceof ErrorEvent) || settled) return;
    const script = [...document.scripts].find((s) => s.src && s.src === event.filename);
    const where = script ? nameOf(script) : "a script inside this page";
    const hint = script ? "it may be cut short, damaged or not a script" : "the file may be cut short or damaged";
    fail(`${where} could not be run (${event.message}); ${hint}`);
  });
  // A failure inside a page's start that its code did not catch: a promise
  // rejected before the page said it started.
  window.addEventListener("unhandledrejection", (event) => {
    if (settled) return;
    const why = event.reason instanceof Error ? event.reason.message : String(event.reason);
    fail(`the page could not start (${why})`);
  });
  // Every script has run once the window has loaded: one that was expected
  // and did not say it arrived was empty, not the page's, or not there.
  window.addEventListener("load", () => {
    const missing = [...expected].filter((name) => !arrived.has(name));
    if (missing.length > 0) fail(`${missing.join(" and ")} did not start: empty, missing from the page, or not this page's script`);
  });

  // What is still on its way after 10 s: the page's requests, and its
  // scripts that have no timing entry yet (the browser makes one when a
  // response has ended, well or not).
  const stillPending = () => {
    const ended = new Set(performance.getEntriesByType("resource").map((entry) => entry.name));
    const scripts = [...document.scripts].filter((s) => s.src && !ended.has(s.src)).map((s) => [s.src, nameOf(s)]);
    return [...scripts, ...pending];
  };

  const stillLoading = setTimeout(() => {
    if (settled) return;
    const status = document.querySelector("[data-loading-status]");
    const waiting = stillPending().map(([url, name]) => `${name} from ${url}`);
    if (!status) return;
    status.textContent =
      waiting.length > 0
        ? `Still loading ${waiting.join(" and ")} after ${STILL_LOADING_MS / 1000} s: the server or the network is slow or does not answer.`
        : `Still starting after ${STILL_LOADING_MS / 1000} s.`;
  }, STILL_LOADING_MS);

  return {
    arrived(name) {
      arrived.add(name);
    },
    track(url, promise) {
      const address = new URL(url, document.baseURI).href;
      pending.set(address, url);
      const done = () => pending.delete(address);
      promise.then(done, done);
      return promise;
    },
    fail,
    // A handler added after the failure (by a script that comes later) is
    // told at once.
    onFail(handler) {
      failHandlers.push(handler);
      if (failure !== null) handler(failure);
    },
    started() {
      settled = true;
      clearTimeout(stillLoading);
    },
  };
})();
