// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qm::os {

// The user number for a POSIX errno; an errno without one comes back tagged with
// kUnmappedOsError so it never reads as a table entry.
int translateErrno(int err);

// True when a translated errno result means "that name already exists".
bool isErrnoNameTaken(int result);

// Whether an error number (as FileError::code() gives it) says that another program
// holds the file against writing.
bool isErrnoInUse(int code);

} // namespace qm::os
