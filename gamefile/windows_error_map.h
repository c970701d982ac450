// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Windows platform layer's translation, in plain code with the numbers spelt out so
// that it builds, and is tested, on every system.
namespace qm::os {

namespace win {
inline constexpr unsigned long kFileNotFound = 2;      // ERROR_FILE_NOT_FOUND
inline constexpr unsigned long kPathNotFound = 3;      // ERROR_PATH_NOT_FOUND
inline constexpr unsigned long kTooManyOpenFiles = 4;  // ERROR_TOO_MANY_OPEN_FILES
inline constexpr unsigned long kAccessDenied = 5;      // ERROR_ACCESS_DENIED
inline constexpr unsigned long kSharingViolation = 32; // ERROR_SHARING_VIOLATION
inline constexpr unsigned long kLockViolation = 33;    // ERROR_LOCK_VIOLATION
inline constexpr unsigned long kHandleDiskFull = 39;   // ERROR_HANDLE_DISK_FULL
inline constexpr unsigned long kFileExists = 80;       // ERROR_FILE_EXISTS
inline constexpr unsigned long kDiskFull = 112;        // ERROR_DISK_FULL
inline constexpr unsigned long kAlreadyExists = 183;   // ERROR_ALREADY_EXISTS
} // namespace win

// The user number for a Windows system error (GetLastError()); one without a user
// number comes back tagged with kUnmappedOsError, so it shows as "I/O error N" with
// Windows' own N.
int translateWindowsError(unsigned long error);

// True when a translated Windows result means "that name already exists": creating a
// new file reports ERROR_FILE_EXISTS, a move ERROR_ALREADY_EXISTS.
bool isWindowsNameTaken(int result);

// Whether an error number (as FileError::code() gives it) says that another program
// holds the file against writing: opened without sharing it, as a running program is, or
// locked.
bool isWindowsInUse(int code);

} // namespace qm::os
