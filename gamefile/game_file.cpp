// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_file.h"

#include <utility>

#include "byte_order.h"
#include "file_error.h"
#include "file_lock.h"

namespace qm {

GameFile::GameFile(std::string path) : path_(std::move(path)) {}

GameFile::~GameFile() {
    close();
}

void GameFile::open() {
    close();
    for (int attempt = 1;; ++attempt) {
        os::Handle handle = os::kNoHandle;
        throwIfFailed(os::openExisting(path_, handle));
        handle_ = handle;
        // Only our own programs look at the lock, and only to stay away; a file system
        // that refuses it costs nothing but that courtesy.
        bool acquired = false;
        locked_ = os::tryLock(handle_, os::LockByte::Holder, os::LockMode::Shared, acquired) == 0 &&
                  acquired;
        // A rewrite may have renamed a new file into place between the opening and the
        // lock; the lock then guards a file nobody uses. The last attempt keeps what it
        // has, as the editor did before it looked.
        bool same = true;
        if (attempt == kLockAttempts || os::namesOpenFile(handle_, path_, same) != 0 || same)
            return;
        close();
    }
}

bool GameFile::followReplacement() {
    if (!isOpen())
        return false;
    bool same = true;
    throwIfFailed(os::namesOpenFile(handle_, path_, same));
    if (same)
        return false;
    open();
    return true;
}

void GameFile::close() noexcept {
    if (handle_ == os::kNoHandle)
        return;
    // Nothing is buffered, so a failing close loses no data worth reporting.
    os::close(handle_);
    handle_ = os::kNoHandle;
    locked_ = false;
}

void GameFile::adopt(os::Handle handle) noexcept {
    close();
    handle_ = handle;
    locked_ = true;
    // As a fresh opening: the temporary copy's handle stands at its end.
    os::seek(handle_, 0);
}

os::Handle GameFile::openHandle() const {
    if (!isOpen())
        throw FileError(kFileNotOpen);
    return handle_;
}

void GameFile::seek(std::int64_t offset) {
    throwIfFailed(os::seek(openHandle(), offset));
}

std::uint8_t GameFile::readByte() {
    std::uint8_t value = 0;
    std::size_t done = 0;
    throwIfFailed(os::read(openHandle(), &value, 1, done));
    if (done == 0)
        throw FileError(kReadBeyondEndOfFile);
    return value;
}

std::vector<std::uint8_t> GameFile::readBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t filled = 0;
    while (filled < count) {
        std::size_t done = 0;
        throwIfFailed(os::read(openHandle(), bytes.data() + filled, count - filled, done));
        if (done == 0)
            break;
        filled += done;
    }
    bytes.resize(filled);
    return bytes;
}

void GameFile::writeByte(std::uint8_t value) {
    std::size_t done = 0;
    throwIfFailed(os::write(openHandle(), &value, 1, done));
    if (done == 0)
        throw FileError(kDiskFull);
}

std::uint16_t GameFile::readWord() {
    std::uint8_t bytes[2] = {0, 0};
    std::size_t done = 0;
    throwIfFailed(os::read(openHandle(), bytes, 2, done));
    // A word cut off by the end of the file is not an error: missing bytes stay 0.
    return littleEndianWord(bytes, 0);
}

void GameFile::writeWord(std::uint16_t value) {
    std::uint8_t bytes[2] = {0, 0};
    setLittleEndianWord(bytes, 0, value);
    std::size_t done = 0;
    throwIfFailed(os::write(openHandle(), bytes, 2, done));
    // Half a word on disk would corrupt the statistic, so it counts as a failure.
    if (done < 2)
        throw FileError(kDiskFull);
}

} // namespace qm
