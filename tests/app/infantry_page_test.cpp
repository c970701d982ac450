// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/widgets/save_panel.h"
#include "gamefile/platform.h"
#include "test_registry.h"
#include "unit_page_checks.h"

using namespace unit_page;

namespace {

// Fields in the order of an offset row.
enum Field { Speed, PrimaryWeapon, Side, BuildLevel, Cost, Sight, HitPoints, TechLevel };

// Position of the unit in the page's chooser, not an offset. The first test uses the same numbers
// in its data rows and checks them against the item names.
constexpr int kMinigunner = 0;
constexpr int kGrenadier = 1;
// Absolute byte offsets in the game file, indexed by Field. They can't be derived from the Speed
// offset with a fixed stride: Tech Level lies 62 bytes after Speed here, 65 after it for the
// Grenadier and 68 after it for the Commando. Cost is followed two bytes later by Sight here, but
// five bytes later in the other units' rows.
const QList<int> kMinigunnerRow = {256132, 256136, 256138, 256147, 256149, 256151, 256153, 256194};
const QList<int> kGrenadierRow = {256208, 256212, 256214, 256223, 256225, 256230, 256232, 256273};

// Both texts are compared whole, so a change of wording in the program has to be repeated here.
const QString kSaved = QStringLiteral("Infantry Data has been saved");
const QString kRangeError = QStringLiteral("Range check error.");

// The Infantry page of a window whose open procedure has run.
struct InfantryPage : OpenedPage {
    // Ties the shared fixture to this page through the name of its unit chooser and the click
    // handler of its SAVE panel.
    InfantryPage() : OpenedPage({}, "ComboBox19", &TForm1::Panel2Click) {}
    // The list's index is the stored weapon code, except for the last entry, None, which has index
    // 25 and is stored as 255.
    CodeList* weapon() const { return list("ComboBox22"); }
    // The two boxes together make up the one Side byte: 249 is GDI alone, 250 is NOD alone, 251 is
    // both and 255 is neither.
    QCheckBox* gdi() const { return box("CheckBox6"); }
    QCheckBox* nod() const { return box("CheckBox15"); }
};

} // namespace

