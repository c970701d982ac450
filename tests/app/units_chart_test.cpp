// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "app/units_table/chart_scale.h"
#include "app/units_table/side_marks.h"
#include "app/units_table/table_copy.h"
#include "app/units_table/units_chart.h"
#include "app/units_table/units_chart_pane.h"
#include "stats/categories.h"
#include "test_registry.h"
#include "units_table_fixture.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace qm::stats;
using Kind = RecordingMessages::Kind;
using Point = UnitsChart::Point;

Q_DECLARE_METATYPE(ChartScale)

namespace {

constexpr int kLightTank = 3;
constexpr int kMammothTank = 5;

// The Vehicles table with the chart shown, over a game whose costs and hit points are
// known, and the same values in default.dat: every unit below the Mammoth Tank's 2000 and
// 1000, the Light Tank at 500 and 250.
struct ChartFixture : TableFixture {
    ChartFixture() : TableFixture(kVehicles) {
        for (int unit = 0; unit < static_cast<int>(kVehicles.units.size()); ++unit) {
            setValue(unit, "Cost", 100 + 10 * unit);
            setValue(unit, "Hit Points", 50 + unit);
        }
        setValue(kMammothTank, "Cost", 2000);
        setValue(kMammothTank, "Hit Points", 1000);
        setValue(kLightTank, "Cost", 500);
        setValue(kLightTank, "Hit Points", 250);
        QFile::remove(dir.backupPath());
        QFile::copy(dir.gamePath(), dir.backupPath());
        table->fileChanged();
        table->tabs().setCurrentWidget(&pane());
        table->resize(800, 560);
        table->show();
        if (!QTest::qWaitForWindowExposed(table))
            qFatal("the table did not show");
    }
    void setValue(int unit, std::string_view field, int value) {
        if (isWord(category.fields[static_cast<std::size_t>(fieldIndex(field))], unit))
            dir.setBytesAt(offsetOf(unit, field), {value & 0xFF, value >> 8});
        else
            dir.setBytesAt(offsetOf(unit, field), {value});
    }
    UnitsChartPane& pane() const { return table->chartPane(); }
    UnitsChart& chart() const { return pane().chart(); }
    const Point& pointOf(int unit) const {
        for (const Point& point : chart().points())
            if (point.unit == unit)
                return point;
        qFatal("no point for unit %d", unit);
    }
    QItemSelectionModel& selection() const { return *table->view().selectionModel(); }
    int currentUnit() const { return sourceIndex(selection().currentIndex()).row(); }
    QList<int> selectedUnits() const {
        QList<int> units;
        for (const QModelIndex& row : selection().selectedRows())
            units << sourceIndex(row).row();
        std::sort(units.begin(), units.end());
        return units;
    }
};

// Whether a pixel near the point has the colour, within a little for anti-aliasing.
bool colourNear(const QImage& image, QPointF at, const QColor& colour, int reach) {
    const qreal ratio = image.devicePixelRatio();
    const QPoint centre = (at * ratio).toPoint();
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint pixel = centre + QPoint(dx, dy);
            if (!image.rect().contains(pixel))
                continue;
            const QColor found = image.pixelColor(pixel);
            if (std::abs(found.red() - colour.red()) + std::abs(found.green() - colour.green()) +
                    std::abs(found.blue() - colour.blue()) <=
                12)
                return true;
        }
    return false;
}

QColor highlight(const QWidget& widget) {
    return widget.palette().color(QPalette::Highlight);
}

} // namespace

