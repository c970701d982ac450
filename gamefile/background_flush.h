// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

#include "platform.h"

namespace qm {

// A flush to disk of one open file on a thread of its own, so that the caller's own
// writing and flushing go on meanwhile. Whatever must not happen before the file is on
// disk waits for it with wait() first. The handle stays open until the flush is waited for.
class BackgroundFlush {
public:
    BackgroundFlush() = default;
    ~BackgroundFlush() { wait(); }
    BackgroundFlush(const BackgroundFlush&) = delete;
    BackgroundFlush& operator=(const BackgroundFlush&) = delete;

    // Starts flushing `handle`, once any flush under way is done. Returns 0, or the error
    // that kept it from starting; where no thread can be had, it flushes here instead.
    int start(os::Handle handle);
    // Waits for the flush last started and gives its result: 0, or the error number as
    // os::flushToDisk gives it. 0 when none was started.
    int wait() noexcept;

private:
    std::thread thread_;
    int result_ = 0;
};

} // namespace qm
