# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules' package: on Linux a .deb whose dependencies dpkg-shlibdeps finds, and a
# .tar.gz; on Windows a zip that a player unpacks into the game's folder, with the two
# programs, README.txt (the player's manual), LICENSE.txt and THIRD-PARTY.txt at its top.
# `cpack` in the build folder makes them; `cpack --config CPackSourceConfig.cmake` the
# source of the same version to publish beside them (quartermaster-VERSION-src.tar.gz,
# .zip for Windows), the files git tracks: no build folder, no .git.
set(CPACK_PACKAGE_NAME quartermaster)
set(CPACK_PACKAGE_VENDOR "the Quartermaster developers")
set(CPACK_PACKAGE_CONTACT "Quartermaster developers <${QM_CONTACT_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Editor for the unit statistics of the real-time strategy game Vantor")
# Lines under 80 columns, as Debian's control files want them.
set(CPACK_PACKAGE_DESCRIPTION
    "Quartermaster opens the game's executable, vantor95.exe, in the game's folder,
keeps a backup of it, and edits the cost, speed, weapons, armour and other
statistics of its units, writing them back at their fixed places.
quartermaster-cli turns the statistics into a text file and back.")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)

# The patterns below are regular expressions, passed to cpack as they are written here.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-src)
string(REPLACE "." "\\." source_root "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES "^${source_root}/build/" "^${source_root}/build-[^/]*/"
                              "/\\.git/" "/\\.git$" "/__pycache__/" "~$" "\\.swp$")
if(NOT PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR)
    string(REPLACE "." "\\." binary_root "${PROJECT_BINARY_DIR}")
    list(APPEND CPACK_SOURCE_IGNORE_FILES "^${binary_root}/")
endif()

if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/QmThirdParty.cmake)
    qm_install_third_party_notices()
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SOURCE_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/QmPackageGenerator.cmake)
    include(CPack)
    return()
endif()

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_SOURCE_GENERATOR TGZ)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# An editor for a game's files, not a game: Debian's games section is for games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The .deb installs under /usr; the archive unpacks to bin/ and share/ of its own.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/QmPackageGenerator.cmake)

include(CPack)
