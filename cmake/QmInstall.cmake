# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# On Windows a player unpacks the programs into the game's folder and starts them from
# there, so they and the README go to the top of the prefix.
if(WIN32)
    set(QM_INSTALL_PROGRAM_DIR .)
else()
    set(QM_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
endif()

# qm_install_program(TARGET): installs a program without its debug information but with its
# symbol table, which keeps it small while `nm` can still tell what is in it.
function(qm_install_program target)
    install(TARGETS ${target} RUNTIME DESTINATION ${QM_INSTALL_PROGRAM_DIR})
    if(CMAKE_STRIP AND NOT MSVC)
        install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QM_INSTALL_PROGRAM_DIR}/$<TARGET_FILE_NAME:${target}>\"
            COMMAND_ERROR_IS_FATAL ANY)")
    endif()
endfunction()

# qm_install_readme(): the README, as README.txt with Windows line ends beside the programs
# on Windows (Notepad of old shows LF-only text as one line), as README.md under
# share/doc elsewhere.
function(qm_install_readme)
    if(WIN32)
        file(READ ${PROJECT_SOURCE_DIR}/README.md text)
        string(REPLACE "\r\n" "\n" text "${text}")
        string(REPLACE "\n" "\r\n" text "${text}")
        file(WRITE ${PROJECT_BINARY_DIR}/README.txt "${text}")
        install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
    else()
        install(FILES ${PROJECT_SOURCE_DIR}/README.md
                DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quartermaster)
    endif()
endfunction()
