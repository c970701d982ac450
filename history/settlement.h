// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "journal.h"
#include "recorded_rewrite.h"

// Settling the history's newest entry when the game file holds only part of its write: an
// in-place write stopped between two runs of bytes (a crash, a kill, a power cut). Both
// programs settle before they do anything else with such a game file; every recorded
// write does it first (recordedRewrite).
namespace qm::history {

// What settling did, for the one line the player is told.
struct Settlement {
    int entry = 0;
    std::string what; // the entry's action: "import of mod.ini"
    Way way = Way::Forward;
    std::size_t held = 0;  // its fields the game file held whole when they were looked at
    std::size_t named = 0; // the fields the history names
    std::size_t count = 0; // the fields its heading counts
    // An earlier run had begun settling it and was stopped in its turn.
    bool resumed = false;
};

// What settling `entry`, held in part by `game`, does.
Settlement settlementOf(const Entry& entry, std::span<const std::uint8_t> game);

// Finishes or rolls back the newest entry when the game file holds it in part (settlingWay
// says which), through `rewrite`, the one guarded rewrite, with `hooks`: ahead of the write
// the history says which way ("#12 cut short; finishing it", on disk before the game file
// changes), and after it what was done ("#12 finished"), so that a settling stopped in its
// turn is settled the same way by the next run. An entry left open that the game file holds
// whole, or not at all, is said so ("#12 written", "#12 not written") with nothing written.
// Nothing when there was nothing to settle, which costs one read of the history's end.
// Throws what `rewrite` throws; HistoryNotRead, and HistoryNotWritten with the game file
// untouched, when the history cannot be read or written.
std::optional<Settlement> settleNewest(const std::string& historyPath, const RewriteHooks& hooks,
                                       const RewriteFn& rewrite);

// The same settling done in memory only, for a preview that writes nothing: the game file's
// bytes as settling would leave them. Nothing when settling would change no byte.
struct SettlementPreview {
    Settlement settlement;
    std::vector<std::uint8_t> bytes;
};
std::optional<SettlementPreview> previewSettlement(const std::string& historyPath,
                                                   std::span<const std::uint8_t> game);

// "#7 (import of mod.ini) was cut short: vantor95.exe held part of it (1 of its 2 fields);
// it is finished now."
std::string settlementText(const Settlement& settlement);
// The same of a settling still to come: "...; the next write finishes it first."
std::string settlementToComeText(const Settlement& settlement);

} // namespace qm::history
