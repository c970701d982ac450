// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/pages/cell_page.h"
#include "stats/category.h"
#include "statsfile/change_set.h"
#include "statsfile/page_part.h"

// Every unit of one page against the game file's bytes: a row per unit in the chooser's
// order, a column per field in the order a player reads the page (so that a screen reader
// meets them as the eye does). A cell shows the value as the page shows it; an edit goes
// through the page's limits and encoding and is held until it is saved or dropped. Rows
// and columns are model indexes; everything else here counts fields in field order.
//
// Edit role values are what the page's control holds: a number as typed (an invalid
// value for text that is no number), a list's index, a side choice (kSideChoices), and
// for a flag the check state.
class UnitsTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        SortRole = Qt::UserRole + 1, // numbers as numbers, lists and Side by their text
        StoredRole,                  // the byte or word the cell holds now, edits included
        LimitRole,                   // a numeric field's upper limit for the unit; 0 none
        TextRole,                    // the value as a stats file writes it ("yes" for a flag)
        FieldRole,                   // of a column's header: the field it shows
    };
    // The choices that stand for Side's two boxes, in their order in the editor.
    static const QStringList kSideChoices;

    explicit UnitsTableModel(const qm::stats::Category& category, QObject* parent = nullptr);

    const qm::stats::Category& category() const { return category_; }
    // The field a column shows, and the column of a field.
    int fieldOf(int column) const { return fields_[static_cast<std::size_t>(column)]; }
    int columnOf(int field) const { return columns_[static_cast<std::size_t>(field)]; }

    // The page's part of the file, and of the backup when there is one. Edits are dropped
    // unless `keepEdits`; a kept edit that the file now holds is no edit any more.
    void setFile(qm::statsfile::PagePart game, std::optional<qm::statsfile::PagePart> backup,
                 bool keepEdits = false);

    bool hasEdits() const;
    void dropEdits();
    // Puts the cell's edit as it was at some point (none: the file's value), as undo and
    // redo of the player's edits do; no `edited` is emitted.
    void setEdit(int unit, int field, std::optional<std::uint16_t> edit);
    // Drops one cell's edit; the cell shows the file's value again.
    void dropEdit(int unit, int field);
    // The edits as changes against the bytes the table shows, in field order.
    std::vector<qm::statsfile::Change> changes() const;
    // The cell's value now, edits included; nothing for a field the unit lacks.
    std::optional<std::uint16_t> storedValue(int unit, int field) const;
    bool isEdited(int unit, int field) const;
    // The file's value under any edit; nothing before the file is read.
    std::optional<std::uint16_t> fileValue(int unit, int field) const;
    bool unitIsEdited(int unit) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The page would refuse the value (it does not fit the field): nothing changed.
    void refused(const QString& why);
    void editsChanged();
    // The player's edit of a cell through setData: the cell's edit before and after it.
    void edited(int unit, int field, std::optional<std::uint16_t> before,
                std::optional<std::uint16_t> after);
    // Every edit was dropped, or the file read without keeping them: what was edited
    // before cannot be undone any more.
    void editsDropped();

private:
    std::size_t slot(int unit, int field) const;
    const qm::stats::Field& definition(int field) const;
    std::optional<std::uint16_t> fileValue(const qm::statsfile::PagePart& part, int unit,
                                           int field) const;
    std::optional<std::uint16_t> encodedEdit(int unit, int field, const QVariant& value, int role);
    QVariant editValue(int unit, int field, std::uint16_t stored) const;

    const qm::stats::Category& category_;
    std::vector<int> fields_;                     // by column
    std::vector<int> columns_;                    // by field
    std::vector<CellPage> pages_;                 // a unit's controls, with its limits
    std::optional<qm::statsfile::PagePart> game_; // none until the file is read
    std::optional<qm::statsfile::PagePart> backup_;
    std::vector<std::optional<std::uint16_t>> edits_; // by slot
};

// The column of `field` in a units table model or in a proxy of one; -1 for none.
int columnOfField(const QAbstractItemModel& model, int field);
