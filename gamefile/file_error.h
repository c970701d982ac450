#pragma once

#include <stdexcept>
#include <string>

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

} // namespace qm
