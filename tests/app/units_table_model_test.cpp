// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "app/shell/qt_text.h"
#include "app/units_table/field_delegates.h"
#include "app/widgets/code_list.h"
#include "app/widgets/numeric_control.h"
#include "shell_checks.h"
#include "stats/categories.h"
#include "statsfile/change_set.h"
#include "test_registry.h"
#include "units_table_fixture.h"

using namespace qm::stats;
using shell::chooseUnit;

namespace {

// Finds a page by comparing the caption a player sees, so the page column of the test rows must
// match that caption to the letter. An unknown caption ends the whole test program through qFatal,
// which is why callers dereference the result without a check.
const Category* categoryNamed(const QString& caption) {
    for (const Category* category : allCategories())
        if (toQString(category->caption) == caption)
            return category;
    qFatal("no page %s", qPrintable(caption));
    // Not reached, since qFatal does not return.
    return nullptr;
}

// The page's SAVE handler for each page, as its panel's click runs it.
void clickSave(TForm1& form, const Category& category) {
    // Pages are told apart by address, so the category must be the shared object itself and not a
    // copy of it. Whatever matches none of the four named pages falls through to Panel1Click, so a
    // further page needs a branch of its own here.
    if (&category == &kInfantry)
        form.Panel2Click();
    else if (&category == &kVehicles)
        form.Panel3Click();
    else if (&category == &kAirUnits)
        form.Panel4Click();
    else if (&category == &kNavalUnits)
        form.Panel5Click();
    else
        form.Panel1Click();
}

// The braces pick vector's range constructor, because a char pointer cannot become a byte element.
// Each char is converted modulo 256, so a stored 0xFC arrives as 252 even where char is signed.
std::vector<std::uint8_t> bytesOf(const QByteArray& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Puts a value into the page's controls of the field as the player leaves them: a number
// clamped as leaving its control clamps it, a list's entry, a side's two boxes, a flag's box.
void putOnPage(const FormFixture& f, const Field& field, const QVariant& value) {
    // Most kinds use the first control name alone; a side has two boxes and reads both.
    const auto control = [&](std::size_t which) { return toQString(field.controls[which]); };
    switch (field.kind) {
    case FieldKind::Number:
        f.control<NumericControl>(control(0))->setValue(value.toInt());
        break;
    case FieldKind::Armour:
    case FieldKind::Weapon:
    case FieldKind::Construction:
        // The value is the entry's place in the list, not the byte the file holds: armour entry 2
        // is saved as byte 3, and construction entry 4 as byte 8.
        f.control<CodeList>(control(0))->selectIndex(value.toInt());
        break;
    case FieldKind::Side: {
        // 0 ticks the first box alone, 1 the second alone, 2 both, and 3 neither. As both boxes
        // are set either way, nothing is left over from the unit's former side.
        const int choice = value.toInt();
        f.control<QCheckBox>(control(0))->setChecked(choice == 0 || choice == 2);
        f.control<QCheckBox>(control(1))->setChecked(choice == 1 || choice == 2);
        break;
    }
    default:
        // The value is the state of the box as the player sees it, not the stored byte. For an
        // inverted flag the two are opposite: Landable ticked is saved as 0.
        f.control<QCheckBox>(control(0))->setChecked(value.value<Qt::CheckState>() == Qt::Checked);
        break;
    }
}

// Tells which role an edit must use: these kinds are set through Qt::CheckStateRole, the others
// through Qt::EditRole.
bool isFlagKind(FieldKind kind) {
    return kind == FieldKind::Flag || kind == FieldKind::FlagExactlyOne ||
           kind == FieldKind::InvertedFlag;
}

} // namespace

// Checks the units table's model against the page it mirrors. Each test opens a fresh TableFixture
// over the sample game, so edits and patched bytes do not carry over from one test to the next.
// Where a test needs a certain stored value, it writes the bytes into the game file first and then
// calls fileChanged, so that the table reads them. Edits stay in the model as pending changes,
// which a test can inspect or apply to a copy of the file's bytes.
class UnitsTableModelTest : public QObject {
    Q_OBJECT
private slots:

