// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "platform.h"

namespace qm {

// Another program of ours has the file: the editor, or another rewrite.
class FileInUse : public std::runtime_error {
public:
    explicit FileInUse(bool byRewrite = false)
        : std::runtime_error(byRewrite ? "Another program is changing the game file"
                                       : "The game file is open in the editor"),
          byRewrite_(byRewrite) {}
    bool byRewrite() const noexcept { return byRewrite_; }

private:
    bool byRewrite_;
};

// Each time the lock was granted, the name already held another file: other programs
// kept replacing it.
class FileKeptChanging : public std::runtime_error {
public:
    FileKeptChanging() : std::runtime_error("The game file changed while it was being read") {}
};

// How often a lock is taken again when the file was replaced under its name meanwhile.
inline constexpr int kLockAttempts = 5;

// The file held for a rewrite: opened for reading and writing, as the editor opens it,
// under an exclusive advisory lock taken without waiting. The editor holds a shared one
// while it has the file open, so this fails while it does. Once the lock is granted the
// name must still hold the locked file; another rewrite may have put a new one there in
// between, which is then locked in its turn. Throws FileStepError when the file cannot be
// opened or locked, FileInUse when it is held, FileKeptChanging when it never held still.
class ExclusiveUse {
public:
    explicit ExclusiveUse(const std::string& path);
    ~ExclusiveUse();
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;

    // Writes `bytes` at `offset` of the held file itself, as the editor saves. Throws
    // FileStepError.
    void writeAt(std::int64_t offset, std::span<const std::uint8_t> bytes);
    // Makes what writeAt wrote durable. Throws FileStepError.
    void flush();

private:
    void release() noexcept;

    std::string path_;
    os::Handle handle_ = os::kNoHandle;
};

} // namespace qm
