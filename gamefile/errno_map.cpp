// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "errno_map.h"

#include <cerrno>

#include "file_error.h"

namespace qm::os {

// Folds POSIX error numbers into the few user numbers, several to one, so EROFS and EACCES look
// alike afterwards; the rest keep their number under the tag bit.
int translateErrno(int err) {
    switch (err) {
    case ENOENT:
        return kFileNotFound;
    case ENAMETOOLONG:
        return kInvalidFilename;
    case EMFILE:
    case ENFILE:
        return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENOTDIR:
    case EBUSY:
        return kFileAccessDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return kDiskFull;
    default:
        return unmappedOsError(err);
    }
}

// EEXIST has no case above, so its translated form carries the tag and a bare EEXIST would not
// match.
bool isErrnoNameTaken(int result) {
    return result == translateErrno(EEXIST);
}

bool isErrnoInUse(int code) {
    // Opening a program that runs for writing.
    return code == ETXTBSY;
}

} // namespace qm::os
