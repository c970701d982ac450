// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gamefile/background_flush.h"
#include "gamefile/platform.h"

// The history file on disk, through the file layer's OS calls. Failures throw FileError.
namespace qm::history {

// The history file held for appending, under its own lock: two programs that add to it at
// once (one writing ahead under the game file's lock, one confirming after its write) must
// not write over each other's lines.
class HistoryFile {
public:
    enum class Opening { OrCreate, ExistingOnly };
    // Throws FileStepError at MakeCopy when there is none and it cannot be made.
    HistoryFile(std::string path, Opening opening);
    ~HistoryFile();
    HistoryFile(const HistoryFile&) = delete;
    HistoryFile& operator=(const HistoryFile&) = delete;

    bool created() const noexcept { return created_; }
    std::int64_t size() const noexcept { return size_; }
    // The text from `offset` to the end.
    std::string readFrom(std::int64_t offset) const;
    // Adds the text at the end; with `flush`, on disk before it returns.
    void append(std::string_view text, bool flush);
    // Starts flushing what was added to disk on a thread of its own; waitFlushed() waits
    // for it and throws what it failed with. Throws at once when it cannot start.
    void startFlush();
    void waitFlushed();
    // Lets go of the file and its lock, once a flush under way is done.
    void close() noexcept;

private:
    void openLocked(Opening opening);
    void openOnce(Opening opening);
    std::string path_;
    os::Handle handle_ = os::kNoHandle;
    BackgroundFlush flush_;
    bool created_ = false;
    std::int64_t size_ = 0;
};

// How much of the history's end is read first for its newest entries: the last few SAVEs
// of a unit's fields. Each entry read is parsed, so no more; a stretch that holds too few
// is read again four times as long.
inline constexpr std::int64_t kNewestTail = 4 * 1024;

// The end of the history file, read without its lock: at most `count` bytes before its
// end, and where they start. Nothing when there is no history file yet.
struct FileTail {
    std::string text;
    std::int64_t offset = 0; // of text[0] in the file
    std::int64_t size = 0;   // the file's
};
std::optional<FileTail> readHistoryTail(const std::string& path, std::int64_t count);

} // namespace qm::history
