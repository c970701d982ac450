# qm_install_program(TARGET): installs a program into bin/ without its debug information
# but with its symbol table, which keeps it small while `nm` can still tell what is in it.
function(qm_install_program target)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(CMAKE_STRIP AND NOT WIN32)
        install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>\"
            COMMAND_ERROR_IS_FATAL ANY)")
    endif()
endfunction()
