# The web pages' build, shared by the program's page (web.cmake) and the
# explorer's (explorer.cmake): one function that puts a page's folder
# together, with the scene's facts it is filled in with.

find_program(QUORVANE_PYTHON3 python3 REQUIRED)
# Node.js, which reads the explorer's facts from its module (web/module-facts.js).
find_program(QUORVANE_NODE node REQUIRED)
# The bundler, as web/package-lock.json pins it (npm ci in web/ installs it).
find_program(QUORVANE_ESBUILD esbuild HINTS "${CMAKE_CURRENT_SOURCE_DIR}/web/node_modules/.bin" NO_DEFAULT_PATH)
if(NOT QUORVANE_ESBUILD)
  message(FATAL_ERROR "The pages are bundled by esbuild, which is not installed: run npm ci in web/ "
    "(scripts/web, scripts/package and scripts/windows do).")
endif()

# Puts a page's folder DIR together, afresh whenever one of its parts
# changes: PAGE (web/...html) with its loader and the scene's facts inside
# (web/write-page.py); SCRIPT bundled and minified by esbuild as SCRIPT_NAME,
# and STYLE under its own name; the WebAssembly WASM (its file name
# WASM_NAME) and the FILES given beside them, with the facts as scene.json
# where SCENE_JSON is given. With SPLIT, SCRIPT is built as modules, split
# where it imports a module (import()): SCRIPT_NAME holds what runs first,
# each part it imports comes beside it as SCRIPT_NAME-HASH.js, fetched when
# asked for, and the page preloads the parts SCRIPT_NAME needs to run, while
# the single file holds the whole script in one. With PRINT_STYLE, the style's
# rules for print go to a sheet of that name beside it (web/print-style.py),
# which the page links for print alone. The facts are those WASM says
# (web/module-facts.js) where FACTS_FROM_WASM is given, for the explorer,
# whose script reads them from its module too; otherwise quorvane-scene-facts
# writes them (web.cmake). The default language's words go in the page where
# WORDS (a strings tables' folder) is given, and a preload of its WebAssembly
# in its head where PRELOAD is; and the whole page in one file, SINGLE
# (web/one-file.py), its WebAssembly inside. DEFINES are esbuild's --define
# settings, DEPENDS the targets that make the files. What the script and
# style are made of is nobody's list: esbuild says which files it bundled
# (its metafile) and write-page.py which it read, and the build takes them
# from there (a depfile, web/depfile.py), so that any file imported or added
# is followed. TARGET builds it.
#   quorvane_page_folder(TARGET DIR PAGE SCRIPT SCRIPT_NAME STYLE WASM WASM_NAME SINGLE
#                        [WORDS DIR] [PRINT_STYLE NAME] [PRELOAD] [SPLIT] [SCENE_JSON] [FACTS_FROM_WASM]
#                        [FILES ...] [DEFINES ...]
#                        [DEPENDS ...])
function(quorvane_page_folder target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SCENE_JSON;PRELOAD;FACTS_FROM_WASM;SPLIT" "DIR;PAGE;SCRIPT;SCRIPT_NAME;STYLE;WASM;WASM_NAME;SINGLE;WORDS;PRINT_STYLE"
    "FILES;DEFINES;DEPENDS")
  set(source "${PROJECT_SOURCE_DIR}/web")
  set(dir "${arg_DIR}")
  get_filename_component(page_name "${arg_PAGE}" NAME)
  get_filename_component(style_name "${arg_STYLE}" NAME)
  set(work "${CMAKE_BINARY_DIR}/${target}")
  set(facts "${work}/scene.json")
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
  if(arg_FACTS_FROM_WASM)
    set(write_facts "${QUORVANE_NODE}" "${source}/module-facts.js" "${arg_WASM}" "${facts}")
    set(facts_depends "${source}/module-facts.js")
  else()
    set(write_facts quorvane-scene-facts "${facts}")
    set(facts_depends quorvane-scene-facts)
  endif()
  set(defines)
  foreach(define IN LISTS arg_DEFINES)
    list(APPEND defines "--define:${define}")
  endforeach()
  set(outputs "${dir}/${page_name}" "${dir}/${arg_SCRIPT_NAME}" "${dir}/${style_name}" "${dir}/${arg_SINGLE}")
  set(print_commands)
  if(arg_PRINT_STYLE)
    list(APPEND outputs "${dir}/${arg_PRINT_STYLE}")
    set(print_commands COMMAND "${QUORVANE_PYTHON3}" "${source}/print-style.py" "${dir}/${style_name}" "${dir}/${arg_PRINT_STYLE}")
  endif()
  # The script as one classic script (the page's order is the loader's),
  # with no syntax rewritten: what runs is what the modules say. Split, it is
  # the same modules, in parts, and whole in one for the single file.
  set(bundle "${QUORVANE_ESBUILD}" "${source}/${arg_SCRIPT}" --bundle --minify --log-level=warning ${defines})
  set(single_options)
  if(arg_SPLIT)
    get_filename_component(script_stem "${arg_SCRIPT_NAME}" NAME_WE)
    set(whole "${work}/whole")
    set(script_commands
      COMMAND "${QUORVANE_ESBUILD}" "${script_stem}=${source}/${arg_SCRIPT}" --bundle --minify --log-level=warning ${defines}
              --format=esm --splitting "--outdir=${dir}" "--entry-names=[name]" "--chunk-names=${script_stem}-[hash]"
              "--metafile=${work}/script-inputs.json"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${whole}"
      # Whole, as one classic script, strict as the modules are.
      COMMAND ${bundle} --format=iife "--banner:js=\"use strict\"$<SEMICOLON>" "--outfile=${whole}/${arg_SCRIPT_NAME}")
    list(APPEND page_options --module-preloads "${dir}/${arg_SCRIPT_NAME}")
    set(single_options --scripts "${whole}")
  else()
    set(script_commands COMMAND ${bundle} --format=iife "--outfile=${dir}/${arg_SCRIPT_NAME}"
                        "--metafile=${work}/script-inputs.json")
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${dir}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${work}"
    COMMAND ${write_facts}
    COMMAND "${CMAKE_COMMAND}" -E copy ${files} "${dir}/"
    ${script_commands}
    COMMAND "${QUORVANE_ESBUILD}" "${source}/${arg_STYLE}" --bundle --minify --log-level=warning
            "--outfile=${dir}/${style_name}" "--metafile=${work}/style-inputs.json"
    ${print_commands}
    # The loader minified, as the page carries it inside.
    COMMAND "${QUORVANE_ESBUILD}" "${source}/loading.js" --minify --log-level=warning
            "--outfile=${work}/loading.js" "--metafile=${work}/loader-inputs.json"
    COMMAND "${QUORVANE_PYTHON3}" "${source}/write-page.py" "${source}/${arg_PAGE}" "${dir}/${page_name}" "${facts}" ${page_options}
            --loader "${work}/loading.js" --read-list "${work}/page-inputs.txt"
    COMMAND "${QUORVANE_PYTHON3}" "${source}/one-file.py" ${single_options} "${dir}" "${dir}/${arg_SINGLE}" "${page_name}" "${arg_WASM_NAME}"
    COMMAND "${QUORVANE_PYTHON3}" "${source}/depfile.py" "${work}/page.d" "${dir}/${page_name}"
            "${work}/script-inputs.json" "${work}/style-inputs.json" "${work}/loader-inputs.json" "${work}/page-inputs.txt"
    DEPFILE "${work}/page.d"
    DEPENDS ${arg_DEPENDS} ${facts_depends}
            "${source}/${arg_PAGE}" "${source}/${arg_SCRIPT}" "${source}/${arg_STYLE}"
            "${source}/write-page.py" "${source}/one-file.py" "${source}/depfile.py" "${source}/print-style.py"
    COMMENT "Putting ${page_name} and its files together in ${dir}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
