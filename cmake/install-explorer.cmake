# The explorer on the desktop: its single file (quorvane.html, built by the
# explorer preset and named by QUORVANE_EXPLORER_FILE) in the package's own
# data folder, and a second menu entry that opens it in the user's web browser
# through xdg-open, the desktop's own choice of browser. Included by install.cmake.

# The menu entry's id: the program's, with the page's name after it, so that
# menus and docks keep the two apart.
set(QUORVANE_EXPLORER_ID "${QUORVANE_APP_ID}.explorer")
set(QUORVANE_EXPLORER_FILE "" CACHE FILEPATH
  "The explorer's single file to install with the programs (quorvane.html in its site); empty: none")
if(NOT QUORVANE_EXPLORER_FILE)
  message(STATUS "QUORVANE_EXPLORER_FILE is not set: the explorer and its menu entry are not installed")
  return()
endif()

set(QUORVANE_EXPLORER_INSTALLED "${CMAKE_INSTALL_FULL_DATADIR}/quorvane/quorvane.html")
configure_file(${linux_dir}/quorvane-explorer.desktop.in ${generated}/${QUORVANE_EXPLORER_ID}.desktop @ONLY)
install(FILES ${QUORVANE_EXPLORER_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvane RENAME quorvane.html)
install(FILES ${generated}/${QUORVANE_EXPLORER_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# What lintian is told about the entry's command, for scripts/package (not installed).
configure_file(${linux_dir}/debian/lintian-overrides.in ${PROJECT_BINARY_DIR}/debian/lintian-overrides @ONLY)
