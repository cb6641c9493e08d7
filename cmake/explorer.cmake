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
  "-sEXPORTED_FUNCTIONS=_quorvane_width,_quorvane_height,_quorvane_frame_period_ms,_quorvane_move_x,_quorvane_move_y,_quorvane_draw,_quorvane_draw_picture,_quorvane_cos,_quorvane_sin"
  # The frame and its copy as a canvas's bytes fit; the page never needs more.
  -sTOTAL_STACK=64KB -sINITIAL_MEMORY=4MB -sALLOW_MEMORY_GROWTH=0
  -sFILESYSTEM=0)
