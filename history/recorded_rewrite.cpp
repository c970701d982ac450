// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorded_rewrite.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <span>
#include <vector>

#include "entry_text.h"
#include "gamefile/file_lock.h"
#include "gamefile/platform.h"
#include "gamefile/replace_file.h"
#include "gamefile/stale_temps.h"
#include "history_file.h"
#include "history_reading.h"
#include "journal.h"
#include "local_time.h"
#include "settlement.h"

namespace qm::history {
namespace {

// Cut down, the file keeps this much, so that it is cut again only after many writes.
constexpr std::size_t kKeptAfterCut = kHistoryCap * 3 / 4;

// The history's newest entries, read under its lock: from its last heading on, at least.
// `lastByte` gets the file's last byte, empty for an empty file.
ParsedHistory newestEntries(const HistoryFile& file, std::string& lastByte) {
    lastByte.clear();
    for (std::int64_t count = kNewestTail;; count *= 4) {
        const std::int64_t offset = std::max<std::int64_t>(0, file.size() - count);
        const std::string text = file.readFrom(offset);
        if (!text.empty())
            lastByte = text.substr(text.size() - 1);
        std::string_view from = text;
        if (offset > 0) {
            const auto lineEnd = from.find('\n');
            from.remove_prefix(lineEnd == std::string_view::npos ? from.size() : lineEnd + 1);
            const auto heading = firstHeadingAt(from);
            if (!heading)
                continue;
            from.remove_prefix(*heading);
        }
        return parseHistoryText(from);
    }
}

int numberAt(std::string_view heading) {
    int number = 0;
    for (std::size_t at = 1; at < heading.size() && heading[at] >= '0' && heading[at] <= '9'; ++at)
        number = number * 10 + (heading[at] - '0');
    return number;
}

// The end of the file's text, new lines added, cut down to its newest entries from a
// heading on; it may start inside a line.
std::string cutDown(std::string whole) {
    std::string_view text = whole;
    std::size_t cut = text.size() - kKeptAfterCut;
    const auto lineEnd = text.find('\n', cut);
    cut = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
    auto heading = firstHeadingAt(text.substr(cut));
    if (heading)
        *heading += cut;
    else
        heading = lastHeadingAt(text); // one entry longer than what is kept: keep that one
    const std::size_t from = heading.value_or(0);
    return fileHeadingText() + droppedNote(numberAt(text.substr(from))) + "\n" +
           std::string(text.substr(from));
}

// The entry written ahead: its number, and the history held open, under its lock, while
// the entry's flush to disk runs beside the rewrite's own copying and flushing.
struct EntryAhead {
    int number = 0;
    std::optional<HistoryFile> file;
};

HistoryNotWritten notWritten(const FileError& error, const std::string& path) {
    const auto* step = dynamic_cast<const FileStepError*>(&error);
    return HistoryNotWritten(error.isUnmappedOsError() ? unmappedOsError(error.code())
                                                       : error.code(),
                             path, step != nullptr && step->step() == FileStep::MakeCopy);
}

// Writes the entry ahead of the write and starts its flush to disk.
void writeAhead(EntryAhead& ahead, const std::string& path, const Action& action,
                std::span<const std::uint8_t> found, std::span<const statsfile::Change> changes) {
    HistoryFile& file = ahead.file.emplace(path, HistoryFile::Opening::OrCreate);
    std::string lastByte;
    const ParsedHistory newest = newestEntries(file, lastByte);
    std::string text = file.size() == 0 ? fileHeadingText() : endOfLastLine(lastByte);
    int last = newest.firstKept - 1;
    for (const Entry& entry : newest.entries) {
        last = entry.number;
        // Left open by a write that crashed or failed: the bytes this write found say
        // whether it got there, and the next reading need not ask the game file again. One
        // held in part is never said to be either: the newest was settled before this write
        // (recordOnce), and only a history changed by hand holds an older one.
        const Held held = heldOf(entry, found);
        if (!entry.confirmed && entry.settling == Settling::None && held != Held::Part)
            text += outcomeLine(entry.number, held == Held::All);
    }
    ahead.number = last + 1;
    text += entryText(ahead.number, localTimeText(std::time(nullptr)), action, changes);

    if (static_cast<std::size_t>(file.size()) + text.size() <= kHistoryCap) {
        file.append(text, false);
        file.startFlush();
        if (file.created())
            throwIfFailed(os::flushDirectory(path));
        return;
    }
    // Only what is kept is read: a history grown far past its cap by hand costs no more.
    std::string whole =
        file.readFrom(std::max<std::int64_t>(0, file.size() - std::int64_t{kKeptAfterCut})) + text;
    // Windows replaces no file that is open; another program's confirming line added in
    // between is lost with the old file, and the entry it confirms is settled above.
    ahead.file.reset();
    removeStaleTemporaries(path);
    const std::string kept = cutDown(std::move(whole));
    replaceFileContents(path,
                        std::span(reinterpret_cast<const std::uint8_t*>(kept.data()), kept.size()));
}

// Waits for the entry's flush: the game file changes only once the entry is on disk, and
// not at all when it cannot be put there.
void waitForEntry(EntryAhead& ahead, const std::string& path) {
    if (!ahead.file)
        return;
    try {
        ahead.file->waitFlushed();
    } catch (const FileError& error) {
        throw notWritten(error, path);
    }
    // The confirmation takes the history's lock again.
    ahead.file.reset();
}

// Says the write got there; where it cannot, the entry stays open and is settled by the
// game file's bytes, which hold it.
void confirm(const std::string& path, int number) {
    try {
        HistoryFile file(path, HistoryFile::Opening::ExistingOnly);
        file.append(endOfLastLine(file.size() > 0 ? file.readFrom(file.size() - 1) : "") +
                        outcomeLine(number, true),
                    false);
    } catch (const FileError&) {
    }
}

// The history's newest entry is held in part by the game file (an in-place write stopped
// part-way), found under the game file's lock before anything is made of its bytes:
// recordedRewrite settles it and runs the write again.
struct EntryInPart {};

// The history's newest entry, read without its lock; nothing when there is none or it cannot
// be read, which the entry's writing ahead says in its turn.
std::optional<Entry> newestEntry(const std::string& historyPath,
                                 std::span<const std::uint8_t> game) {
    try {
        return readNewestEntry(historyPath, game);
    } catch (const HistoryNotRead&) {
        return std::nullopt;
    }
}

// One recorded write; throws EntryInPart, with the game file untouched, when the newest
// entry is held in part by the bytes it found.
RewriteOutcome recordOnce(const std::string& historyPath, const Action& action,
                          const ComputeNewBytes& compute, const RewriteHooks& hooks,
                          const RewriteFn& rewrite, int* entry) {
    // The bytes the rewrite found, which it keeps until it returns.
    std::span<const std::uint8_t> found;
    std::vector<statsfile::Change> changes;
    const ComputeNewBytes recording =
        [&](const std::vector<std::uint8_t>& current) -> std::optional<std::vector<std::uint8_t>> {
        // Under the lock, before anything is made of the bytes: a run stopped part-way through
        // its write is settled first, and the write made on the bytes as that leaves them.
        if (const auto newest = newestEntry(historyPath, current);
            newest && needsSettling(*newest, current))
            throw EntryInPart{};
        auto wanted = compute(current);
        if (!wanted)
            return wanted;
        // A changed field is the common case, which needs no comparing of every byte.
        changes = fieldChanges(current, *wanted);
        if (!changes.empty() || *wanted != current)
            found = current;
        return wanted;
    };
    EntryAhead ahead;
    RewriteHooks recordingHooks = hooks;
    recordingHooks.afterBackup = [&] {
        try {
            writeAhead(ahead, historyPath, action, found, changes);
        } catch (const FileError& error) {
            throw notWritten(error, historyPath);
        }
        if (hooks.afterBackup)
            hooks.afterBackup();
    };
    // The rewrite's copy is written and flushed while the entry's flush runs; the rename,
    // or the first byte written in place, waits for it.
    recordingHooks.beforeRename = [&] {
        waitForEntry(ahead, historyPath);
        if (hooks.beforeRename)
            hooks.beforeRename();
    };
    recordingHooks.beforeWriteInPlace = [&] {
        waitForEntry(ahead, historyPath);
        if (hooks.beforeWriteInPlace)
            hooks.beforeWriteInPlace();
    };
    const RewriteOutcome outcome = rewrite(recording, recordingHooks);
    ahead.file.reset();
    if (ahead.number != 0 && outcome.result == RewriteResult::Written)
        confirm(historyPath, ahead.number);
    if (entry)
        *entry = outcome.result == RewriteResult::Unchanged ? 0 : ahead.number;
    return outcome;
}

// How often a write settles an entry held in part before it gives up: another run would
// have to stop part-way in between each time.
constexpr int kSettlings = 3;

} // namespace

RewriteOutcome recordedRewrite(const std::string& historyPath, const Action& action,
                               const ComputeNewBytes& compute, const RewriteHooks& hooks,
                               const RewriteFn& rewrite, int* entry,
                               std::optional<Settlement>* settled) {
    if (entry)
        *entry = 0;
    if (settled)
        settled->reset();
    for (int settling = 0;; ++settling) {
        try {
            return recordOnce(historyPath, action, compute, hooks, rewrite, entry);
        } catch (const EntryInPart&) {
            if (settling == kSettlings)
                throw FileInUse(true);
        }
        auto done = settleNewest(historyPath,
                                 {.afterLock = hooks.afterLock,
                                  .afterBackup = {},
                                  .beforeRename = {},
                                  .beforeWriteInPlace = {}},
                                 rewrite);
        if (settled && done)
            *settled = std::move(done);
    }
}

} // namespace qm::history
