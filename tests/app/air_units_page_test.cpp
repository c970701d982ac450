// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "app/widgets/save_panel.h"
#include "test_registry.h"
#include "unit_page_checks.h"

using namespace unit_page;

namespace {

// Fields in the order of an offset row.
enum Field {
    // Each enumerator is an index into a fifteen-entry row such as kOrca, so its position here
    // must match the row's. The six flags come last and together, because flagsOf and flagBytes
    // reach them by their distance from Buildable.
    Speed,
    Armour,
    PrimaryWeapon,
    Side,
    BuildLevel,
    Cost,
    Sight,
    HitPoints,
    PayLoad,
    Buildable,
    Invulnerable,
    UnitsWillAttack,
    Selectable,
    Landable,
    CarryPeople,
};

// Entry j belongs to the field Buildable + j: CheckBox2 is Buildable (9) and CheckBox19 is
// Landable (13). Reordering this list or the end of Field alone would check a box against another
// flag's byte.
const QStringList kFlagBoxes = {"CheckBox2", "CheckBox3",  "CheckBox7",
                                "CheckBox9", "CheckBox19", "CheckBox23"};

// Offsets into the game file, indexed by Field. An entry gives the first byte of its field: Cost
// starts at 2449 and also takes 2450, while the other fields take one byte.
const QList<int> kOrca = {2430, 2432, 2436, 2438, 2447, 2449, 2454, 2456,
                          2458, 2462, 2468, 2472, 2474, 2486, 2488};
const QList<int> kNodAirstripPlane = {2528, 2532, 2536, 2538, 2547, 2549, 2554, 2556,
                                      2558, 2562, 2568, 2572, 2574, 2586, 2588};

// A plausible aircraft: every value fits its control, so a load shows it as stored.
// The flags are all clear (Landable's byte is 1 for clear).
QMap<int, QList<int>> plausible(const QList<int>& row) {
    // Keys are file offsets and values the bytes from there on. Cost is stored low byte first, so
    // 0xD2, 0x04 is 0x04D2, or 1234. The numbers differ from one another, so a control that reads
    // a neighbour's offset shows the wrong value instead of passing by luck.
    return {
        {row[Speed], {21}},     {row[Armour], {3}},       {row[PrimaryWeapon], {7}},
        {row[Side], {250}},     {row[BuildLevel], {42}},  {row[Cost], {0xD2, 0x04}},
        {row[Sight], {6}},      {row[HitPoints], {88}},   {row[PayLoad], {17}},
        {row[Buildable], {0}},  {row[Invulnerable], {0}}, {row[UnitsWillAttack], {0}},
        {row[Selectable], {0}}, {row[Landable], {1}},     {row[CarryPeople], {0}},
    };
}

// The flag boxes of the aircraft at `row`; Landable's byte is inverted.
FlagBoxes flagsOf(const QList<int>& row) {
    // The names are given at once; offsets and inverted are then filled in parallel, one entry per
    // box. For kOrca, j = 4 gives CheckBox19, offset 2486 and inverted true, since Buildable + 4
    // is Landable; the other five boxes get false.
    FlagBoxes flags{kFlagBoxes, {}, {}};
    for (int j = 0; j < kFlagBoxes.size(); ++j) {
        flags.offsets << row[Buildable + j];
        flags.inverted << (Buildable + j == Landable);
    }
    return flags;
}

// The window with the Air Units page opened over a game file holding `stored`.
struct AirPage : OpenedPage {
    // Hands the base the name of the page's unit chooser and the form's save handler. No aircraft
    // is selected here: a test must set the chooser's index before the controls show stored bytes,
    // and saveWithNoAircraftChosen depends on that.
    explicit AirPage(const QMap<int, QList<int>>& stored)
        : OpenedPage(stored, "ComboBox7", &TForm1::Panel4Click) {}
};

} // namespace

