// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform.h"

namespace qm {

// The game executable, patched in place. Every call is one request to the OS with no
// buffering, so each write reaches the file at once. Failures throw FileError.
class GameFile {
public:
    explicit GameFile(std::string path);
    ~GameFile();
    GameFile(const GameFile&) = delete;
    GameFile& operator=(const GameFile&) = delete;

    const std::string& path() const noexcept { return path_; }
    bool isOpen() const noexcept { return handle_ != os::kNoHandle; }
    // Whether the file carries the shared advisory lock that keeps quartermaster-cli from
    // replacing it. An opening while another program of ours rewrites the file goes on
    // without it (the editor opens the file whatever else holds it); a file system
    // without locks counts as locked.
    bool isLocked() const noexcept { return locked_; }

    // Gives up any current opening first; after a failure the file is not open. While
    // open, the file carries the shared lock when it can be had (see isLocked).
    void open();
    void close() noexcept;
    // When another program has replaced the file under its name (a new file renamed into
    // place), opens the name anew, so that what follows reaches the file the name holds
    // now. Throws FileError when that fails; the file is then not open. Nothing happens
    // while the file is not open. True when it opened the name anew.
    bool followReplacement();

    void seek(std::int64_t offset);
    std::uint8_t readByte();            // code 100 at end of file
    void writeByte(std::uint8_t value); // lengthens the file past its end
    std::uint16_t readWord();           // little-endian; bytes past the end read as 0
    // Up to `count` bytes from the position on, fewer where the file ends sooner: a unit's
    // or a page's stretch in one piece.
    std::vector<std::uint8_t> readBytes(std::size_t count);
    void writeWord(std::uint16_t value); // little-endian; a short write is code 101

private:
    friend class ExclusiveUse;

    // Every primitive fails with code 103 while the file is not open.
    os::Handle openHandle() const;
    // The rewrite's new file, locked shared, in place of the current opening.
    void adopt(os::Handle handle) noexcept;

    std::string path_;
    os::Handle handle_ = os::kNoHandle;
    bool locked_ = false;
};

} // namespace qm
