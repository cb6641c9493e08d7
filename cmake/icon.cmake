# The icon's PNGs, rendered during the build from its one source image by one
# command for every target (the Linux desktop's theme sizes, the Windows .ico):
#   quorvane_icon_pngs(VAR DIR SIZE...)
# sets VAR to DIR/SIZE/quorvane.png for each SIZE, a SIZE x SIZE render that the
# build makes. Needs QUORVANE_RSVG_CONVERT (rsvg-convert, from librsvg2-bin).
set(QUORVANE_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/icon/quorvane.svg)
function(quorvane_icon_pngs var dir)
  set(pngs "")
  foreach(size ${ARGN})
    set(png ${dir}/${size}/quorvane.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/${size}
      COMMAND ${QUORVANE_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${QUORVANE_ICON_SVG}
      DEPENDS ${QUORVANE_ICON_SVG}
      COMMENT "Rendering the icon at ${size} px" VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  set(${var} ${pngs} PARENT_SCOPE)
endfunction()
