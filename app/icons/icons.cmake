# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Included by app/CMakeLists.txt, so that the program's targets can depend on what it makes.
# The icon is drawn once, as quartermaster.svg; every size the desktops and Windows want
# is made from it here, so that no picture is kept twice.
set(QM_ICON_SIZES 16 24 32 48 64 128 256)
find_program(QM_RSVG_CONVERT rsvg-convert REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(svg ${CMAKE_CURRENT_LIST_DIR}/quartermaster.svg)
set(out ${CMAKE_CURRENT_BINARY_DIR}/icons)
file(MAKE_DIRECTORY ${out})
set(QM_ICON_PNGS)
# The program's window icon: the same pixels raw, which need no image reader at run time.
set(QM_ICON_RGBAS)
foreach(size IN LISTS QM_ICON_SIZES)
    set(png ${out}/quartermaster-${size}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${QM_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
                       DEPENDS ${svg} VERBATIM)
    list(APPEND QM_ICON_PNGS ${png})
    set(rgba ${out}/quartermaster-${size}.rgba)
    add_custom_command(OUTPUT ${rgba}
                       COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/png_to_rgba.py
                               ${png} ${rgba}
                       DEPENDS ${png} ${CMAKE_CURRENT_LIST_DIR}/png_to_rgba.py VERBATIM)
    list(APPEND QM_ICON_RGBAS ${rgba})
endforeach()
set(QM_ICON_ICO ${out}/quartermaster.ico)
add_custom_command(OUTPUT ${QM_ICON_ICO}
                   COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/make_ico.py
                           ${QM_ICON_ICO} ${QM_ICON_PNGS}
                   DEPENDS ${QM_ICON_PNGS} ${CMAKE_CURRENT_LIST_DIR}/make_ico.py VERBATIM)
set(QM_ICON_SVG ${svg})
