// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>
#include <QTest>

#include "app/units_table/units_table_model.h"
#include "app/units_table/units_table_proxy.h"
#include "app/units_table/units_table_window.h"
#include "form_fixture.h"
#include "stats/category.h"
#include "statsfile/unit_names.h"

// The main window opened over the sample game (so with its backup), and one page's table.
struct TableFixture : FormFixture {
    explicit TableFixture(const qm::stats::Category& page) : category(page) {
        open();
        form->showUnitsTable(category);
        table = form->unitsTable(category);
        if (!table)
            qFatal("the table of %s did not open", category.page.data());
        messages.clear();
    }

    UnitsTableModel& model() const { return table->model(); }
    int fieldIndex(std::string_view name) const {
        return static_cast<int>(*qm::statsfile::fieldNamed(category, name));
    }
    // The field's column in the model, which is in the page's order.
    int column(std::string_view field) const { return model().columnOf(fieldIndex(field)); }
    QModelIndex cell(int unit, std::string_view field) const {
        return model().index(unit, column(field));
    }
    qint64 offsetOf(int unit, std::string_view field) const {
        return category.row(unit)[static_cast<std::size_t>(fieldIndex(field))];
    }

    const qm::stats::Category& category;
    UnitsTableWindow* table = nullptr;
};
