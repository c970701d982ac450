#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The thin layer over the OS file calls: one implementation per OS. Every function
// returns 0 on success or an error number already translated to the numbers the
// user sees (see file_error.h); it never throws.
namespace qm::os {

using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;

bool isRegularFile(const std::string& path);

// An existing file for reading and writing, shared with other programs.
int openExisting(const std::string& path, Handle& out);
// An existing file for reading only: copying from it needs no write permission.
int openForReading(const std::string& path, Handle& out);
// A new file for reading and writing; fails when the name already exists.
int createExclusive(const std::string& path, Handle& out);

int seek(Handle h, std::int64_t offset);
int read(Handle h, void* buffer, std::size_t count, std::size_t& done);
int write(Handle h, const void* buffer, std::size_t count, std::size_t& done);
int flushToDisk(Handle h);
int close(Handle h);
int fileSize(Handle h, std::int64_t& size);

// Gives `path` the permission bits of `model` (which may be missing: then defaults).
int copyPermissions(const std::string& model, const std::string& path);
// Makes `from` known as `to` without ever replacing an existing `to`, then drops `from`.
int publishNoReplace(const std::string& from, const std::string& to);
// Renames `from` over `to`, replacing it in one step.
int renameReplace(const std::string& from, const std::string& to);
int removeFile(const std::string& path);

// Fault injection for tests: the `nth` call (1-based, counted from now) of `step`
// fails with `code` and does nothing. For Read and Write a code of kShortTransfer
// makes the call succeed but move fewer bytes than asked instead.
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
    OpenForReading
};
inline constexpr int kShortTransfer = -1;
void injectFault(Step step, int code, int nth = 1);
void clearFaults();

} // namespace qm::os
