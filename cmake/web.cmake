# The demo as a web page's program: quorvane.js and quorvane.wasm, and the site
# around them in build-web/site, put together by the build.

set(QUORVANE_WEB_RUNTIME "${CMAKE_CURRENT_SOURCE_DIR}/web/runtime.js")
target_link_options(quorvane PRIVATE
  # SDL_Delay sleeps through emscripten_sleep, so the frame loop runs as it is
  # and the browser gets control back between frames.
  -sASYNCIFY
  # Only the functions that are on the stack when the program sleeps are
  # rewritten to unwind and resume: the frame loop's delay (main ->
  # CSystem::Delay -> CSDL::Delay -> SDL_Delay), all four, so that the list holds
  # whether or not the ones in between are inlined (where they are, the linker
  # warns that their names match nothing). SDL's present also sleeps,
  # 0 ms, but the page's runtime returns from that at once, so it never unwinds.
  "-sASYNCIFY_ONLY=@${CMAKE_CURRENT_SOURCE_DIR}/cmake/web-sleep-path.json"
  # The page's runtime: when a sleep ends (the page's pause and step), and the
  # browser events SDL is not given.
  "--js-library=${QUORVANE_WEB_RUNTIME}"
  # The page sets SDL's hints as environment variables before the program starts.
  "-sEXPORTED_RUNTIME_METHODS=ENV"
  # The status of exit(1) and of main's return reach the page (Module.onExit).
  -sEXIT_RUNTIME=1
  # No files: standard output is all the program writes.
  -sFILESYSTEM=0
  -sENVIRONMENT=web)
# A change to the sleep path or the runtime relinks.
set_property(TARGET quorvane APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_CURRENT_SOURCE_DIR}/cmake/web-sleep-path.json" "${QUORVANE_WEB_RUNTIME}")

# The site: the page's files, the program, and the whole of it in one file
# (quorvane.html). It is written afresh whenever one of its parts changes.
find_program(QUORVANE_PYTHON3 python3 REQUIRED)
set(QUORVANE_SITE "${CMAKE_BINARY_DIR}/site")
set(QUORVANE_PAGE_FILES web/index.html web/style.css web/page.js)
list(TRANSFORM QUORVANE_PAGE_FILES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
set(QUORVANE_SITE_FILES index.html style.css page.js quorvane.js quorvane.wasm quorvane.html)
list(TRANSFORM QUORVANE_SITE_FILES PREPEND "${QUORVANE_SITE}/")
add_custom_command(
  OUTPUT ${QUORVANE_SITE_FILES}
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${QUORVANE_SITE}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${QUORVANE_SITE}"
  COMMAND "${CMAKE_COMMAND}" -E copy ${QUORVANE_PAGE_FILES} "$<TARGET_FILE:quorvane>"
          "$<TARGET_FILE_DIR:quorvane>/quorvane.wasm" "${QUORVANE_SITE}/"
  COMMAND "${QUORVANE_PYTHON3}" "${CMAKE_CURRENT_SOURCE_DIR}/web/one-file.py"
          "${QUORVANE_SITE}" "${QUORVANE_SITE}/quorvane.html"
  DEPENDS quorvane ${QUORVANE_PAGE_FILES} "${CMAKE_CURRENT_SOURCE_DIR}/web/one-file.py"
  COMMENT "Putting the site together in ${QUORVANE_SITE}"
  VERBATIM)
add_custom_target(quorvane_site ALL DEPENDS ${QUORVANE_SITE_FILES})
