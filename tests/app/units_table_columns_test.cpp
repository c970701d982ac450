// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QHeaderView>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "app/shell/qt_text.h"
#include "stats/categories.h"
#include "test_registry.h"
#include "units_table_fixture.h"

using namespace qm::stats;

namespace {

const Category& pageAt(int index) {
    return *allCategories()[static_cast<std::size_t>(index)];
}

void addPageRows() {
    QTest::addColumn<int>("page");
    for (std::size_t page = 0; page < allCategories().size(); ++page)
        QTest::newRow(allCategories()[page]->page.data()) << static_cast<int>(page);
}

// The fields of the columns as the table shows them, left to right.
QList<int> shownColumns(const TableFixture& f) {
    QList<int> fields;
    const QHeaderView* header = f.table->view().horizontalHeader();
    for (int place = 0; place < header->count(); ++place)
        fields << f.model().fieldOf(header->logicalIndex(place));
    return fields;
}

// The captions of the model's columns, in the model's order: what a screen reader reads.
QStringList modelCaptions(const QAbstractItemModel& model) {
    QStringList captions;
    for (int column = 0; column < model.columnCount(); ++column)
        captions << model.headerData(column, Qt::Horizontal).toString();
    return captions;
}

// Where the field's controls and caption are on the page the main window built.
QRect placeOnPage(const TableFixture& f, const Field& field) {
    QRect place;
    for (const std::string_view name : {field.controls[0], field.controls[1], field.label})
        if (!name.empty())
            place = place.united(f.control<QWidget>(toQString(name))->geometry());
    return place;
}

// The page's fields as a player reads the page the main window built: the topmost field
// not yet read starts a line, which takes every field that starts within that field's
// height; the lines are read top to bottom, each from left to right (at the same left
// edge, from the top).
QList<int> readOnPage(const TableFixture& f, const Category& category) {
    QList<QRect> places;
    for (const Field& field : category.fields)
        places << placeOnPage(f, field);
    QList<int> order;
    for (int field = 0; field < places.size(); ++field)
        order << field;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return places[a].top() < places[b].top(); });
    const auto byX = [&](int a, int b) { return places[a].x() < places[b].x(); };
    auto line = order.begin();
    for (auto field = order.begin(); field != order.end(); ++field)
        if (places[*field].top() > places[*line].bottom()) {
            std::stable_sort(line, field, byX);
            line = field;
        }
    std::stable_sort(line, order.end(), byX);
    return order;
}

// The units of the rows as the table shows them; of the cells of the column, whether
// each is empty.
QList<bool> emptyCells(const QTableView& view, int column) {
    QList<bool> empty;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        empty << !view.model()->index(row, column).data(UnitsTableModel::StoredRole).isValid();
    return empty;
}

} // namespace

class UnitsTableColumnsTest : public QObject {
    Q_OBJECT
private slots:
    // The columns in the order of the page as a player reads it: no column comes after
    // one that lies wholly below it and not left of it on the page the main window built.
    void columnsFollowThePage_data() { addPageRows(); }
    void columnsFollowThePage() {
        QFETCH(int, page);
        const Category& category = pageAt(page);
        TableFixture f(category);
        const QList<int> shown = shownColumns(f);
        // The order the stats files write too, compared with the page as it is built.
        QList<int> order;
        for (const std::size_t field : fieldsInReadingOrder(category))
            order << static_cast<int>(field);
        QCOMPARE(order, readOnPage(f, category));
        QCOMPARE(shown, order);
        QList<int> sorted = shown;
        std::sort(sorted.begin(), sorted.end());
        for (int field = 0; field < static_cast<int>(category.fields.size()); ++field)
            QCOMPARE(sorted[field], field);
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (qsizetype j = i + 1; j < shown.size(); ++j) {
                const QRect earlier = placeOnPage(f, category.fields[shown[i]]);
                const QRect later = placeOnPage(f, category.fields[shown[j]]);
                QVERIFY2(later.bottom() >= earlier.top() || later.left() > earlier.left(),
                         qPrintable(toQString(category.fields[shown[j]].name) + " before " +
                                    toQString(category.fields[shown[i]].name)));
            }
        // The model's own columns are in that order, so the view moves none of them (a
        // screen reader reads the model's), and its proxy's are too.
        const QHeaderView* header = f.table->view().horizontalHeader();
        QStringList captions;
        for (int column = 0; column < header->count(); ++column) {
            QCOMPARE(header->visualIndex(column), column);
            captions << toQString(category.fields[static_cast<std::size_t>(shown[column])].name);
            QCOMPARE(f.model().columnOf(shown[column]), column);
        }
        QCOMPARE(modelCaptions(f.model()), captions);
        QCOMPARE(modelCaptions(f.table->proxy()), captions);
    }

