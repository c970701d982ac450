# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later

# qm_install_third_party_notices(): THIRD-PARTY.txt beside the Windows programs, with
# Windows line ends: the MinGW-w64 runtime linked into both, and, with a static Qt, that
# Qt's version, where its source is and how it was built (the record that
# scripts/build-qt-windows.sh leaves in the Qt prefix), the notices of the third-party code
# inside that Qt (scripts/qt-notices.py, also kept in the prefix), and the LGPL-3.0 text.
function(qm_install_third_party_notices)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpversion
                    OUTPUT_VARIABLE QM_MINGW_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(QM_QT_NOTICE "")
    set(qt_third_party "")
    set(lgpl "")
    if(TARGET Qt6::Core)
        get_target_property(qt_core_type Qt6::Core TYPE)
    endif()
    if(qt_core_type STREQUAL "STATIC_LIBRARY")
        get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
        set(record ${qt_prefix}/quartermaster-qt-build.txt)
        if(NOT EXISTS ${record})
            message(FATAL_ERROR "${record} is missing: the Windows zip's notices need it. "
                                "Run scripts/build-qt-windows.sh, which writes it.")
        endif()
        file(STRINGS ${record} lines)
        foreach(line IN LISTS lines)
            if(line MATCHES "^Qt version: (.*)$")
                set(QM_QT_VERSION ${CMAKE_MATCH_1})
            elseif(line MATCHES "^Debian source package: (.*)$")
                set(QM_QT_SOURCE ${CMAKE_MATCH_1})
            elseif(line MATCHES "^Compiler: (.*)$")
                set(QM_QT_COMPILER ${CMAKE_MATCH_1})
            elseif(line MATCHES "^Configure options: (.*)$")
                string(REPLACE " " "\n  " QM_QT_OPTIONS "${CMAKE_MATCH_1}")
            endif()
        endforeach()
        if(NOT QM_QT_VERSION STREQUAL Qt6_VERSION)
            message(FATAL_ERROR "${record} names Qt ${QM_QT_VERSION}, but Qt ${Qt6_VERSION} "
                                "is linked")
        endif()
        string(REGEX REPLACE "^qt6-base " "" QM_QT_DEBIAN_VERSION "${QM_QT_SOURCE}")
        configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/qt-notice.txt.in
                       ${PROJECT_BINARY_DIR}/qt-notice.txt @ONLY)
        file(READ ${PROJECT_BINARY_DIR}/qt-notice.txt QM_QT_NOTICE)
        set(notices ${qt_prefix}/quartermaster-qt-notices/notices.txt)
        if(NOT EXISTS ${notices})
            message(FATAL_ERROR "${notices} is missing: the Windows zip's notices need it. "
                                "Run scripts/build-qt-windows.sh, which writes it.")
        endif()
        file(READ ${notices} qt_third_party)
        # (string(CONCAT): set() with several values would join them with semicolons.)
        string(CONCAT qt_third_party
            "\nThird-party code inside Qt\n"
            "--------------------------\n\n"
            "Qt ${QM_QT_VERSION} carries code of others, which is linked into the programs\n"
            "with it. Its source holds a qt_attribution.json file for each; these are the\n"
            "notices of those that this build of Qt contains, each with its licence.\n\n"
            "${qt_third_party}")
        # Rebuilt when the notices are made anew.
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                                                   ${notices} ${record})
        # Debian's own copy of the licence text (package base-files).
        file(READ /usr/share/common-licenses/LGPL-3 lgpl)
        string(CONCAT lgpl "\nGNU Lesser General Public License, version 3\n"
                    "---------------------------------------------\n\n${lgpl}")
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/THIRD-PARTY.txt.in
                   ${PROJECT_BINARY_DIR}/THIRD-PARTY.lf.txt @ONLY)
    file(READ ${PROJECT_BINARY_DIR}/THIRD-PARTY.lf.txt text)
    qm_write_crlf("${text}${qt_third_party}${lgpl}" ${PROJECT_BINARY_DIR}/THIRD-PARTY.txt)
    install(FILES ${PROJECT_BINARY_DIR}/THIRD-PARTY.txt DESTINATION .)
endfunction()
