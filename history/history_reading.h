// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gamefile/file_error.h"
#include "history_entry.h"

namespace qm::history {

// The history file exists but could not be read. what() and code() are the file layer's
// error's; a FileError, so that a caller can tell it from a failure of the game file's.
class HistoryNotRead : public FileError {
public:
    HistoryNotRead(int code, std::string historyPath)
        : FileError(code), historyPath_(std::move(historyPath)) {}
    const std::string& historyPath() const noexcept { return historyPath_; }

private:
    std::string historyPath_;
};

// Every entry of the history file at `historyPath`, each settled: an entry whose outcome
// the history does not say (its write was cut short by a crash, or is under way) counts
// as written when `game`, the game file's bytes, holds all its new values, as not written
// when it holds none of them, and as held in part (Entry::inPart) otherwise, until the next
// run settles it (settlement.h). What cannot be read is in `problems`; a missing file is
// an empty history. Throws HistoryNotRead when the file cannot be read.
History readHistory(const std::string& historyPath, std::span<const std::uint8_t> game);

// Settles the entries the history leaves open against the game file's bytes, as far as
// reading can (written, not written or held in part), and marks the writes that an undo
// took back.
void settle(std::vector<Entry>& entries, std::span<const std::uint8_t> game);

// The newest entries, read from the end of the file, more at a time, until `enough`
// says they are (or the whole file is read); settled as readHistory settles them. A long
// history costs no more than its last few entries for an undo or a write. Throws
// HistoryNotRead.
struct NewestEntries {
    std::vector<Entry> entries;
    bool wholeFile = false;
    int firstKept = 1; // known when wholeFile
};
NewestEntries readNewestEntries(const std::string& historyPath, std::span<const std::uint8_t> game,
                                const std::function<bool(const std::vector<Entry>&)>& enough);
// The newest entry alone, settled as readHistory settles it; nothing when there is none.
// Throws HistoryNotRead.
std::optional<Entry> readNewestEntry(const std::string& historyPath,
                                     std::span<const std::uint8_t> game);

} // namespace qm::history
