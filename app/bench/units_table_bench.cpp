// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Not part of the program: a driver for units_table_bench.sh. Times, on the real window
// system, opening the largest page's units table to its first paint against showing one
// unit on its page and painting it, in pairs side by side, and prints the medians; beside
// them an empty window of the table's size, the least that any new window costs.
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/document/game_document.h"
#include "app/main_window/tform1.h"
#include "app/shell/messages.h"
#include "app/shell/qt_text.h"
#include "app/units_table/units_table_window.h"
#include "app/widgets/unit_chooser.h"
#include "gamefile/game_files.h"
#include "stats/categories.h"

namespace {

class SilentMessages final : public Messages {
public:
    void showMessage(const QString&) override {}
    void showErrorDialog(const QString& text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    bool askConfirmation(const QString&) override { return false; }
    void showErrorBox(const QString& text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
};

// Counts the paints of a widget, so that a run waits for the first one.
class PaintWatch final : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

const qm::stats::Category& largestPage() {
    const qm::stats::Category* largest = nullptr;
    for (const auto* category : qm::stats::allCategories())
        if (!largest || category->units.size() * category->fields.size() >
                            largest->units.size() * largest->fields.size())
            largest = category;
    return *largest;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    SilentMessages messages;
    GameDocument document(messages, qm::kGameFileName, qm::kBackupFileName, qm::kHistoryFileName);
    TForm1 form(document, messages);
    form.show();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    const auto& category = largestPage();
    auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    QWidget* page = &form.page(category);
    tabs->setCurrentWidget(page);
    auto* chooser = page->findChild<UnitChooser*>(toQString(category.chooser));
    QApplication::processEvents();

    std::vector<double> unitTimes;
    std::vector<double> tableTimes;
    std::vector<double> bareTimes;
    QElapsedTimer clock;
    for (int run = 0; run < runs + 1; ++run) { // the first pair warms up and is not counted
        // One unit on its page: the chooser's load, then the page painted.
        PaintWatch pagePaint;
        page->installEventFilter(&pagePaint);
        clock.start();
        chooser->setCurrentIndex((run % 2) + 1);
        page->update();
        while (!pagePaint.painted)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double unitMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        page->removeEventFilter(&pagePaint);

        // The table opened anew, to its first paint.
        delete form.unitsTable(category);
        QApplication::processEvents();
        clock.start();
        form.showUnitsTable(category);
        auto* table = form.unitsTable(category);
        PaintWatch tablePaint;
        table->view().viewport()->installEventFilter(&tablePaint);
        while (!tablePaint.painted)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double tableMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        table->view().viewport()->removeEventFilter(&tablePaint);
        const QRect tableGeometry = table->geometry();
        table->hide();

        // What any new window of the table's size costs here: the floor under the table.
        clock.start();
        auto* bare = new QWidget(&form, Qt::Window);
        bare->setGeometry(tableGeometry);
        PaintWatch barePaint;
        bare->installEventFilter(&barePaint);
        bare->show();
        while (!barePaint.painted)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double bareMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        delete bare;
        QApplication::processEvents();
        if (run > 0) {
            unitTimes.push_back(unitMs);
            tableTimes.push_back(tableMs);
            bareTimes.push_back(bareMs);
        }
    }
    const double unit = median(unitTimes);
    const double table = median(tableTimes);
    std::printf("%s: %zu units x %zu fields, %d runs\n", category.caption.data(),
                category.units.size(), category.fields.size(), runs);
    std::printf("one unit on its page, shown and painted: median %7.2f ms\n", unit);
    std::printf("the page's units table, opened to its first paint: median %7.2f ms\n", table);
    std::printf("an empty window of the table's size, to its first paint: median %7.2f ms\n",
                median(bareTimes));
    std::printf("ratio table / unit: %.2f\n", table / unit);
    return 0;
}
