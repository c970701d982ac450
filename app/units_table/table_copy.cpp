// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/units_table/table_copy.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <algorithm>
#include <map>
#include <set>

#include "app/shell/qt_text.h"
#include "app/units_table/units_table_model.h"
#include "stats/value_text.h"
#include "statsfile/unit_section.h"

using namespace qm::statsfile;

// Goes down through however many proxies are stacked, until the model is no proxy. An invalid
// index has no model and comes back as it is.
QModelIndex sourceIndex(const QModelIndex& index) {
    QModelIndex source = index;
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model()))
        source = proxy->mapToSource(source);
    return source;
}

QString selectedCellsText(const UnitsTableModel& units, const QModelIndexList& selected,
                          const QHeaderView* shownColumns) {
    // Rows and columns in the order the view shows them.
    std::set<int> rows;
    // Visual positions, sorted and without duplicates by the set; `cells` below is keyed by
    // logical columns instead, as the model knows them.
    std::set<int> places;
    std::map<std::pair<int, int>, QModelIndex> cells;
    for (const QModelIndex& index : selected) {
        rows.insert(index.row());
        places.insert(shownColumns ? shownColumns->visualIndex(index.column()) : index.column());
        cells[{index.row(), index.column()}] = index;
    }
    // Back to logical columns, still in visual order: if column 2 was dragged to the front, its
    // place is 0 and it comes first here.
    std::vector<int> columns;
    for (const int place : places)
        columns.push_back(shownColumns ? shownColumns->logicalIndex(place) : place);
    // Must come before the header, which takes the first selected cell as its way into the model.
    if (cells.empty())
        return {};
    QStringList lines;
    QStringList header{QStringLiteral("Unit")};
    // The view's column need not be the source's, so a cell of that column is mapped down to the
    // source before its field is looked up. Any row would do; the first selected cell's row is at
    // hand.
    for (int column : columns)
        header << toQString(
            units.category()
                .fields[static_cast<std::size_t>(units.fieldOf(
                    sourceIndex(cells.begin()->second.siblingAtColumn(column)).column()))]
                .name);
    lines << header.join(u'\t');
    for (int row : rows) {
        QStringList line;
        // The row's first selected cell. There is one, since `rows` was filled from the same
        // cells, and it leads to the source row, which is the unit's index.
        const QModelIndex any = cells.lower_bound({row, 0})->second;
        line << toQString(units.category().units[static_cast<std::size_t>(sourceIndex(any).row())]);
        for (int column : columns) {
            const auto found = cells.find({row, column});
            // A cell that is not selected still adds an empty text, so that later cells stay under
            // their captions.
            line << (found == cells.end()
                         ? QString()
                         : sourceIndex(found->second).data(UnitsTableModel::TextRole).toString());
        }
        lines << line.join(u'\t');
    }
    return lines.join(u'\n') + u'\n';
}

// `unitRows` are unit indexes, that is, source rows and not rows of a proxy. Sections follow their
// order, and a field for which the unit has no stored value gets no line.
std::string unitSectionsText(const UnitsTableModel& units, const std::vector<int>& unitRows) {
    std::vector<FieldLine> lines;
    const auto& category = units.category();
    for (int unit : unitRows)
        for (std::size_t field = 0; field < category.fields.size(); ++field)
            if (const auto stored = units.storedValue(unit, static_cast<int>(field)))
                lines.push_back({FieldRef{&category, unit, field},
                                 qm::stats::exactValueText(category.fields[field], unit, *stored),
                                 {}});
    return sectionsText(lines);
}
