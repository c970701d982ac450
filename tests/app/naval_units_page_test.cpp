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
    // The values index the offset lists below, from Speed at 0 to TechLevel at 14, so the order
    // here and in both lists must change together. SecondaryWeapon stands before PrimaryWeapon
    // because its offset is the lower one. Cloaked to Invisible must stay adjacent, since
    // flagsOf() counts up from Cloaked.
    Speed,
    Armour,
    SecondaryWeapon,
    PrimaryWeapon,
    Side,
    BuildLevel,
    Cost,
    Sight,
    HitPoints,
    Cloaked,
    Buildable,
    Burst,
    Invulnerable,
    Invisible,
    TechLevel,
};

// Box j shows the field Cloaked + j, so CheckBox4, at index 2, goes with Burst. Reordering either
// side alone would test boxes against the wrong bytes.
const QStringList kFlagBoxes = {"CheckBox10", "CheckBox1", "CheckBox4", "CheckBox11", "CheckBox26"};

// Byte offsets into the game file. Cost and HitPoints give the first of two bytes, the other
// fields a single byte.
const QList<int> kGunBoat = {685395, 685399, 685401, 685403, 685405, 685414, 685416, 685421,
                             685423, 685432, 685448, 685452, 685456, 685476, 685484};
// Each offset is 1243 below the gunboat's for the same field: Speed is 685395 there and 684152
// here.
const QList<int> kHoverCraft = {684152, 684156, 684158, 684160, 684162, 684171, 684173, 684178,
                                684180, 684189, 684205, 684209, 684213, 684233, 684241};

// A plausible naval unit: every value fits its control and every list has a selection.
QMap<int, QList<int>> plausible(const QList<int>& row) {
    // Words are stored low byte first: 0x39, 0x30 is 0x3039, or 12345, and 0x2C, 0x01 is 0x012C,
    // or 300. The flags all start at 0, so a test that sets one can tell it from the others.
    return {
        {row[Speed], {33}},         {row[Armour], {2}},    {row[SecondaryWeapon], {16}},
        {row[PrimaryWeapon], {17}}, {row[Side], {251}},    {row[BuildLevel], {55}},
        {row[Cost], {0x39, 0x30}},  {row[Sight], {8}},     {row[HitPoints], {0x2C, 0x01}},
        {row[Cloaked], {0}},        {row[Buildable], {0}}, {row[Burst], {0}},
        {row[Invulnerable], {0}},   {row[Invisible], {0}}, {row[TechLevel], {66}},
    };
}

// The flag boxes of the naval unit at `row`.
FlagBoxes flagsOf(const QList<int>& row) {
    // The boxes, offsets and inverted marks are parallel lists, so the loop must append one offset
    // and one mark for each box. For the gunboat, j = 2 pairs CheckBox4 with row[11], offset
    // 685452. No flag here is inverted: a ticked box is stored as 1.
    FlagBoxes flags{kFlagBoxes, {}, {}};
    for (int j = 0; j < kFlagBoxes.size(); ++j) {
        flags.offsets << row[Cloaked + j];
        flags.inverted << false;
    }
    return flags;
}

// The window with the Naval Units page opened over a game file holding `stored`.
struct NavalPage : OpenedPage {
    // The base gets this page's unit chooser and the form's handler for its SAVE panel, Panel5, so
    // the tests can choose and save without naming either.
    explicit NavalPage(const QMap<int, QList<int>>& stored)
        : OpenedPage(stored, "ComboBox1", &TForm1::Panel5Click) {}
};

// Compared as a whole with the message shown after a successful save. A failed save must show the
// range error and not this text.
const QString kSaved = QStringLiteral("Naval Units' Data Saved");

} // namespace

