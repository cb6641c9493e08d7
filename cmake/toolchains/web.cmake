# Building for the browser with the distribution's Emscripten, through its own
# CMake platform file; em-config tells where Emscripten is installed.
find_program(QUORVANE_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND "${QUORVANE_EM_CONFIG}" EMSCRIPTEN_ROOT
                OUTPUT_VARIABLE QUORVANE_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
include("${QUORVANE_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
