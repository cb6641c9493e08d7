# Puts the site together in one folder: the explorer's pages with their files,
# and the program's page with its files, each also compressed beside itself
# (COMPRESS, web/compress.py, run by PYTHON3). Fails, saying what to do, when
# the explorer's pages are not there or a name is in both.
#   cmake -DEXPLORER=DIR -DPROGRAM=DIR -DSITE=DIR -DPYTHON3=EXE -DCOMPRESS=SCRIPT -P web-site.cmake
cmake_minimum_required(VERSION 3.21)
foreach(page index.html quorvane.html)
  if(NOT EXISTS "${EXPLORER}/${page}")
    message(FATAL_ERROR "The site needs the explorer's ${page} from ${EXPLORER}, which is not there: "
      "the explorer preset's build makes it in its folder's site/ (scripts/web build builds it first), "
      "and -DQUORVANE_EXPLORER_SITE=DIR names that folder.")
  endif()
endforeach()

file(GLOB explorer_files RELATIVE "${EXPLORER}" "${EXPLORER}/*")
file(GLOB program_files RELATIVE "${PROGRAM}" "${PROGRAM}/*")
foreach(name IN LISTS explorer_files)
  if(name IN_LIST program_files)
    message(FATAL_ERROR "The explorer's site and the program's both have ${name}: one of them must rename it.")
  endif()
endforeach()

# Made beside and then put in place, so the folder is never half one site.
file(REMOVE_RECURSE "${SITE}.part")
file(MAKE_DIRECTORY "${SITE}.part")
foreach(name IN LISTS explorer_files)
  file(COPY "${EXPLORER}/${name}" DESTINATION "${SITE}.part")
endforeach()
foreach(name IN LISTS program_files)
  file(COPY "${PROGRAM}/${name}" DESTINATION "${SITE}.part")
endforeach()
execute_process(COMMAND "${PYTHON3}" "${COMPRESS}" "${SITE}.part" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${SITE}")
file(RENAME "${SITE}.part" "${SITE}")
