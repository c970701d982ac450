// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>

#include "app/shell/full_stop.h"
#include "app/shell/messages.h"
#include "gamefile/file_error.h"
#include "gamefile/game_files.h"
#include "gamefile/write_words.h"
#include "stats/range_error.h"

// Runs a handler's work; a failure ends it and is reported in the error box, and the
// program goes on.
template <class Action> void runGuarded(Messages& messages, Action&& action) {
    try {
        action();
    } catch (const qm::FileError& failure) {
        // The failure's own text first; then, where the game holds the file, what to do about
        // it. A handler's file calls are the game file's (the exports say their own failures).
        messages.showErrorBox(QString::fromStdString(
            qm::withInUseHint(withFullStop(QString::fromUtf8(failure.what())).toStdString(),
                              failure.code(), qm::kGameFileName)));
    } catch (const std::exception& failure) {
        messages.showErrorBox(withFullStop(QString::fromUtf8(failure.what())));
    }
}
