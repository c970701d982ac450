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

// Places in the page's chooser, counted from 0 in the order of the rows of
// costAndHitPointsWidths_data.
constexpr int kStealthTank = 2;
constexpr int kLightTank = 3;
constexpr int kMammothTank = 5;
constexpr int kTriceratops = 16;

// Viceroid's offsets of the fields that are the same kind for every vehicle.
constexpr int kViceroidSpeed = 683290;
constexpr int kViceroidBuildLevel = 683309;
constexpr int kViceroidSight = 683316;
constexpr int kViceroidTechLevel = 683379;

const QString kSaved = QStringLiteral("Vehicle Data Saved");
// Shown in an error box when a number does not fit its field. The save then writes none of the
// page's fields, also not those that do fit.
const QString kRangeError = QStringLiteral("Range check error.");

// The Vehicles page of a window whose open procedure has run.
struct VehiclesPage : OpenedPage {
    // Gives the base the names of this page's chooser and of its save procedure, which the tests
    // then reach through chooser() and save().
    VehiclesPage() : OpenedPage({}, "ComboBox13", &TForm1::Panel3Click) {}
    NumericControl* cost() const { return number("SpinEdit11"); }
    NumericControl* hitPoints() const { return number("SpinEdit10"); }
};

} // namespace

// Most tests set bytes in the file, copy the whole file, choose a unit, save, and compare
// everything with the copy. The bytes must be set before the unit is chosen, since choosing reads
// them, and before the copy, or they would count as changes made by the save.
class VehiclesPageTest : public QObject {
    Q_OBJECT
private slots:
    // Cost and Hit Points are one byte for some vehicles and two for the others.
    void costAndHitPointsWidths_data() {
        // The offsets are listed one by one because the records differ in length: from the
        // Viceroid's Cost to the Flame Tank's it is 124 bytes, from the Stealth Tank's to the
        // Light Tank's 121.
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("costOffset");
        QTest::addColumn<bool>("costWord");
        QTest::addColumn<int>("hpOffset");
        QTest::addColumn<bool>("hpWord");
        // clang-format off
        QTest::newRow("Viceroid") << 0 << "Viceroid" << 683311 << true << 683318 << true;
        QTest::newRow("Flame Tank") << 1 << "Flame Tank" << 683435 << true << 683442 << true;
        QTest::newRow("Stealth Tank") << 2 << "Stealth Tank" << 683559 << true << 683566 << false;
        QTest::newRow("Light Tank") << 3 << "Light Tank" << 683680 << true << 683687 << true;
        QTest::newRow("Medium Tank") << 4 << "Medium Tank" << 683804 << true << 683811 << true;
        QTest::newRow("Mammoth Tank") << 5 << "Mammoth Tank" << 683928 << true << 683935 << true;
        QTest::newRow("Mobile HQ") << 6 << "Mobile HQ" << 684052 << true << 684059 << false;
        QTest::newRow("SSM") << 7 << "SSM" << 684297 << true << 684304 << false;
        QTest::newRow("Mobile Artillery") << 8 << "Mobile Artillery" << 684418 << true << 684425 << false;
        QTest::newRow("Harvester") << 9 << "Harvester" << 684539 << true << 684546 << true;
        QTest::newRow("MCV") << 10 << "MCV" << 684666 << true << 684673 << true;
        QTest::newRow("Humm-Vee") << 11 << "Humm-Vee" << 684793 << true << 684800 << true;
        QTest::newRow("NOD Buggy") << 12 << "NOD Buggy" << 684917 << true << 684924 << true;
        QTest::newRow("Recon Bike") << 13 << "Recon Bike" << 685041 << true << 685048 << true;
        QTest::newRow("Rocket Launcher") << 14 << "Rocket Launcher" << 685165 << true << 685172 << false;
        QTest::newRow("APC") << 15 << "APC" << 685289 << true << 685296 << true;
        // From here on Cost is a single byte and Hit Points follow four bytes after it; in the
        // rows above they follow after seven.
        QTest::newRow("Triceratops") << 16 << "Triceratops" << 685537 << false << 685541 << true;
        QTest::newRow("T-Rex") << 17 << "T-Rex" << 685655 << false << 685659 << true;
        QTest::newRow("Velociraptor") << 18 << "Velociraptor" << 685773 << false << 685777 << true;
        QTest::newRow("Stegosaurus") << 19 << "Stegosaurus" << 685891 << false << 685895 << true;
        // clang-format on
    }
    void costAndHitPointsWidths() {
        QFETCH(int, unit);
        QFETCH(QString, name);
        QFETCH(int, costOffset);
        QFETCH(bool, costWord);
        QFETCH(int, hpOffset);
        QFETCH(bool, hpWord);
        VehiclesPage p;
        // 1337 as a word; as a byte, 133 followed by a byte that is never to be read.
        p.f.dir.setBytesAt(costOffset, costWord ? QList<int>{0x39, 0x05} : QList<int>{133, 5});
        p.f.dir.setBytesAt(hpOffset, hpWord ? QList<int>{0x39, 0x05} : QList<int>{133, 5});
        const QByteArray before = p.f.dir.gameBytes();

        QCOMPARE(p.chooser()->itemText(unit), name);
        p.chooser()->setCurrentIndex(unit);
        // The limit shows which width the page took: 255 for a byte, 30000 for a word.
        QCOMPARE(p.cost()->limit(), costWord ? 30000 : 255);
        QCOMPARE(p.cost()->text(), QString(costWord ? "1337" : "133"));
        QCOMPARE(p.hitPoints()->limit(), hpWord ? 30000 : 255);
        QCOMPARE(p.hitPoints()->text(), QString(hpWord ? "1337" : "133"));

        // 300 does not fit a byte, so as a word it has to fill both: 300 = 1 * 256 + 44, stored as
        // {44, 1}.
        p.cost()->setValue(costWord ? 300 : 200);
        p.hitPoints()->setValue(hpWord ? 300 : 201);
        p.save();
        // For a one-byte field only that byte is expected to change. The 5 put after it must
        // survive, and a save that wrote a word would overwrite it with 0.
        const QByteArray expected =
            withBytes(before, {{costOffset, costWord ? QList<int>{44, 1} : QList<int>{200}},
                               {hpOffset, hpWord ? QList<int>{44, 1} : QList<int>{201}}});
        QCOMPARE(changes(expected, p.f.dir.gameBytes()), QStringList());
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved}));
    }

    // The limit follows the vehicle and is set before the value is shown.
    void costLimitFollowsTheVehicle() {
        VehiclesPage p;
        // No unit is chosen yet, and 0 stands for no limit.
        QCOMPARE(p.cost()->limit(), 0);
        QCOMPARE(p.hitPoints()->limit(), 0);
        // The second byte is a trap: read as a word, {200, 0x63} would be 25544 and not 200.
        p.f.dir.setBytesAt(685537, {200, 0x63});
        p.f.dir.setBytesAt(683680, {0x18, 0x79}); // 31000
        p.chooser()->setCurrentIndex(kTriceratops);
        QCOMPARE(p.cost()->limit(), 255);
        QCOMPARE(p.cost()->text(), QString("200"));
        // Goes from a limit of 255 to a stored 31000. Were the value set before the new limit, it
        // would be cut to 255; in the right order it is cut to 30000.
        p.chooser()->setCurrentIndex(kLightTank);
        QCOMPARE(p.cost()->limit(), 30000);
        QCOMPARE(p.cost()->text(), QString("30000"));
        // Back the other way, the limit must shrink again and the byte be shown as stored.
        p.chooser()->setCurrentIndex(kTriceratops);
        QCOMPARE(p.cost()->limit(), 255);
        QCOMPARE(p.cost()->text(), QString("200"));
    }

    void mammothCost300IsTwoBytes() {
        VehiclesPage p;
        p.chooser()->setCurrentIndex(kMammothTank);
        p.cost()->setValue(300);
        p.save();
        // 44 + 1 * 256 = 300: the high byte has to be written too, or the file would hold a cost
        // of 44.
        QCOMPARE(p.f.dir.bytesAt(683928, 2), QList<int>({44, 1}));
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved}));
    }

    // Typed and saved with the focus still in the control, so nothing clamps it.
    void hitPoints300Typed_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("fits");
        // The same typed number goes to a field of each width: 300 is beyond a byte's 255 and
        // within a word's 30000.
        QTest::newRow("Stealth Tank, a byte") << kStealthTank << 683538 << 683566 << false;
        QTest::newRow("Light Tank, a word") << kLightTank << 683659 << 683687 << true;
    }
    void hitPoints300Typed() {
        QFETCH(int, unit);
        QFETCH(int, speed);
        QFETCH(int, offset);
        QFETCH(bool, fits);
        // Starts from the plain fixture and shows the page itself, since the control must really
        // have the keyboard focus for this test.
        FormFixture f;
        QVERIFY(showPage(f, "TabSheet3"));
        // A known Speed of 20 makes the 21 set below a true change, so the file shows whether it
        // was written.
        f.dir.setBytesAt(speed, {20});
        f.control<UnitChooser>("ComboBox13")->setCurrentIndex(unit);
        // An edit before Hit Points, which a failing save must not write either.
        f.control<NumericControl>("SpinEdit12")->setValue(21);
        auto* hitPoints = f.control<NumericControl>("SpinEdit10");
        typeInto(hitPoints, "300");
        QVERIFY(hitPoints->hasFocus());
        // Typing is not cut to the limit while the control has the focus, so even the Stealth
        // Tank's control, limited to 255, still reads 300 when SAVE is clicked.
        QCOMPARE(hitPoints->text(), QString("300"));
        const QByteArray before = f.dir.gameBytes();
        QTest::mouseClick(f.control<SavePanel>("Panel3"), Qt::LeftButton);
        // A word takes 300, and Speed is written with it. For a byte the save fails as a whole:
        // Speed stays at 20 in the file, and the typed 300 stays in the control to be corrected.
        if (fits) {
            QCOMPARE(
                changes(withBytes(before, {{speed, {21}}, {offset, {44, 1}}}), f.dir.gameBytes()),
                QStringList());
            QCOMPARE(f.messages.texts(Kind::Message), QStringList({kSaved}));
        } else {
            QCOMPARE(changes(before, f.dir.gameBytes()), QStringList());
            QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList({kRangeError}));
            QCOMPARE(f.messages.texts(Kind::Message), QStringList());
            QCOMPARE(hitPoints->text(), QString("300"));
        }
    }

    // The stored words are signed and low byte first: {0x31, 0x75} is 30001 and {0xFF, 0xFF} is
    // -1. Above 30000 they show as 30000, {0x30, 0x75}, and below 0 as 0.
    void storedWordsClamp_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<int>>("written");
        // Mammoth Tank's Cost and Hit Points, both words.
        // clang-format off
        QTest::newRow("Cost 30001") << "SpinEdit11" << 683928 << QList<int>{0x31, 0x75} << "30000" << QList<int>{0x30, 0x75};
        QTest::newRow("Cost 32767") << "SpinEdit11" << 683928 << QList<int>{0xFF, 0x7F} << "30000" << QList<int>{0x30, 0x75};
        QTest::newRow("Cost -32768") << "SpinEdit11" << 683928 << QList<int>{0x00, 0x80} << "0" << QList<int>{0, 0};
        QTest::newRow("Cost -1") << "SpinEdit11" << 683928 << QList<int>{0xFF, 0xFF} << "0" << QList<int>{0, 0};
        QTest::newRow("Hit Points 31000") << "SpinEdit10" << 683935 << QList<int>{0x18, 0x79} << "30000" << QList<int>{0x30, 0x75};
        QTest::newRow("Hit Points -2") << "SpinEdit10" << 683935 << QList<int>{0xFE, 0xFF} << "0" << QList<int>{0, 0};
        // clang-format on
    }
    void storedWordsClamp() {
        QFETCH(QString, control);
        QFETCH(int, offset);
        QFETCH(QList<int>, stored);
        QFETCH(QString, shown);
        QFETCH(QList<int>, written);
        VehiclesPage p;
        p.f.dir.setBytesAt(offset, stored);
        const QByteArray before = p.f.dir.gameBytes();
        p.chooser()->setCurrentIndex(kMammothTank);
        QCOMPARE(p.f.control<NumericControl>(control)->text(), shown);
        // Nothing was edited, yet the save writes what the control shows, so a value outside the
        // range is replaced in the file by the clamped one.
        p.save();
        QCOMPARE(changes(withBytes(before, {{offset, written}}), p.f.dir.gameBytes()),
                 QStringList());
    }

    void dinosaurCostNeverTouchesTheNextByte_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("offset");
        QTest::newRow("Triceratops") << 16 << 685537;
        QTest::newRow("T-Rex") << 17 << 685655;
        QTest::newRow("Velociraptor") << 18 << 685773;
        QTest::newRow("Stegosaurus") << 19 << 685891;
    }
    void dinosaurCostNeverTouchesTheNextByte() {
        QFETCH(int, unit);
        QFETCH(int, offset);
        VehiclesPage p;
        // Read as a word, {0, 0xAB} would be negative and also show as 0, so the text alone cannot
        // reveal a wrong width. The file can: saving a word would turn the 0xAB into 0.
        p.f.dir.setBytesAt(offset, {0, 0xAB});
        const QByteArray before = p.f.dir.gameBytes();
        p.chooser()->setCurrentIndex(unit);
        QCOMPARE(p.cost()->text(), QString("0"));
        p.save();
        QCOMPARE(changes(before, p.f.dir.gameBytes()), QStringList());
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved}));
    }

    void flagByteTwoSavesAsOne_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("offset");
        // Viceroid's flags.
        QTest::newRow("Cloaked") << "CheckBox14" << 683327;
        QTest::newRow("Buildable") << "CheckBox12" << 683343;
        QTest::newRow("Burst (2)") << "CheckBox5" << 683347;
        QTest::newRow("Invulnerable") << "CheckBox13" << 683351;
        QTest::newRow("Invisible") << "CheckBox29" << 683371;
    }
    void flagByteTwoSavesAsOne() {
        QFETCH(QString, box);
        QFETCH(int, offset);
        VehiclesPage p;
        // One flag is set to 2 and the other four to 0, so a box tied to the wrong offset shows up
        // as checked when it should not be, or the reverse.
        for (int flag : {683327, 683343, 683347, 683351, 683371})
            p.f.dir.setBytesAt(flag, {flag == offset ? 2 : 0});
        const QByteArray before = p.f.dir.gameBytes();
        p.chooser()->setCurrentIndex(0);
        // Any box but the one under test must be clear; the 2 counts as checked just as a 1 would.
        for (const char* name :
             {"CheckBox14", "CheckBox12", "CheckBox5", "CheckBox13", "CheckBox29"})
            QCOMPARE(p.f.control<QCheckBox>(name)->isChecked(), box == name);
        p.save();
        // The save writes a checked box as 1, so the 2 is not kept. The four zero flags and the
        // rest of the file stay as they were.
        QCOMPARE(changes(withBytes(before, {{offset, {1}}}), p.f.dir.gameBytes()), QStringList());
    }

    // Speed, Sight, Build Level and Tech Level have no limit: any byte shows as stored,
    // and a value beyond a byte fails the save.
    void numbersWithoutLimit_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("offset");
        QTest::newRow("Speed") << "SpinEdit12" << kViceroidSpeed;
        QTest::newRow("Sight") << "SpinEdit23" << kViceroidSight;
        QTest::newRow("Build Level") << "SpinEdit8" << kViceroidBuildLevel;
        QTest::newRow("Tech Level") << "SpinEdit27" << kViceroidTechLevel;
    }
    void numbersWithoutLimit() {
        QFETCH(QString, control);
        QFETCH(int, offset);
        VehiclesPage p;
        auto* number = p.f.control<NumericControl>(control);
        QCOMPARE(number->limit(), 0);
        p.f.dir.setBytesAt(offset, {200});
        const QByteArray before = p.f.dir.gameBytes();
        p.chooser()->setCurrentIndex(0);
        // Checked again after the choice, because choosing a vehicle does give Cost and Hit Points
        // a limit, and these controls must not get one.
        QCOMPARE(number->limit(), 0);
        QCOMPARE(number->text(), QString("200"));
        p.save();
        QCOMPARE(changes(before, p.f.dir.gameBytes()), QStringList());

        // Armour, the second field, edited too: a failing save writes neither.
        auto* armour = p.f.control<CodeList>("ComboBox16");
        // Moves to another entry and wraps round, from 4 back to 0, so the index stays within the
        // first five and always differs from the stored one.
        armour->setCurrentIndex((armour->currentIndex() + 1) % 5);
        // The smallest number that does not fit a byte. With no limit the control accepts it, so
        // it is the save that has to refuse it.
        number->setValue(256);
        QCOMPARE(number->text(), QString("256"));
        p.save();
        QCOMPARE(changes(before, p.f.dir.gameBytes()), QStringList());
        QCOMPARE(p.f.messages.texts(Kind::ErrorBox), QStringList({kRangeError}));
        // The one message is from the first save, of the unchanged 200; the failed save adds none.
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved}));
    }

    void pageAtStart() {
        // The plain fixture is used because its open procedure has not run yet, so the checks see
        // the page as it is first built.
        FormFixture f;
        auto* chooser = f.control<UnitChooser>("ComboBox13");
        QCOMPARE(chooser->currentText(), QString("Choose Unit"));
        QCOMPARE(chooser->currentIndex(), -1);
        QCOMPARE(chooser->count(), 20);
        auto* note = f.control<QLabel>("Label21");
        QCOMPARE(note->parentWidget()->objectName(), QString("TabSheet3"));
        QCOMPARE(note->text(),
                 QString("Yep, you're seeing 'em correctly: the dinos cost nothing. They can "
                         "actually cost a negative value, but I might not add that feature to "
                         "Quartermaster."));
        QVERIFY(note->wordWrap());
        QCOMPARE(note->geometry().topLeft(), QPoint(16, 304));

        // No vehicle chosen: SAVE does nothing.
        const QByteArray before = f.dir.gameBytes();
        // Opening comes after the copy of the file, so the comparison below also shows that
        // opening writes nothing. Its messages are cleared next, which leaves only those of SAVE
        // to be counted.
        f.open();
        f.messages.clear();
        f.form->Panel3Click();
        QCOMPARE(changes(before, f.dir.gameBytes()), QStringList());
        QVERIFY(f.messages.shown.isEmpty());
    }
};

QM_REGISTER_TEST(VehiclesPageTest);
#include "vehicles_page_test.moc"
