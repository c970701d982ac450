// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "file_error.h"

namespace qm {

// What a rewrite did to the game file.
enum class RewriteResult {
    Unchanged,         // nothing was written: there was nothing to change
    Written,           // the new bytes are in place and on disk
    WrittenNotFlushed, // the new bytes are in place, but the folder would not flush, so a
                       // power loss may still take the change back
};

struct RewriteOutcome {
    RewriteResult result = RewriteResult::Unchanged;
    // The bytes were written into the file itself, not through a new file renamed over
    // it: the file has a second name (hard link), or an owner a new file could not get.
    bool inPlace = false;
    // With WrittenNotFlushed: the folder flush's error number, as FileError takes it.
    int flushError = 0;
};

// Given the game file's current bytes, the bytes it is to hold, or nothing to leave it
// as it is. May throw to stop the rewrite with nothing written. The bytes given stay as
// they are until the rewrite returns, so the hooks may read them too.
using ComputeNewBytes =
    std::function<std::optional<std::vector<std::uint8_t>>(const std::vector<std::uint8_t>&)>;

// Hooks for the callers that must step aside while the file is replaced, and for tests.
struct RewriteHooks {
    // Runs once the exclusive lock is held and the bytes are read, before `compute`.
    std::function<void()> afterLock;
    // Runs once there is a change to write and the backup is in place (made now or there
    // before), before the first byte of the game file changes.
    std::function<void()> afterBackup;
    // Runs just before the new file is renamed over the old one.
    std::function<void()> beforeRename;
    // Runs just before the first byte is written into the file itself, where a new file
    // cannot stand in for it. Either this or beforeRename runs before the game file
    // changes; a throw from either stops the rewrite with nothing changed.
    std::function<void()> beforeWriteInPlace;
};

// The backup was missing and could not be made, so the game file was left as it was.
// Its what() and code() are those of the backup step's own FileError, which it carries
// as its nested exception (std::rethrow_if_nested) for a caller that names the step.
class BackupNotMade : public FileError {
public:
    BackupNotMade(int code, std::string backupPath)
        : FileError(code), backupPath_(std::move(backupPath)) {}
    const std::string& backupPath() const noexcept { return backupPath_; }

private:
    std::string backupPath_;
};

// The editor's lock on its game file could not be had back after its rewrite: the file is
// not open now, and outcome() says what the rewrite did (the new bytes may well be in
// place). what() says both, as "The change is in place, but the game file could not be
// locked again: I/O error 5".
class LockLost : public std::runtime_error {
public:
    // `code` as FileError takes it, or -1 when another holder kept the lock.
    LockLost(int code, RewriteOutcome outcome);
    int code() const noexcept { return code_; }
    const RewriteOutcome& outcome() const noexcept { return outcome_; }

private:
    int code_;
    RewriteOutcome outcome_;
};

class GameFile;

// The one way every program of ours rewrites the game file:
//   1. takes the exclusive lock, checked to still hold the file the name holds (throws
//      FileInUse while the editor or another rewrite has it, FileKeptChanging when the
//      name never held still, FileStepError when the file cannot be opened or locked);
//   2. reads every byte and asks `compute` for the new ones;
//   3. with a change to write, makes `backupPath` first when it is missing, so the
//      original bytes are kept before any of them change (throws BackupNotMade when it
//      cannot, with nothing written);
//   4. puts the new bytes in place all at once, keeping the file's identity (a symbolic
//      link stays a link, owner and mode are kept), with the old file locked until the new
//      one has its name; where a new file cannot stand in for the old one, writes the
//      bytes that differ into the file itself.
// A failure before the new bytes are in place throws (FileError, or what `compute` threw)
// with the file's content as it was;
// an in-place write that fails part-way throws FileStepError at WriteInPlace or
// FlushInPlace, with the backup in place.
RewriteOutcome rewriteGameFile(const std::string& gamePath, const std::string& backupPath,
                               const ComputeNewBytes& compute, const RewriteHooks& hooks = {});

// The editor's rewrite of the game file it holds open: as rewriteGameFile, but `held`
// keeps other writers out throughout, and after a replace holds the new file, locked the
// same way, before the old one is let go. A `held` that is not open, or no longer holds
// the file under its name, is opened first (a failure is FileStepError at Open). It is
// refused (FileInUse) while another program of ours holds the file: another editor, a
// command line rewrite. Once it was locked here, `held` stays open on the file under the
// name with its shared lock, whatever fails, except when that lock cannot be had back:
// then it is not open, and a rewrite that otherwise went through throws LockLost.
RewriteOutcome rewriteGameFile(GameFile& held, const std::string& backupPath,
                               const ComputeNewBytes& compute, const RewriteHooks& hooks = {});

} // namespace qm
