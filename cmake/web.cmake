# The demo as a web page's program: quorvane.js and quorvane.wasm, loaded by
# the page in web/.

target_link_options(quorvane PRIVATE
  # SDL_Delay sleeps through emscripten_sleep, so the frame loop runs as it is
  # and the browser gets control back between frames.
  -sASYNCIFY
  # Only the functions that are on the stack when the program sleeps are
  # rewritten to unwind and resume: the frame loop's delay (main -> CSystem::Delay
  # -> CSDL::Delay -> SDL_Delay) and SDL's present, which yields to the browser
  # once a frame (main -> CScreen::Present -> SDL_RenderPresent ->
  # GLES2_RenderPresent -> SDL_GL_SwapWindow -> Emscripten_GLES_SwapWindow). The
  # list names them as they are when the optimizer is done: the small ones in
  # between are inlined into main and GLES2_RenderPresent.
  "-sASYNCIFY_ONLY=@${CMAKE_CURRENT_SOURCE_DIR}/cmake/web-sleep-path.json"
  # The status of exit(1) and of main's return reach the page (Module.onExit).
  -sEXIT_RUNTIME=1
  # No files: standard output is all the program writes.
  -sFILESYSTEM=0
  -sENVIRONMENT=web)
# A change to the list relinks.
set_property(TARGET quorvane APPEND PROPERTY LINK_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/cmake/web-sleep-path.json")