// Checks the Naval Units page from both ends: bytes placed in a game file must appear in the
// controls, and edits in the controls must come back as exactly the expected bytes. Most tests
// start from plausible(), replace one field, choose a unit, save and compare the file, so a
// difference points to the field under test.
class NavalUnitsPageTest : public QObject {
    Q_OBJECT
private slots:
    void pageAsBuilt() {
        FormFixture f;
        auto* chooser = f.control<UnitChooser>("ComboBox1");
        QCOMPARE(chooser->parentWidget()->objectName(), QString("TabSheet1"));
        QCOMPARE(chooser->count(), 2);
        QCOMPARE(chooser->itemText(0), QString("GunBoat"));
        QCOMPARE(chooser->itemText(1), QString("HoverCraft"));
        // The prompt is not an entry: the list holds just the two units, and this text stands
        // until one is chosen.
        QCOMPARE(chooser->currentText(), QString("Choose Unit"));

        // The primary list has one entry more than the secondary, an empty one at index 26. That
        // is why a stored 26 can be selected in one list and not in the other, as weaponBytes()
        // checks.
        auto* primary = f.control<CodeList>("ComboBox5");
        QCOMPARE(primary->count(), 27);
        QCOMPARE(primary->itemText(0), QString("Sniper's Rifle"));
        QCOMPARE(primary->itemText(25), QString("None"));
        QCOMPARE(primary->itemText(26), QString());
        // No weapon is selected until a unit is loaded.
        QCOMPARE(primary->selectedIndex(), -1);
        auto* secondary = f.control<CodeList>("ComboBox2");
        QCOMPARE(secondary->count(), 26);
        QCOMPARE(secondary->itemText(25), QString("None"));
        // Covers the 26 entries both lists share, so a weapon index means the same weapon in
        // either. The primary list's extra entry lies past the end of the secondary's.
        for (int i = 0; i < 26; ++i)
            QCOMPARE(primary->itemText(i), secondary->itemText(i));
        QCOMPARE(f.control<CodeList>("ComboBox3")->count(), 5);

        auto* note = f.control<QLabel>("Label9");
        QCOMPARE(note->text(),
                 QString("NOTE: It isn't advisable to make Naval Units buildable because the "
                         "gunboat will just patrol the area around your base and the hovercraft "
                         "will just go away without doing anything at all."));
        QVERIFY(note->wordWrap());
        QCOMPARE(note->pos(), QPoint(16, 280));
        // The page has to be shown before the geometry checks below, which compare laid-out sizes.
        QVERIFY(showPage(f, "TabSheet1"));
        QWidget* page = f.control<QWidget>("TabSheet1");
        // The wrapped text must need no more height than the label has, or its last lines would be
        // cut off.
        QVERIFY(note->heightForWidth(note->width()) <= note->height());
        QVERIFY(note->geometry().right() < page->width());
        QVERIFY(note->geometry().bottom() < page->height());
        // The note stops short of the SAVE panel beside it.
        QVERIFY(!note->geometry().intersects(f.control<SavePanel>("Panel5")->geometry()));
    }