// Checks the Air Units page in both directions: bytes planted in a game file must show in the
// controls, and edits must come back as the right bytes at the right offsets. Each test builds its
// own window and file, so no state passes from one test or data row to the next.
class AirUnitsPageTest : public QObject {
    Q_OBJECT
private slots:
    void pageAsBuilt() {
        FormFixture f;
        auto* chooser = f.control<UnitChooser>("ComboBox7");
        QCOMPARE(chooser->parentWidget()->objectName(), QString("TabSheet2"));
        QStringList units;
        for (int i = 0; i < chooser->count(); ++i)
            units << chooser->itemText(i);
        QCOMPARE(units, QStringList({"Orca", "Attack Chopper", "Transport Chopper",
                                     "Nod Airstrip Plane", "A-10"}));
        // The prompt is not among the five items compared above, so an item's index is also the
        // aircraft's number, starting at 0 for Orca.
        QCOMPARE(chooser->currentText(), QString("Choose Unit"));
        QCOMPARE(f.control<CodeList>("ComboBox10")->count(), 26);
        QCOMPARE(f.control<CodeList>("ComboBox12")->count(), 5);

        // No control for a tech level: the page's numeric controls are these six.
        QWidget* page = f.control<QWidget>("TabSheet2");
        // Collecting name and limit in a map makes the comparison independent of the order in
        // which the children are found, and it fails on an extra or missing control as well as on
        // a wrong limit.
        QMap<QString, int> limits;
        for (NumericControl* number : page->findChildren<NumericControl*>())
            limits[number->objectName()] = number->limit();
        const QMap<QString, int> expected = {
            {"SpinEdit4", 30000}, {"SpinEdit5", 30000}, {"SpinEdit6", 127},
            {"SpinEdit7", 127},   {"SpinEdit21", 10},   {"SpinEdit9", 99},
        };
        QCOMPARE(limits, expected);
        for (QLabel* label : page->findChildren<QLabel*>())
            QVERIFY2(!label->text().startsWith("Tech Level"), qPrintable(label->objectName()));

        auto* note = f.control<QLabel>("Label31");
        QCOMPARE(note->text(),
                 QString("ARGH, I can't find the offset for tech level! This is used in "
                         "multiplayer only, so I might not use it, but the program seems "
                         "incomplete without it. Can anyone help me?????"));
        QVERIFY(note->wordWrap());
        QCOMPARE(note->pos(), QPoint(16, 288));
        // The page is brought up before measuring, so that the sizes compared below are those of
        // the laid-out page and not of widgets that were never shown.
        QVERIFY(showPage(f, "TabSheet2"));
        // The wrapped text must need no more height than the label has, or its last lines would be
        // cut off.
        QVERIFY(note->heightForWidth(note->width()) <= note->height());
        // QRect's right() and bottom() are the last pixel inside the rectangle (left + width - 1),
        // so a strict comparison with the page's size still allows a label that touches the edge.
        QVERIFY(note->geometry().right() < page->width());
        QVERIFY(note->geometry().bottom() < page->height());
    }

