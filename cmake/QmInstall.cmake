# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# On Windows a player unpacks the programs into the game's folder and starts them from
# there, so they and the manual go to the top of the prefix.
if(WIN32)
    set(QM_INSTALL_PROGRAM_DIR .)
else()
    set(QM_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
endif()

# qm_install_program(TARGET): installs a program without its debug information. On Linux
# it keeps its symbol table, which `nm` reads to show that the tests' fault seam is not in
# it (tests/package/package_test.sh); the Windows zip, which every player downloads, ships
# its programs stripped whole, as the symbol table is nearly half of the editor's bytes.
function(qm_install_program target)
    install(TARGETS ${target} RUNTIME DESTINATION ${QM_INSTALL_PROGRAM_DIR})
    if(WIN32)
        set(strip --strip-all)
    else()
        set(strip --strip-debug)
    endif()
    if(CMAKE_STRIP AND NOT MSVC)
        install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" ${strip}
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QM_INSTALL_PROGRAM_DIR}/$<TARGET_FILE_NAME:${target}>\"
            COMMAND_ERROR_IS_FATAL ANY)")
    endif()
endfunction()

set(QM_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/quartermaster)

# qm_write_crlf(TEXT OUT): writes TEXT to OUT with Windows line ends (Notepad of old shows
# LF-only text as one line).
function(qm_write_crlf text out)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${out} "${text}")
endfunction()

# qm_install_readme(): on Windows the player's manual and the licence, as README.txt and
# LICENSE.txt with Windows line ends beside the programs; elsewhere the README and the
# copyright file Debian's policy asks for (with the contact address of this build) under
# share/doc. The manual's HTML is installed with the editor (app/manual_window).
function(qm_install_readme)
    if(WIN32)
        # Read as the build is configured: a change to either configures it again.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                     ${PROJECT_SOURCE_DIR}/docs/manual.md ${PROJECT_SOURCE_DIR}/LICENSE)
        file(READ ${PROJECT_SOURCE_DIR}/docs/manual.md text)
        qm_write_crlf("${text}" ${PROJECT_BINARY_DIR}/README.txt)
        file(READ ${PROJECT_SOURCE_DIR}/LICENSE text)
        qm_write_crlf("${text}" ${PROJECT_BINARY_DIR}/LICENSE.txt)
        install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
                DESTINATION .)
    else()
        install(FILES ${PROJECT_SOURCE_DIR}/README.md ${QM_INSTALLED_COPYRIGHT}
                DESTINATION ${QM_DOC_DIR})
        qm_install_changelog()
    endif()
endfunction()

# qm_install_changelog(): Debian's changelog, compressed as its policy wants; its newest
# entry must name the project's version, so that the two cannot drift apart.
function(qm_install_changelog)
    set(changelog ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
    file(STRINGS ${changelog} top LIMIT_COUNT 1)
    if(NOT top MATCHES "^quartermaster \\(${PROJECT_VERSION}\\) ")
        message(FATAL_ERROR "packaging/debian/changelog starts with \"${top}\"; "
                            "its newest entry must be version ${PROJECT_VERSION}")
    endif()
    set(gz ${PROJECT_BINARY_DIR}/changelog.gz)
    add_custom_command(OUTPUT ${gz} COMMAND gzip -9nc ${changelog} > ${gz} DEPENDS ${changelog})
    add_custom_target(qm_changelog ALL DEPENDS ${gz})
    install(FILES ${gz} DESTINATION ${QM_DOC_DIR})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME quartermaster)
endfunction()

# qm_install_man_page(PAGE): a manual page of docs/man/, compressed as man finds it.
function(qm_install_man_page page)
    if(WIN32)
        return()
    endif()
    set(gz ${PROJECT_BINARY_DIR}/man/${page}.gz)
    get_filename_component(section ${page} LAST_EXT)
    string(SUBSTRING ${section} 1 -1 section)
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man)
    add_custom_command(OUTPUT ${gz} COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/docs/man/${page} > ${gz}
                       DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page})
    add_custom_target(qm_man_${page} ALL DEPENDS ${gz})
    install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

# qm_install_desktop_files(): where Linux desktops look for a program to put in their
# menus: the menu entry, its icon in the hicolor theme at every size and as SVG, and the
# AppStream description software centres show. Needs app/icons/icons.cmake included.
function(qm_install_desktop_files)
    if(WIN32)
        return()
    endif()
    set(id org.example.Quartermaster)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/${id}.desktop
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/${id}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
    set(hicolor ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
    foreach(size png IN ZIP_LISTS QM_ICON_SIZES QM_ICON_PNGS)
        install(FILES ${png} DESTINATION ${hicolor}/${size}x${size}/apps RENAME quartermaster.png)
    endforeach()
    install(FILES ${QM_ICON_SVG} DESTINATION ${hicolor}/scalable/apps)
endfunction()