    // Qt's own checks of a model's promises, through loading, edits, sorting, filtering
    // and reloading, on every page's table and on the view's proxy of it.
    void passesQtsModelChecks_data() {
        // The column's name and type must be the same as in the QFETCH of the test, or the fetch
        // fails at run time.
        QTest::addColumn<QString>("page");
        for (const Category* category : allCategories())
            QTest::newRow(category->caption.data()) << toQString(category->caption);
    }
    void passesQtsModelChecks() {
        QFETCH(QString, page);
        TableFixture f(*categoryNamed(page));
        // The testers check the model when they are made and again on its signals, so they must
        // exist before the steps below. Declared after the fixture, they are destroyed before the
        // models they watch.
        QAbstractItemModelTester modelChecks(
            &f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyChecks(
            &f.table->proxy(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(f.model().rowCount(), static_cast<int>(f.category.units.size()));
        QCOMPARE(f.model().columnCount(), static_cast<int>(f.category.fields.size()));
        // The first field's cell, which every page's first unit has: a number or a list.
        const QModelIndex first = f.model().index(0, f.model().columnOf(0));
        // The new value has to differ from the present one, or there would be no edit to look for:
        // a cell that holds 1 gets 2, and one that holds anything else gets 1.
        QVERIFY(f.model().setData(first, f.model().data(first, Qt::EditRole).toInt() == 1 ? 2 : 1));
        QVERIFY(f.model().hasEdits());
        f.table->view().sortByColumn(0, Qt::DescendingOrder);
        // The first three letters of the second unit's name narrow the rows, and the empty filter
        // brings them back, so the proxy's removing and inserting of rows is checked while an edit
        // is pending.
        f.table->proxy().setNameFilter(toQString(f.category.units[1]).left(3));
        f.table->proxy().setNameFilter({});
        // Edits are dropped before the reload, so the last check finds a table without pending
        // changes.
        f.model().dropEdits();
        f.table->fileChanged();
        QVERIFY(!f.model().hasEdits());
    }

    // Each kind of field shows its stored value as the page does, and a value the page
    // cannot show as a stats file writes it.
    void showsValuesAsThePageDoes_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QList<int>>("bytes");
        QTest::addColumn<QVariant>("shown"); // the text, or a flag's check state
        // clang-format off
        QTest::newRow("byte") << "Vehicles" << 5 << "Speed" << QList<int>{12} << QVariant("12");
        // Words are stored low byte first: 0x18, 0xFC is 0xFC18, or 64536, which read as a signed
        // word is 64536 - 65536 = -1000.
        QTest::newRow("word, signed") << "Vehicles" << 5 << "Cost" << QList<int>{0x18, 0xFC} << QVariant("-1000");
        // The limit of 30000 is 0x7530. One more in the high byte adds 256, giving 0x7630, or
        // 30256, which the table shows unclamped.
        QTest::newRow("word beyond the limit") << "Vehicles" << 5 << "Cost" << QList<int>{0x30, 0x75 + 1} << QVariant("30256");
        QTest::newRow("armour") << "Vehicles" << 5 << "Armour" << QList<int>{2} << QVariant("Level 2");
        // A byte with no entry in the field's list appears as # and its number, so the odd value
        // stays visible.
        QTest::newRow("armour without entry") << "Vehicles" << 5 << "Armour" << QList<int>{0} << QVariant("#0");
        QTest::newRow("weapon") << "Infantry" << 1 << "Primary Weapon" << QList<int>{8} << QVariant("Grenade");
        QTest::newRow("weapon None") << "Vehicles" << 5 << "Primary Weapon" << QList<int>{255} << QVariant("None");
        QTest::newRow("weapon beyond the list") << "Vehicles" << 5 << "Primary Weapon" << QList<int>{30} << QVariant("#30");
        QTest::newRow("naval empty entry") << "Naval Units" << 0 << "Primary Weapon" << QList<int>{26} << QVariant("#26");
        QTest::newRow("side GDI") << "Vehicles" << 5 << "Side" << QList<int>{249} << QVariant("GDI");
        QTest::newRow("side both") << "Infantry" << 0 << "Side" << QList<int>{251} << QVariant("both");
        QTest::newRow("side without meaning") << "Vehicles" << 5 << "Side" << QList<int>{7} << QVariant("#7");
        QTest::newRow("construction") << "Buildings" << 0 << "Construction Type" << QList<int>{4} << QVariant("Vehicles");
        QTest::newRow("construction without entry") << "Buildings" << 0 << "Construction Type" << QList<int>{3} << QVariant("#3");
        // The next rows set the flag kinds apart by their bytes: a plain flag is ticked by 2 as
        // well, a flag of the exactly-one kind is not, and an inverted flag is ticked by 0.
        QTest::newRow("flag set by any byte") << "Vehicles" << 5 << "Cloaked" << QList<int>{2} << QVariant(int(Qt::Checked));
        QTest::newRow("flag clear") << "Vehicles" << 5 << "Cloaked" << QList<int>{0} << QVariant(int(Qt::Unchecked));
        QTest::newRow("flag set only by 1") << "Air Units" << 0 << "Buildable" << QList<int>{2} << QVariant(int(Qt::Unchecked));
        QTest::newRow("inverted flag") << "Air Units" << 0 << "Landable" << QList<int>{0} << QVariant(int(Qt::Checked));
        // clang-format on
    }
    void showsValuesAsThePageDoes() {
        QFETCH(QString, page);
        QFETCH(int, unit);
        QFETCH(QString, field);
        QFETCH(QList<int>, bytes);
        QFETCH(QVariant, shown);
        TableFixture f(*categoryNamed(page));
        const qint64 offset = f.offsetOf(unit, field.toStdString());
        // Has to be worked out before the bytes are overwritten, while the file still holds the
        // sample's own values. A row whose bytes are already there changes nothing, and its cell
        // must then carry no tint.
        const bool changed = f.dir.bytesAt(offset, static_cast<int>(bytes.size())) != bytes;
        f.dir.setBytesAt(offset, bytes);
        f.table->fileChanged();
        // The index is taken after the reload, because a plain QModelIndex should not be kept
        // across a change of the model.
        const QModelIndex cell = f.cell(unit, field.toStdString());
        // The type of the expected value chooses the check. A string means a cell with text and no
        // check state at all; a number means a flag, compared by its check state and open to
        // ticking by the user.
        if (shown.typeId() == QMetaType::QString) {
            QCOMPARE(cell.data().toString(), shown.toString());
            QVERIFY(!cell.data(Qt::CheckStateRole).isValid());
        } else {
            QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), shown.toInt());
            QVERIFY(cell.flags() & Qt::ItemIsUserCheckable);
        }
        QVERIFY(cell.flags() & Qt::ItemIsEnabled);
        // Tinted when changed from the backup's value, with that value in the tooltip, and
        // then what the tint means.
        QCOMPARE(cell.data(Qt::BackgroundRole).isValid(), changed);
        const QString tip = cell.data(Qt::ToolTipRole).toString();
        QVERIFY2(tip.startsWith("Default: "), qPrintable(tip));
        QCOMPARE(tip.endsWith("\nTinted: differs from the game's original value in default.dat "
                              "(saved or not)."),
                 changed);
        // Loading odd values and reading them through the various roles must not count as editing
        // them.
        QVERIFY(!f.model().hasEdits());
    }

