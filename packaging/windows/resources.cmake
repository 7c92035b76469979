# SPDX-License-Identifier: Apache-2.0
# The program's Windows resources: its icon, drawn from the same SVG as the
# Debian icon, and its version. Included where the stagecalc target is made.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
set(svg ${PROJECT_SOURCE_DIR}/packaging/stagecalc.svg)
set(icon ${CMAKE_CURRENT_BINARY_DIR}/stagecalc.ico)
set(pngs)
foreach(size 16 20 24 32 40 48 64 256)
  add_custom_command(OUTPUT icon-${size}.png
                     COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o icon-${size}.png ${svg}
                     DEPENDS ${svg})
  list(APPEND pngs icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon} COMMAND ${IMAGEMAGICK_CONVERT} ${pngs} ${icon} DEPENDS ${pngs})
configure_file(${CMAKE_CURRENT_LIST_DIR}/stagecalc.rc.in stagecalc.rc @ONLY)
target_sources(stagecalc PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/stagecalc.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/stagecalc.rc PROPERTIES OBJECT_DEPENDS ${icon})
set(STAGECALC_ICON ${icon} CACHE INTERNAL "The program's icon, for the installer")
