// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_reading.h"

#include <algorithm>
#include <map>

#include "entry_text.h"
#include "history_file.h"
#include "journal.h"

namespace qm::history {
namespace {

// The end of the history file; its failures named as the history's.
std::optional<FileTail> tailOf(const std::string& historyPath, std::int64_t count) {
    try {
        return readHistoryTail(historyPath, count);
    } catch (const FileError& error) {
        throw HistoryNotRead(
            error.isUnmappedOsError() ? unmappedOsError(error.code()) : error.code(), historyPath);
    }
}

} // namespace

// Works out from the game's bytes what the outcome lines leave open, then links undos to their
// targets. Entries must come oldest first, so that the latest undo or redo has the last word. The
// map points into `entries`, which must not grow meanwhile.
void settle(std::vector<Entry>& entries, std::span<const std::uint8_t> game) {
    std::map<int, Entry*> byNumber;
    for (Entry& entry : entries) {
        byNumber[entry.number] = &entry;
        if (entry.confirmed)
            continue;
        const Held held = heldOf(entry, game);
        // A settling cut short in its turn is done once the file holds what it was to give.
        const bool finishing = entry.settling == Settling::Finishing;
        // Finishing is done at Held::All, rolling back at Held::None. With all new values in the
        // file, an entry marked Finishing becomes written, while one marked RollingBack is still
        // in part.
        if (finishing || entry.settling == Settling::RollingBack)
            entry.inPart = held != (finishing ? Held::All : Held::None);
        else
            entry.inPart = held == Held::Part;
        entry.written = !entry.inPart && held == Held::All;
    }
    for (const Entry& entry : entries) {
        if (entry.kind == EntryKind::Write || !entry.written || entry.damaged)
            continue;
        const auto target = byNumber.find(entry.target);
        // The target may lie before the stretch that was read. One whose number is not lower than
        // the entry's own is ignored too.
        if (target == byNumber.end() || target->second->number >= entry.number)
            continue;
        // Undo #13 of #12 sets undoneBy of #12 to 13; a later redo #14 of #12 sets it back to 0.
        target->second->undoneBy = entry.kind == EntryKind::Undo ? entry.number : 0;
    }
}

History readHistory(const std::string& historyPath, std::span<const std::uint8_t> game) {
    // No file size exceeds INT64_MAX, so the tail starts at 0 and is the whole file.
    const auto whole = tailOf(historyPath, INT64_MAX);
    if (!whole)
        return {};
    ParsedHistory parsed = parseHistoryText(whole->text);
    settle(parsed.entries, game);
    return {std::move(parsed.entries), std::move(parsed.problems), parsed.firstKept};
}

NewestEntries readNewestEntries(const std::string& historyPath, std::span<const std::uint8_t> game,
                                const std::function<bool(const std::vector<Entry>&)>& enough) {
    // A 40 KiB file is read as its last 4 KiB, then 16 KiB, then whole. Reaching offset 0 ends the
    // loop even if `enough` would still say no.
    for (std::int64_t count = kNewestTail;; count *= 4) {
        const auto tail = tailOf(historyPath, count);
        if (!tail)
            return {.entries = {}, .wholeFile = true, .firstKept = 1};
        const bool whole = tail->offset == 0;
        std::string_view text = tail->text;
        // A stretch from the middle starts inside some line and some entry: from the next
        // heading on.
        if (!whole) {
            const auto lineEnd = text.find('\n');
            text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
            const auto heading = firstHeadingAt(text);
            text.remove_prefix(heading.value_or(text.size()));
        }
        ParsedHistory parsed = parseHistoryText(text);
        settle(parsed.entries, game);
        if (whole || enough(parsed.entries))
            return {std::move(parsed.entries), whole, whole ? parsed.firstKept : 1};
    }
}

std::optional<Entry> readNewestEntry(const std::string& historyPath,
                                     std::span<const std::uint8_t> game) {
    auto newest = readNewestEntries(
        historyPath, game, [](const std::vector<Entry>& entries) { return !entries.empty(); });
    // A partial stretch without entries is never accepted, so none here means that the file is
    // absent or that its whole text gave no entry.
    if (newest.entries.empty())
        return std::nullopt;
    return std::move(newest.entries.back());
}

} // namespace qm::history