    // Covers a unit that has no place in the file for one of its page's fields.
    void aFieldTheUnitLacksIsAnEmptyDisabledCell() {
        TableFixture f(kBuildings);
        constexpr int kSandbag = 19;
        const QModelIndex cell = f.cell(kSandbag, "Power Req.");
        // No flags at all, so the cell can be neither selected, edited nor ticked.
        QCOMPARE(cell.flags(), Qt::ItemFlags());
        QVERIFY(!cell.data().isValid());
        // The model itself must refuse the value, since setData can be called without regard to
        // the cell's flags.
        QVERIFY(!f.model().setData(cell, 5));
        // The lack concerns a single cell: another field of the same unit stays enabled.
        QVERIFY(f.cell(kSandbag, "Buildable").flags() & Qt::ItemIsEnabled);
        QVERIFY(!f.cell(0, "Cost").data(Qt::BackgroundRole).isValid()); // the backup's value
        QCOMPARE(f.cell(0, "Cost").data(Qt::ToolTipRole).toString(),
                 "Default: " + f.cell(0, "Cost").data().toString());
    }

    // An edit in the table writes the bytes the page's SAVE writes for the same value in
    // the field's control, whatever the field's kind, width and limit.
    void editWritesWhatThePageSaves_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");   // as the field's control holds it
        QTest::addColumn<QList<int>>("bytes"); // what both write, so the test is not circular
        // clang-format off
        QTest::newRow("byte") << "Vehicles" << 5 << "Speed" << QVariant(12) << QList<int>{12};
        // The number is cut to the field's limit of 127, although one byte could hold up to 255.
        QTest::newRow("byte clamped to its limit") << "Infantry" << 0 << "Speed" << QVariant(300) << QList<int>{127};
        QTest::newRow("word") << "Vehicles" << 5 << "Cost" << QVariant(1500) << QList<int>{0xDC, 0x05};
        // 32000 is cut to the limit of 30000, which is 0x7530 and so is written as 0x30, 0x75.
        QTest::newRow("word clamped to its limit") << "Vehicles" << 5 << "Cost" << QVariant(32000) << QList<int>{0x30, 0x75};
        QTest::newRow("negative clamped to 0") << "Vehicles" << 5 << "Cost" << QVariant(-5) << QList<int>{0, 0};
        // The width belongs to the unit as well as the field: here Hit Points takes one byte, so
        // 300 is cut to 255. The next row's field takes two bytes, and 1000 (0x03E8) fits.
        QTest::newRow("byte by the unit's width") << "Vehicles" << 2 << "Hit Points" << QVariant(300) << QList<int>{255};
        QTest::newRow("word by the unit's width") << "Buildings" << 0 << "Power Req." << QVariant(1000) << QList<int>{0xE8, 0x03};
        QTest::newRow("byte by the unit's width, before load") << "Buildings" << 3 << "Power Req." << QVariant(300) << QList<int>{255};
        QTest::newRow("armour") << "Vehicles" << 5 << "Armour" << QVariant(2) << QList<int>{3};
        QTest::newRow("weapon") << "Infantry" << 1 << "Primary Weapon" << QVariant(3) << QList<int>{3};
        // None is entry 25 in the list but byte 255 in the file, so the entry's number cannot be
        // written as it is.
        QTest::newRow("weapon None") << "Vehicles" << 5 << "Primary Weapon" << QVariant(25) << QList<int>{255};
        QTest::newRow("naval empty entry") << "Naval Units" << 0 << "Primary Weapon" << QVariant(26) << QList<int>{26};
        QTest::newRow("side NOD") << "Vehicles" << 5 << "Side" << QVariant(1) << QList<int>{250};
        QTest::newRow("side both") << "Air Units" << 0 << "Side" << QVariant(2) << QList<int>{251};
        // With neither box ticked the byte is 255, where one or both boxes give 249, 250 or 251.
        QTest::newRow("side neither") << "Infantry" << 0 << "Side" << QVariant(3) << QList<int>{255};
        QTest::newRow("construction") << "Buildings" << 0 << "Construction Type" << QVariant(4) << QList<int>{8};
        QTest::newRow("flag") << "Naval Units" << 0 << "Invisible" << QVariant::fromValue(Qt::Checked) << QList<int>{1};
        QTest::newRow("flag exactly one") << "Air Units" << 0 << "Carry People" << QVariant::fromValue(Qt::Checked) << QList<int>{1};
        QTest::newRow("inverted flag") << "Air Units" << 0 << "Landable" << QVariant::fromValue(Qt::Checked) << QList<int>{0};
        QTest::newRow("inverted flag clear") << "Air Units" << 0 << "Landable" << QVariant::fromValue(Qt::Unchecked) << QList<int>{1};
        // clang-format on
    }
    void editWritesWhatThePageSaves() {
        QFETCH(QString, page);
        QFETCH(int, unit);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QList<int>, bytes);
        TableFixture f(*categoryNamed(page));
        const Field& definition =
            f.category.fields[static_cast<std::size_t>(f.fieldIndex(field.toStdString()))];
        const qint64 offset = f.offsetOf(unit, field.toStdString());
        // A starting value that each row changes, so that the edit is one.
        const bool clearsAnInvertedFlag =
            definition.kind == FieldKind::InvertedFlag && bytes.front() == 1;
        // No row expects a 7, so that filler suits most fields. Side starts as 249, GDI, which
        // none of its rows choose. An inverted flag about to be cleared starts at 0, which shows
        // as ticked, so that unticking it is a change.
        f.dir.setBytesAt(offset, definition.kind == FieldKind::Side ? QList<int>{249}
                                 : clearsAnInvertedFlag             ? QList<int>{0}
                                                                    : QList<int>(bytes.size(), 7));
        f.table->fileChanged();
        // Taken after the starting value is in the file, so both ways of writing are measured from
        // the same bytes.
        const auto original = bytesOf(f.dir.gameBytes());

