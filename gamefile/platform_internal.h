#pragma once

#include "platform.h"

// Shared by the platform files; not for users of the library.
namespace qm::os::detail {

// Counts a call of `step`; returns the injected code when this call must fail, else 0.
int takeFault(Step step);

// True when a platform result means "that name already exists".
bool isNameTaken(int result);

} // namespace qm::os::detail