class UnitsChartTest : public QObject {
    Q_OBJECT
private slots:
    void roundScales_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<ChartScale>("scale");
        QTest::newRow("ends on a tick") << 0 << 2000 << 5 << ChartScale{0, 2000, 500};
        QTest::newRow("rounded up") << 0 << 1999 << 5 << ChartScale{0, 2000, 500};
        QTest::newRow("starts on a tick") << 350 << 2600 << 6 << ChartScale{0, 3000, 500};
        QTest::newRow("steps of two") << 0 << 7 << 5 << ChartScale{0, 8, 2};
        QTest::newRow("few ticks wanted") << 0 << 30000 << 6 << ChartScale{0, 30000, 10000};
        QTest::newRow("below zero") << -30 << 255 << 4 << ChartScale{-100, 300, 100};
        QTest::newRow("all the same") << 0 << 0 << 5 << ChartScale{0, 1, 1};
        QTest::newRow("no step below one") << 0 << 3 << 10 << ChartScale{0, 3, 1};
    }
    void roundScales() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, wanted);
        QFETCH(ChartScale, scale);
        const ChartScale made = niceScale(min, max, wanted);
        QCOMPARE(made.low, scale.low);
        QCOMPARE(made.high, scale.high);
        QCOMPARE(made.step, scale.step);
    }

    void ticksRunFromLowToHigh() {
        QCOMPARE(ticksOf({0, 2000, 500}), (std::vector<int>{0, 500, 1000, 1500, 2000}));
        QCOMPARE(ticksOf({-100, 300, 100}), (std::vector<int>{-100, 0, 100, 200, 300}));
    }

    // Two units on fixed axes, in a plot 400 by 300 at (40, 30).
    void valuesBecomePointsOfThePlot_data() {
        QTest::addColumn<ChartScale>("x");
        QTest::addColumn<int>("xValue");
        QTest::addColumn<int>("yValue");
        QTest::addColumn<QPointF>("point");
        const ChartScale costs{0, 2000, 500};
        QTest::newRow("Mammoth Tank") << costs << 1500 << 600 << QPointF(340, 150);
        QTest::newRow("Light Tank") << costs << 500 << 250 << QPointF(140, 255);
        QTest::newRow("low corner") << costs << 0 << 0 << QPointF(40, 330);
        QTest::newRow("high corner") << costs << 2000 << 1000 << QPointF(440, 30);
        QTest::newRow("below zero")
            << ChartScale{-100, 300, 100} << 100 << 500 << QPointF(240, 180);
    }
    void valuesBecomePointsOfThePlot() {
        QFETCH(ChartScale, x);
        QFETCH(int, xValue);
        QFETCH(int, yValue);
        QFETCH(QPointF, point);
        QCOMPARE(chartPoint(QRectF(40, 30, 400, 300), x, {0, 1000, 250}, xValue, yValue), point);
    }

    // The chart of the table: Cost across, Hit Points up, a point for every unit at its
    // values, named and marked by its side.
    void showsEveryUnitAtItsValues() {
        ChartFixture f;
        UnitsChart& chart = f.chart();
        QCOMPARE(f.pane().xChoice().currentText(), QString("Cost"));
        QCOMPARE(f.pane().yChoice().currentText(), QString("Hit Points"));
        QCOMPARE(chart.points().size(), kVehicles.units.size());
        QCOMPARE(chart.xScale().low, 0);
        QCOMPARE(chart.xScale().high, 2000);
        QCOMPARE(chart.yScale().low, 0);
        QCOMPARE(chart.yScale().high, 1000);
        const QRectF plot = chart.plotArea();
        QVERIFY(chart.rect().contains(plot.toRect()));
        const Point& mammoth = f.pointOf(kMammothTank);
        QCOMPARE(mammoth.name, QString("Mammoth Tank"));
        QCOMPARE(mammoth.x, 2000);
        QCOMPARE(mammoth.y, 1000);
        QCOMPARE(mammoth.at, plot.topRight());
        const Point& light = f.pointOf(kLightTank);
        QCOMPARE(light.at,
                 QPointF(plot.left() + plot.width() / 4, plot.bottom() - plot.height() / 4));
        QCOMPARE(light.side, f.cell(kLightTank, "Side").data(Qt::EditRole).toInt());
        // In the order across, which the keys follow.
        for (std::size_t i = 1; i < chart.points().size(); ++i)
            QVERIFY(chart.points()[i - 1].x <= chart.points()[i].x);
        for (const Point& point : chart.points())
            QVERIFY2(QRectF(chart.rect()).contains(point.label), qPrintable(point.name));
        // Another field up.
        f.pane().yChoice().setCurrentText("Speed");
        QCOMPARE(chart.yField(), f.fieldIndex("Speed"));
        QCOMPARE(f.pointOf(kMammothTank).y,
                 f.cell(kMammothTank, "Speed").data(Qt::EditRole).toInt());
        // Only number fields to choose from.
        for (int i = 0; i < f.pane().xChoice().count(); ++i)
            QCOMPARE(kVehicles.fields[f.pane().xChoice().itemData(i).toUInt()].kind,
                     FieldKind::Number);
        QCOMPARE(f.pane().xChoice().count(), 6);
    }

    // A point on the plot's top edge has its name beside it, half of it above the plot, as
    // a point lower down has, for the heights of the usual fonts. Kept below the plot, the
    // name of the point furthest right covered its neighbour's.
    void namesAPointOnTheTopEdgeBesideIt_data() {
        QTest::addColumn<int>("pixels");
        for (const int pixels : {11, 14, 17})
            QTest::addRow("%d pixels", pixels) << pixels;
    }
    void namesAPointOnTheTopEdgeBesideIt() {
        QFETCH(int, pixels);
        struct AppFont {
            QFont before = QApplication::font();
            ~AppFont() { QApplication::setFont(before); }
        } appFont;
        // Tahoma grows with the size asked for: Wine's fonts, which the offscreen platform
        // reads on Windows, hold it, and elsewhere a scalable face stands in for it.
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(pixels);
        QApplication::setFont(font);
        ChartFixture f;
        const Point& mammoth = f.pointOf(kMammothTank);
        QCOMPARE(mammoth.at, f.chart().plotArea().topRight());
        QVERIFY(mammoth.label.height() >= pixels);
        // To its left: to its right the chart ends.
        QCOMPARE(mammoth.label.center().y(), mammoth.at.y());
        QVERIFY2(mammoth.label.right() < mammoth.at.x(),
                 qPrintable(
                     QString("label at %1,%2").arg(mammoth.label.left()).arg(mammoth.label.top())));
    }

    // Every page starts with Cost across and Hit Points up.
    void everyPageChartsCostAgainstHitPoints_data() {
        QTest::addColumn<int>("page");
        for (std::size_t page = 0; page < allCategories().size(); ++page)
            QTest::newRow(allCategories()[page]->page.data()) << static_cast<int>(page);
    }
    void everyPageChartsCostAgainstHitPoints() {
        QFETCH(int, page);
        TableFixture f(*allCategories()[static_cast<std::size_t>(page)]);
        UnitsChart& chart = f.table->chartPane().chart();
        QCOMPARE(chart.xField(), f.fieldIndex("Cost"));
        QCOMPARE(chart.yField(), f.fieldIndex("Hit Points"));
        QVERIFY(!chart.points().empty());
    }

    // A click on a point selects its unit's row, whatever the table's order; selected rows
    // stand out as points.
    void sharesTheTablesSelection() {
        ChartFixture f;
        UnitsChart& chart = f.chart();
        // The table sorted by cost, the other way round: rows are not units.
        f.table->view().sortByColumn(f.column("Cost"), Qt::DescendingOrder);
        QTest::mouseClick(&chart, Qt::LeftButton, {}, f.pointOf(kLightTank).at.toPoint());
        QCOMPARE(f.selectedUnits(), QList<int>{kLightTank});
        QCOMPARE(f.currentUnit(), kLightTank);
        QVERIFY(colourNear(chart.image(), f.pointOf(kLightTank).at, highlight(chart), 10));
        QVERIFY(!colourNear(chart.image(), f.pointOf(kMammothTank).at, highlight(chart), 10));
        // Ctrl adds to the selection, as in the table.
        QTest::mouseClick(&chart, Qt::LeftButton, Qt::ControlModifier,
                          f.pointOf(kMammothTank).label.center().toPoint());
        QCOMPARE(f.selectedUnits(), (QList<int>{kLightTank, kMammothTank}));

        // Rows selected in the table.
        QAbstractItemModel& shown = *f.table->view().model();
        int mammothRow = -1;
        for (int row = 0; row < shown.rowCount(); ++row)
            if (sourceIndex(shown.index(row, 0)).row() == kMammothTank)
                mammothRow = row;
        f.selection().select(shown.index(mammothRow, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QVERIFY(colourNear(chart.image(), f.pointOf(kMammothTank).at, highlight(chart), 10));
        QVERIFY(!colourNear(chart.image(), f.pointOf(kLightTank).at, highlight(chart), 10));
        // The filter leaves the units it shows.
        f.table->findChild<QLineEdit*>("UnitsFilter")->setText("tank");
        QCOMPARE(chart.points().size(), std::size_t{5});
    }

    // An edit not saved yet moves its point at once and marks it as the table marks the
    // cell; the file's values after a write move it too.
    void editsMoveThePoints() {
        ChartFixture f;
        UnitsChart& chart = f.chart();
        QVERIFY(!f.pointOf(kLightTank).edited);
        QVERIFY(!f.pointOf(kLightTank).tint.isValid());
        QVERIFY(f.model().setData(f.cell(kLightTank, "Cost"), 1500));
        const Point& light = f.pointOf(kLightTank);
        QCOMPARE(light.x, 1500);
        QCOMPARE(light.at, chartPoint(chart.plotArea(), chart.xScale(), chart.yScale(), 1500, 250));
        QCOMPARE(light.at.x(), chart.plotArea().left() + chart.plotArea().width() * 3 / 4);
        QVERIFY(light.edited);
        QCOMPARE(light.tint, f.cell(kLightTank, "Cost").data(Qt::BackgroundRole).value<QColor>());
        QVERIFY(!f.pointOf(kMammothTank).edited);
        QVERIFY(colourNear(chart.image(), light.at, light.tint, 9));

        f.table->discard();
        QCOMPARE(f.pointOf(kLightTank).x, 500);
        QVERIFY(!f.pointOf(kLightTank).edited);

        // Saved: the file's value, no longer an edit, still a change from default.dat.
        QVERIFY(f.model().setData(f.cell(kLightTank, "Cost"), 1500));
        f.messages.answers = {true};
        QVERIFY(f.table->save());
        QCOMPARE(f.pointOf(kLightTank).x, 1500);
        QVERIFY(!f.pointOf(kLightTank).edited);
        QVERIFY(f.pointOf(kLightTank).tint.isValid());
        // Another writer of the file.
        f.setValue(kLightTank, "Hit Points", 750);
        f.table->fileChanged();
        QCOMPARE(f.pointOf(kLightTank).y, 750);
        QCOMPARE(f.pointOf(kLightTank).at.y(),
                 chart.plotArea().bottom() - chart.plotArea().height() * 3 / 4);
    }

    // The picture as a PNG file and on the clipboard, as the chart shows it.
    void savesAndCopiesThePicture() {
        ChartFixture f;
        UnitsChart& chart = f.chart();
        const QString path = f.dir.path() + "/chart.png";
        f.messages.files = {path};
        f.pane().saveAsPng();
        QVERIFY(f.messages.texts(Kind::ErrorBox).isEmpty());
        QCOMPARE(f.messages.texts(Kind::FileDialog), QStringList{"Save chart as PNG"});
        QImage saved(path);
        QVERIFY(!saved.isNull());
        QCOMPARE(saved.size(), chart.size() * chart.devicePixelRatio());
        QSet<QRgb> colours;
        for (int y = 0; y < saved.height(); y += 2)
            for (int x = 0; x < saved.width(); x += 2)
                colours.insert(saved.pixel(x, y));
        QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
        saved.setDevicePixelRatio(chart.devicePixelRatio());
        for (const int unit : {kMammothTank, kLightTank}) {
            const Point& point = f.pointOf(unit);
            QVERIFY(colourNear(saved, point.at, sideMark(point.side).colour, 1));
        }

        f.pane().copyToClipboard();
        QCOMPARE(f.messages.clipboardImage.size(), saved.size());
        QCOMPARE(f.messages.clipboardImage.convertToFormat(QImage::Format_RGB32),
                 saved.convertToFormat(QImage::Format_RGB32));

        // Never in place of the game file's backup; a folder that is not there is said.
        const QByteArray backup = [&] {
            QFile file(f.dir.backupPath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        f.messages.files = {f.dir.backupPath(), f.dir.path() + "/missing/chart.png"};
        f.pane().saveAsPng();
        f.pane().saveAsPng();
        const QStringList errors = f.messages.texts(Kind::ErrorBox);
        QCOMPARE(errors.size(), 2);
        QVERIFY2(errors[0].contains("is the game file or its backup"), qPrintable(errors[0]));
        QVERIFY2(errors[1].startsWith("Cannot write "), qPrintable(errors[1]));
        QFile file(f.dir.backupPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), backup);
        QVERIFY(!QFile::exists(f.dir.path() + "/missing/chart.png"));
    }

    // The picture goes where the command line's export may write, and nowhere else: never
    // over the history, and never into a pipe, which would wait for a reader or be replaced.
    void thePictureTakesNoPlaceItMustNot() {
        ChartFixture f;
        const QString history = f.dir.path() + "/quartermaster-history.txt";
        QFile historyFile(history);
        QVERIFY(historyFile.open(QIODevice::WriteOnly));
        historyFile.write("; the history\n");
        historyFile.close();
        QStringList chosen = {history};
#ifndef _WIN32
        const QString fifo = f.dir.path() + "/chart.fifo";
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        chosen << fifo;
#endif
        for (const QString& path : chosen) {
            f.messages.clear();
            f.messages.files = {path};
            f.pane().saveAsPng();
            const QStringList errors = f.messages.texts(Kind::ErrorBox);
            QCOMPARE(errors.size(), 1);
            const QString shown = QDir::toNativeSeparators(path);
            QVERIFY2(errors[0].startsWith(path == history ? shown + " is the history"
                                                          : "Cannot write " + shown),
                     qPrintable(errors[0]));
        }
        QVERIFY(historyFile.open(QIODevice::ReadOnly));
        QCOMPARE(historyFile.readAll(), QByteArray("; the history\n"));
#ifndef _WIN32
        QVERIFY(std::filesystem::is_fifo(fifo.toStdString()));
#endif
    }

    // The keys move between the points in the order across, and the screen reader hears
    // the fields and the point the keys are on; Space selects its row.
    void keysAndScreenReaders() {
        ChartFixture f;
        UnitsChart& chart = f.chart();
        f.table->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.table));
        chart.setFocus();
        QVERIFY(chart.hasFocus());
        QCOMPARE(chart.accessibleName(), QString("Chart of Hit Points against Cost"));
        QTest::keyClick(&chart, Qt::Key_End);
        QCOMPARE(chart.focusedPoint()->unit, kMammothTank);
        const QString side = f.cell(kMammothTank, "Side").data().toString();
        QCOMPARE(chart.accessibleDescription(),
                 "20 units, Cost across, Hit Points up. Mammoth Tank (" + side +
                     "): Cost 2000, Hit Points 1000.");
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&chart);
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Description), chart.accessibleDescription());
        QCOMPARE(reader->text(QAccessible::Name), chart.accessibleName());
        // The focus ring on screen, not in the picture.
        QVERIFY(chart.grab().toImage().convertToFormat(QImage::Format_RGB32) !=
                chart.image().convertToFormat(QImage::Format_RGB32));

        QTest::keyClick(&chart, Qt::Key_Home);
        QList<int> visited{chart.focusedPoint()->unit};
        for (std::size_t i = 1; i < chart.points().size(); ++i) {
            QTest::keyClick(&chart, Qt::Key_Right);
            visited << chart.focusedPoint()->unit;
        }
        QTest::keyClick(&chart, Qt::Key_Right); // stays on the last
        QCOMPARE(chart.focusedPoint()->unit, visited.back());
        QList<int> across;
        for (const Point& point : chart.points())
            across << point.unit;
        QCOMPARE(visited, across);
        QCOMPARE(QSet<int>(visited.begin(), visited.end()).size(), visited.size());
        QTest::keyClick(&chart, Qt::Key_Left);
        QCOMPARE(chart.focusedPoint()->unit, across[across.size() - 2]);

        while (chart.focusedPoint()->unit != kLightTank)
            QTest::keyClick(&chart, Qt::Key_Left);
        QVERIFY(f.selectedUnits().isEmpty());
        QTest::keyClick(&chart, Qt::Key_Space);
        QCOMPARE(f.selectedUnits(), QList<int>{kLightTank});
        QCOMPARE(f.currentUnit(), kLightTank);
        QVERIFY(chart.accessibleDescription().endsWith(
            "Light Tank (" + f.cell(kLightTank, "Side").data().toString() +
            "): Cost 500, Hit Points 250, selected."));
        QVERIFY(f.model().setData(f.cell(kLightTank, "Hit Points"), 300));
        QVERIFY(chart.accessibleDescription().endsWith("Hit Points 300, selected, unsaved edits."));

        f.pane().xChoice().setCurrentText("Speed");
        QCOMPARE(chart.accessibleName(), QString("Chart of Hit Points against Speed"));
        QVERIFY(chart.accessibleDescription().startsWith("20 units, Speed across, Hit Points up."));
    }
};

QM_REGISTER_TEST(UnitsChartTest);
#include "units_chart_test.moc"
