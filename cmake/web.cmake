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

# The scene's facts for the program's page, its tests and its benchmark
# (scene.json): a small program built from the scene's own header writes them,
# run under Node.js (CMake's emulator for this build), where it may write files.
add_executable(quorvane-scene-facts src/app/scene_facts.cpp)
target_link_libraries(quorvane-scene-facts PRIVATE quorvane_app)
quorvane_target_settings(quorvane-scene-facts)
# Compiled at once, from the file: this Emscripten would otherwise fetch()
# its WebAssembly by path, which Node.js 18 and later refuse.
target_link_options(quorvane-scene-facts PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0)

# The program's page and its files in build-web/program: program.html with the
# scene's facts and its loader inside, the style, the page's script, the
# program, the facts, and the whole page in one file (quorvane-program.html).
include(cmake/pages.cmake)
set(QUORVANE_PROGRAM_SITE "${CMAKE_BINARY_DIR}/program")
quorvane_page_folder(quorvane_program_site
  DIR "${QUORVANE_PROGRAM_SITE}"
  PAGE program.html
  SCRIPT page.js SCRIPT_NAME page.js
  STYLE style.css
  WASM "$<TARGET_FILE_DIR:quorvane>/quorvane.wasm" WASM_NAME quorvane.wasm
  SINGLE quorvane-program.html
  SCENE_JSON
  FILES "$<TARGET_FILE:quorvane>"
  DEPENDS quorvane)

# The site in build-web/site: the explorer's pages (index.html, the front
# door, and quorvane.html, its single file, with their files), built by the
# explorer preset in its folder's site/, beside the program's, each file also
# compressed beside itself for a server to send (web/compress.py). Put together on
# every build, since the explorer's site is another build's output.
set(QUORVANE_EXPLORER_SITE "" CACHE PATH "The explorer's site: the site/ folder of the explorer preset's build")
add_custom_target(quorvane_site ALL
  COMMAND "${CMAKE_COMMAND}" "-DEXPLORER=${QUORVANE_EXPLORER_SITE}" "-DPROGRAM=${QUORVANE_PROGRAM_SITE}"
          "-DSITE=${CMAKE_BINARY_DIR}/site" "-DPYTHON3=${QUORVANE_PYTHON3}"
          "-DCOMPRESS=${CMAKE_CURRENT_SOURCE_DIR}/web/compress.py" -P "${CMAKE_CURRENT_SOURCE_DIR}/cmake/web-site.cmake"
  DEPENDS quorvane_program_site
  COMMENT "Putting the site together in ${CMAKE_BINARY_DIR}/site"
  VERBATIM)
