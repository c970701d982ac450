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

class GameFile;

// The file held for a rewrite: opened for reading and writing, as the editor opens it,
// under exclusive advisory locks taken without waiting, the writer's first (see
// os::tryLock). The editor holds a shared one while it has the file open, so this fails
// while it does. Once the writer's lock is granted the name must still hold the locked
// file; another rewrite may have put a new one there in between, which is then locked in
// its turn. Throws FileStepError when the file cannot be opened or locked, FileInUse when
// it is held, FileKeptChanging when it never held still.
class ExclusiveUse {
public:
    explicit ExclusiveUse(const std::string& path);
    // The same for the editor's own open file, which it holds throughout: its shared lock
    // becomes an exclusive one in one step as far as any other rewrite can tell. A file
    // that is not open, or no longer the one under the name, is opened first. Until
    // keepShared() or adopt(), `held` keeps the locks; afterwards, and after a failure
    // here, it is back to its shared lock, or not open when even that could not be had.
    explicit ExclusiveUse(GameFile& held);
    ~ExclusiveUse();
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;

    // Writes `bytes` at `offset` of the held file itself, as the editor saves. Throws
    // FileStepError.
    void writeAt(std::int64_t offset, std::span<const std::uint8_t> bytes);
    // Makes what writeAt wrote durable. Throws FileStepError.
    void flush();

    // For the editor's file only. Locks a new file that is about to replace the held one
    // as the editor holds its file (throws FileStepError), so that it is never without
    // a lock under the name.
    void lockAsHeld(os::Handle newFile);
    // Once the new file has the name: the editor's file is the new one from now on, and
    // the old one with its locks is let go.
    void adopt(os::Handle newFile) noexcept;
    // Back to the editor's shared lock on the held file. Returns 0, or the error that
    // kept it (as FileError takes it; -1 when another holder did) with the file closed.
    int keepShared() noexcept;

private:
    void release() noexcept;
    void lockHeld();

    std::string path_;
    os::Handle handle_ = os::kNoHandle;
    GameFile* held_ = nullptr;
};

} // namespace qm