    void vehiclesStartWithCost() {
        TableFixture f(kVehicles);
        const QStringList page = {
            "Cost",       "Buildable", "Side",      "Tech Level",     "Build Level",
            "Hit Points", "Speed",     "Armour",    "Sight",          "Invulnerable",
            "Burst (2)",  "Cloaked",   "Invisible", "Primary Weapon", "Secondary Weapon"};
        QCOMPARE(modelCaptions(f.model()), page);
        QStringList shown;
        for (const int field : shownColumns(f))
            shown << toQString(kVehicles.fields[static_cast<std::size_t>(field)].name);
        QCOMPARE(shown, page);
    }

    // A column dragged by its header goes where it is dropped; its cells go with it.
    void columnsCanBeDragged() {
        TableFixture f(kVehicles);
        QTableView& view = f.table->view();
        QHeaderView* header = view.horizontalHeader();
        QVERIFY(header->sectionsMovable());
        QVERIFY(QTest::qWaitForWindowExposed(f.table));
        const int cost = f.column("Cost");
        const int target = f.column("Tech Level");
        QCOMPARE(header->visualIndex(cost), 0);
        const int dropped = header->visualIndex(target);
        const auto middleOf = [&](int field) {
            return QPoint(header->sectionViewportPosition(field) + header->sectionSize(field) / 2,
                          header->height() / 2);
        };
        const QPoint from = middleOf(cost);
        const QPoint to = middleOf(target) + QPoint(header->sectionSize(target) / 4, 0);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(header->viewport(), from + (to - from) * step / 10);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(header->visualIndex(cost), dropped);
        QCOMPARE(header->visualIndex(target), dropped - 1);
        QCOMPARE(header->logicalIndexAt(middleOf(cost)), cost);
        QCOMPARE(view.model()->index(0, cost).data().toString(),
                 f.cell(0, "Cost").data().toString());
    }

