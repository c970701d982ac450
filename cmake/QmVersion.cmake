# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The version numbers every program, package and version record takes: the project's
# VERSION and the Windows file version beside it, made into version.h (target
# qm_version) and the numbers a version record wants.

# "0.4" -> "0, 4, 0, 0": a version record's four numbers.
function(qm_version_parts version out)
    string(REPLACE "." ";" parts "${version}")
    list(LENGTH parts count)
    while(count LESS 4)
        list(APPEND parts 0)
        math(EXPR count "${count} + 1")
    endwhile()
    list(JOIN parts ", " joined)
    set(${out} "${joined}" PARENT_SCOPE)
endfunction()

qm_version_parts("${QM_FILE_VERSION}" QM_FILE_VERSION_PARTS)
qm_version_parts("${PROJECT_VERSION}" QM_PRODUCT_VERSION_PARTS)

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/generated/version.h
               @ONLY)
add_library(qm_version INTERFACE)
target_include_directories(qm_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
