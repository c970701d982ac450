// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_lock.h"

#include "file_error.h"
#include "game_file.h"

namespace qm {

namespace {

int taggedCode(const FileError& error) {
    return error.isUnmappedOsError() ? unmappedOsError(error.code()) : error.code();
}

// Whether this handle got the exclusive lock on `byte`; throws FileStepError when the OS
// refused to say.
bool takeExclusive(os::Handle handle, os::LockByte byte, const std::string& path) {
    bool acquired = false;
    throwIfFailed(os::tryLock(handle, byte, os::LockMode::Exclusive, acquired), FileStep::Lock,
                  path);
    return acquired;
}

} // namespace

ExclusiveUse::ExclusiveUse(const std::string& path) : path_(path) {
    for (int attempt = 1; attempt <= kLockAttempts; ++attempt) {
        throwIfFailed(os::openExisting(path, handle_), FileStep::Open, path);
        try {
            if (!takeExclusive(handle_, os::LockByte::Writer, path))
                throw FileInUse(true);
            // Whoever put another file under the name held the writer's lock of the file
            // it replaced; with that lock ours, the name stays as it is now.
            bool same = false;
            const int checked = os::namesOpenFile(handle_, path, same);
            if (checked == 0 && same) {
                if (!takeExclusive(handle_, os::LockByte::Holder, path))
                    throw FileInUse(false);
                return;
            }
            throwIfFailed(checked, FileStep::CheckLock, path);
        } catch (...) {
            release();
            throw;
        }
        release();
    }
    throw FileKeptChanging();
}

ExclusiveUse::ExclusiveUse(GameFile& held) : path_(held.path()), held_(&held) {
    const auto reopen = [&] {
        try {
            held.open();
        } catch (const FileError& error) {
            throw FileStepError(taggedCode(error), FileStep::Open, path_);
        }
    };
    for (int attempt = 1; attempt <= kLockAttempts; ++attempt) {
        // The editor's file may be closed after a failed opening, or may have been
        // replaced while it held no lock (opened during another rewrite).
        bool same = false;
        if (held.isOpen())
            throwIfFailed(os::namesOpenFile(held.handle_, path_, same), FileStep::CheckLock, path_);
        if (!same)
            reopen();
        const os::Handle handle = held.handle_;
        if (!takeExclusive(handle, os::LockByte::Writer, path_))
            throw FileInUse(true);
        const int checked = os::namesOpenFile(handle, path_, same);
        if (checked == 0 && same) {
            // Where the OS changes a lock in two steps, the writer's lock keeps every
            // rewrite out of the gap; another editor may slip in, and is then refused here.
            bool acquired = false;
            const int result =
                os::tryLock(handle, os::LockByte::Holder, os::LockMode::Exclusive, acquired);
            if (result == 0 && acquired) {
                handle_ = handle;
                return;
            }
            os::unlock(handle, os::LockByte::Writer);
            throwIfFailed(result, FileStep::Lock, path_);
            throw FileInUse(false);
        }
        os::unlock(handle, os::LockByte::Writer);
        throwIfFailed(checked, FileStep::CheckLock, path_);
    }
    throw FileKeptChanging();
}

ExclusiveUse::~ExclusiveUse() {
    if (held_ != nullptr)
        keepShared();
    else
        release();
}

void ExclusiveUse::release() noexcept {
    // Closing releases the locks; what was written through the handle went out unbuffered.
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

void ExclusiveUse::lockAsHeld(os::Handle newFile) {
    bool acquired = false;
    throwIfFailed(os::tryLock(newFile, os::LockByte::Holder, os::LockMode::Shared, acquired),
                  FileStep::Lock, path_);
    // Nobody else knows the new file yet; should something hold it all the same, it is
    // not put in place.
    if (!acquired)
        throw FileInUse(true);
}

void ExclusiveUse::adopt(os::Handle newFile) noexcept {
    held_->adopt(newFile);
    handle_ = os::kNoHandle;
}

int ExclusiveUse::keepShared() noexcept {
    if (handle_ == os::kNoHandle)
        return 0;
    const os::Handle handle = handle_;
    handle_ = os::kNoHandle;
    bool acquired = false;
    int result = os::tryLock(handle, os::LockByte::Holder, os::LockMode::Shared, acquired);
    if (result == 0 && !acquired)
        result = -1;
    if (result == 0)
        result = os::unlock(handle, os::LockByte::Writer);
    if (result != 0) {
        // Without its lock the editor must not write: closing lets go of whatever is left.
        held_->close();
        return result;
    }
    held_->locked_ = true;
    return 0;
}

} // namespace qm
