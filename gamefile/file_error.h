// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace qm {

// Error numbers shown to the user. The low ones are the Windows system numbers the
// game's players know; 100, 101 and 103 are the file layer's own.
enum FileErrorCode : int {
    kFileNotFound = 2,
    kInvalidFilename = 3,
    kTooManyOpenFiles = 4,
    kFileAccessDenied = 5,
    kReadBeyondEndOfFile = 100,
    kDiskFull = 101,
    kFileNotOpen = 103,
};

// An OS error number with no user number of its own travels tagged with this bit, so
// it is shown as "I/O error N" even when N collides with a number above (EIO is 5 on
// Linux, which must not read "File access denied").
inline constexpr int kUnmappedOsError = 0x40000000;
constexpr int unmappedOsError(int osCode) {
    return osCode | kUnmappedOsError;
}

// The user-facing text for an error number, without a trailing full stop.
std::string fileErrorText(int code);

class FileError : public std::runtime_error {
public:
    // Takes a user number or a tagged OS number (see kUnmappedOsError).
    explicit FileError(int code);
    // The number shown to the user, without the tag.
    int code() const noexcept { return code_; }
    bool isUnmappedOsError() const noexcept { return unmapped_; }

private:
    int code_;
    bool unmapped_;
};

// Throws FileError for a platform call's non-zero result.
inline void throwIfFailed(int result) {
    if (result != 0)
        throw FileError(result);
}

// A short text to show after a failure's own when its number (FileError::code()) says
// that another program holds the game file against writing, as the running game does on
// Windows: "vantor95.exe is in use by another program; if the game is running, close it
// and try again." Empty for any other number.
std::string inUseHint(int code);

// The OS's own words for an error number the file layer has no text of its own for
// (a tagged number, see kUnmappedOsError), as "File too large", without a full stop.
std::string osErrorWords(int osCode);

// What a change of a file was doing when it failed. The editor's messages are the error's
// text alone; the command line program says the step too, so a player knows what to mend.
enum class FileStep {
    Open,            // opening the file to change it
    Lock,            // taking the lock on it
    CheckLock,       // checking that the name still holds the locked file
    FollowLink,      // finding the file a symbolic link names
    CountNames,      // counting the file's names (hard links)
    ReadOriginal,    // reading the file the new content is copied from
    MakeCopy,        // creating the temporary file beside it, in its folder
    WriteCopy,       // writing the new content into the temporary file
    FlushCopy,       // flushing the temporary file to disk
    CopyPermissions, // giving the temporary file the file's mode, owner and group
    CompareOwners,   // checking the owner was given
    CloseCopy,       // closing the temporary file
    PutInPlace,      // renaming the temporary file to the file's name
    WriteInPlace,    // writing changed bytes into the file itself
    FlushInPlace,    // flushing those bytes to disk
};

// A FileError raised at a known step of changing `path` (after a symbolic link, the file
// it names). what() is the error's text alone, as FileError's.
class FileStepError : public FileError {
public:
    FileStepError(int code, FileStep step, std::string path)
        : FileError(code), step_(step), path_(std::move(path)) {}
    FileStep step() const noexcept { return step_; }
    const std::string& path() const noexcept { return path_; }

private:
    FileStep step_;
    std::string path_;
};

inline void throwIfFailed(int result, FileStep step, const std::string& path) {
    if (result != 0)
        throw FileStepError(result, step, path);
}

} // namespace qm
