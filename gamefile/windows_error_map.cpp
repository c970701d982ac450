// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows_error_map.h"

#include "file_error.h"

namespace qm::os {

// Sorts Windows error numbers for the callers: 2 to 5 pass unchanged, 39 and 112 merge into one
// disk-full number, and the rest come back tagged.
int translateWindowsError(unsigned long error) {
    switch (error) {
    case win::kFileNotFound:
    case win::kPathNotFound:
    case win::kTooManyOpenFiles:
    case win::kAccessDenied:
        return static_cast<int>(error);
    case win::kDiskFull:
    case win::kHandleDiskFull:
        return kDiskFull;
    default:
        return unmappedOsError(static_cast<int>(error));
    }
}

// 80 and 183 come back tagged, so the result is compared with their translations.
bool isWindowsNameTaken(int result) {
    return result == translateWindowsError(win::kFileExists) ||
           result == translateWindowsError(win::kAlreadyExists);
}

// Compares untagged numbers, 32 or 33.
bool isWindowsInUse(int code) {
    return code == static_cast<int>(win::kSharingViolation) ||
           code == static_cast<int>(win::kLockViolation);
}

} // namespace qm::os
