# The demo as a Windows program.

# A GUI program: started from Explorer it opens its window and no console beside it.
set_target_properties(quorvane PROPERTIES WIN32_EXECUTABLE ON)
# One self-contained quorvane.exe: the C++, GCC and thread runtimes linked in, no DLLs to ship.
target_link_options(quorvane PRIVATE -static -static-libgcc -static-libstdc++)
# Symbols stripped: what a download needs is the program, not its debugging data.
target_link_options(quorvane PRIVATE -s)
# No link time in the header, so that the same sources give the same file.
target_link_options(quorvane PRIVATE -Wl,--no-insert-timestamp)

# What only Windows needs from the program: the failure line also in a message
# box when standard output reaches nobody, and sharp pixels at high DPI. The
# scaling hints are set by a static object, so its file is one of the
# program's own, always linked.
target_sources(quorvane_platform PRIVATE src/platform/failure_notice_windows.cpp)
target_sources(quorvane PRIVATE src/platform/display_scaling_windows.cpp)

# The icon, rendered during the build from the one source image (the Linux
# desktop icon is drawn from it too, by the same command) at the sizes Explorer
# and the taskbar use.
find_program(QUORVANE_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(QUORVANE_ICOTOOL icotool REQUIRED)
include(${PROJECT_SOURCE_DIR}/cmake/icon.cmake)
quorvane_icon_pngs(quorvane_icon_pngs ${CMAKE_CURRENT_BINARY_DIR}/icon 16 32 48 256)
# 256 px is kept as PNG inside the .ico (-r), as Windows expects at that size.
list(POP_BACK quorvane_icon_pngs quorvane_icon_256)
set(quorvane_ico ${CMAKE_CURRENT_BINARY_DIR}/icon/quorvane.ico)
add_custom_command(OUTPUT ${quorvane_ico}
  COMMAND ${QUORVANE_ICOTOOL} --create --output=${quorvane_ico} ${quorvane_icon_pngs} --raw=${quorvane_icon_256}
  DEPENDS ${quorvane_icon_pngs} ${quorvane_icon_256}
  COMMENT "Making quorvane.ico" VERBATIM)

# The resources: the icon and the version information of the file's
# Properties page, compiled by windres.
enable_language(RC)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE quorvane_copyright REGEX "^Copyright ")
# The four numbers Windows shows as the file version: 0.1 is 0.1.0.0.
set(quorvane_version_numbers "")
foreach(part MAJOR MINOR PATCH TWEAK)
  if(PROJECT_VERSION_${part} STREQUAL "")
    list(APPEND quorvane_version_numbers 0)
  else()
    list(APPEND quorvane_version_numbers ${PROJECT_VERSION_${part}})
  endif()
endforeach()
list(JOIN quorvane_version_numbers "," quorvane_version_numbers)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/quorvane.rc.in ${CMAKE_CURRENT_BINARY_DIR}/quorvane.rc @ONLY)
# The zip's README.txt, which says its version; scripts/windows puts it in the zip.
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY)
target_sources(quorvane PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/quorvane.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/quorvane.rc PROPERTIES OBJECT_DEPENDS ${quorvane_ico})
