// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QModelIndexList>
#include <QString>
#include <string>
#include <vector>

class QHeaderView;
class UnitsTableModel;

// The selected cells (of the units table, or a proxy of it) as tab-separated lines that a
// spreadsheet takes as they are: a header line of "Unit" and the selected columns'
// captions, then a line per selected row, its unit's name first. A cell of the rows and
// columns that is not selected, or that the unit lacks, is empty. The columns come in the
// order `columns` shows them, when given.
QString selectedCellsText(const UnitsTableModel& units, const QModelIndexList& selected,
                          const QHeaderView* columns = nullptr);

// The units' [PAGE: UNIT] sections with the values the table holds now, as a stats file
// gives them back exactly.
std::string unitSectionsText(const UnitsTableModel& units, const std::vector<int>& unitRows);

// The source model's rows and columns of indexes of a proxy or of the model itself.
QModelIndex sourceIndex(const QModelIndex& index);
