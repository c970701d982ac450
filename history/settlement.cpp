// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settlement.h"

#include "entry_text.h"
#include "gamefile/game_files.h"
#include "history_file.h"
#include "history_reading.h"
#include "statsfile/text_util.h"

namespace qm::history {
namespace {

bool settlingBegun(const Entry& entry) {
    return entry.settling == Settling::Finishing || entry.settling == Settling::RollingBack;
}

Way wayOf(const Entry& entry) {
    if (settlingBegun(entry))
        return entry.settling == Settling::Finishing ? Way::Forward : Way::Back;
    return settlingWay(entry);
}

// Adds a line to the history, under its lock; with `flush`, on disk before it returns.
void say(const std::string& historyPath, const std::string& line, bool flush) {
    try {
        HistoryFile file(historyPath, HistoryFile::Opening::ExistingOnly);
        file.append(endOfLastLine(file.size() > 0 ? file.readFrom(file.size() - 1) : "") + line,
                    flush);
    } catch (const FileError& error) {
        throw HistoryNotWritten(error.isUnmappedOsError() ? unmappedOsError(error.code())
                                                          : error.code(),
                                historyPath, false);
    }
}

std::string heldText(const Settlement& settlement, std::string_view tense) {
    const std::string name = "#" + std::to_string(settlement.entry) + " (" + settlement.what + ")";
    // What the file held then says little: the settling stopped may have done all of it.
    if (settlement.resumed)
        return name + " was cut short, and so was the settling of it";
    return name + " was cut short: " + kGameFileName + " " + std::string(tense) + " part of it (" +
           std::to_string(settlement.held) + " of its " +
           statsfile::counted(settlement.named, "field") + ")";
}

// Why an entry is rolled back rather than finished.
std::string whyBack(const Settlement& settlement) {
    if (settlement.named < settlement.count)
        return ", as the history holds only " + std::to_string(settlement.named) + " of its " +
               statsfile::counted(settlement.count, "field");
    return ", as a line of it in the history cannot be read";
}

} // namespace

Settlement settlementOf(const Entry& entry, std::span<const std::uint8_t> game) {
    return {.entry = entry.number,
            .what = entry.what,
            .way = wayOf(entry),
            .held = fieldsHeld(entry, game),
            .named = entry.changes.size(),
            .count = entry.fieldCount,
            .resumed = settlingBegun(entry)};
}

std::optional<Settlement> settleNewest(const std::string& historyPath, const RewriteHooks& hooks,
                                       const RewriteFn& rewrite) {
    // Nearly always the newest entry says what became of it, and the game file is not read.
    if (const auto newest = readNewestEntry(historyPath, {}); !newest || newest->confirmed)
        return std::nullopt;

    std::optional<Settlement> settled;
    int number = 0;
    bool sayAhead = false;
    // Under the game file's lock, on its bytes as they are then.
    const ComputeNewBytes compute =
        [&](const std::vector<std::uint8_t>& current) -> std::optional<std::vector<std::uint8_t>> {
        settled.reset();
        sayAhead = false;
        const auto entry = readNewestEntry(historyPath, current);
        if (!entry || entry->confirmed)
            return std::nullopt;
        number = entry->number;
        if (!entry->inPart && !settlingBegun(*entry)) {
            // Written whole or not at all: said now, as the next write would say it, where it
            // can be; any reading finds the same in the game file.
            try {
                say(historyPath, outcomeLine(number, entry->written), false);
            } catch (const HistoryNotWritten&) {
            }
            return std::nullopt;
        }
        settled = settlementOf(*entry, current);
        const bool forward = settled->way == Way::Forward;
        if (!entry->inPart) {
            // A settling that stopped after its write, before it could say so.
            say(historyPath,
                settlingLine(number, forward ? Settling::Finished : Settling::RolledBack), false);
            return std::nullopt;
        }
        sayAhead = !settlingBegun(*entry);
        return settledBytes(*entry, settled->way, current);
    };
    RewriteHooks settling = hooks;
    settling.afterBackup = [&] {
        // On disk before the game file changes: a crash from here on is settled the same way.
        if (sayAhead)
            say(historyPath,
                settlingLine(number, settled->way == Way::Forward ? Settling::Finishing
                                                                  : Settling::RollingBack),
                true);
        if (hooks.afterBackup)
            hooks.afterBackup();
    };
    const RewriteOutcome outcome = rewrite(compute, settling);
    if (outcome.result != RewriteResult::Unchanged && settled) {
        // Where this cannot be said, the next reading finds the file as the settling left it,
        // and says it then.
        try {
            say(historyPath,
                settlingLine(number, settled->way == Way::Forward ? Settling::Finished
                                                                  : Settling::RolledBack),
                false);
        } catch (const HistoryNotWritten&) {
        }
    }
    return settled;
}

std::optional<SettlementPreview> previewSettlement(const std::string& historyPath,
                                                   std::span<const std::uint8_t> game) {
    const auto entry = readNewestEntry(historyPath, game);
    if (!entry || entry->confirmed || !entry->inPart)
        return std::nullopt;
    SettlementPreview preview{settlementOf(*entry, game), {}};
    preview.bytes = settledBytes(*entry, preview.settlement.way, game);
    return preview;
}

std::string settlementText(const Settlement& settlement) {
    if (settlement.way == Way::Forward)
        return heldText(settlement, "held") + "; it is finished now.";
    return heldText(settlement, "held") + "; it is rolled back now" + whyBack(settlement) + ".";
}

std::string settlementToComeText(const Settlement& settlement) {
    if (settlement.way == Way::Forward)
        return heldText(settlement, "holds") + "; the next write finishes it first.";
    return heldText(settlement, "holds") + "; the next write rolls it back first" +
           whyBack(settlement) + ".";
}

} // namespace qm::history