    // As wide as every column needs, where the screen has room; on a screen too small, as
    // wide as the screen. The columns are made as wide as each case needs.
    void opensWideEnoughForEveryColumn_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("spare"); // room on the screen left by every column
        for (std::size_t page = 0; page < allCategories().size(); ++page) {
            const QByteArray name = allCategories()[page]->page.data();
            QTest::newRow(name + " just fits") << static_cast<int>(page) << 20;
            QTest::newRow(name + " too wide") << static_cast<int>(page) << -200;
        }
    }
    void opensWideEnoughForEveryColumn() {
        QFETCH(int, page);
        QFETCH(int, spare);
        const Category& category = pageAt(page);
        TableFixture f(category);
        QTableView& view = f.table->view();
        QVERIFY(QTest::qWaitForWindowExposed(f.table));
        const QRect room = f.table->screen()->availableGeometry();
        // What the window takes beside its columns.
        const int around = f.table->frameGeometry().width() - view.viewport()->width();
        QVERIFY(f.table->close());
        QHeaderView* header = view.horizontalHeader();
        const int columns = header->count();
        const int width = (room.width() - spare - around) / columns;
        header->setMinimumSectionSize(width);
        header->setMaximumSectionSize(width);
        f.form->showUnitsTable(category);
        QVERIFY(QTest::qWaitForWindowExposed(f.table));
        QCOMPARE(header->length(), width * columns);
        const QRect frame = f.table->frameGeometry();
        QVERIFY(room.contains(frame));
        const bool fits = spare > 0;
        QVERIFY2(
            fits == (header->length() <= view.viewport()->width()),
            qPrintable(QString("%1 in %2").arg(header->length()).arg(view.viewport()->width())));
        if (!fits)
            QCOMPARE(frame.width(), room.width());
    }

    // Tall enough for twenty rows, or for every row of a page with fewer, where the screen
    // has room; on a screen too small, as tall as the screen. The rows are made as high as
    // each case needs.
    void opensTallEnoughForTwentyRows_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("spare"); // room on the screen left by twenty rows
        const auto pages = allCategories();
        for (const Category* category : {&kVehicles, &kBuildings, &kInfantry}) {
            const auto page =
                static_cast<int>(std::find(pages.begin(), pages.end(), category) - pages.begin());
            const QByteArray name = category->page.data();
            QTest::newRow(name + " just fits") << page << 20;
            QTest::newRow(name + " too tall") << page << -200;
        }
    }
    void opensTallEnoughForTwentyRows() {
        QFETCH(int, page);
        QFETCH(int, spare);
        TableFixture f(pageAt(page));
        QTableView& view = f.table->view();
        QVERIFY(QTest::qWaitForWindowExposed(f.table));
        const QRect room = f.table->screen()->availableGeometry();
        // What the window takes beside its rows.
        const int around = f.table->frameGeometry().height() - view.viewport()->height();
        QVERIFY(f.table->close());
        const int height = (room.height() - spare - around) / 20;
        QHeaderView* rows = view.verticalHeader();
        rows->setMinimumSectionSize(std::min(height, rows->minimumSectionSize()));
        rows->setDefaultSectionSize(height);
        f.form->showUnitsTable(pageAt(page));
        QVERIFY(QTest::qWaitForWindowExposed(f.table));
        const QRect frame = f.table->frameGeometry();
        QVERIFY(room.contains(frame));
        const int wanted = std::min(20, f.model().rowCount());
        const auto where = [&] {
            return QString("%1 rows of %2 in %3 on a screen %4 high")
                .arg(wanted)
                .arg(height)
                .arg(view.viewport()->height())
                .arg(room.height());
        };
        if (spare > 0)
            QVERIFY2(view.viewport()->height() >= wanted * height, qPrintable(where()));
        else if (wanted == 20)
            QVERIFY2(frame.height() == room.height(), qPrintable(where()));
    }

    // A field the unit lacks sorts after every value, whichever way.
    void emptyCellsSortLast_data() {
        QTest::addColumn<int>("order");
        QTest::newRow("ascending") << int(Qt::AscendingOrder);
        QTest::newRow("descending") << int(Qt::DescendingOrder);
    }
    void emptyCellsSortLast() {
        QFETCH(int, order);
        TableFixture f(kBuildings);
        QTableView& view = f.table->view();
        const int column = f.column("Power Req.");
        view.sortByColumn(column, Qt::SortOrder(order));
        const QList<bool> empty = emptyCells(view, column);
        QCOMPARE(empty.count(true), 3); // the walls
        QCOMPARE(empty.mid(empty.size() - 3), QList<bool>({true, true, true}));
        QList<int> values;
        for (int row = 0; row < empty.size() - 3; ++row)
            values << view.model()->index(row, column).data(Qt::EditRole).toInt();
        QList<int> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        if (order == Qt::DescendingOrder)
            std::reverse(sorted.begin(), sorted.end());
        QCOMPARE(values, sorted);
    }
};

QM_REGISTER_TEST(UnitsTableColumnsTest);
#include "units_table_columns_test.moc"
