// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>

#include "gamefile/file_error.h"

// Numbers the platform layer really reports, which differ between the systems.
namespace qmtest {

#ifdef _WIN32
// Creating a new file and moving onto a name report a taken name differently.
inline constexpr int kCreateNameTaken = 80; // ERROR_FILE_EXISTS
inline constexpr int kMoveNameTaken = 183;  // ERROR_ALREADY_EXISTS
#else
inline constexpr int kCreateNameTaken = EEXIST;
inline constexpr int kMoveNameTaken = EEXIST;
#endif

// As the platform layer returns them: numbers without a text of their own are tagged.
inline constexpr int kCreateNameTakenResult = qm::unmappedOsError(kCreateNameTaken);
inline constexpr int kMoveNameTakenResult = qm::unmappedOsError(kMoveNameTaken);

} // namespace qmtest
