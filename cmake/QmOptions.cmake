# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every switch of the build, in one place; CMakePresets.json sets them for each leg.
option(QM_CORE_ONLY "Build only gamefile/, stats/, statsfile/, tools/, the CLI and their tests, without Qt"
       OFF)
option(QM_WERROR "Treat warnings as errors" OFF)
option(QM_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QM_FUZZ "Build the libFuzzer targets in fuzz/ (clang only; ASan and UBSan)" OFF)
