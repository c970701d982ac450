// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform.h"

// Pieces shared by making and restoring the backup.
namespace qm::detail {

// Closes on destruction. Used for files only read from, so a failing close loses
// nothing and is not reported.
class ReadHandle {
public:
    ReadHandle() = default;
    ~ReadHandle() { close(); }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;

    os::Handle& get() noexcept { return handle_; }
    void close() noexcept;

private:
    os::Handle handle_ = os::kNoHandle;
};

// What every temporary file beside `beside` is named after: "<beside>.tmp-", followed by
// the owning process's id, "-" and a counter.
std::string tempPrefix(const std::string& beside);

// Where a replaced file waits while its successor takes its name, on systems that rename
// over no open file: "<beside>.old-<pid>-<n>". A leftover of a run killed in between is
// the file itself, put back by the sweep when the name is still free.
std::string asidePrefix(const std::string& beside);
std::string asideName(const std::string& beside);

// A new file named "<beside>.tmp-<pid>-<n>", so it lies in the same folder as
// `beside` and can be renamed onto it. Unless kept, it is closed and removed on
// destruction, so no failure leaves it behind; a run that is killed leaves it for
// removeStaleTemporaries().
class TempFile {
public:
    explicit TempFile(const std::string& beside); // throws FileStepError
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& path() const noexcept { return path_; }
    os::Handle handle() const noexcept { return handle_; }
    int closeHandle() noexcept;
    // Hands the open handle over to the caller, who closes it from then on.
    os::Handle takeHandle() noexcept;
    // The file now lives on under another name: leave it alone.
    void keep() noexcept { kept_ = true; }
    void discard() noexcept;

private:
    std::string path_;
    os::Handle handle_ = os::kNoHandle;
    bool kept_ = false;
};

// Writes all of `bytes` at the position of `target`. Returns 0 or the first error; a write
// that moves nothing is 101 ("Disk full").
int writeAll(os::Handle target, std::span<const std::uint8_t> bytes);

// Copies `source` from its current position to `target`, inside the kernel where the OS
// can, else in 1 MiB pieces. Returns 0 or the first error; a copy whose length differs
// from `expectedSize` is 101 as well, as the result would not be a true copy.
int copyAll(os::Handle source, os::Handle target, std::int64_t expectedSize);

} // namespace qm::detail
