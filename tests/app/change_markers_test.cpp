// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/pages/change_markers.h"
#include "app/shell/qt_text.h"
#include "app/widgets/code_list.h"
#include "shell_checks.h"
#include "stats/categories.h"
#include "stats/field_codes.h"
#include "statsfile/unit_names.h"
#include "test_registry.h"

using namespace shell;

namespace {

constexpr int kMammothTank = 5;
// What a tinted control's tooltip says after its default: what the tint means.
const QString kTinted =
    "\nTinted: differs from the game's original value in default.dat (saved or not).";

// The place of one field of one unit, and the control that shows it.
struct FieldPlace {
    const qm::stats::Category* category;
    const qm::stats::Field* field;
    qint64 offset;

    QWidget* control(const FormFixture& f, int which = 0) const {
        return f.control<QWidget>(toQString(field->controls[static_cast<std::size_t>(which)]));
    }
    UnitChooser* chooser(const FormFixture& f) const {
        return f.control<UnitChooser>(toQString(category->chooser));
    }
};

FieldPlace placeOf(const char* page, int unit, const char* field) {
    const auto* category = qm::statsfile::pageNamed(page);
    const auto index = category ? qm::statsfile::fieldNamed(*category, field) : std::nullopt;
    if (!index)
        qFatal("no field %s of %s", field, page);
    return {category, &category->fields[*index], category->row(unit)[*index]};
}

void setBackupBytes(const FormFixture& f, qint64 offset, const QList<int>& bytes) {
    QByteArray backup = fileBytes(f.dir.backupPath());
    for (int i = 0; i < bytes.size(); ++i)
        backup[offset + i] = char(bytes[i]);
    writeFile(f.dir.backupPath(), backup);
}

// The window opened, so with a backup equal to the sample game.
struct OpenedForm : FormFixture {
    OpenedForm() {
        open();
        messages.clear();
    }
};

QList<int> wordBytes(int value) {
    return {value & 0xFF, (value >> 8) & 0xFF};
}

} // namespace

