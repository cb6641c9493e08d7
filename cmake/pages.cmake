# The web pages' build, shared by the program's page (web.cmake) and the
# explorer's (explorer.cmake): the scene's facts, and one function that puts
# a page's folder together.

# The scene's facts for the pages, their tests and their benchmark
# (scene.json): a small program built from the scene's own header writes them,
# run under Node.js (CMake's emulator for this build), where it may write files.
add_executable(quorvane-scene-facts src/app/scene_facts.cpp)
target_link_libraries(quorvane-scene-facts PRIVATE quorvane_app)
quorvane_target_settings(quorvane-scene-facts)
# Compiled at once, from the file: this Emscripten would otherwise fetch()
# its WebAssembly by path, which Node.js 18 and later refuse.
target_link_options(quorvane-scene-facts PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0)

find_program(QUORVANE_PYTHON3 python3 REQUIRED)
# The bundler, as web/package-lock.json pins it (npm ci in web/ installs it).
find_program(QUORVANE_ESBUILD esbuild HINTS "${CMAKE_CURRENT_SOURCE_DIR}/web/node_modules/.bin" NO_DEFAULT_PATH)
if(NOT QUORVANE_ESBUILD)
  message(FATAL_ERROR "The pages are bundled by esbuild, which is not installed: run npm ci in web/ "
    "(scripts/web, scripts/package and scripts/windows do).")
endif()

# Puts a page's folder DIR together, afresh whenever one of its parts
# changes: PAGE (web/...html) with its loader and the scene's facts inside
# (web/write-page.py); SCRIPT bundled and minified by esbuild as
# SCRIPT_NAME, and STYLE under its own name; the WebAssembly WASM (its file name WASM_NAME) and
# the FILES given beside them, with the facts as scene.json where SCENE_JSON
# is given; with SPLIT, SCRIPT as modules, split where it imports a module
# (import()): SCRIPT_NAME holds what runs first, each part it imports comes
# beside it as SCRIPT_NAME-HASH.js, fetched when asked for, and the page
# preloads the parts SCRIPT_NAME needs to run, while the single file holds
# the whole script in one; the default language's words in the page where WORDS (a strings
# tables' folder) is given, and a preload of its WebAssembly in its head
# where PRELOAD is; and the whole page in one file, SINGLE (web/one-file.py), its
# WebAssembly inside. DEFINES are esbuild's --define settings; SOURCES what
# the script and style are made of, DEPENDS the targets that make the files.
# TARGET builds it.
#   quorvane_page_folder(TARGET DIR PAGE SCRIPT SCRIPT_NAME STYLE WASM WASM_NAME SINGLE
#                        [WORDS DIR] [PRELOAD] [SPLIT] [SCENE_JSON] [FILES ...] [DEFINES ...] [SOURCES ...] [DEPENDS ...])
function(quorvane_page_folder target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SCENE_JSON;PRELOAD;SPLIT" "DIR;PAGE;SCRIPT;SCRIPT_NAME;STYLE;WASM;WASM_NAME;SINGLE;WORDS"
    "FILES;DEFINES;SOURCES;DEPENDS")
  set(source "${PROJECT_SOURCE_DIR}/web")
  set(dir "${arg_DIR}")
  get_filename_component(page_name "${arg_PAGE}" NAME)
  get_filename_component(style_name "${arg_STYLE}" NAME)
  set(facts "${CMAKE_BINARY_DIR}/${target}/scene.json")
  set(files "${arg_WASM}" ${arg_FILES})
  if(arg_SCENE_JSON)
    list(APPEND files "${facts}")
  endif()
  set(page_options)
  if(arg_WORDS)
    list(APPEND page_options --words "${arg_WORDS}")
  endif()
  if(arg_PRELOAD)
    list(APPEND page_options --preload "${arg_WASM_NAME}")
  endif()
  set(defines)
  foreach(define IN LISTS arg_DEFINES)
    list(APPEND defines "--define:${define}")
  endforeach()
  set(outputs "${dir}/${page_name}" "${dir}/${arg_SCRIPT_NAME}" "${dir}/${style_name}" "${dir}/${arg_SINGLE}")
  # The script as one classic script (the page's order is the loader's),
  # with no syntax rewritten: what runs is what the modules say. Split, it is
  # the same modules, in parts, and whole in one for the single file.
  set(bundle "${QUORVANE_ESBUILD}" "${source}/${arg_SCRIPT}" --bundle --minify --log-level=warning ${defines})
  set(single_options)
  if(arg_SPLIT)
    get_filename_component(script_stem "${arg_SCRIPT_NAME}" NAME_WE)
    set(whole "${CMAKE_BINARY_DIR}/${target}/whole")
    set(script_commands
      COMMAND "${QUORVANE_ESBUILD}" "${script_stem}=${source}/${arg_SCRIPT}" --bundle --minify --log-level=warning ${defines}
              --format=esm --splitting "--outdir=${dir}" "--entry-names=[name]" "--chunk-names=${script_stem}-[hash]"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${whole}"
      COMMAND ${bundle} --format=iife "--outfile=${whole}/${arg_SCRIPT_NAME}")
    list(APPEND page_options --module-preloads "${dir}/${arg_SCRIPT_NAME}")
    set(single_options --scripts "${whole}")
  else()
    set(script_commands COMMAND ${bundle} --format=iife "--outfile=${dir}/${arg_SCRIPT_NAME}")
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${dir}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/${target}"
    COMMAND quorvane-scene-facts "${facts}"
    COMMAND "${CMAKE_COMMAND}" -E copy ${files} "${dir}/"
    ${script_commands}
    COMMAND "${QUORVANE_ESBUILD}" "${source}/${arg_STYLE}" --bundle --minify --log-level=warning
            "--outfile=${dir}/${style_name}"
    COMMAND "${QUORVANE_PYTHON3}" "${source}/write-page.py" "${source}/${arg_PAGE}" "${dir}/${page_name}" "${facts}" ${page_options}
    COMMAND "${QUORVANE_PYTHON3}" "${source}/one-file.py" ${single_options} "${dir}" "${dir}/${arg_SINGLE}" "${page_name}" "${arg_WASM_NAME}"
    DEPENDS ${arg_DEPENDS} quorvane-scene-facts ${arg_SOURCES}
            "${source}/${arg_PAGE}" "${source}/${arg_SCRIPT}" "${source}/${arg_STYLE}" "${source}/base.css" "${source}/shared.js"
            "${source}/loading.js" "${source}/write-page.py" "${source}/one-file.py"
    COMMENT "Putting ${page_name} and its files together in ${dir}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
