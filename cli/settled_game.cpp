// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settled_game.h"

#include "failures.h"
#include "file_access.h"
#include "gamefile/file_lock.h"
#include "gamefile/game_files.h"
#include "history/history_reading.h"
#include "write_changes.h"

namespace qm::cli {
namespace {

// What settling would do to `game`; nothing when the history says nothing of it, or cannot
// be read (which a reading command does not need).
std::optional<history::SettlementPreview> previewOf(const std::vector<std::uint8_t>& game) {
    try {
        return history::previewSettlement(kHistoryFileName, game);
    } catch (const history::HistoryNotRead&) {
        return std::nullopt;
    }
}

void noteToCome(const history::Settlement& settlement, std::ostream& err) {
    err << "Note: " << history::settlementToComeText(settlement) << '\n';
}

} // namespace

std::vector<std::uint8_t> readSettledGame(std::ostream& err) {
    auto game = readBytes(kGameFileName);
    const auto preview = previewOf(game);
    if (!preview)
        return game;
    std::optional<history::Settlement> settled;
    bool inUse = false;
    rewritingGameFile(
        [&] {
            try {
                settled =
                    history::settleNewest(kHistoryFileName, gameRewriteHooks(), gameRewrite());
            } catch (const FileInUse&) {
                // The program that has it settles it.
                inUse = true;
            }
            return RewriteOutcome{};
        },
        err);
    if (inUse) {
        noteToCome(preview->settlement, err);
        return game;
    }
    reportSettled(settled, err);
    return readBytes(kGameFileName);
}

std::vector<std::uint8_t> readGameAsSettled(std::ostream& err) {
    auto game = readBytes(kGameFileName);
    auto preview = previewOf(game);
    if (!preview)
        return game;
    noteToCome(preview->settlement, err);
    return std::move(preview->bytes);
}

void reportSettled(std::optional<history::Settlement>& settled, std::ostream& err) {
    if (settled)
        err << "Note: " << history::settlementText(*settled) << '\n';
    settled.reset();
}

} // namespace qm::cli