// Most tests follow one pattern: put known bytes into the game file, select a unit so that the
// page loads them, edit some controls, save, and compare the whole file with a snapshot. Comparing
// the whole file also catches a write that lands at a wrong offset. Qt Test runs a slot once for
// each row of the slot with the same name plus _data, and each run builds its own fixture.
class InfantryPageTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also after a failed one, so
    // an injected fault can't leak into the next run.
    void cleanup() { qm::os::clearFaults(); }

    // The first column is the chooser position, which does not follow the order in the file:
    // Rocket Infantry is unit 3 but its bytes come before those of Flame Thrower, unit 2.
    void unitLoadsAndSavesAtItsOffsets_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("row");
        QTest::newRow("Minigunner") << 0 << "Minigunner" << kMinigunnerRow;
        QTest::newRow("Grenadier") << 1 << "Grenadier" << kGrenadierRow;
        QTest::newRow("Flame Thrower")
            << 2 << "Flame Thrower"
            << QList<int>{256372, 256376, 256378, 256387, 256389, 256394, 256396, 256437};
        QTest::newRow("Rocket Infantry")
            << 3 << "Rocket Infantry"
            << QList<int>{256290, 256294, 256296, 256305, 256307, 256312, 256314, 256355};
        QTest::newRow("Engineer") << 4 << "Engineer" << QList<int>{256539, 256543, 256545, 256554,
                                                                   256556, 256561, 256563, 256604};
        QTest::newRow("Chemical Warrior")
            << 5 << "Chemical Warrior"
            << QList<int>{256454, 256458, 256460, 256469, 256471, 256476, 256478, 256522};
        QTest::newRow("Commando") << 6 << "Commando" << QList<int>{256621, 256625, 256627, 256636,
                                                                   256638, 256643, 256645, 256689};
    }
    // Loads all eight fields of one unit, changes all of them, saves, and expects exactly those
    // bytes to differ. A swapped pair of offsets fails on loading, and a stray write fails in the
    // comparison at the end.
    void unitLoadsAndSavesAtItsOffsets() {
        QFETCH(int, unit);
        QFETCH(QString, name);
        QFETCH(QList<int>, row);
        // Minigunner is the one unit whose Cost takes a single byte; the others store a two-byte
        // word.
        const bool wordCost = unit != kMinigunner;
        InfantryPage p;
        // Distinct values, so a field read from another field's offset shows. The byte
        // after Minigunner's one-byte Cost would turn its value into 133 + 9 * 256.
        p.f.dir.setBytesAt(row[Speed], {11});
        p.f.dir.setBytesAt(row[PrimaryWeapon], {13});
        // 250 stands for NOD without GDI, so the two boxes must load differently and a mix-up
        // between them shows.
        p.f.dir.setBytesAt(row[Side], {250});
        p.f.dir.setBytesAt(row[BuildLevel], {22});
        // The word is stored low byte first: 0x39 + 0x05 * 256 = 57 + 1280 = 1337.
        p.f.dir.setBytesAt(row[Cost], wordCost ? QList<int>{0x39, 0x05} : QList<int>{133, 9});
        p.f.dir.setBytesAt(row[Sight], {7});
        p.f.dir.setBytesAt(row[HitPoints], {44});
        p.f.dir.setBytesAt(row[TechLevel], {55});
        // Taken after the bytes above are set, so that they count as the starting state and not as
        // changes made by the save.
        const QByteArray before = p.f.dir.gameBytes();

        QCOMPARE(p.chooser()->itemText(unit), name);
        // Selecting the unit is what loads it; no further call is needed before the controls are
        // read.
        p.chooser()->setCurrentIndex(unit);
        QCOMPARE(p.number("SpinEdit16")->text(), QString("11"));
        QCOMPARE(p.weapon()->currentIndex(), 13);
        QCOMPARE(p.weapon()->currentText(), QString("Missle Pack"));
        QCOMPARE(p.gdi()->isChecked(), false);
        QCOMPARE(p.nod()->isChecked(), true);
        QCOMPARE(p.number("SpinEdit28")->text(), QString("22"));
        QCOMPARE(p.number("SpinEdit14")->text(), QString(wordCost ? "1337" : "133"));
        QCOMPARE(p.number("SpinEdit24")->text(), QString("7"));
        QCOMPARE(p.number("SpinEdit15")->text(), QString("44"));
        QCOMPARE(p.number("SpinEdit29")->text(), QString("55"));
        // The limit is the same for Minigunner, whose byte can't hold it. The control therefore
        // lets through values that the save has to refuse, as minigunnerCostIsOneByte shows.
        QCOMPARE(p.number("SpinEdit14")->limit(), 30000);
        QVERIFY(p.f.messages.shown.isEmpty());

        // Each new value differs from the one loaded, so a field that the save leaves out shows up
        // as a difference.
        p.number("SpinEdit16")->setValue(21);
        p.weapon()->setCurrentIndex(14);
        p.gdi()->setChecked(true);
        p.nod()->setChecked(false);
        p.number("SpinEdit28")->setValue(32);
        p.number("SpinEdit14")->setValue(wordCost ? 2000 : 200);
        p.number("SpinEdit24")->setValue(3);
        p.number("SpinEdit15")->setValue(66);
        p.number("SpinEdit29")->setValue(77);
        p.save();
        // For a word, 2000 becomes 0xD0, 0x07, as 208 + 7 * 256 = 2000. For Minigunner only one
        // byte is listed, so the 9 placed after it must survive the save.
        const QByteArray expected =
            withBytes(before, {{row[Speed], {21}},
                               {row[PrimaryWeapon], {14}},
                               {row[Side], {249}},
                               {row[BuildLevel], {32}},
                               {row[Cost], wordCost ? QList<int>{0xD0, 0x07} : QList<int>{200}},
                               {row[Sight], {3}},
                               {row[HitPoints], {66}},
                               {row[TechLevel], {77}}});
        // An empty list means that the two images are equal; otherwise each entry names an offset
        // with its old and new value.
        QCOMPARE(changes(expected, p.f.dir.gameBytes()), QStringList());
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved}));
    }

    // Covers both ends of the byte rule: 255 is the largest Cost that can be saved for this unit,
    // and 256 makes the whole save fail.
    void minigunnerCostIsOneByte() {
        InfantryPage p;
        // The second byte is there to be ignored on loading. Read as a word, the pair would give
        // 200 + 0x77 * 256 = 30664, which the control would show as 30000.
        p.f.dir.setBytesAt(kMinigunnerRow[Cost], {200, 0x77});
        p.chooser()->setCurrentIndex(kMinigunner);
        QCOMPARE(p.number("SpinEdit14")->text(), QString("200"));
        p.number("SpinEdit14")->setValue(255);
        const QByteArray before = p.f.dir.gameBytes();
        p.save();
        // One entry in the list proves two things: the neighbouring 0x77 was left alone, and the
        // fields nobody edited were written back unchanged.
        QCOMPARE(changes(before, p.f.dir.gameBytes()),
                 QStringList({QString("%1: 200 -> 255").arg(kMinigunnerRow[Cost])}));

        // 256 no longer fits, although the control goes up to 30000; the Speed edited
        // before it is not written either.
        const QByteArray saved = p.f.dir.gameBytes();
        p.number("SpinEdit16")->setValue(p.number("SpinEdit16")->value().value() + 1);
        p.number("SpinEdit14")->setValue(256);
        p.save();
        // The success message of the first save is of another kind, so it doesn't appear in this
        // list.
        QCOMPARE(p.f.messages.texts(Kind::ErrorBox), QStringList({kRangeError}));
        QCOMPARE(changes(saved, p.f.dir.gameBytes()), QStringList());
    }

    // 300 doesn't fit in a byte, so it must be split as 300 = 44 + 1 * 256, low byte first.
    void grenadierCostIsAWord() {
        InfantryPage p;
        p.chooser()->setCurrentIndex(kGrenadier);
        p.number("SpinEdit14")->setValue(300);
        p.save();
        QCOMPARE(p.f.dir.bytesAt(kGrenadierRow[Cost], 2), QList<int>({44, 1}));
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved}));
    }

    // Typed and saved with the focus still in the control, so nothing clamps it.
    void negativeCostTyped_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QList<int>>("written"); // empty: the save fails
        // As a 16-bit two's complement number, -5 is 65536 - 5 = 65531, or 0xFFFB, stored as 0xFB
        // = 251 and then 0xFF = 255. A byte has no such wrap here: for Minigunner the range check
        // rejects the value.
        QTest::newRow("Grenadier, a word") << kGrenadier << QList<int>{251, 255};
        QTest::newRow("Minigunner, a byte") << kMinigunner << QList<int>{};
    }
    // Works on the bare form with the page shown, because the case depends on real keyboard focus,
    // typed text and a mouse click on the panel. Setting the value from code would not leave an
    // unclamped -5 in the control.
    void negativeCostTyped() {
        QFETCH(int, unit);
        QFETCH(QList<int>, written);
        FormFixture f;
        QVERIFY(showPage(f, "TabSheet4"));
        const QList<int>& row = unit == kGrenadier ? kGrenadierRow : kMinigunnerRow;
        // A known Speed below the 21 set further down makes that edit a real change, so that the
        // file shows whether it was written.
        f.dir.setBytesAt(row[Speed], {20});
        f.control<UnitChooser>("ComboBox19")->setCurrentIndex(unit);
        // An edit before Cost, which a failing save must not write either.
        f.control<NumericControl>("SpinEdit16")->setValue(21);
        auto* cost = f.control<NumericControl>("SpinEdit14");
        typeInto(cost, "-5");
        // Checks the precondition of the test: if the control had already lost the focus, the
        // clamping would have taken place and the save would see another number.
        QVERIFY(cost->hasFocus());
        QCOMPARE(cost->text(), QString("-5"));
        const QByteArray before = f.dir.gameBytes();
        QTest::mouseClick(f.control<SavePanel>("Panel2"), Qt::LeftButton);

        // A refused save has to be complete in its refusal: no byte changed, the error shown, and
        // no success message beside it.
        if (written.isEmpty()) {
            QCOMPARE(changes(before, f.dir.gameBytes()), QStringList());
            QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList({kRangeError}));
            QCOMPARE(f.messages.texts(Kind::Message), QStringList());
        } else {
            QCOMPARE(changes(withBytes(before, {{row[Speed], {21}}, {row[Cost], written}}),
                             f.dir.gameBytes()),
                     QStringList());
            QCOMPARE(f.messages.texts(Kind::Message), QStringList({kSaved}));
            QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList());
        }
        // The text is still the one typed, so in both cases neither the click nor the save clamped
        // or reloaded the control.
        QCOMPARE(cost->text(), QString("-5"));
    }

    // Each row holds the bytes in the file, the text the control shows for them and the bytes a
    // save then writes. Values above a control's limit come down to it, and negative costs come up
    // to 0.
    void storedValuesShowClamped_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("field");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<int>>("written");
        QTest::newRow("Speed 200")
            << "SpinEdit16" << int{Speed} << QList<int>{200} << "127" << QList<int>{127};
        // The first value above the limit of 127, next to the plainly excessive 200 in the row
        // before.
        QTest::newRow("Speed 128")
            << "SpinEdit16" << int{Speed} << QList<int>{128} << "127" << QList<int>{127};
        QTest::newRow("Hit Points 200")
            << "SpinEdit15" << int{HitPoints} << QList<int>{200} << "127" << QList<int>{127};
        QTest::newRow("Sight 12") << "SpinEdit24" << int{Sight} << QList<int>{12} << "10"
                                  << QList<int>{10};
        QTest::newRow("Build Level 120")
            << "SpinEdit28" << int{BuildLevel} << QList<int>{120} << "99" << QList<int>{99};
        QTest::newRow("Tech Level 120")
            << "SpinEdit29" << int{TechLevel} << QList<int>{120} << "99" << QList<int>{99};
        // 0x7918 is 31000, above the limit, and the 30000 shown goes back as 0x7530, low byte
        // first.
        QTest::newRow("Cost 31000") << "SpinEdit14" << int{Cost} << QList<int>{0x18, 0x79}
                                    << "30000" << QList<int>{0x30, 0x75};
        QTest::newRow("Cost 32767") << "SpinEdit14" << int{Cost} << QList<int>{0xFF, 0x7F}
                                    << "30000" << QList<int>{0x30, 0x75};
        // Shows that the word is read as signed. Taken as unsigned, 0xFFFF would be 65535 and
        // would appear as 30000 instead of 0.
        QTest::newRow("Cost -1") << "SpinEdit14" << int{Cost} << QList<int>{0xFF, 0xFF} << "0"
                                 << QList<int>{0, 0};
        // The lowest value a signed word can hold; together with 32767 above it covers both ends
        // of the range.
        QTest::newRow("Cost -32768")
            << "SpinEdit14" << int{Cost} << QList<int>{0x00, 0x80} << "0" << QList<int>{0, 0};
    }
    // Saves without touching a control, so the one expected difference comes from the clamping on
    // load. Merely choosing a unit and saving it can thus alter a field that was out of range.
    void storedValuesShowClamped() {
        QFETCH(QString, control);
        QFETCH(int, field);
        QFETCH(QList<int>, stored);
        QFETCH(QString, shown);
        QFETCH(QList<int>, written);
        InfantryPage p;
        // A code that the weapon list contains. With one such as 26 nothing would be selected and
        // the save would fail, whatever the field under test does.
        p.f.dir.setBytesAt(kGrenadierRow[PrimaryWeapon], {8});
        p.f.dir.setBytesAt(kGrenadierRow[field], stored);
        const QByteArray before = p.f.dir.gameBytes();
        p.chooser()->setCurrentIndex(kGrenadier);
        QCOMPARE(p.f.control<NumericControl>(control)->text(), shown);
        p.save();
        QCOMPARE(changes(withBytes(before, {{kGrenadierRow[field], written}}), p.f.dir.gameBytes()),
                 QStringList());
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved}));
    }

    // The list ends at index 25 and 255 means None, so the codes without an entry run from 26 to
    // 254. The rows take both ends and one value between them.
    void weaponBeyondTheList_data() {
        QTest::addColumn<int>("stored");
        QTest::newRow("26") << 26;
        QTest::newRow("100") << 100;
        QTest::newRow("254") << 254;
    }
    void weaponBeyondTheList() {
        QFETCH(int, stored);
        InfantryPage p;
        p.f.dir.setBytesAt(kMinigunnerRow[PrimaryWeapon], {8});
        p.f.dir.setBytesAt(kGrenadierRow[PrimaryWeapon], {stored});
        // Loading a unit with a listed weapon first gives the list a selection. Without it, the -1
        // expected below could simply be the state the list starts in.
        p.chooser()->setCurrentIndex(kMinigunner);
        QCOMPARE(p.weapon()->currentText(), QString("Grenade"));
        p.chooser()->setCurrentIndex(kGrenadier);
        QCOMPARE(p.weapon()->currentIndex(), -1);
        QCOMPARE(p.weapon()->currentText(), QString());

        const QByteArray before = p.f.dir.gameBytes();
        // Gives the save something to write, so that the unchanged file proves the refusal and not
        // just a lack of edits.
        p.number("SpinEdit16")->setValue(p.number("SpinEdit16")->value().value() + 1);
        p.save();
        QCOMPARE(changes(before, p.f.dir.gameBytes()), QStringList());
        QCOMPARE(p.f.messages.texts(Kind::ErrorBox), QStringList({kRangeError}));
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList());
    }

    // Checks the one code that differs from its index in both directions: 255 in the file selects
    // index 25, and index 25 is written as 255 and not as 25.
    void weaponNoneIs255() {
        InfantryPage p;
        p.f.dir.setBytesAt(kGrenadierRow[PrimaryWeapon], {255});
        p.f.dir.setBytesAt(kMinigunnerRow[PrimaryWeapon], {12});
        p.chooser()->setCurrentIndex(kGrenadier);
        QCOMPARE(p.weapon()->currentIndex(), 25);
        QCOMPARE(p.weapon()->currentText(), QString("None"));
        p.save();
        QCOMPARE(p.f.dir.bytesAt(kGrenadierRow[PrimaryWeapon], 1), QList<int>({255}));

        p.chooser()->setCurrentIndex(kMinigunner);
        QCOMPARE(p.weapon()->currentText(), QString("Turret Cannon"));
        // The first half only sends a loaded None back to the file; here None is picked for a unit
        // that had a weapon, so the 255 has to come from the list's selection.
        p.weapon()->setCurrentIndex(25);
        p.save();
        QCOMPARE(p.f.dir.bytesAt(kMinigunnerRow[PrimaryWeapon], 1), QList<int>({255}));
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved, kSaved}));
    }

    // A Side byte that the page doesn't know leaves both boxes as they were, and the save then
    // writes the code for the boxes. The result therefore depends on what was shown before, not on
    // the stored byte.
    void unknownSideKeepsTheBoxes_data() {
        QTest::addColumn<int>("previousSide"); // 0: no unit loaded before
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("written");
        // The boxes start unchecked, and both unchecked is written as 255, so the 77 is lost on
        // saving.
        QTest::newRow("77 on the first unit loaded") << 0 << 77 << false << 255;
        QTest::newRow("0 on the first unit loaded") << 0 << 0 << false << 255;
        // The earlier unit's 251 checked both boxes; they stay checked for a stored 0, and the
        // save writes 251 to the new unit.
        QTest::newRow("0 after a unit of both sides") << 251 << 0 << true << 251;
    }
    void unknownSideKeepsTheBoxes() {
        QFETCH(int, previousSide);
        QFETCH(int, stored);
        QFETCH(bool, checked);
        QFETCH(int, written);
        InfantryPage p;
        // Loads another unit first, so that its sides are what the boxes carry over to the
        // Grenadier.
        if (previousSide != 0) {
            p.f.dir.setBytesAt(kMinigunnerRow[Side], {previousSide});
            p.chooser()->setCurrentIndex(kMinigunner);
        }
        p.f.dir.setBytesAt(kGrenadierRow[Side], {stored});
        p.chooser()->setCurrentIndex(kGrenadier);
        QCOMPARE(p.gdi()->isChecked(), checked);
        QCOMPARE(p.nod()->isChecked(), checked);
        p.save();
        QCOMPARE(p.f.dir.bytesAt(kGrenadierRow[Side], 1), QList<int>({written}));
    }

    // Covers two ways of having no unit: none chosen yet, and a choice undone by typing over it.
    // In both the save must neither write nor show a message.
    void saveWithoutAUnitDoesNothing() {
        InfantryPage p;
        const QByteArray before = p.f.dir.gameBytes();
        p.save();
        // Repeats the attempt with a real click, which goes through the panel and not straight to
        // the handler.
        QTest::mouseClick(p.f.control<SavePanel>("Panel2"), Qt::LeftButton);
        QCOMPARE(changes(before, p.f.dir.gameBytes()), QStringList());
        QVERIFY(p.f.messages.shown.isEmpty());

        // Text that names no unit leaves the chooser without a selection.
        p.f.dir.setBytesAt(kGrenadierRow[Cost], {0x39, 0x05});
        p.chooser()->setCurrentIndex(kGrenadier);
        p.number("SpinEdit14")->setValue(300);
        // The typed letters replace the selected text. Appended to the unit's name, they would not
        // leave just "Tank" in the chooser.
        p.chooser()->lineEdit()->selectAll();
        QTest::keyClicks(p.chooser()->lineEdit(), "Tank");
        QCOMPARE(p.chooser()->currentIndex(), -1);
        QCOMPARE(p.chooser()->currentText(), QString("Tank"));
        // The page still holds an edit that differs from the stored 1337. A save that went on
        // using the last unit would write 300 and be caught below.
        QCOMPARE(p.number("SpinEdit14")->text(), QString("300"));
        const QByteArray loaded = p.f.dir.gameBytes();
        p.save();
        QCOMPARE(changes(loaded, p.f.dir.gameBytes()), QStringList());
        QVERIFY(p.f.messages.shown.isEmpty());
    }

    // Crosses loading and saving with two kinds of failure: a refused file operation, and a
    // document that is already closed.
    void fileFailureIsReported_data() {
        QTest::addColumn<bool>("onSave");
        QTest::addColumn<int>("fault"); // 0: the game file is closed instead
        QTest::addColumn<QString>("text");
        QTest::newRow("load, read refused") << false << 5 << "File access denied.";
        QTest::newRow("load, file closed") << false << 0 << "I/O error 103.";
        // Only this case adds the second sentence, which tells the user that the game file is as
        // it was before.
        QTest::newRow("save, write refused")
            << true << 5 << "File access denied. The game file was not changed.";
        QTest::newRow("save, file closed") << true << 0 << "I/O error 103.";
    }
    void fileFailureIsReported() {
        QFETCH(bool, onSave);
        QFETCH(int, fault);
        QFETCH(QString, text);
        InfantryPage p;
        if (onSave) {
            p.chooser()->setCurrentIndex(kGrenadier);
            p.number("SpinEdit14")->setValue(1234); // a SAVE that changes nothing writes nothing
        }
        // The order matters: the unit is loaded and the snapshot taken before the failure is set
        // up, so the failure hits the load or save under test and not the preparation.
        const QByteArray before = p.f.dir.gameBytes();
        if (fault == 0)
            p.f.form->document().close();
        else
            qm::os::injectFault(onSave ? qm::os::Step::Write : qm::os::Step::Read, fault);

        if (onSave) {
            p.save();
        } else {
            p.chooser()->setCurrentIndex(kGrenadier);
            // The load stopped before Speed was filled in, so the control still shows its starting
            // value.
            QCOMPARE(p.number("SpinEdit16")->text(), QString("0"));
        }
        // Exactly one error box: a failure must not be reported again for each field.
        QCOMPARE(p.f.messages.texts(Kind::ErrorBox), QStringList({text}));
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList());
        QCOMPARE(changes(before, p.f.dir.gameBytes()), QStringList());
    }

    // A restore leaves the page as it was; a save then writes the page over it.
    void defaultAllDoesNotReload() {
        InfantryPage p;
        p.chooser()->setCurrentIndex(kGrenadier);
        p.number("SpinEdit14")->setValue(1234);
        p.save();
        // Confirms that the file really differs from the default before it is restored; otherwise
        // the comparison after the restore would prove little.
        QCOMPARE(p.f.dir.wordAt(kGrenadierRow[Cost]), 1234);

        QFile backup(p.f.dir.backupPath());
        QVERIFY(backup.open(QIODevice::ReadOnly));
        const QByteArray original = backup.readAll();
        // Prepares a yes for the question that the restore asks; the comparison below relies on it
        // being carried out.
        p.f.messages.answers = {true};
        p.f.form->Button3Click();
        // The restored game file must match the backup byte for byte, not just in the fields of
        // this page.
        QCOMPARE(changes(original, p.f.dir.gameBytes()), QStringList());
        QCOMPARE(p.number("SpinEdit14")->text(), QString("1234"));

        // The page still holds 1234 = 0x04D2, so this save puts 0xD2, 0x04 back over the restored
        // Cost. The other fields were never edited and go back with their original values.
        p.save();
        QCOMPARE(changes(withBytes(original, {{kGrenadierRow[Cost], {0xD2, 0x04}}}),
                         p.f.dir.gameBytes()),
                 QStringList());
        QCOMPARE(p.f.messages.texts(Kind::Message),
                 QStringList({kSaved, "Your values have been defaulted.", kSaved}));
    }

    void controlsAtStart_data() {
        QTest::addColumn<QString>("name");
        // Selects the branch of checks in the test. It is a tag of this table, not a class name.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        // Read for the rows of type number alone; the 0 in the others is a filler.
        QTest::addColumn<int>("limit");
        // clang-format off
        QTest::newRow("ComboBox19") << "ComboBox19" << "chooser" << QRect(16, 16, 145, 21) << "Choose Unit" << 0;
        QTest::newRow("SpinEdit14") << "SpinEdit14" << "number" << QRect(16, 64, 121, 22) << "0" << 30000;
        QTest::newRow("SpinEdit15") << "SpinEdit15" << "number" << QRect(192, 160, 121, 22) << "0" << 127;
        QTest::newRow("ComboBox22") << "ComboBox22" << "weapons" << QRect(16, 216, 145, 21) << "" << 0;
        QTest::newRow("SpinEdit16") << "SpinEdit16" << "number" << QRect(16, 160, 121, 22) << "0" << 127;
        QTest::newRow("SpinEdit24") << "SpinEdit24" << "number" << QRect(224, 112, 81, 22) << "0" << 10;
        QTest::newRow("CheckBox6") << "CheckBox6" << "check" << QRect(264, 24, 49, 17) << "GDI" << 0;
        QTest::newRow("CheckBox15") << "CheckBox15" << "check" << QRect(264, 40, 49, 17) << "NOD" << 0;
        QTest::newRow("SpinEdit28") << "SpinEdit28" << "number" << QRect(112, 112, 81, 22) << "0" << 99;
        QTest::newRow("SpinEdit29") << "SpinEdit29" << "number" << QRect(16, 112, 81, 22) << "0" << 99;
        QTest::newRow("Panel2") << "Panel2" << "panel" << QRect(240, 208, 57, 25) << "SAVE" << 0;
        QTest::newRow("Label43") << "Label43" << "label" << QRect(16, 48, 21, 13) << "Cost" << 0;
        QTest::newRow("Label44") << "Label44" << "label" << QRect(16, 96, 54, 13) << "Tech Level" << 0;
        QTest::newRow("Label45") << "Label45" << "label" << QRect(112, 96, 52, 13) << "Build Level" << 0;
        QTest::newRow("Label46") << "Label46" << "label" << QRect(192, 144, 45, 13) << "Hit Points" << 0;
        QTest::newRow("Label47") << "Label47" << "label" << QRect(16, 144, 31, 13) << "Speed" << 0;
        QTest::newRow("Label50") << "Label50" << "label" << QRect(16, 200, 78, 13) << "Primary Weapon" << 0;
        // The one label with word wrap. It has a type of its own because its height, like its
        // width, may grow with the font.
        QTest::newRow("Label51") << "Label51" << "wrapped" << QRect(16, 248, 177, 13) << "Sorry, I didn't include technician data!" << 0;
        QTest::newRow("Label70") << "Label70" << "label" << QRect(224, 96, 24, 13) << "Sight" << 0;
        // clang-format on
    }
    // Looks at the form before any unit is chosen. Common checks come first, then those for the
    // type; whatever isn't named in the chain is taken to be a label.
    void controlsAtStart() {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, limit);
        FormFixture f;
        auto* control = f.control<QWidget>(name);
        QCOMPARE(control->parentWidget()->objectName(), QString("TabSheet4"));
        QVERIFY(control->isEnabled());

        const QRect actual = control->geometry();
        // The top left corner is exact for every control, as growth to fit the text goes to the
        // right or downwards.
        QCOMPARE(actual.topLeft(), geometry.topLeft());
        // Labels and check boxes grow to fit their text in the font at hand.
        if (type == "label" || type == "check" || type == "wrapped") {
            QVERIFY2(actual.width() >= geometry.width(), qPrintable(name));
            if (type == "wrapped")
                QVERIFY(actual.height() >= geometry.height());
            else
                QCOMPARE(actual.height(), geometry.height());
        } else {
            QCOMPARE(actual.size(), geometry.size());
        }

        if (type == "chooser") {
            auto* chooser = qobject_cast<UnitChooser*>(control);
            QVERIFY(chooser);
            // "Choose Unit" is a prompt and not an item, so it is shown while nothing is selected.
            QCOMPARE(chooser->currentIndex(), -1);
            QCOMPARE(chooser->currentText(), text);
            QStringList units;
            for (int i = 0; i < chooser->count(); ++i)
                units << chooser->itemText(i);
            // The order is part of the check, since the other tests and the offset rows address
            // the units by their position.
            QCOMPARE(units,
                     QStringList({"Minigunner", "Grenadier", "Flame Thrower", "Rocket Infantry",
                                  "Engineer", "Chemical Warrior", "Commando"}));
        } else if (type == "number") {
            auto* number = qobject_cast<NumericControl*>(control);
            QVERIFY(number);
            QCOMPARE(number->text(), text);
            QCOMPARE(number->limit(), limit);
        } else if (type == "weapons") {
            auto* list = qobject_cast<CodeList*>(control);
            QVERIFY(list);
            QCOMPARE(list->currentIndex(), -1);
            QCOMPARE(list->currentText(), text);
            // 26 entries give the indices 0 to 25, which puts None at 25, where weaponNoneIs255
            // expects it.
            QCOMPARE(list->count(), 26);
            QCOMPARE(list->itemText(0), QString("Sniper's Rifle"));
            QCOMPARE(list->itemText(25), QString("None"));
        } else if (type == "check") {
            auto* box = qobject_cast<QCheckBox*>(control);
            QVERIFY(box);
            QCOMPARE(box->text(), text);
            QVERIFY(!box->isChecked());
        } else if (type == "panel") {
            auto* panel = qobject_cast<SavePanel*>(control);
            QVERIFY(panel);
            // The caption belongs to a label inside the panel, not to the panel itself.
            QCOMPARE(panel->findChild<QLabel*>()->text(), text);
            QCOMPARE(panel->palette().color(QPalette::Window), QColor(0, 255, 0));
            QVERIFY(!panel->isLowered());
        } else {
            auto* label = qobject_cast<QLabel*>(control);
            QVERIFY(label);
            QCOMPARE(label->text(), text);
            QCOMPARE(label->wordWrap(), type == "wrapped");
        }
    }

    void tabOrder() {
        FormFixture f;
        // The page has to be on show before its controls can take the focus.
        QVERIFY(showPage(f, "TabSheet4"));
        QWidget* page = f.control<QWidget>("TabSheet4");
        f.control<UnitChooser>("ComboBox19")->setFocus();
        QStringList visited;
        for (int i = 0; i < 10; ++i) {
            QWidget* focus = QApplication::focusWidget();
            // The focus may sit in an inner part of a control, such as the line edit of a combo
            // box. Climbing to the direct child of the page yields the name to record; if the
            // climb runs out of parents, the focus has left the page.
            while (focus && focus->parentWidget() != page)
                focus = focus->parentWidget();
            visited << (focus ? focus->objectName() : QString("(off the page)"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // The order mixes rows and columns of the layout, so it can't be told from the positions:
        // from Cost at the left it goes to Hit Points at the right. SAVE is not among these ten
        // stops.
        QCOMPARE(visited, QStringList({"ComboBox19", "SpinEdit14", "SpinEdit15", "ComboBox22",
                                       "SpinEdit16", "SpinEdit24", "CheckBox6", "CheckBox15",
                                       "SpinEdit28", "SpinEdit29"}));
    }
};

// Registers the class with the test program. The .moc include after it is needed because a class
// with Q_OBJECT is defined in a .cpp file.
QM_REGISTER_TEST(InfantryPageTest);
#include "infantry_page_test.moc"
