# What `cmake --install` puts where a Linux desktop looks for a program: the
# two programs, the menu entry and its icon, the AppStream metainfo, the manual
# pages and the documentation, in the GNU directories under the prefix; and the
# browser's explorer with its own menu entry when its file is given.
# The Windows zip and the browser's site are made by their own scripts.
if(NOT UNIX OR APPLE OR EMSCRIPTEN)
  return()
endif()
# The package's name in lower case, as Debian names the folder.
set(CMAKE_INSTALL_DOCDIR share/doc/quorvane CACHE PATH "Documentation (share/doc/quorvane)")
include(GNUInstallDirs)

# Reverse DNS of the project's own domain plus the program's name, in lower
# case as AppStream asks; menus, icon themes and software centres key on it,
# so it never changes.
set(QUORVANE_APP_ID "org.quorvane.quorvane")
set(QUORVANE_HOMEPAGE "https://quorvane.org" CACHE STRING "The project's web address")
# The README's picture of the explorer (a PNG, as AppStream asks) at this
# release's tag: a software centre shows the picture of the version it
# offers, and it stays put when main moves on.
set(QUORVANE_SCREENSHOT_URL "${QUORVANE_HOMEPAGE}/raw/v${PROJECT_VERSION}/docs/explorer.png")
# The release date: the last commit's when the package build sets
# SOURCE_DATE_EPOCH (CMake reads it), else the day of the configure.
string(TIMESTAMP QUORVANE_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP QUORVANE_RELEASE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)

set(linux_dir ${PROJECT_SOURCE_DIR}/packaging/linux)
set(generated ${PROJECT_BINARY_DIR}/packaging)
# The files that name the version or the id are generated; the rest install as they are.
configure_file(${linux_dir}/quorvane.1.in ${generated}/quorvane.1 @ONLY)
configure_file(${linux_dir}/quorvane-snapshot.1.in ${generated}/quorvane-snapshot.1 @ONLY)
configure_file(${linux_dir}/quorvane.desktop.in ${generated}/${QUORVANE_APP_ID}.desktop @ONLY)
configure_file(${linux_dir}/quorvane.metainfo.xml.in ${generated}/${QUORVANE_APP_ID}.metainfo.xml @ONLY)
# The Debian package's control and changelog, for scripts/package (not installed).
configure_file(${linux_dir}/debian/control.in ${PROJECT_BINARY_DIR}/debian/control @ONLY)
configure_file(${linux_dir}/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)

install(TARGETS quorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${generated}/quorvane.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(QUORVANE_SNAPSHOT)
  install(TARGETS quorvane-snapshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${generated}/quorvane-snapshot.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${generated}/${QUORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${QUORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
include(${PROJECT_SOURCE_DIR}/cmake/install-explorer.cmake)
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The pages the README links to, beside it as in the source, so that its links work where it is installed.
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# The icon: the one source image as the scalable icon, and PNGs rendered from
# it at the theme's sizes for menus and docks that draw no SVG.
include(${PROJECT_SOURCE_DIR}/cmake/icon.cmake)
set(icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${QUORVANE_ICON_SVG} DESTINATION ${icon_dir}/scalable/apps RENAME ${QUORVANE_APP_ID}.svg)
find_program(QUORVANE_RSVG_CONVERT rsvg-convert)
if(QUORVANE_RSVG_CONVERT)
  set(icon_sizes 16 24 32 48 64 128 256)
  quorvane_icon_pngs(icon_pngs ${generated}/icons ${icon_sizes})
  foreach(size png IN ZIP_LISTS icon_sizes icon_pngs)
    install(FILES ${png} DESTINATION ${icon_dir}/${size}x${size}/apps RENAME ${QUORVANE_APP_ID}.png)
  endforeach()
  add_custom_target(quorvane_icons ALL DEPENDS ${icon_pngs})
else()
  message(STATUS "rsvg-convert not found (librsvg2-bin): only the scalable icon is installed")
endif()
