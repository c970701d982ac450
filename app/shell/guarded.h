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

// What the error box says of a failure that ended a handler: its own text first; then,
// where the game holds the file, what to do about it. A handler's file calls are the game
// file's (the exports say their own failures).
inline QString failureText(const std::exception& failure) {
    const QString text = withFullStop(QString::fromUtf8(failure.what()));
    if (const auto* error = dynamic_cast<const qm::FileError*>(&failure))
        return QString::fromStdString(
            qm::withInUseHint(text.toStdString(), error->code(), qm::kGameFileName));
    return text;
}

// Runs a handler's work; a failure ends it and is reported in the error box, and the
// program goes on. Every slot and every handler runs its work through it, so that no
// exception leaves a slot or a signal's emission.
template <class Action> void runGuarded(Messages& messages, Action&& action) {
    try {
        action();
    } catch (const std::exception& failure) {
        messages.showErrorBox(failureText(failure));
    }
}
