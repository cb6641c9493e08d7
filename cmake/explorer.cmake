# The scene as a WebAssembly module with no SDL and no JavaScript of its own:
# quorvane-explorer.wasm, which a page instantiates with no imports and draws
# with.
add_executable(quorvane-explorer src/explorer/frame.cpp)
target_link_libraries(quorvane-explorer PRIVATE quorvane_explorer)
quorvane_target_settings(quorvane-explorer)
set_target_properties(quorvane-explorer PROPERTIES SUFFIX ".wasm")
target_link_options(quorvane-explorer PRIVATE
  # A module on its own: no JavaScript glue, no main, nothing it imports.
  -sSTANDALONE_WASM --no-entry
  "-sEXPORTED_FUNCTIONS=_quorvane_width,_quorvane_height,_quorvane_frame_period_ms,_quorvane_move_x,_quorvane_move_y,_quorvane_min_move_x,_quorvane_max_move_x,_quorvane_min_move_y,_quorvane_max_move_y,_quorvane_max_scale,_quorvane_background_rgba,_quorvane_draw_picture,_quorvane_cos,_quorvane_sin"
  # The frame and its copy as a canvas's bytes fit; the page never needs more.
  -sTOTAL_STACK=64KB -sINITIAL_MEMORY=4MB -sALLOW_MEMORY_GROWTH=0
  -sFILESYSTEM=0)

# The explorer's site in build-explorer/site: the page (with its loader
# inside, web/write-page.py), its script and style, its words (every
# language's table in one strings.js), the module, and the whole of it in one
# file (quorvane.html). It is written afresh whenever one of its parts changes.
find_program(QUORVANE_PYTHON3 python3 REQUIRED)
set(QUORVANE_EXPLORER_SITE "${CMAKE_BINARY_DIR}/site")
set(QUORVANE_EXPLORER_PAGE_FILES web/explorer/explorer.js web/explorer/explorer.css
  web/explorer/languages.js web/explorer/scorm.js)
set(QUORVANE_EXPLORER_STRINGS web/explorer/strings/en.js web/explorer/strings/es.js web/explorer/strings/fr.js
  web/explorer/strings/de.js)
list(TRANSFORM QUORVANE_EXPLORER_PAGE_FILES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
list(TRANSFORM QUORVANE_EXPLORER_STRINGS PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
set(QUORVANE_EXPLORER_SITE_FILES index.html explorer.js explorer.css strings.js languages.js scorm.js
  quorvane-explorer.wasm quorvane.html)
list(TRANSFORM QUORVANE_EXPLORER_SITE_FILES PREPEND "${QUORVANE_EXPLORER_SITE}/")
add_custom_command(
  OUTPUT ${QUORVANE_EXPLORER_SITE_FILES}
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${QUORVANE_EXPLORER_SITE}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${QUORVANE_EXPLORER_SITE}"
  COMMAND "${CMAKE_COMMAND}" -E copy ${QUORVANE_EXPLORER_PAGE_FILES} "$<TARGET_FILE:quorvane-explorer>"
          "${QUORVANE_EXPLORER_SITE}/"
  COMMAND "${QUORVANE_PYTHON3}" "${CMAKE_CURRENT_SOURCE_DIR}/web/write-page.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/web/explorer/index.html" "${QUORVANE_EXPLORER_SITE}/index.html"
  # The tables one after the other, each adding its language.
  COMMAND "${QUORVANE_PYTHON3}" -c
          "import pathlib, sys; pathlib.Path(sys.argv[1]).write_text(''.join(pathlib.Path(p).read_text(encoding='utf-8') for p in sys.argv[2:]), encoding='utf-8')"
          "${QUORVANE_EXPLORER_SITE}/strings.js" ${QUORVANE_EXPLORER_STRINGS}
  COMMAND "${QUORVANE_PYTHON3}" "${CMAKE_CURRENT_SOURCE_DIR}/web/one-file.py"
          "${QUORVANE_EXPLORER_SITE}" "${QUORVANE_EXPLORER_SITE}/quorvane.html" index.html quorvane-explorer.wasm
  DEPENDS quorvane-explorer ${QUORVANE_EXPLORER_PAGE_FILES} ${QUORVANE_EXPLORER_STRINGS}
          "${CMAKE_CURRENT_SOURCE_DIR}/web/explorer/index.html" "${CMAKE_CURRENT_SOURCE_DIR}/web/loading.js"
          "${CMAKE_CURRENT_SOURCE_DIR}/web/write-page.py" "${CMAKE_CURRENT_SOURCE_DIR}/web/one-file.py"
  COMMENT "Putting the explorer's site together in ${QUORVANE_EXPLORER_SITE}"
  VERBATIM)
add_custom_target(quorvane_explorer_site ALL DEPENDS ${QUORVANE_EXPLORER_SITE_FILES})
