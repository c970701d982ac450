// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_lock.h"

#include "file_error.h"

namespace qm {

ExclusiveUse::ExclusiveUse(const std::string& path) : path_(path) {
    for (int attempt = 1; attempt <= kLockAttempts; ++attempt) {
        throwIfFailed(os::openExisting(path, handle_), FileStep::Open, path);
        bool acquired = false;
        const int result = os::tryLockExclusive(handle_, acquired);
        if (result != 0) {
            release();
            throw FileStepError(result, FileStep::Lock, path);
        }
        if (!acquired) {
            // Only to say who has it; should even that fail, the editor is the likelier.
            bool byRewrite = false;
            os::heldExclusively(handle_, byRewrite);
            release();
            throw FileInUse(byRewrite);
        }
        bool same = false;
        const int checked = os::namesOpenFile(handle_, path, same);
        if (checked == 0 && same)
            return;
        release();
        throwIfFailed(checked, FileStep::CheckLock, path);
    }
    throw FileKeptChanging();
}

ExclusiveUse::~ExclusiveUse() {
    release();
}

void ExclusiveUse::release() noexcept {
    // Closing releases the lock; what was written through the handle went out unbuffered.
    if (handle_ != os::kNoHandle)
        os::close(handle_);
    handle_ = os::kNoHandle;
}

void ExclusiveUse::writeAt(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    throwIfFailed(os::seek(handle_, offset), FileStep::WriteInPlace, path_);
    std::size_t written = 0;
    while (written < bytes.size()) {
        std::size_t done = 0;
        throwIfFailed(os::write(handle_, bytes.data() + written, bytes.size() - written, done),
                      FileStep::WriteInPlace, path_);
        if (done == 0)
            throw FileStepError(kDiskFull, FileStep::WriteInPlace, path_);
        written += done;
    }
}

void ExclusiveUse::flush() {
    throwIfFailed(os::flushToDisk(handle_), FileStep::FlushInPlace, path_);
}

} // namespace qm
