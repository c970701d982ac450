// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class Messages;
class QComboBox;
class QItemSelectionModel;
class QPushButton;
class UnitsChart;

namespace qm::stats {
struct Category;
}

// The chart of a page's units with what goes with it: the choice of the fields across and
// up (the page's number fields, Cost and Hit Points first), and the picture saved as PNG
// or put on the clipboard.
class UnitsChartPane final : public QWidget {
    Q_OBJECT
public:
    UnitsChartPane(const qm::stats::Category& category, QItemSelectionModel& selection,
                   Messages& messages, QWidget* parent = nullptr);

    UnitsChart& chart() { return *chart_; }
    QComboBox& xChoice() { return *xChoice_; }
    QComboBox& yChoice() { return *yChoice_; }
    // The widgets the Tab key visits, in order.
    QList<QWidget*> tabOrder() const;

    // Asks where, then writes the chart as a PNG image; a failure is said and leaves no file.
    void saveAsPng();
    void copyToClipboard();

private:
    const qm::stats::Category& category_;
    Messages& messages_;
    UnitsChart* chart_ = nullptr;
    QComboBox* xChoice_ = nullptr;
    QComboBox* yChoice_ = nullptr;
    QPushButton* savePng_ = nullptr;
    QPushButton* copy_ = nullptr;
};
