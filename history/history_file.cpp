// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_file.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "gamefile/file_error.h"

namespace qm::history {
namespace {

// Another program holds the lock only while it adds a few lines, or while it cuts the
// file down to its cap.
constexpr auto kLockWait = std::chrono::seconds(5);
constexpr auto kLockRetry = std::chrono::milliseconds(2);

// Reads `count` bytes at the handle's position, fewer where the file ends.
std::string readAt(os::Handle handle, std::int64_t offset, std::size_t count) {
    throwIfFailed(os::seek(handle, offset));
    std::string text(count, '\0');
    std::size_t filled = 0;
    // A read may deliver less than was asked for, so this goes on until the count is filled or a
    // read gives nothing, as at the end of the file.
    while (filled < count) {
        std::size_t done = 0;
        throwIfFailed(os::read(handle, text.data() + filled, count - filled, done));
        if (done == 0)
            break;
        filled += done;
    }
    text.resize(filled);
    return text;
}

// Closes its handle however the scope is left, a throw included. Copying is off because two owners
// would close the same handle twice.
class ReadHandle {
public:
    ReadHandle() = default;
    ~ReadHandle() {
        if (handle != os::kNoHandle)
            os::close(handle);
    }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;
    os::Handle handle = os::kNoHandle;
};

} // namespace

HistoryFile::HistoryFile(std::string path, Opening opening) : path_(std::move(path)) {
    // The destructor does not run when the constructor throws, so the handle is let go of here.
    try {
        openLocked(opening);
    } catch (...) {
        close();
        throw;
    }
}

// Reopens the path on each try, since a lock on a file that has lost its name would not keep out
// programs opening the new one. The deadline is checked after a try, so at least one is made.
void HistoryFile::openLocked(Opening opening) {
    const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
    for (;;) {
        openOnce(opening);
        bool locked = false;
        const int lockResult =
            os::tryLock(handle_, os::LockByte::Writer, os::LockMode::Exclusive, locked);
        bool same = false;
        int nameResult = 0;
        if (lockResult == 0 && locked)
            nameResult = os::namesOpenFile(handle_, path_, same);
        if (lockResult != 0 || nameResult != 0) {
            close();
            throwIfFailed(lockResult != 0 ? lockResult : nameResult);
        }
        // Locked and still the file of that name: one cut down to its cap while this one
        // waited has a new file in its place.
        if (locked && same)
            break;
        close();
        if (std::chrono::steady_clock::now() > giveUp)
            throw FileError(kFileAccessDenied);
        std::this_thread::sleep_for(kLockRetry);
    }
    // Measured only under the lock: an earlier size could miss lines another program added
    // meanwhile, and append() would write over them.
    const int sized = os::fileSize(handle_, size_);
    if (sized != 0) {
        close();
        throwIfFailed(sized);
    }
}

void HistoryFile::openOnce(Opening opening) {
    int opened = os::openExisting(path_, handle_);
    if (opened == kFileNotFound && opening == Opening::OrCreate) {
        // Exclusive creation fails if the file has appeared since the first open; it is then
        // opened as an existing one, and created_ stays as that failure set it, false.
        opened = os::createExclusive(path_, handle_);
        created_ = opened == 0;
        // Another program made it first.
        if (opened != 0 && os::openExisting(path_, handle_) == 0)
            return;
        if (opened != 0) {
            handle_ = os::kNoHandle;
            throw FileStepError(opened, FileStep::MakeCopy, path_);
        }
    }
    if (opened != 0)
        handle_ = os::kNoHandle;
    throwIfFailed(opened);
}

HistoryFile::~HistoryFile() {
    close();
}

std::string HistoryFile::readFrom(std::int64_t offset) const {
    return readAt(handle_, offset, static_cast<std::size_t>(size_ - offset));
}

void HistoryFile::append(std::string_view text, bool flush) {
    throwIfFailed(os::seek(handle_, size_));
    for (std::size_t written = 0; written < text.size();) {
        std::size_t done = 0;
        throwIfFailed(os::write(handle_, text.data() + written, text.size() - written, done));
        // A write that takes nothing yet reports no error counts as a full disk; otherwise the
        // loop could go on forever.
        if (done == 0)
            throw FileError(kDiskFull);
        written += done;
    }
    // Moved on only after the whole text is out: when a write fails partway, the next append
    // starts from the old end again.
    size_ += static_cast<std::int64_t>(text.size());
    if (flush)
        throwIfFailed(os::flushToDisk(handle_));
}

void HistoryFile::startFlush() {
    throwIfFailed(flush_.start(handle_));
}

void HistoryFile::waitFlushed() {
    throwIfFailed(flush_.wait());
}

// Resetting the handle lets the destructor follow an explicit close. A flush failure is dropped
// here; a caller that needs it calls waitFlushed() first.
void HistoryFile::close() noexcept {
    // The flush's thread has the handle until it is done.
    flush_.wait();
    if (handle_ != os::kNoHandle)
        os::close(handle_);
    handle_ = os::kNoHandle;
}

std::optional<FileTail> readHistoryTail(const std::string& path, std::int64_t count) {
    ReadHandle file;
    const int opened = os::openForReading(path, file.handle);
    if (opened == kFileNotFound) {
        file.handle = os::kNoHandle;
        return std::nullopt;
    }
    if (opened != 0)
        file.handle = os::kNoHandle;
    throwIfFailed(opened);
    FileTail tail;
    throwIfFailed(os::fileSize(file.handle, tail.size));
    // With a size of 10000 and a count of 4096 the text starts at 5904; a file of 1000 bytes is
    // read from 0.
    tail.offset = std::max<std::int64_t>(0, tail.size - count);
    tail.text = readAt(file.handle, tail.offset, static_cast<std::size_t>(tail.size - tail.offset));
    return tail;
}

} // namespace qm::history
