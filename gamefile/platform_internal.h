#pragma once

#include "platform.h"

// Shared by the platform files; not for users of the library.
namespace qm::os::detail {

#ifdef QM_FAULT_INJECTION
// Counts a call of `step`; returns the injected code when this call must fail, else 0.
int takeFault(Step step);
#else
// The shipped build has no seam: every check below folds away.
constexpr int takeFault(Step) {
    return 0;
}
#endif

// True when a platform result means "that name already exists".
bool isNameTaken(int result);

} // namespace qm::os::detail
