// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#ifdef QM_FAULT_INJECTION
#include <functional>
#endif

// The thin layer over the OS file calls: one implementation per OS. Every function
// returns 0 on success or an error number already translated to the numbers the
// user sees (see file_error.h); it never throws.
namespace qm::os {

using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;

bool isRegularFile(const std::string& path);
// Whether nothing at all has the name: no file, no folder, not even a symbolic link that
// leads nowhere.
bool isNameFree(const std::string& path);

// How much of `path` names its folder: up to and including the last folder separator (on
// Windows a drive's colon too); 0 for a bare name, which is in the current folder.
std::size_t folderPartLength(const std::string& path);
// The names in a folder, "." and ".." left out, in no set order. `folderPart` is a path's
// folder part as folderPartLength cuts it, so that the part followed by a name is a path;
// empty, it is the current folder.
int listFolder(const std::string& folderPart, std::vector<std::string>& names);

// An existing file for reading and writing, shared with other programs.
int openExisting(const std::string& path, Handle& out);
// An existing file for reading only: copying from it needs no write permission.
int openForReading(const std::string& path, Handle& out);
// What a name holds, for a reader that takes regular files only.
enum class FileKind { Regular, Folder, Other };
// Opens an existing file for reading without ever waiting on it, as an open of a named pipe
// with no writer, or of a device, would, and says what it is: `out` is open only when
// `kind` is Regular. A fault injected at OpenForReading fails it.
int openRegularForReading(const std::string& path, Handle& out, FileKind& kind);
// A new file for reading and writing; fails when the name already exists.
int createExclusive(const std::string& path, Handle& out);

int seek(Handle h, std::int64_t offset);
int read(Handle h, void* buffer, std::size_t count, std::size_t& done);
int write(Handle h, const void* buffer, std::size_t count, std::size_t& done);
int flushToDisk(Handle h);
// As flushToDisk, on a thread of BackgroundFlush's own (its step is FlushInBackground).
int flushToDiskInBackground(Handle h);
int close(Handle h);
int fileSize(Handle h, std::int64_t& size);
// Copies up to `count` bytes from the position of `source` to that of `target` inside the
// kernel, moving both positions. `done` is 0 (and the result too) where the OS, or one of
// the two file systems, cannot: the caller then copies through read and write.
int copyRange(Handle source, Handle target, std::size_t count, std::size_t& done);

// Gives `path` the permission bits, owner and group of `model` (which may be missing:
// then `path` keeps its own). An owner the process may not give is left as it is.
int copyPermissions(const std::string& model, const std::string& path);
// Makes `from` known as `to` without ever replacing an existing `to`; `from` is gone
// afterwards unless removing it failed (then it is a leftover, see below). Works on file
// systems without hard links as well.
int publishNoReplace(const std::string& from, const std::string& to);
// Renames `from` over `to`, replacing it in one step for every program of ours. Windows
// renames over no file that is open, and a rewrite keeps the file it replaces open and
// locked: there `to` first moves to `aside`, a free name beside it, while it stays open,
// then `from` takes its name and `aside` is removed (or left for the sweep of stale
// temporary files when something still has it open). Should `from` not take the name,
// `to` gets it back. Elsewhere `aside` is unused.
int renameReplace(const std::string& from, const std::string& to, const std::string& aside);
int removeFile(const std::string& path);
// Makes the names just created or renamed in the folder holding `path` durable.
int flushDirectory(const std::string& path);

// Where the data of `path` lives: the final target when `path` is a symbolic link,
// else `path` itself.
int resolveLink(const std::string& path, std::string& target);
// Whether `path` still names the file open as `h`; false (and 0) when nothing has the
// name any more.
int namesOpenFile(Handle h, const std::string& path, bool& same);
// How many names (hard links) the file `path` reaches has.
int linkCount(const std::string& path, std::uint32_t& links);
// Whether both names reach the same existing file (through a symbolic link or a hard link
// too); false, and 0, when either names nothing.
int sameFile(const std::string& a, const std::string& b, bool& same);
// Whether both files have the same owner and group; true where files carry none we set.
int sameOwner(const std::string& a, const std::string& b, bool& same);

// Advisory locks that programs of this project honour among themselves, each on one byte
// far beyond any real file's end (Windows enforces a lock for the bytes it covers). The
// editor holds the holder byte shared while the game file is open. Every rewrite takes the
// writer byte first, exclusively, and then the holder byte exclusively, all without
// waiting; so while the editor changes its shared lock to an exclusive one and back for a
// rewrite of its own, holding the writer byte, no other rewrite can slip into a gap where
// the OS makes the change in two steps.
enum class LockByte { Holder, Writer };
enum class LockMode { Shared, Exclusive };
// Takes this handle's lock on `byte`, or changes the one it holds there to `mode`, without
// waiting. `acquired` is false when another holder prevents it; the handle then keeps what
// it had. A file system without locks counts as acquired.
int tryLock(Handle h, LockByte byte, LockMode mode, bool& acquired);
int unlock(Handle h, LockByte byte);

// Whether an error number, as FileError::code() gives it, says that another program holds
// the file against writing (on Windows, the game running).
bool isInUseByAnother(int code);

// Identifies this process in temporary file names; a leftover whose process is gone can
// be removed.
unsigned long processId();
bool processAlive(unsigned long pid);

// The calls above, by name, for the tests' fault injection.
enum class Step {
    OpenExisting,
    CreateExclusive,
    Seek,
    Read,
    Write,
    FlushToDisk,
    Close,
    FileSize,
    CopyPermissions,
    PublishNoReplace,
    RenameReplace,
    RemoveFile,
    OpenForReading,
    FlushDirectory,
    ResolveLink,
    NamesOpenFile,
    Lock,
    // The attempts inside publishNoReplace, in the order it makes them.
    HardLink,
    RenameNoReplace,
    LinkCount,
    SameOwner,
    CopyRange,
    SameFile,
    Unlock,
    ListFolder,
    // A BackgroundFlush's flush, on its own thread; its start, in the caller's own order of
    // calls, is FlushToDisk.
    FlushInBackground,
};
// For Read, Write and CopyRange, injected codes that make the call succeed but move fewer
// bytes than asked (half, rounded down), or none at all.
inline constexpr int kShortTransfer = -1;
inline constexpr int kNoTransfer = -2;

#ifdef QM_FAULT_INJECTION
// Only in the tests' build of this library: the `nth` call (1-based, counted from now)
// of `step` fails with `code` and does nothing.
void injectFault(Step step, int code, int nth = 1);
// Runs `action` just before the `nth` call of `step`, which then goes ahead: another
// program's doing at the worst moment.
void injectAction(Step step, std::function<void()> action, int nth = 1);
// Runs `observer` just before every call of every step, on the thread that makes it: a
// crash test stops the program at the n-th call that changes a file. One at a time.
void observeCalls(std::function<void(Step)> observer);
void clearFaults();
#endif

} // namespace qm::os
