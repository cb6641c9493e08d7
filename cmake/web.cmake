# The demo as a web page's program: quorvane.js and quorvane.wasm, loaded by
# the page in web/.

target_link_options(quorvane PRIVATE
  # SDL_Delay sleeps through emscripten_sleep, so the frame loop runs as it is
  # and the browser gets control back between frames.
  -sASYNCIFY
  # The status of exit(1) and of main's return reach the page (Module.onExit).
  -sEXIT_RUNTIME=1
  -sENVIRONMENT=web)