class ChangeMarkersTest : public QObject {
    Q_OBJECT
private slots:
    // The backup says one thing and the game file another: the load marks the field's
    // controls and names the backup's value as the page shows it.
    void loadMarksWhatDiffersFromTheBackup_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QList<int>>("backup");
        QTest::addColumn<QList<int>>("game");
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("shown");
        const auto side = [](bool gdi, bool nod) {
            return QList<int>{qm::stats::encodeSide({gdi, nod})};
        };
        QTest::newRow("word") << "Cost" << wordBytes(2000) << wordBytes(1500) << 0 << "2000";
        QTest::newRow("negative word, shown clamped")
            << "Cost" << wordBytes(-5) << wordBytes(1500) << 0 << "0";
        QTest::newRow("byte") << "Speed" << QList<int>{12} << QList<int>{9} << 0 << "12";
        QTest::newRow("armour") << "Armour" << QList<int>{2} << QList<int>{3} << 0 << "Level 2";
        QTest::newRow("weapon none")
            << "Primary Weapon" << QList<int>{255} << QList<int>{0} << 0 << "None";
        QTest::newRow("flag set") << "Cloaked" << QList<int>{1} << QList<int>{0} << 0 << "checked";
        QTest::newRow("flag clear")
            << "Invisible" << QList<int>{0} << QList<int>{1} << 0 << "unchecked";
        QTest::newRow("side, GDI box")
            << "Side" << side(true, false) << side(true, true) << 0 << "checked";
        QTest::newRow("side, NOD box")
            << "Side" << side(true, false) << side(true, true) << 1 << "unchecked";
    }
    void loadMarksWhatDiffersFromTheBackup() {
        QFETCH(QString, field);
        QFETCH(QList<int>, backup);
        QFETCH(QList<int>, game);
        QFETCH(int, which);
        QFETCH(QString, shown);
        const FieldPlace place = placeOf("Vehicles", kMammothTank, qPrintable(field));
        OpenedForm f;
        setBackupBytes(f, place.offset, backup);
        f.dir.setBytesAt(place.offset, game);
        chooseUnit(place.chooser(f), kMammothTank);

        QWidget* control = place.control(f, which);
        QVERIFY(isMarkedChanged(*control));
        QCOMPARE(control->toolTip(), "Default: " + shown + kTinted);
        QCOMPARE(control->accessibleDescription(), "changed; default: " + shown);
        QVERIFY(f.messages.shown.isEmpty());
    }

    // Every other control of the unit has the tooltip and no marker.
    void unchangedFieldsHaveTooltipsOnly() {
        const FieldPlace cost = placeOf("Vehicles", kMammothTank, "Cost");
        OpenedForm f;
        setBackupBytes(f, cost.offset, wordBytes(2000));
        f.dir.setBytesAt(cost.offset, wordBytes(1500));
        chooseUnit(cost.chooser(f), kMammothTank);
        for (const qm::stats::Field& field : qm::stats::kVehicles.fields) {
            if (&field == cost.field)
                continue;
            auto* control = f.control<QWidget>(toQString(field.controls[0]));
            QVERIFY2(!isMarkedChanged(*control), field.name.data());
            QVERIFY2(control->toolTip().startsWith("Default: "), field.name.data());
            QVERIFY2(control->accessibleDescription().isEmpty(), field.name.data());
        }
    }

    // Markers tell what SAVE would write: a typed value is marked at once, before SAVE,
    // and going back to the backup's value takes the marker away again.
    void markersFollowTheValuesShown() {
        OpenedForm f;
        chooseGrenadier(f);
        const int original = f.dir.wordAt(kGrenadierCost);
        QVERIFY(!isMarkedChanged(*grenadierCost(f)));

        grenadierCost(f)->setValue(original + 1);
        QVERIFY(isMarkedChanged(*grenadierCost(f)));
        QCOMPARE(grenadierCost(f)->toolTip(), "Default: " + QString::number(original) + kTinted);
        f.form->Panel2Click();
        QVERIFY(isMarkedChanged(*grenadierCost(f)));

        grenadierCost(f)->setValue(original);
        QVERIFY(!isMarkedChanged(*grenadierCost(f)));
        QCOMPARE(grenadierCost(f)->toolTip(), "Default: " + QString::number(original));
        QVERIFY(grenadierCost(f)->accessibleDescription().isEmpty());
        // A value SAVE would refuse differs from the backup's as well.
        grenadierCost(f)->findChild<QLineEdit*>()->setText("");
        QVERIFY(isMarkedChanged(*grenadierCost(f)));
    }

    // Lists and check boxes are marked as the player changes them, too.
    void everyKindOfControlIsMarkedAsItChanges() {
        OpenedForm f;
        chooseUnit(placeOf("Vehicles", kMammothTank, "Speed").chooser(f), kMammothTank);
        auto* armour = f.control<CodeList>("ComboBox16");
        auto* cloaked = f.control<QCheckBox>("CheckBox14");
        QVERIFY(!isMarkedChanged(*armour) && !isMarkedChanged(*cloaked));
        armour->selectIndex((armour->selectedIndex() + 1) % armour->count());
        cloaked->toggle();
        QVERIFY(isMarkedChanged(*armour));
        QVERIFY(isMarkedChanged(*cloaked));
        cloaked->toggle();
        QVERIFY(!isMarkedChanged(*cloaked));
    }

    // Default All puts the backup's bytes back but leaves the pages as they are: a page
    // that still shows edited values still shows them as changed, since SAVE would write
    // them. Loading the unit again shows the backup's values, unmarked.
    void defaultAllLeavesThePagesMarkersTrue() {
        OpenedForm f;
        const int original = f.dir.wordAt(kGrenadierCost);
        f.dir.setBytesAt(kGrenadierCost, wordBytes(original + 7));
        const FieldPlace speed = placeOf("Vehicles", kMammothTank, "Speed");
        f.dir.setBytesAt(speed.offset, {f.dir.bytesAt(speed.offset, 1)[0] ^ 1});
        chooseGrenadier(f);
        chooseUnit(speed.chooser(f), kMammothTank);
        QVERIFY(isMarkedChanged(*grenadierCost(f)));
        QVERIFY(isMarkedChanged(*speed.control(f)));

        f.messages.answers = {true};
        f.form->Button3Click();
        QCOMPARE(f.dir.wordAt(kGrenadierCost), original);
        QVERIFY(isMarkedChanged(*grenadierCost(f)));
        QVERIFY(isMarkedChanged(*speed.control(f)));

        chooseGrenadier(f);
        chooseUnit(speed.chooser(f), kMammothTank);
        QVERIFY(!isMarkedChanged(*grenadierCost(f)));
        QVERIFY(!isMarkedChanged(*speed.control(f)));
    }

    // Markers are a help only: no backup, or one too short for the unit, shows none and
    // says nothing.
    void noUsableBackupMeansNoMarkersAndNoError_data() {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<int>("size");
        QTest::newRow("missing") << true << 0;
        QTest::newRow("empty") << false << 0;
        QTest::newRow("ends inside the unit") << false << int(kGrenadierCost + 1);
    }
    void noUsableBackupMeansNoMarkersAndNoError() {
        QFETCH(bool, remove);
        QFETCH(int, size);
        OpenedForm f;
        chooseGrenadier(f); // tooltips of a good backup first, to see them go
        f.dir.setBytesAt(kGrenadierCost, wordBytes(f.dir.wordAt(kGrenadierCost) + 1));
        if (remove)
            QVERIFY(QFile::remove(f.dir.backupPath()));
        else
            writeFile(f.dir.backupPath(), fileBytes(f.dir.backupPath()).left(size));
        chooseGrenadier(f);
        QVERIFY(!isMarkedChanged(*grenadierCost(f)));
        QVERIFY(grenadierCost(f)->toolTip().isEmpty());
        QVERIFY(grenadierCost(f)->accessibleDescription().isEmpty());
        QVERIFY(f.messages.shown.isEmpty());
    }

    // A marker tints its control and nothing else: every other pixel of the page stays.
    // Numbers, lists and check boxes, in each style the program may be drawn in here.
    void markerChangesNoPixelOutsideItsControl_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("style");
        QStringList styles = {QApplication::style()->name()};
        for (const QString& key : QStyleFactory::keys())
            if (key.compare("windowsvista", Qt::CaseInsensitive) == 0 &&
                !styles.contains(key, Qt::CaseInsensitive))
                styles << key;
        using qm::stats::FieldKind;
        const std::pair<FieldKind, const char*> kinds[] = {
            {FieldKind::Number, "number"}, {FieldKind::Armour, "list"}, {FieldKind::Flag, "flag"}};
        for (const QString& style : styles)
            for (const qm::stats::Category* category : qm::stats::allCategories())
                for (const auto& [kind, name] : kinds)
                    if (std::any_of(category->fields.begin(), category->fields.end(),
                                    [&](const auto& field) {
                                        return field.kind == kind && qm::stats::isPresent(field, 0);
                                    }))
                        QTest::newRow(qPrintable(QString("%1, %2, %3")
                                                     .arg(style, toQString(category->caption),
                                                          QString::fromLatin1(name))))
                            << toQString(category->caption) << int(kind) << style;
    }
    void markerChangesNoPixelOutsideItsControl() {
        QFETCH(QString, page);
        QFETCH(int, kind);
        QFETCH(QString, style);
        const qm::stats::Category& category = *qm::statsfile::pageNamed(page.toStdString());
        // The first unit's first field of the kind, changed in its low bit.
        std::size_t index = 0;
        while (int(category.fields[index].kind) != kind ||
               !qm::stats::isPresent(category.fields[index], 0))
            ++index;
        const qint64 offset = category.row(0)[index];
        OpenedForm f;
        auto* tab = f.control<QWidget>(toQString(category.page)); // its controls built
        const std::unique_ptr<QStyle> drawnIn(QStyleFactory::create(style));
        QVERIFY(drawnIn);
        for (QWidget* widget : f.form->findChildren<QWidget*>())
            if (widget->style() == QApplication::style())
                widget->setStyle(drawnIn.get());
        // Painted as the player sees it: the window shown, the page in front.
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        f.control<QTabWidget>("PageControl1")->setCurrentWidget(tab);
        auto* chooser = f.control<UnitChooser>(toQString(category.chooser));
        chooseUnit(chooser, 0);
        const QImage before = tab->grab().toImage();
        const int stored = f.dir.bytesAt(offset, 1)[0];
        // A list's next entry, as a flag's other state and a number's neighbour.
        f.dir.setBytesAt(
            offset, {kind == int(qm::stats::FieldKind::Armour) ? (stored % 5) + 1 : stored ^ 1});
        chooseUnit(chooser, 0);
        auto* control = f.control<QWidget>(toQString(category.fields[index].controls[0]));
        QVERIFY(isMarkedChanged(*control));
        const QImage after = tab->grab().toImage();
        QCOMPARE(after.size(), before.size());
        const QRect marked = control->geometry();
        int differing = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x) {
                if (before.pixel(x, y) == after.pixel(x, y))
                    continue;
                ++differing;
                QVERIFY2(marked.contains(x, y), qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
            }
        QVERIFY(differing > 0); // the marker shows
        for (QWidget* widget : f.form->findChildren<QWidget*>())
            if (widget->style() == drawnIn.get())
                widget->setStyle(nullptr);
    }
};

QM_REGISTER_TEST(ChangeMarkersTest);
#include "change_markers_test.moc"
