// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUndoCommand>
#include <cstdint>
#include <optional>

class UnitsTableModel;

// One edit of a cell not saved yet, as the table's undo stack holds it: the cell's edit
// before and after (none: the file's value).
class CellEditCommand final : public QUndoCommand {
public:
    CellEditCommand(UnitsTableModel& model, int unit, int field,
                    std::optional<std::uint16_t> before, std::optional<std::uint16_t> after);

    void undo() override;
    void redo() override;

private:
    UnitsTableModel& model_;
    int unit_;
    int field_;
    std::optional<std::uint16_t> before_;
    std::optional<std::uint16_t> after_;
};