    // Each row of offsets is written out here, so a slip in the editor's table shows.
    void eachUnit_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QList<int>>("row");
        QTest::newRow("GunBoat") << 0 << kGunBoat;
        QTest::newRow("HoverCraft") << 1 << kHoverCraft;
    }
    void eachUnit() {
        QFETCH(int, unit);
        QFETCH(QList<int>, row);
        // Only the unit under test gets these values, so reading through the other unit's offsets
        // would not find them.
        NavalPage p(plausible(row));
        FormFixture& f = p.f;

        p.chooser()->setCurrentIndex(unit);
        QCOMPARE(p.number("SpinEdit2")->text(), QString("33"));
        QCOMPARE(p.list("ComboBox3")->currentText(), QString("Level 2"));
        QCOMPARE(p.list("ComboBox2")->currentText(), QString("Machine Gun"));
        QCOMPARE(p.list("ComboBox5")->currentText(), QString("Gunboat Missile"));
        // Side 251 ticks both side boxes. Clearing CheckBox24 further down leaves CheckBox25
        // alone, which is saved as 250.
        QVERIFY(p.box("CheckBox24")->isChecked());
        QVERIFY(p.box("CheckBox25")->isChecked());
        QCOMPARE(p.number("SpinEdit33")->text(), QString("55"));
        QCOMPARE(p.number("SpinEdit3")->text(), QString("12345"));
        QCOMPARE(p.number("SpinEdit22")->text(), QString("8"));
        QCOMPARE(p.number("SpinEdit1")->text(), QString("300"));
        QCOMPARE(p.number("SpinEdit32")->text(), QString("66"));
        const FlagBoxes flags = flagsOf(row);
        expectFlagsClear(p, flags);
        QCOMPARE(f.messages.shown.size(), 0);
        loadEachFlagAlone(p, unit, flags);
        // A failed check inside a helper returns from that helper only, so the test has to stop
        // here itself.
        if (QTest::currentTestFailed())
            return;

        // Every control now gets a value different from the loaded one, so a field the save left
        // out would keep its old byte and be noticed. 127, 99, 30000 and 10 are also the highest
        // values their controls take when loading.
        p.number("SpinEdit2")->setValue(127);
        p.list("ComboBox3")->selectIndex(0);
        p.list("ComboBox2")->selectIndex(25); // "None"
        p.list("ComboBox5")->selectIndex(0);
        p.box("CheckBox24")->setChecked(false);
        p.number("SpinEdit33")->setValue(99);
        p.number("SpinEdit3")->setValue(30000);
        p.number("SpinEdit22")->setValue(10);
        p.number("SpinEdit1")->setValue(1000);
        p.number("SpinEdit32")->setValue(1);
        // The lists do not store their index directly: armour index 0 is saved as 1, and weapon
        // index 25, "None", as 255. The words are again low byte first: 30000 is 0x7530, so 0x30,
        // 0x75.
        saveEachFlagAlone(p, flags,
                          {
                              {row[Speed], {127}},
                              {row[Armour], {1}},
                              {row[SecondaryWeapon], {255}},
                              {row[PrimaryWeapon], {0}},
                              {row[Side], {250}},
                              {row[BuildLevel], {99}},
                              {row[Cost], {0x30, 0x75}},
                              {row[Sight], {10}},
                              {row[HitPoints], {0xE8, 0x03}},
                              {row[TechLevel], {1}},
                          },
                          kSaved);
    }

    void weaponBytes_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("saved"); // -1: the save fails
        // The column `selected` is the list index after loading, -1 for no selection. 255 and 25
        // both load as "None" at index 25, and both are saved as 255, so a stored 25 does not
        // survive a save.
        QTest::newRow("Primary 26: the empty entry") << int(PrimaryWeapon) << 26 << 26 << 26;
        QTest::newRow("Primary 255: None") << int(PrimaryWeapon) << 255 << 25 << 255;
        QTest::newRow("Primary 25: None as well") << int(PrimaryWeapon) << 25 << 25 << 255;
        QTest::newRow("Primary 0") << int(PrimaryWeapon) << 0 << 0 << 0;
        QTest::newRow("Primary 27") << int(PrimaryWeapon) << 27 << -1 << -1;
        QTest::newRow("Primary 100") << int(PrimaryWeapon) << 100 << -1 << -1;
        QTest::newRow("Primary 254") << int(PrimaryWeapon) << 254 << -1 << -1;
        // The secondary list ends at index 25, so 26 selects nothing here and the save fails,
        // while the primary list accepts the same byte.
        QTest::newRow("Secondary 26") << int(SecondaryWeapon) << 26 << -1 << -1;
        QTest::newRow("Secondary 254") << int(SecondaryWeapon) << 254 << -1 << -1;
        QTest::newRow("Secondary 255: None") << int(SecondaryWeapon) << 255 << 25 << 255;
        QTest::newRow("Secondary 24") << int(SecondaryWeapon) << 24 << 24 << 24;
    }
    void weaponBytes() {
        QFETCH(int, field);
        QFETCH(int, stored);
        QFETCH(int, selected);
        QFETCH(int, saved);
        const QList<int>& row = kHoverCraft;
        QMap<int, QList<int>> bytes = plausible(row);
        bytes[row[field]] = {stored};
        NavalPage p(bytes);
        p.chooser()->setCurrentIndex(1);
        CodeList* list = p.list(field == PrimaryWeapon ? "ComboBox5" : "ComboBox2");
        QCOMPARE(list->selectedIndex(), selected);
        if (selected < 0)
            QCOMPARE(list->currentText(), QString());
        p.number("SpinEdit2")->setValue(5); // an edit before the weapons

        const QByteArray before = p.f.dir.gameBytes();
        const QStringList changed = p.save();
        // The save is all or nothing: the Speed edit made above is valid, yet it must not reach
        // the file when the weapon is refused.
        if (saved < 0) {
            QCOMPARE(changed, QStringList());
            QCOMPARE(p.f.messages.texts(Kind::ErrorBox), QStringList({"Range check error."}));
            QCOMPARE(p.f.messages.texts(Kind::Message), QStringList());
            // A refused save leaves the page as it was, with the weapon still unselected and the
            // typed Speed in place, so the user can correct it and save again.
            QCOMPARE(list->selectedIndex(), -1);
            QCOMPARE(p.number("SpinEdit2")->text(), QString("5"));
        } else {
            // The expected list comes from a copy of the old bytes with Speed and the weapon
            // replaced, so a write anywhere else in the file fails the test too.
            QCOMPARE(changed, changes(before, withBytes(before, {{row[Speed], {5}},
                                                                 {row[field], {saved}}})));
            QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved}));
        }
    }

    void emptyEntryChosenByHand() {
        NavalPage p(plausible(kGunBoat));
        p.chooser()->setCurrentIndex(0);
        p.list("ComboBox5")->setCurrentIndex(26);
        QCOMPARE(p.list("ComboBox5")->currentText(), QString());
        const QByteArray before = p.f.dir.gameBytes();
        QCOMPARE(p.save(), changes(before, withBytes(before, {{kGunBoat[PrimaryWeapon], {26}}})));
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved}));
    }

    void flagAndArmourBytes_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown"); // the check box's state, or the list's text
        QTest::addColumn<int>("saved");
        // Any nonzero flag byte loads as ticked, and a ticked box is saved as 1, so 2 and 255 both
        // come back as 1.
        QTest::newRow("Cloaked 2") << int(Cloaked) << 2 << "CheckBox10"
                                   << "set" << 1;
        QTest::newRow("Buildable 2") << int(Buildable) << 2 << "CheckBox1"
                                     << "set" << 1;
        QTest::newRow("Burst 255") << int(Burst) << 255 << "CheckBox4"
                                   << "set" << 1;
        QTest::newRow("Invulnerable 2") << int(Invulnerable) << 2 << "CheckBox11"
                                        << "set" << 1;
        QTest::newRow("Invisible 2") << int(Invisible) << 2 << "CheckBox26"
                                     << "set" << 1;
        QTest::newRow("Invisible 0") << int(Invisible) << 0 << "CheckBox26"
                                     << "clear" << 0;
        // Armour is valid from 1 to 5. Other bytes leave the list without a selection, but unlike
        // a weapon this does not stop the save: 0 is written, so a stored 6 or 255 is lost.
        QTest::newRow("Armour 0") << int(Armour) << 0 << "ComboBox3"
                                  << "" << 0;
        QTest::newRow("Armour 6") << int(Armour) << 6 << "ComboBox3"
                                  << "" << 0;
        QTest::newRow("Armour 255") << int(Armour) << 255 << "ComboBox3"
                                    << "" << 0;
        QTest::newRow("Armour 5") << int(Armour) << 5 << "ComboBox3"
                                  << "Level 5" << 5;
    }
    void flagAndArmourBytes() {
        QFETCH(int, field);
        QFETCH(int, stored);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        QFETCH(int, saved);
        QMap<int, QList<int>> bytes = plausible(kGunBoat);
        bytes[kGunBoat[field]] = {stored};
        NavalPage p(bytes);
        p.chooser()->setCurrentIndex(0);
        if (field == Armour)
            QCOMPARE(p.list(qPrintable(control))->currentText(), shown);
        else
            QCOMPARE(p.box(control)->isChecked(), shown == "set");
        p.save();
        QCOMPARE(p.f.dir.bytesAt(kGunBoat[field], 1), QList<int>({saved}));
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved}));
    }

    // Cost and Hit Points are words: their controls stop at 30000, the file at 32767.
    void wordsTyped_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("saved"); // -1: the save fails
        QTest::newRow("Cost 30500") << "SpinEdit3" << int(Cost) << "30500" << 30500;
        QTest::newRow("Hit Points 30500") << "SpinEdit1" << int(HitPoints) << "30500" << 30500;
        QTest::newRow("Hit Points 32767") << "SpinEdit1" << int(HitPoints) << "32767" << 32767;
        // A word is signed, so 32767 is the last value that can be saved. 32768 and 40000 would
        // fit sixteen bits unsigned but are refused.
        QTest::newRow("Cost 40000") << "SpinEdit3" << int(Cost) << "40000" << -1;
        QTest::newRow("Hit Points 32768") << "SpinEdit1" << int(HitPoints) << "32768" << -1;
    }
    void wordsTyped() {
        QFETCH(QString, control);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(int, saved);
        NavalPage p(plausible(kGunBoat));
        // Typing, focus and the mouse click need the page on screen, unlike the tests that set
        // values directly.
        QVERIFY(showPage(p.f, "TabSheet1"));
        p.chooser()->setCurrentIndex(0);
        p.list("ComboBox3")->selectIndex(4); // an edit before the word
        typeInto(p.number(qPrintable(control)), typed);
        // The focus is still in the field, so the save has to take the number as typed, without
        // the field having been left first. The text also stays above the control's limit of 30000
        // instead of being cut back.
        QCOMPARE(QApplication::focusWidget(), p.number(qPrintable(control)));
        QCOMPARE(p.number(qPrintable(control))->text(), typed);

        const QByteArray before = p.f.dir.gameBytes();
        QTest::mouseClick(p.f.control<SavePanel>("Panel5"), Qt::LeftButton);
        const QStringList changed = changes(before, p.f.dir.gameBytes());
        if (saved < 0) {
            QCOMPARE(changed, QStringList());
            QCOMPARE(p.f.messages.texts(Kind::ErrorBox), QStringList({"Range check error."}));
            QCOMPARE(p.f.messages.texts(Kind::Message), QStringList());
            QCOMPARE(p.number(qPrintable(control))->text(), typed);
        } else {
            QCOMPARE(p.f.dir.wordAt(kGunBoat[field]), saved);
            // Index 4 is saved as level 5, which shows that the edit made before the word was
            // saved along with it.
            QCOMPARE(p.f.dir.bytesAt(kGunBoat[Armour], 1), QList<int>({5}));
            QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved}));
        }
    }

    void storedWords_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("field");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<int>>("saved");
        // Loading limits a value to the control's range, where typing does not: 0x7918 is 31000,
        // appears as 30000 and is saved as 0x7530. Saving an untouched unit can therefore change
        // its bytes.
        QTest::newRow("Cost 31000") << "SpinEdit3" << int(Cost) << QList<int>{0x18, 0x79} << "30000"
                                    << QList<int>{0x30, 0x75};
        QTest::newRow("Hit Points 32767") << "SpinEdit1" << int(HitPoints) << QList<int>{0xFF, 0x7F}
                                          << "30000" << QList<int>{0x30, 0x75};
        QTest::newRow("Hit Points 30000") << "SpinEdit1" << int(HitPoints) << QList<int>{0x30, 0x75}
                                          << "30000" << QList<int>{0x30, 0x75};
        // Words are read as signed: 0xFFFF is -1, below the range, so it becomes 0 and not 30000.
        QTest::newRow("Cost -1") << "SpinEdit3" << int(Cost) << QList<int>{0xFF, 0xFF} << "0"
                                 << QList<int>{0, 0};
        QTest::newRow("Hit Points -32768")
            << "SpinEdit1" << int(HitPoints) << QList<int>{0x00, 0x80} << "0" << QList<int>{0, 0};
        // Single bytes are read as unsigned: 200 is over the limit and becomes 127. Read as signed
        // it would be negative and end at the lower limit.
        QTest::newRow("Speed 200")
            << "SpinEdit2" << int(Speed) << QList<int>{200} << "127" << QList<int>{127};
        QTest::newRow("Sight 11") << "SpinEdit22" << int(Sight) << QList<int>{11} << "10"
                                  << QList<int>{10};
        QTest::newRow("Build Level 100")
            << "SpinEdit33" << int(BuildLevel) << QList<int>{100} << "99" << QList<int>{99};
        QTest::newRow("Tech Level 255")
            << "SpinEdit32" << int(TechLevel) << QList<int>{255} << "99" << QList<int>{99};
    }
    void storedWords() {
        QFETCH(QString, control);
        QFETCH(int, field);
        QFETCH(QList<int>, stored);
        QFETCH(QString, shown);
        QFETCH(QList<int>, saved);
        QMap<int, QList<int>> bytes = plausible(kHoverCraft);
        bytes[kHoverCraft[field]] = stored;
        NavalPage p(bytes);
        p.chooser()->setCurrentIndex(1);
        QCOMPARE(p.number(qPrintable(control))->text(), shown);
        const QByteArray before = p.f.dir.gameBytes();
        QCOMPARE(p.save(), changes(before, withBytes(before, {{kHoverCraft[field], saved}})));
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved}));
    }

    // A side byte with no meaning leaves the boxes as the previous unit had them.
    void sideByteWithoutMeaning_data() {
        QTest::addColumn<int>("firstSide"); // -1: no unit loaded first
        QTest::addColumn<int>("saved");
        // With no earlier unit the boxes are still clear, and two clear boxes are saved as 255.
        QTest::newRow("first unit loaded") << -1 << 255;
        QTest::newRow("after both sides") << 251 << 251;
        QTest::newRow("after GDI") << 249 << 249;
    }
    void sideByteWithoutMeaning() {
        QFETCH(int, firstSide);
        QFETCH(int, saved);
        QMap<int, QList<int>> bytes = plausible(kHoverCraft);
        // The two units' offsets do not overlap, so the merged map holds both units complete.
        bytes.insert(plausible(kGunBoat));
        bytes[kGunBoat[Side]] = {firstSide < 0 ? 251 : firstSide};
        // 7 stands for no side, so what is saved for the hovercraft can only come from the state
        // of the boxes.
        bytes[kHoverCraft[Side]] = {7};
        NavalPage p(bytes);
        if (firstSide >= 0)
            p.chooser()->setCurrentIndex(0);
        p.chooser()->setCurrentIndex(1);
        p.save();
        QCOMPARE(p.f.dir.bytesAt(kHoverCraft[Side], 1), QList<int>({saved}));
        // The gunboat only lends its box states. Its own side byte must stay as stored, even
        // though the save follows its loading.
        QCOMPARE(p.f.dir.bytesAt(kGunBoat[Side], 1), QList<int>({firstSide < 0 ? 251 : firstSide}));
    }

    void saveWithNoUnitChosen() {
        NavalPage p(plausible(kGunBoat));
        QVERIFY(showPage(p.f, "TabSheet1"));
        // The edit gives the save something to write, but with no unit chosen there is no row to
        // write it to. The save must then do nothing and show neither an error nor the saved
        // message.
        p.number("SpinEdit2")->setValue(100);
        QTest::mouseClick(p.f.control<SavePanel>("Panel5"), Qt::LeftButton);
        QCOMPARE(p.save(), QStringList());
        QCOMPARE(p.f.messages.shown.size(), 0);
    }
};

QM_REGISTER_TEST(NavalUnitsPageTest);
#include "naval_units_page_test.moc"
