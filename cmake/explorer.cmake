# The scene as a WebAssembly module with no SDL and no JavaScript of its own:
# quorvane-explorer.wasm, which a page instantiates with no imports and draws
# with.
add_executable(quorvane-explorer src/explorer/frame.cpp)
target_link_libraries(quorvane-explorer PRIVATE quorvane_explorer quorvane_scale)
quorvane_target_settings(quorvane-explorer)
set_target_properties(quorvane-explorer PROPERTIES SUFFIX ".wasm")
target_link_options(quorvane-explorer PRIVATE
  # A module on its own: no JavaScript glue, no main, nothing it imports.
  -sSTANDALONE_WASM --no-entry
  "-sEXPORTED_FUNCTIONS=_quorvane_width,_quorvane_height,_quorvane_frame_period_ms,_quorvane_move_x,_quorvane_move_y,_quorvane_min_move_x,_quorvane_max_move_x,_quorvane_min_move_y,_quorvane_max_move_y,_quorvane_max_scale,_quorvane_background_rgba,_quorvane_model_rgba,_quorvane_green_rgba,_quorvane_red_rgba,_quorvane_dim_green_rgba,_quorvane_dim_red_rgba,_quorvane_guide_rgba,_quorvane_half_way_option,_quorvane_path_option,_quorvane_pivot_option,_quorvane_arc_option,_quorvane_copy_reach,_quorvane_draw_picture,_quorvane_stage_count,_quorvane_draw_stage,_quorvane_scaled_row,_quorvane_cos,_quorvane_sin"
  # The frame and its copy as a canvas's bytes fit; the page never needs more.
  -sTOTAL_STACK=64KB -sINITIAL_MEMORY=4MB -sALLOW_MEMORY_GROWTH=0
  -sFILESYSTEM=0)

# The explorer's site in the build folder's site/: the page (its loader and
# the scene's size inside), its modules as one script, its style, the module,
# and the whole of it in one file (quorvane.html), which the Debian package,
# the Windows zip and the course platforms' package carry.
include(cmake/pages.cmake)
set(QUORVANE_EXPLORER_SOURCES
  address.js controls.js elements.js first.js first-picture.js labels.js languages.js main.js move-drag.js move-handle.js
  page-words.js picture.js readout.js save.js scene.js scorm.js scorm-api.js scorm-values.js stages.js stages-plan.js state.js time.js
  why.js words.js write.js explorer.css
  lesson/steps.js lesson/record.js lesson/marker.js lesson/play.js lesson/sheet.js lesson/view.js
  strings/tables.js strings/en.js strings/es.js strings/fr.js strings/de.js
  unbroken.js)
list(TRANSFORM QUORVANE_EXPLORER_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/web/explorer/")
quorvane_page_folder(quorvane_explorer_site
  DIR "${CMAKE_BINARY_DIR}/site"
  PAGE explorer/index.html
  # What draws the first picture first; the rest of the page (main.js) after it.
  SCRIPT explorer/first.js SCRIPT_NAME explorer.js SPLIT
  STYLE explorer/explorer.css
  WASM "$<TARGET_FILE:quorvane-explorer>" WASM_NAME "$<TARGET_FILE_NAME:quorvane-explorer>"
  SINGLE quorvane.html
  # English, the explorer's default, written in at build time.
  WORDS "${PROJECT_SOURCE_DIR}/web/explorer/strings"
  # Asked for at once, beside the script rather than after it.
  PRELOAD
  # The module's name, for the page to fetch it by.
  DEFINES "quorvaneExplorerWasm=\"$<TARGET_FILE_NAME:quorvane-explorer>\""
  SOURCES ${QUORVANE_EXPLORER_SOURCES}
  DEPENDS quorvane-explorer)
