# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every switch of the build, in one place; CMakePresets.json sets them for each leg.
option(QM_CORE_ONLY "Build only gamefile/, stats/, statsfile/, tools/, the CLI and their tests, without Qt"
       OFF)
option(QM_WERROR "Treat warnings as errors" OFF)
option(QM_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QM_FUZZ "Build the libFuzzer targets in fuzz/ (clang only; ASan and UBSan)" OFF)
# The address players write to: the About page's link, the packages' contact and the
# installed Debian copyright file (cmake/QmContact.cmake). A release sets its own
# (docs/building.md); the default is a placeholder for development builds.
set(QM_CONTACT_ADDRESS "quartermaster@example.org"
    CACHE STRING "The e-mail address the About page, the packages and the copyright file give")
