// Waits for `count` of the page's animation frames (`where` a page or a
// frame): whatever the page does at each frame has been done by then, the
// turn gone on or a change drawn.
export const animationFrames = (where, count = 1) =>
  where.evaluate(
    (left) =>
      new Promise((done) =>
        requestAnimationFrame(function next() {
          if (--left <= 0) done();
          else requestAnimationFrame(next);
        }),
      ),
    count,
  );