    // Each row of offsets is written out here, so a slip in the editor's table shows.
    void eachAircraft_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("row");
        QTest::newRow("Orca") << 0 << "Orca" << kOrca;
        QTest::newRow("Attack Chopper")
            << 1 << "Attack Chopper" << QList<int>{2330, 2332, 2336, 2338, 2347, 2349, 2354, 2356,
                                                   2358, 2362, 2368, 2372, 2374, 2386, 2388};
        QTest::newRow("Transport Chopper")
            << 2 << "Transport Chopper"
            << QList<int>{2233, 2235, 2239, 2241, 2250, 2252, 2257, 2259,
                          2261, 2265, 2271, 2275, 2277, 2289, 2291};
        QTest::newRow("Nod Airstrip Plane") << 3 << "Nod Airstrip Plane" << kNodAirstripPlane;
        QTest::newRow("A-10") << 4 << "A-10"
                              << QList<int>{2136, 2138, 2142, 2144, 2153, 2155, 2160, 2162,
                                            2164, 2168, 2174, 2178, 2180, 2192, 2194};
    }
    // For one aircraft, loads the known bytes, checks each control, then edits the controls and
    // checks the bytes written. Only this row's offsets are planted, so a wrong offset in the
    // editor for this aircraft shows up as a wrong value on load.
    void eachAircraft() {
        QFETCH(int, unit);
        QFETCH(QString, name);
        QFETCH(QList<int>, row);
        AirPage p(plausible(row));
        FormFixture& f = p.f;
        QCOMPARE(p.chooser()->itemText(unit), name);

        p.chooser()->setCurrentIndex(unit);
        QCOMPARE(p.number("SpinEdit6")->text(), QString("21"));
        // The armour byte counts from one while the list counts from zero: byte 3 reads "Level 3",
        // and index 4 selected further down is saved as 5.
        QCOMPARE(p.list("ComboBox12")->currentText(), QString("Level 3"));
        QCOMPARE(p.list("ComboBox10")->currentText(), QString("Chem Spray"));
        // The two side boxes share one byte. The stored 250 goes with CheckBox22 alone; swapping
        // the two boxes below must save 249.
        QVERIFY(!p.box("CheckBox21")->isChecked());
        QVERIFY(p.box("CheckBox22")->isChecked());
        QCOMPARE(p.number("SpinEdit9")->text(), QString("42"));
        QCOMPARE(p.number("SpinEdit4")->text(), QString("1234"));
        QCOMPARE(p.number("SpinEdit21")->text(), QString("6"));
        QCOMPARE(p.number("SpinEdit5")->text(), QString("88"));
        QCOMPARE(p.number("SpinEdit7")->text(), QString("17"));
        const FlagBoxes flags = flagsOf(row);
        expectFlagsClear(p, flags);
        QCOMPARE(f.messages.shown.size(), 0);
        loadEachFlagAlone(p, unit, flags);
        // A failed QCOMPARE or QVERIFY inside a helper returns only from that helper. Without this
        // test the save half would run on after a failed load and bury the first failure under
        // later ones.
        if (QTest::currentTestFailed())
            return;

        // The nine values that are not flags all change from what was loaded, for example Speed
        // from 21 to 100, so a field that the save leaves out keeps its old byte and is noticed.
        p.number("SpinEdit6")->setValue(100);
        p.list("ComboBox12")->selectIndex(4);
        // The last entry does not save its own index: "None" is index 25 but is stored as 255,
        // unlike weapon 7, which loads as index 7.
        p.list("ComboBox10")->selectIndex(25); // "None"
        p.box("CheckBox21")->setChecked(true);
        p.box("CheckBox22")->setChecked(false);
        p.number("SpinEdit9")->setValue(7);
        p.number("SpinEdit4")->setValue(30000);
        p.number("SpinEdit21")->setValue(9);
        p.number("SpinEdit5")->setValue(250);
        p.number("SpinEdit7")->setValue(127);
        saveEachFlagAlone(p, flags,
                          {
                              {row[Speed], {100}},
                              {row[Armour], {5}},
                              {row[PrimaryWeapon], {255}},
                              {row[Side], {249}},
                              {row[BuildLevel], {7}},
                              {row[Cost], {0x30, 0x75}},
                              {row[Sight], {9}},
                              {row[HitPoints], {250}},
                              {row[PayLoad], {127}},
                          },
                          "Aircraft Data Saved");
    }

    // Loading pulls a stored number into its control's range, from 0 up to the limit, and saving
    // then writes the number shown. Speed 200 becomes 127 in the file although nobody edited it.
    void storedValuesShownWithinLimits_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<int>>("saved");
        QTest::newRow("Speed 200") << int(Speed) << QList<int>{200} << "SpinEdit6"
                                   << "127" << QList<int>{127};
        QTest::newRow("Speed 128") << int(Speed) << QList<int>{128} << "SpinEdit6"
                                   << "127" << QList<int>{127};
        QTest::newRow("PayLoad 255") << int(PayLoad) << QList<int>{255} << "SpinEdit7"
                                     << "127" << QList<int>{127};
        QTest::newRow("Sight 12") << int(Sight) << QList<int>{12} << "SpinEdit21"
                                  << "10" << QList<int>{10};
        QTest::newRow("Build Level 120") << int(BuildLevel) << QList<int>{120} << "SpinEdit9"
                                         << "99" << QList<int>{99};
        // 0x18, 0x79 is 0x7918, or 31000, above the limit of 30000; the save writes 30000 as 0x30,
        // 0x75.
        QTest::newRow("Cost 31000") << int(Cost) << QList<int>{0x18, 0x79} << "SpinEdit4"
                                    << "30000" << QList<int>{0x30, 0x75};
        QTest::newRow("Cost 32767") << int(Cost) << QList<int>{0xFF, 0x7F} << "SpinEdit4"
                                    << "30000" << QList<int>{0x30, 0x75};
        // Cost is a signed 16-bit number: 0x8000 is -32768 and 0xFFFF is -1. Both are below the
        // control's lowest value and load as 0, not as 32768 or 65535 cut down to 30000.
        QTest::newRow("Cost -32768") << int(Cost) << QList<int>{0x00, 0x80} << "SpinEdit4"
                                     << "0" << QList<int>{0, 0};
        QTest::newRow("Cost -1") << int(Cost) << QList<int>{0xFF, 0xFF} << "SpinEdit4"
                                 << "0" << QList<int>{0, 0};
        // The Hit Points control goes up to 30000, so no byte value is cut on load. These rows
        // also show that the byte is read as unsigned: 200 and 255 stay positive.
        QTest::newRow("Hit Points 200") << int(HitPoints) << QList<int>{200} << "SpinEdit5"
                                        << "200" << QList<int>{200};
        QTest::newRow("Hit Points 255") << int(HitPoints) << QList<int>{255} << "SpinEdit5"
                                        << "255" << QList<int>{255};
    }
    void storedValuesShownWithinLimits() {
        QFETCH(int, field);
        QFETCH(QList<int>, stored);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        QFETCH(QList<int>, saved);
        const QList<int>& row = kNodAirstripPlane;
        QMap<int, QList<int>> bytes = plausible(row);
        bytes[row[field]] = stored;
        AirPage p(bytes);
        p.chooser()->setCurrentIndex(3);
        QCOMPARE(p.number(qPrintable(control))->text(), shown);

        const QByteArray before = p.f.dir.gameBytes();
        p.f.form->Panel4Click();
        // Both sides are lists of differences from the same starting bytes, so this proves that
        // the field was rewritten and that nothing else in the file moved. For Hit Points 200 both
        // lists are empty, as the save writes back the byte it read.
        QCOMPARE(changes(before, p.f.dir.gameBytes()),
                 changes(before, withBytes(before, {{row[field], saved}})));
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({"Aircraft Data Saved"}));
    }

    // An ordinary flag is checked only when its byte is exactly 1; 2 or 255 loads as clear and is
    // saved as 0. Landable is the reverse: only 0 checks the box, and any other byte tried here is
    // saved as 1.
    void flagBytes_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("saved");
        QTest::newRow("Buildable 2") << int(Buildable) << 2 << false << 0;
        QTest::newRow("Invulnerable 2") << int(Invulnerable) << 2 << false << 0;
        QTest::newRow("Units will attack 255") << int(UnitsWillAttack) << 255 << false << 0;
        QTest::newRow("Selectable 2") << int(Selectable) << 2 << false << 0;
        QTest::newRow("Carry People 2") << int(CarryPeople) << 2 << false << 0;
        QTest::newRow("Buildable 1") << int(Buildable) << 1 << true << 1;
        QTest::newRow("Carry People 1") << int(CarryPeople) << 1 << true << 1;
        QTest::newRow("Landable 0") << int(Landable) << 0 << true << 0;
        QTest::newRow("Landable 1") << int(Landable) << 1 << false << 1;
        QTest::newRow("Landable 2") << int(Landable) << 2 << false << 1;
        QTest::newRow("Landable 255") << int(Landable) << 255 << false << 1;
    }
    void flagBytes() {
        QFETCH(int, field);
        QFETCH(int, stored);
        QFETCH(bool, checked);
        QFETCH(int, saved);
        QMap<int, QList<int>> bytes = plausible(kOrca);
        bytes[kOrca[field]] = {stored};
        AirPage p(bytes);
        p.chooser()->setCurrentIndex(0);
        // The distance from Buildable picks the box: Landable is 13 - 9 = 4, which is CheckBox19.
        // The data rows may therefore name flag fields only; a lower field would give a negative
        // index.
        QCOMPARE(p.box(kFlagBoxes[field - Buildable])->isChecked(), checked);
        p.f.form->Panel4Click();
        QCOMPARE(p.f.dir.bytesAt(kOrca[field], 1), QList<int>({saved}));
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({"Aircraft Data Saved"}));
    }

    // The save checks each value against its field's width, not against its control's
    // limit.
    void valuesBeyondTheLimitsThatFit_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("field");
        QTest::addColumn<QList<int>>("saved");
        QTest::newRow("Speed 255") << "SpinEdit6"
                                   << "255" << int(Speed) << QList<int>{255};
        QTest::newRow("Sight 50") << "SpinEdit21"
                                  << "50" << int(Sight) << QList<int>{50};
        // The text may be hexadecimal with a leading $, and the next row shows that a leading
        // blank is accepted too.
        QTest::newRow("Hit Points $FF") << "SpinEdit5"
                                        << "$FF" << int(HitPoints) << QList<int>{255};
        QTest::newRow("Build Level blank first") << "SpinEdit9"
                                                 << " 12" << int(BuildLevel) << QList<int>{12};
        QTest::newRow("Cost 32767") << "SpinEdit4"
                                    << "32767" << int(Cost) << QList<int>{0xFF, 0x7F};
        // The control's range starts at 0, yet typed negative costs are saved because the field is
        // a signed word. -5 is 0xFFFB, written as 0xFB, 0xFF.
        QTest::newRow("Cost -32768") << "SpinEdit4"
                                     << "-32768" << int(Cost) << QList<int>{0x00, 0x80};
        QTest::newRow("Cost -5") << "SpinEdit4"
                                 << "-5" << int(Cost) << QList<int>{0xFB, 0xFF};
    }
    void valuesBeyondTheLimitsThatFit() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(int, field);
        QFETCH(QList<int>, saved);
        AirPage p(plausible(kOrca));
        p.chooser()->setCurrentIndex(0);
        // The text is put in and the save called directly, with no change of focus between them,
        // as leaving a control cuts its number to the limit (see sightTypedBeyondItsLimit).
        putText(p.number(qPrintable(control)), text);
        p.f.form->Panel4Click();
        QCOMPARE(p.f.messages.texts(Kind::ErrorBox), QStringList());
        // The length comes from the expected bytes, so Cost is compared over two bytes and the
        // other fields over one.
        QCOMPARE(p.f.dir.bytesAt(kOrca[field], static_cast<int>(saved.size())), saved);
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({"Aircraft Data Saved"}));
    }

    // Each row makes exactly one field unsavable: a number just or far outside the field's width,
    // text that is no number, or no weapon selected. One byte holds 0 to 255 and Cost -32768 to
    // 32767, hence the rows at 256, -1, 32768 and -32769.
    void rangeFailureWritesNothing_data() {
        QTest::addColumn<QString>("control"); // empty: no text put anywhere
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("weaponByte");
        QTest::newRow("Hit Points 300") << "SpinEdit5"
                                        << "300" << 7;
        QTest::newRow("Hit Points 256") << "SpinEdit5"
                                        << "256" << 7;
        QTest::newRow("Hit Points 30000") << "SpinEdit5"
                                          << "30000" << 7;
        QTest::newRow("Speed 300 typed") << "SpinEdit6"
                                         << "300" << 7;
        QTest::newRow("Sight -1 typed") << "SpinEdit21"
                                        << "-1" << 7;
        QTest::newRow("PayLoad 256 typed") << "SpinEdit7"
                                           << "256" << 7;
        QTest::newRow("Cost 32768") << "SpinEdit4"
                                    << "32768" << 7;
        QTest::newRow("Cost -32769") << "SpinEdit4"
                                     << "-32769" << 7;
        QTest::newRow("Build Level not a number") << "SpinEdit9"
                                                  << "12abc" << 7;
        QTest::newRow("Hit Points empty") << "SpinEdit5"
                                          << "" << 7;
        // The weapon list has 26 entries, indices 0 to 25, so a stored 26 matches none and leaves
        // the list without a selection. The save then fails with no text typed at all.
        QTest::newRow("no weapon chosen") << ""
                                          << "" << 26;
    }
    void rangeFailureWritesNothing() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(int, weaponByte);
        QMap<int, QList<int>> bytes = plausible(kOrca);
        bytes[kOrca[PrimaryWeapon]] = {weaponByte};
        AirPage p(bytes);
        p.chooser()->setCurrentIndex(0);
        // Confirms the starting point: byte 7 selects entry 7, and byte 26 gives -1. Otherwise the
        // last row could fail to save for some other reason and still pass.
        QCOMPARE(p.list("ComboBox10")->selectedIndex(), weaponByte == 26 ? -1 : weaponByte);
        // Edits before and after the failing field: none of them may reach the file.
        p.list("ComboBox12")->selectIndex(4);
        p.box("CheckBox23")->setChecked(true);
        if (!control.isEmpty())
            putText(p.number(qPrintable(control)), text);

        // The save must be all or nothing. The armour and Carry People edits above are valid by
        // themselves, so a save that wrote field by field until it met the bad value would leave a
        // difference here.
        const QByteArray before = p.f.dir.gameBytes();
        p.f.form->Panel4Click();
        QCOMPARE(changes(before, p.f.dir.gameBytes()), QStringList());
        QCOMPARE(p.f.messages.texts(Kind::ErrorBox), QStringList({"Range check error."}));
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList());
        // A failed save also leaves the page as it was, with the rejected text and the other edits
        // in place, so the user can correct one field and save again.
        if (!control.isEmpty())
            QCOMPARE(p.number(qPrintable(control))->text(), text);
        QCOMPARE(p.list("ComboBox12")->currentText(), QString("Level 5"));
        QVERIFY(p.box("CheckBox23")->isChecked());
    }

    // The control's limit of 30000 is far above what the one-byte field holds, so setting 300 and
    // stepping to 301 both work, and only the save refuses the number.
    void hitPointsControlTakesWhatTheByteCannot() {
        AirPage p(plausible(kOrca));
        p.chooser()->setCurrentIndex(0);
        p.number("SpinEdit5")->setValue(300);
        QCOMPARE(p.number("SpinEdit5")->text(), QString("300"));
        p.number("SpinEdit5")->stepBy(1);
        QCOMPARE(p.number("SpinEdit5")->text(), QString("301"));
        const QByteArray before = p.f.dir.gameBytes();
        QTest::mouseClick(p.f.control<SavePanel>("Panel4"), Qt::LeftButton);
        QCOMPARE(changes(before, p.f.dir.gameBytes()), QStringList());
        QCOMPARE(p.f.messages.texts(Kind::ErrorBox), QStringList({"Range check error."}));
    }

    // The limit of 10 is applied when the control loses focus, not while typing. Clicking the save
    // panel does not take the focus away, so 50 typed and saved at once reaches the file, while
    // moving to another control first turns it into 10.
    void sightTypedBeyondItsLimit_data() {
        QTest::addColumn<bool>("leaveFirst");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("saved");
        QTest::newRow("saved with the focus in it") << false << "50" << 50;
        QTest::newRow("saved after the focus left") << true << "10" << 10;
    }
    void sightTypedBeyondItsLimit() {
        QFETCH(bool, leaveFirst);
        QFETCH(QString, shown);
        QFETCH(int, saved);
        AirPage p(plausible(kOrca));
        // The page has to be on screen for its controls to take the keyboard focus, on which both
        // rows depend.
        QVERIFY(showPage(p.f, "TabSheet2"));
        p.chooser()->setCurrentIndex(0);
        typeInto(p.number("SpinEdit21"), "50");
        QCOMPARE(QApplication::focusWidget(), p.number("SpinEdit21"));
        if (leaveFirst)
            p.number("SpinEdit4")->setFocus();
        QCOMPARE(p.number("SpinEdit21")->text(), shown);
        QTest::mouseClick(p.f.control<SavePanel>("Panel4"), Qt::LeftButton);
        QCOMPARE(p.f.dir.bytesAt(kOrca[Sight], 1), QList<int>({saved}));
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({"Aircraft Data Saved"}));
    }

    // Without a chosen aircraft there is no row of offsets to write to, so a save does nothing and
    // says nothing: no success message and no error box. Both ways in are tried, the handler
    // itself and a click on the panel.
    void saveWithNoAircraftChosen() {
        AirPage p(plausible(kOrca));
        QVERIFY(showPage(p.f, "TabSheet2"));
        QCOMPARE(p.chooser()->currentText(), QString("Choose Unit"));
        // An edit is pending, so an unchanged file shows that the save was skipped and not merely
        // that there was nothing new to write.
        p.number("SpinEdit6")->setValue(100);
        const QByteArray before = p.f.dir.gameBytes();
        p.f.form->Panel4Click();
        QTest::mouseClick(p.f.control<SavePanel>("Panel4"), Qt::LeftButton);
        QCOMPARE(changes(before, p.f.dir.gameBytes()), QStringList());
        QCOMPARE(p.f.messages.shown.size(), 0);
    }
};

QM_REGISTER_TEST(AirUnitsPageTest);
#include "air_units_page_test.moc"
