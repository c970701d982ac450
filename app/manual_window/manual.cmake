# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The player's manual, docs/manual.md, rendered into HTML at build time (the Windows Qt
# has no Markdown reader) and compiled into the editor for its manual window; the .deb
# installs the same HTML. Included from app/CMakeLists.txt after qm_app.

# Debian's python3-markdown; a `python3` earlier on PATH without the module is passed over.
function(qm_python_has_markdown result candidate)
    execute_process(COMMAND ${candidate} -c "import markdown" RESULT_VARIABLE status
                    OUTPUT_QUIET ERROR_QUIET)
    if(NOT status EQUAL 0)
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()
find_program(QM_MARKDOWN_PYTHON NAMES python3 python VALIDATOR qm_python_has_markdown)
if(NOT QM_MARKDOWN_PYTHON)
    message(FATAL_ERROR "The manual is rendered with Python 3's markdown module, which no "
                        "python3 on PATH has: install python3-markdown (Debian) or run "
                        "`pip install markdown`")
endif()

set(QM_MANUAL_SOURCE ${PROJECT_SOURCE_DIR}/docs/manual.md)
set(QM_MANUAL_HTML ${CMAKE_CURRENT_BINARY_DIR}/manual/manual.html)
add_custom_command(OUTPUT ${QM_MANUAL_HTML}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/manual
                   COMMAND ${QM_MARKDOWN_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/render_manual.py
                           ${QM_MANUAL_SOURCE} ${QM_MANUAL_HTML}
                   DEPENDS ${QM_MANUAL_SOURCE} ${CMAKE_CURRENT_LIST_DIR}/render_manual.py
                   COMMENT "Rendering docs/manual.md")

target_sources(qm_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/manual_view.cpp
                              ${CMAKE_CURRENT_LIST_DIR}/manual_window.cpp)
# zlib, as the icons: Qt has it loaded already.
qt_add_resources(qm_app qm_manual PREFIX /manual BASE ${CMAKE_CURRENT_BINARY_DIR}/manual
                 OPTIONS --compress-algo zlib FILES ${QM_MANUAL_HTML})

if(NOT WIN32)
    install(FILES ${QM_MANUAL_HTML} DESTINATION ${QM_DOC_DIR})
endif()
