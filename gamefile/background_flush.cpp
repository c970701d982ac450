// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "background_flush.h"

#include <system_error>

#include "platform_internal.h"

namespace qm {

int BackgroundFlush::start(os::Handle handle) {
    wait();
    // Counted here, in the caller's own order of calls, so that a test's n-th FlushToDisk
    // is the same call whichever thread gets on first.
    result_ = os::detail::takeFault(os::Step::FlushToDisk);
    if (result_ != 0)
        return result_;
    try {
        thread_ = std::thread([this, handle] { result_ = os::flushToDiskInBackground(handle); });
    } catch (const std::system_error&) {
        result_ = os::flushToDiskInBackground(handle);
        return result_;
    }
    return 0;
}

int BackgroundFlush::wait() noexcept {
    if (thread_.joinable())
        thread_.join();
    return result_;
}

} // namespace qm
