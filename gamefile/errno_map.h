#pragma once

namespace qm::os {

// The user number for a POSIX errno; an errno without one comes back tagged with
// kUnmappedOsError so it never reads as a table entry.
int translateErrno(int err);

} // namespace qm::os
