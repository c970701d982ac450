// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

// What a program takes in as a stats file, checked the same way by both: only a regular
// file, opened without ever waiting on it, no larger than a stats file can be, and text
// that can be one at all.
namespace qm::statsfile {

// The largest stats file read: every field of every unit written out is a tenth of it.
inline constexpr std::size_t kMaxStatsFileBytes = 1024 * 1024;

// The input cannot be a stats file. what() is the reason, without the file's name and
// without a trailing full stop: "is a folder, not a file", "not a stats file: it is not
// UTF-8 text".
class NotAStatsFile : public std::runtime_error {
public:
    enum class Kind {
        Folder,     // "is a folder, not a file"
        NotRegular, // a named pipe, a device, a socket: "is not a regular file"
        TooLarge,   // more than kMaxStatsFileBytes
        Content,    // NUL bytes, CSV, not UTF-8: notAStatsFileReason
    };
    NotAStatsFile(Kind kind, const std::string& reason) : std::runtime_error(reason), kind_(kind) {}
    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

// Why the content cannot be a stats file at all, or nothing when it may be one: a
// line-by-line report of a binary file or of export's CSV would only bury the one thing
// worth saying.
std::string notAStatsFileReason(std::string_view content);

// Throws NotAStatsFile when the content is larger than kMaxStatsFileBytes or cannot be a
// stats file (notAStatsFileReason).
void checkStatsFileContent(std::string_view content);

// Reads the file offered as a stats file at `path` (UTF-8): only a regular file, opened
// without waiting on a named pipe or a device, at most kMaxStatsFileBytes + 1 bytes read
// however long it goes on, and content that can be a stats file. Throws NotAStatsFile for
// input of the wrong kind, FileError when the OS fails (kFileNotFound when nothing has
// the name).
std::string readStatsFileInput(const std::string& path);

// The same for a stream (standard input): read up to the cap and one byte more, then
// checked as above. Throws NotAStatsFile.
std::string readStatsFileInput(std::istream& in);

} // namespace qm::statsfile
