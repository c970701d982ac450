// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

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

// Every OS call of the platform files runs through one of these, so that the tests can
// make any of them fail. An injected code skips the call and is returned, unless
// `onFault` makes something else of it.
template <typename Call> int osCall(Step step, Call&& call) {
    if (const int fault = takeFault(step))
        return fault;
    return call();
}

template <typename Call, typename OnFault> int osCall(Step step, Call&& call, OnFault&& onFault) {
    if (const int fault = takeFault(step))
        return onFault(fault);
    return call();
}

// For the calls that move bytes, which also know kShortTransfer (the call then asks for
// half of `count`) and kNoTransfer. `call` gets the count to ask for.
template <typename Call> int osTransfer(Step step, std::size_t count, Call&& call) {
    if (const int fault = takeFault(step)) {
        if (fault == kNoTransfer)
            return 0;
        if (fault != kShortTransfer)
            return fault;
        count /= 2;
    }
    // A halved one-byte request moves nothing, as on a full disk.
    if (count == 0)
        return 0;
    return call(count);
}

// True when a platform result means "that name already exists".
bool isNameTaken(int result);

} // namespace qm::os::detail
