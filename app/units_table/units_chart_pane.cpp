// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/units_table/units_chart_pane.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/messages.h"
#include "app/shell/output_writing.h"
#include "app/shell/qt_text.h"
#include "app/units_table/units_chart.h"
#include "stats/category.h"

namespace {

// Puts a scatter chart of a page's units under a row of controls, and turns the chart into a
// picture on request. Each combo box entry carries the index of a number field as its data; a
// change in either box sends both indexes to the chart, which draws them from the model behind the
// shared selection. Saving and copying both start from the chart's current image. The buttons and
// the chart's own actions lead to the same two methods, so either way gives the same result.
QComboBox* fieldChoice(const qm::stats::Category& category, QWidget* parent) {
    // The combo position isn't the field's index, since other kinds of field are left out and the
    // order is the reading order. The index travels as item data, and must be read back with
    // currentData.
    auto* choice = new QComboBox(parent);
    // In the order of the table's columns.
    for (const std::size_t field : qm::stats::fieldsInReadingOrder(category))
        if (category.fields[field].kind == qm::stats::FieldKind::Number)
            choice->addItem(toQString(category.fields[field].name), static_cast<int>(field));
    return choice;
}

// Selects the entry with exactly this text, or else the position given, held to the last entry.
// With one entry and a fallback of 1, min(1, 0) selects entry 0; with no entries it gives -1,
// which selects nothing.
void choose(QComboBox& choice, const QString& field, int otherwise) {
    const int index = choice.findText(field);
    choice.setCurrentIndex(index >= 0 ? index : std::min(otherwise, choice.count() - 1));
}

} // namespace

UnitsChartPane::UnitsChartPane(const qm::stats::Category& category, QItemSelectionModel& selection,
                               Messages& messages, QWidget* parent)
    : QWidget(parent), category_(category), messages_(messages) {
    chart_ = new UnitsChart(category, selection, this);
    chart_->setObjectName(QStringLiteral("UnitsChart"));
    xChoice_ = fieldChoice(category, this);
    xChoice_->setObjectName(QStringLiteral("ChartAcross"));
    yChoice_ = fieldChoice(category, this);
    yChoice_->setObjectName(QStringLiteral("ChartUp"));
    // The fallbacks differ, 0 and 1, so that a page with neither field but at least two number
    // fields still starts with two different axes.
    choose(*xChoice_, QStringLiteral("Cost"), 0);
    choose(*yChoice_, QStringLiteral("Hit Points"), 1);
    const auto showFields = [this] {
        chart_->setFields(xChoice_->currentData().toInt(), yChoice_->currentData().toInt());
    };
    // The first choices were made before the connections below exist, so the chart has to be told
    // of them once by hand.
    showFields();
    connect(xChoice_, &QComboBox::currentIndexChanged, this, showFields);
    connect(yChoice_, &QComboBox::currentIndexChanged, this, showFields);
    auto* xLabel = new QLabel(QStringLiteral("&X axis:"), this);
    xLabel->setBuddy(xChoice_);
    auto* yLabel = new QLabel(QStringLiteral("&Y axis:"), this);
    yLabel->setBuddy(yChoice_);

    savePng_ = new QPushButton(QStringLiteral("Save chart as &PNG..."), this);
    copy_ = new QPushButton(QStringLiteral("C&opy chart"), this);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter could then press
    // one of them. The chart uses Enter itself to select a point's row.
    for (QPushButton* button : {savePng_, copy_})
        button->setAutoDefault(false);
    connect(savePng_, &QPushButton::clicked, this, &UnitsChartPane::saveAsPng);
    connect(copy_, &QPushButton::clicked, this, &UnitsChartPane::copyToClipboard);
    // The same from the chart's context menu; Ctrl+C on the chart copies the picture.
    auto* saveAction = new QAction(QStringLiteral("Save chart as PNG..."), chart_);
    connect(saveAction, &QAction::triggered, this, &UnitsChartPane::saveAsPng);
    auto* copyAction = new QAction(QStringLiteral("Copy chart"), chart_);
    copyAction->setShortcut(QKeySequence::Copy);
    // The shortcut works just while the chart has the focus, so Ctrl+C elsewhere in the window
    // keeps its own meaning. It takes effect through addActions below, which ties the action to
    // the chart.
    copyAction->setShortcutContext(Qt::WidgetShortcut);
    connect(copyAction, &QAction::triggered, this, &UnitsChartPane::copyToClipboard);
    chart_->addActions({saveAction, copyAction});

    auto* choices = new QHBoxLayout;
    choices->addWidget(xLabel);
    choices->addWidget(xChoice_);
    choices->addSpacing(12);
    choices->addWidget(yLabel);
    choices->addWidget(yChoice_);
    choices->addStretch(1);
    choices->addWidget(savePng_);
    choices->addWidget(copy_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    // The stretch of 1 gives spare height to the chart and leaves the row of controls as it is.
    layout->addWidget(chart_, 1);
}

QList<QWidget*> UnitsChartPane::tabOrder() const {
    // The chart comes between the choices and the buttons, though the buttons sit in the row above
    // it.
    return {xChoice_, yChoice_, chart_, savePng_, copy_};
}

void UnitsChartPane::saveAsPng() {
    const QString suggested = toQString(category_.caption) + QStringLiteral(" - ") +
                              yChoice_->currentText() + QStringLiteral(" against ") +
                              xChoice_->currentText() + QStringLiteral(".png");
    const QString path = messages_.chooseFileToSave(QStringLiteral("Save chart as PNG"), suggested);
    if (path.isEmpty())
        return;
    const QString picture = QStringLiteral("a picture");
    // Checked before the picture is made, so a refused path is never written to.
    if (refusedAsOutput(messages_, path, picture))
        return;
    // Made whole first, then written as the exports are.
    QByteArray png;
    QBuffer buffer(&png);
    // The format is named because a buffer has no file name to tell it from.
    QImageWriter writer(&buffer, "png");
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(chart_->image())) {
        messages_.showErrorBox(QStringLiteral("Cannot write %1: %2")
                                   .arg(QDir::toNativeSeparators(path), writer.errorString()));
        return;
    }
    if (!writeOutput(messages_, path, png, picture))
        return;
    // Counts the points drawn, not the table's rows: a unit that lacks either field isn't in the
    // picture.
    const std::size_t units = chart_->points().size();
    // The last four texts go in with one arg call, so a percent sign and digit inside a field or
    // file name isn't taken for another place to fill.
    messages_.showMessage(QStringLiteral("Saved the chart of %1 %2, %3 against %4, to %5.")
                              .arg(units)
                              .arg(units == 1 ? QStringLiteral("unit") : QStringLiteral("units"),
                                   yChoice_->currentText(), xChoice_->currentText(),
                                   QFileInfo(path).fileName()));
}

void UnitsChartPane::copyToClipboard() {
    messages_.setClipboardImage(chart_->image());
}