        const QModelIndex cell = f.cell(unit, field.toStdString());
        QVERIFY(f.model().setData(cell, value,
                                  isFlagKind(definition.kind) ? Qt::CheckStateRole : Qt::EditRole));
        // The table's changes go into a copy in memory. The game file stays as it was, so the
        // bytes found after the page's SAVE come from the page and not from the table.
        auto tableBytes = original;
        qm::statsfile::applyChanges(f.model().changes(), tableBytes);

        // The order matters: the unit is chosen first, so that the controls and the save concern
        // that unit, then the value is put in, then SAVE runs.
        chooseUnit(f.control<UnitChooser>(toQString(f.category.chooser)), unit);
        putOnPage(f, definition, value);
        clickSave(*f.form, f.category);
        const auto pageBytes = bytesOf(f.dir.gameBytes());

        // Reads as many bytes from the field's offset as the row expects, in file order, so a word
        // is compared low byte first.
        const auto written = [&](const std::vector<std::uint8_t>& from) {
            QList<int> at;
            for (int i = 0; i < bytes.size(); ++i)
                at << from[static_cast<std::size_t>(offset + i)];
            return at;
        };
        QCOMPARE(written(tableBytes), bytes);
        // Both results are held against the row's fixed bytes rather than against each other, so a
        // mistake shared by the table and the page would still show.
        QCOMPARE(written(pageBytes), bytes);
        // The table wrote that field alone.
        for (std::size_t i = 0; i < original.size(); ++i)
            if (i < static_cast<std::size_t>(offset) ||
                i >= static_cast<std::size_t>(offset + bytes.size()))
                QCOMPARE(tableBytes[i], original[i]);
    }

    // Where the page's SAVE would fail, the table refuses the value and keeps the cell.
    void refusesWhatThePageCannotSave() {
        TableFixture f(kVehicles);
        const QModelIndex cost = f.cell(5, "Cost");
        const QString before = cost.data().toString();
        // An invalid QVariant takes the place of such text. The refusal must show in three ways:
        // setData returns false, the page's own error box appears, and the cell keeps its value
        // with no edit pending.
        QVERIFY(!f.model().setData(cost, QVariant())); // text that is no number
        // The fixture clears the messages once the table is open, so this list holds what the
        // refused edit caused and nothing from the opening.
        QCOMPARE(f.messages.texts(RecordingMessages::Kind::ErrorBox),
                 QStringList{"Range check error."});
        QCOMPARE(cost.data().toString(), before);
        QVERIFY(!f.model().hasEdits());
    }

    // An editor opened and closed without a change leaves a value the page cannot show
    // as the file holds it; a change goes through the page's limit.
    void anEditorChangesOnlyWhatIsTyped() {
        TableFixture f(kVehicles);
        f.dir.setBytesAt(f.offsetOf(5, "Cost"), {0x30, 0x76}); // 30256, above the limit
        f.dir.setBytesAt(f.offsetOf(5, "Armour"), {0});        // no entry
        f.table->fileChanged();
        for (const char* field : {"Cost", "Armour"}) {
            const QModelIndex cell = f.cell(5, field);
            auto* delegate = f.table->view().itemDelegateForColumn(cell.column());
            QVERIFY(delegate);
            // The view is the editor's parent, yet the unique_ptr deletes the editor first. A
            // QObject leaves its parent when it is destroyed, so it is not deleted twice.
            std::unique_ptr<QWidget> editor(delegate->createEditor(&f.table->view(), {}, cell));
            delegate->setEditorData(editor.get(), cell);
            // Commits at once what setEditorData loaded, as when a player opens an editor and
            // leaves it. A delegate that wrote back the control's value regardless could turn
            // 30256 into 30000.
            delegate->setModelData(editor.get(), &f.model(), cell);
        }
        QVERIFY(!f.model().hasEdits());
        QCOMPARE(f.cell(5, "Cost").data().toString(), QString("30256"));

        const QModelIndex cost = f.cell(5, "Cost");
        auto* delegate = f.table->view().itemDelegateForColumn(cost.column());
        std::unique_ptr<QWidget> editor(delegate->createEditor(&f.table->view(), {}, cost));
        delegate->setEditorData(editor.get(), cost);
        // Only a typed view of the editor; the unique_ptr still owns it.
        auto* number = qobject_cast<NumericControl*>(editor.get());
        QVERIFY(number);
        QCOMPARE(number->limit(), 30000);
        // Puts the text straight into the inner line edit, with no key presses or change of focus,
        // so the limit has to be applied by the time the delegate commits: 31000 ends as 30000.
        number->findChild<QLineEdit*>()->setText("31000");
        delegate->setModelData(editor.get(), &f.model(), cost);
        QCOMPARE(f.cell(5, "Cost").data().toString(), QString("30000"));
        // A pending edit is marked twice: the cell turns bold, and the unit's row header gains an
        // asterisk.
        QCOMPARE(f.cell(5, "Cost").data(Qt::FontRole).value<QFont>().bold(), true);
        QCOMPARE(f.model().headerData(5, Qt::Vertical).toString(), QString("Mammoth Tank *"));
    }
};

// The .moc file must be included after the class, because a Q_OBJECT class defined in a .cpp file
// has its generated code compiled here, where its full definition is visible.
QM_REGISTER_TEST(UnitsTableModelTest);
#include "units_table_model_test.moc"
