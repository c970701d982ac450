// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "stats/category.h"
#include "statsfile/unit_names.h"

// The actions an entry names, one wording for both programs.
namespace qm::history {

inline constexpr std::string_view kEditorProgram = "quartermaster";
inline constexpr std::string_view kCliProgram = "quartermaster-cli";

// Who wrote and what the write was: one line, as the entry's heading shows it.
struct Action {
    std::string program; // kEditorProgram or kCliProgram
    std::string what;
};

// SAVE of "Vehicles: Light Tank"
Action saveOf(std::string_view program, const stats::Category& category, int unit);
// Default All
Action defaultAll(std::string_view program);
// import of mod.ini (the name as the player gave it)
Action importOf(std::string_view program, std::string_view fileName);
// table Save of Vehicles
Action tableSaveOf(std::string_view program, const stats::Category& category);
// reset of "Vehicles: Mammoth Tank", "Infantry: Commando"
Action resetOf(std::string_view program, std::span<const statsfile::UnitRef> units);
// undo of #12, redo of #12: made by undo() and redo() themselves.
Action undoOf(std::string_view program, int entry);
Action redoOf(std::string_view program, int entry);

} // namespace qm::history
