// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "temp_copy.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "file_error.h"
#include "platform_internal.h"

namespace qm::detail {

void ReadHandle::close() noexcept {
    if (handle_ != os::kNoHandle)
        os::close(handle_);
    handle_ = os::kNoHandle;
}

namespace {

std::atomic<unsigned> counter{0};

} // namespace

std::string tempPrefix(const std::string& beside) {
    return beside + ".tmp-";
}

std::string asidePrefix(const std::string& beside) {
    return beside + ".old-";
}

std::string asideName(const std::string& beside) {
    return asidePrefix(beside) + std::to_string(os::processId()) + "-" + std::to_string(counter++);
}

TempFile::TempFile(const std::string& beside) {
    // A stale name from a crashed run is skipped rather than reused.
    constexpr int kAttempts = 8;
    for (int attempt = 1;; ++attempt) {
        std::string candidate =
            tempPrefix(beside) + std::to_string(os::processId()) + "-" + std::to_string(counter++);
        const int result = os::createExclusive(candidate, handle_);
        if (result == 0) {
            path_ = std::move(candidate);
            return;
        }
        if (!os::detail::isNameTaken(result) || attempt == kAttempts)
            throw FileStepError(result, FileStep::MakeCopy, beside);
    }
}

TempFile::~TempFile() {
    if (!kept_)
        discard();
}

int TempFile::closeHandle() noexcept {
    if (handle_ == os::kNoHandle)
        return 0;
    const int result = os::close(handle_);
    handle_ = os::kNoHandle;
    return result;
}

os::Handle TempFile::takeHandle() noexcept {
    const os::Handle handle = handle_;
    handle_ = os::kNoHandle;
    return handle;
}

void TempFile::discard() noexcept {
    closeHandle();
    if (!kept_ && !path_.empty())
        os::removeFile(path_);
    kept_ = true;
}

int writeAll(os::Handle target, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        std::size_t done = 0;
        if (int result = os::write(target, bytes.data() + written, bytes.size() - written, done))
            return result;
        // A short write is the OS's right and is retried; one that moves nothing is a disk
        // that takes no more.
        if (done == 0)
            return kDiskFull;
        written += done;
    }
    return 0;
}

namespace {

// Lets the kernel copy as far as it will towards `expectedSize`. Where it stops, both
// positions stay for the loop to go on from.
int copyInKernel(os::Handle source, os::Handle target, std::int64_t expectedSize,
                 std::int64_t& copied) {
    constexpr std::int64_t kMostAtOnce = std::int64_t{1} << 30;
    while (copied < expectedSize) {
        const auto asked = static_cast<std::size_t>(std::min(expectedSize - copied, kMostAtOnce));
        std::size_t done = 0;
        if (int result = os::copyRange(source, target, asked, done))
            return result;
        if (done == 0)
            return 0;
        copied += static_cast<std::int64_t>(done);
    }
    return 0;
}

} // namespace

int copyAll(os::Handle source, os::Handle target, std::int64_t expectedSize) {
    std::int64_t copied = 0;
    if (int result = copyInKernel(source, target, expectedSize, copied))
        return result;
    // The rest, if any: also how a file longer than it said is found out, as the first
    // read past the kernel's copy then returns more than nothing.
    std::vector<std::uint8_t> buffer(std::size_t{1} << 20);
    for (;;) {
        std::size_t got = 0;
        if (int result = os::read(source, buffer.data(), buffer.size(), got))
            return result;
        if (got == 0)
            break;
        if (int result = writeAll(target, std::span(buffer.data(), got)))
            return result;
        copied += static_cast<std::int64_t>(got);
    }
    return copied == expectedSize ? 0 : kDiskFull;
}

} // namespace qm::detail
