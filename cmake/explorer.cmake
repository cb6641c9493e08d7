# The scene as a WebAssembly module with no SDL and no JavaScript of its own:
# quorvane-explorer.wasm, which a page instantiates with no imports and draws
# with. A file that declares exports ([[gnu::used]], see frame.cpp) is one of
# its sources here: in a library alone, nothing would call it into the link.
add_executable(quorvane-explorer src/explorer/frame.cpp src/explorer/module_frame.cpp src/explorer/chain_frame.cpp)
target_link_libraries(quorvane-explorer PRIVATE quorvane_explorer)
quorvane_target_settings(quorvane-explorer)
set_target_properties(quorvane-explorer PROPERTIES SUFFIX ".wasm")
target_link_options(quorvane-explorer PRIVATE
  # A module on its own: no JavaScript glue, no main, nothing it imports.
  -sSTANDALONE_WASM --no-entry
  # Its exports are the functions its sources mark [[gnu::used]] (frame.cpp
  # says how), listed nowhere else; errno, which nothing reads, is not one.
  -sSUPPORT_ERRNO=0
  # The frame and its copy as a canvas's bytes fit; the page never needs more.
  -sTOTAL_STACK=64KB -sINITIAL_MEMORY=4MB -sALLOW_MEMORY_GROWTH=0
  -sFILESYSTEM=0
  # Emscripten's small allocator: the module takes its few buffers at the
  # start and a chain's text and sentences after, where dlmalloc's speed
  # with many allocations buys nothing and its free path weighs 3 KB.
  -sMALLOC=emmalloc
  # Its sources optimised together (their compile options in CMakeLists.txt).
  -flto)

# The explorer's site in the build folder's site/: the page (its loader and
# the scene's size inside), its modules as a script in parts (the first picture's, then the rest), its style, the module,
# and the whole of it in one file (quorvane.html), which the Debian package,
# the Windows zip and the course platforms' package carry.
include(cmake/pages.cmake)
quorvane_page_folder(quorvane_explorer_site
  DIR "${CMAKE_BINARY_DIR}/site"
  PAGE explorer/index.html
  # What draws the first picture first; the rest of the page (main.js) after it.
  SCRIPT explorer/first.js SCRIPT_NAME explorer.js SPLIT
  STYLE explorer/explorer.css
  # Its rules for print apart, which the screen's first picture does not wait for.
  PRINT_STYLE explorer-print.css
  WASM "$<TARGET_FILE:quorvane-explorer>" WASM_NAME "$<TARGET_FILE_NAME:quorvane-explorer>"
  SINGLE quorvane.html
  # English, the explorer's default, written in at build time.
  WORDS "${PROJECT_SOURCE_DIR}/web/explorer/strings"
  # Asked for at once, beside the script rather than after it.
  PRELOAD
  # The page's size, as the module says it to the page's script.
  FACTS_FROM_WASM
  # The module's name, for the page to fetch it by.
  DEFINES "quorvaneExplorerWasm=\"$<TARGET_FILE_NAME:quorvane-explorer>\""
  DEPENDS quorvane-explorer)
