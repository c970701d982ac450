# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the core for 64-bit Windows with Debian's MinGW-w64 and runs what it
# builds under Wine:
#   cmake -S . -B build-windows -DQM_CORE_ONLY=ON \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The -posix compilers provide std::thread and friends, which GoogleTest uses.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian keeps wine64 off PATH.
find_program(QM_WINE64 wine64 PATHS /usr/lib/wine NO_CACHE)
if(QM_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QM_WINE64})
endif()
