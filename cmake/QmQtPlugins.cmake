# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# qm_import_qt_plugins(TARGET [TYPE PLUGIN]...): with a static Qt (the Windows build), links
# exactly the given plugin of each given type into TARGET and no image format; with a
# shared Qt, Qt finds its plugins at run time and this does nothing.
function(qm_import_qt_plugins target)
    get_target_property(qt_core_type Qt6::Core TYPE)
    if(NOT qt_core_type STREQUAL "STATIC_LIBRARY")
        return()
    endif()
    set(arguments)
    while(ARGN)
        list(POP_FRONT ARGN type plugin)
        list(APPEND arguments INCLUDE_BY_TYPE ${type} ${plugin})
    endwhile()
    qt_import_plugins(${target} ${arguments} EXCLUDE_BY_TYPE imageformats)
endfunction()
