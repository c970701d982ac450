// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorded_rewrite.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <span>
#include <vector>

#include "entry_text.h"
#include "gamefile/platform.h"
#include "gamefile/replace_file.h"
#include "gamefile/stale_temps.h"
#include "history_file.h"
#include "local_time.h"

namespace qm::history {
namespace {

// Cut down, the file keeps this much, so that it is cut again only after many writes.
constexpr std::size_t kKeptAfterCut = kHistoryCap * 3 / 4;

// The history's newest entries, read under its lock: from its last heading on, at least.
ParsedHistory newestEntries(const HistoryFile& file, bool& endsLine) {
    endsLine = true;
    for (std::int64_t count = kNewestTail;; count *= 4) {
        const std::int64_t offset = std::max<std::int64_t>(0, file.size() - count);
        const std::string text = file.readFrom(offset);
        if (!text.empty())
            endsLine = text.back() == '\n';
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
    bool endsLine = true;
    const ParsedHistory newest = newestEntries(file, endsLine);
    std::string text = file.size() == 0 ? fileHeadingText() : endsLine ? "" : "\n";
    int last = newest.firstKept - 1;
    for (const Entry& entry : newest.entries) {
        last = entry.number;
        // Left open by a write that crashed or failed: the bytes this write found say
        // whether it got there, and the next reading need not ask the game file again.
        if (!entry.confirmed)
            text += outcomeLine(entry.number, !entry.damaged && holdsWhatItWrote(entry, found));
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
        const std::string last = file.size() > 0 ? file.readFrom(file.size() - 1) : "\n";
        file.append((last == "\n" ? "" : "\n") + outcomeLine(number, true), false);
    } catch (const FileError&) {
    }
}

} // namespace

RewriteOutcome recordedRewrite(const std::string& historyPath, const Action& action,
                               const ComputeNewBytes& compute, const RewriteHooks& hooks,
                               const RewriteFn& rewrite, int* entry) {
    // The bytes the rewrite found, which it keeps until it returns.
    std::span<const std::uint8_t> found;
    std::vector<statsfile::Change> changes;
    const ComputeNewBytes recording =
        [&](const std::vector<std::uint8_t>& current) -> std::optional<std::vector<std::uint8_t>> {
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
    if (entry)
        *entry = 0;
    const RewriteOutcome outcome = rewrite(recording, recordingHooks);
    ahead.file.reset();
    if (ahead.number != 0 && outcome.result == RewriteResult::Written)
        confirm(historyPath, ahead.number);
    if (entry)
        *entry = outcome.result == RewriteResult::Unchanged ? 0 : ahead.number;
    return outcome;
}

} // namespace qm::history
