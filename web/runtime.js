// The page's side of the program's runtime, linked in with --js-library: when
// the program's sleeps end, and which browser events SDL is given. The program
// itself is the same as on the desktop.
mergeInto(LibraryManager.library, {
  // SDL_Delay sleeps here. The program is unwound while it sleeps, and the
  // page decides when it resumes: Module.sleep(ms) returns a promise, which is
  // how the page holds a paused program without a timer or a busy loop.
  emscripten_sleep__deps: ["$callUserCallback", "$runtimeKeepalivePush", "$runtimeKeepalivePop"],
  emscripten_sleep: function (ms) {
    // SDL's present sleeps 0 ms to give the browser a moment to show the
    // frame; the frame loop's own 20 ms sleep follows at once and does that.
    // Waiting for a 0 ms timer would cost at least 4 ms a frame in a chain of
    // timers, plus a composite, for nothing.
    if (ms === 0) return;
    Asyncify.handleSleep(function (wakeUp) {
      {{{ runtimeKeepalivePush() }}}
      Module["sleep"](ms).then(function () {
        {{{ runtimeKeepalivePop() }}}
        callUserCallback(wakeUp);
      });
    });
  },

  // The program takes no input but the window's close. SDL would cancel the
  // wheel and touch events on the canvas, so that the page could not be
  // scrolled over it; here they are never handed to SDL and stay the page's.
  emscripten_set_wheel_callback_on_thread: function () {
    return 0;
  },
  emscripten_set_touchstart_callback_on_thread: function () {
    return 0;
  },
  emscripten_set_touchend_callback_on_thread: function () {
    return 0;
  },
  emscripten_set_touchmove_callback_on_thread: function () {
    return 0;
  },
  emscripten_set_touchcancel_callback_on_thread: function () {
    return 0;
  },
});
