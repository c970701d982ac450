// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class GameDocument;
class Messages;

// The open procedure (Button5Click) and the restore (Button3Click) as the player meets them: the
// document does the file's work, these ask and tell. Each shows its own failures.

// What the open procedure has the main window do.
struct OpenSteps {
    std::function<void()> enableDefaultAll; // once the game file is open
    std::function<void()> end;              // the game file is missing: the program ends
};
// Button5Click: opens the game file, and makes the backup when there is none.
void openProcedure(GameDocument& document, Messages& messages, const OpenSteps& steps);

// Button3Click: the backup's bytes over the game file, after the player confirms.
void restoreProcedure(GameDocument& document, Messages& messages);
