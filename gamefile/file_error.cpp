// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_error.h"

#include <cctype>
#include <system_error>

#include "game_files.h"
#include "platform.h"

namespace qm {

// Turns error numbers into text for the user and builds FileError on it. The tag bit is tested
// before the table, so a tagged 5 reads "I/O error 5" and a bare 5 "File access denied".
std::string fileErrorText(int code) {
    if ((code & kUnmappedOsError) != 0)
        return "I/O error " + std::to_string(code & ~kUnmappedOsError);
    switch (code) {
    case kFileNotFound:
        return "File not found";
    case kInvalidFilename:
        return "Invalid filename";
    case kTooManyOpenFiles:
        return "Too many open files";
    case kFileAccessDenied:
        return "File access denied";
    case kReadBeyondEndOfFile:
        return "Read beyond end of file";
    case kDiskFull:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(code);
    }
}

std::string inUseHint(int code) {
    if (!os::isInUseByAnother(code))
        return {};
    return kGameFileName + " is in use by another program; if the game is running, close it and "
                           "try again.";
}

std::string osErrorWords(int osCode) {
    // The system category speaks the platform's numbers: errno here, GetLastError() on
    // Windows, which is what an unmapped number holds on each.
    std::string words = std::system_category().message(osCode);
    // Strips full stops and white space in any mix, line breaks included. The cast is needed
    // because std::isspace is undefined for negative char values.
    while (!words.empty() &&
           (words.back() == '.' || std::isspace(static_cast<unsigned char>(words.back()))))
        words.pop_back();
    return words;
}

// The text is made while the tag is still on; then the number is split into bare code and flag,
// and both are needed to rebuild the tagged number.
FileError::FileError(int code)
    : std::runtime_error(fileErrorText(code)), code_(code & ~kUnmappedOsError),
      unmapped_((code & kUnmappedOsError) != 0) {}

} // namespace qm
