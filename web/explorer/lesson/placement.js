// Where the lesson's panel is scrolled to: after an answer, its question and
// feedback on screen together (where both do not fit, the feedback and as
// much of the question above it as does); at a new step, its question with
// the picture.
// The page scrolls, or the panel itself where it scrolls in itself (full
// screen, the embed view); smoothly, but at once for reduced motion.

// How far to scroll so that `box` (its top and bottom) lies in `view`: not
// at all where it does; where it is taller than the view, to its end.
export function scrollToShow(box, view) {
  if (box.top >= view.top && box.bottom <= view.bottom) return 0;
  if (box.top < view.top && box.bottom - box.top <= view.bottom - view.top) return box.top - view.top;
  return box.bottom - view.bottom;
}

// Brings `elements` of the page of `window` into view together (where they
// do not fit, the last ones, and the first as far as they do); `panel` is
// the lesson's.
export function makePlacement({ window, panel, reducedMotion }) {
  const behavior = reducedMotion ? "instant" : "smooth";
  return function bringIntoView(elements) {
    const inPanel = window.getComputedStyle(panel).overflowY !== "visible";
    const shown = elements.filter((element) => element.getClientRects().length > 0 && (!inPanel || panel.contains(element)));
    if (shown.length === 0) return;
    const boxes = shown.map((element) => element.getBoundingClientRect());
    const box = { top: Math.min(...boxes.map(({ top }) => top)), bottom: Math.max(...boxes.map(({ bottom }) => bottom)) };
    if (inPanel) {
      const { top, bottom } = panel.getBoundingClientRect();
      const by = scrollToShow(box, { top: top + panel.clientTop, bottom: top + panel.clientTop + panel.clientHeight });
      if (by !== 0 && bottom > top) panel.scrollBy({ top: by, behavior });
      return;
    }
    const by = scrollToShow(box, { top: 0, bottom: window.innerHeight });
    if (by !== 0) window.scrollBy({ top: by, behavior });
  };
}
