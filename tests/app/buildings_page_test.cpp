// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QLabel>
#include <QSet>
#include <QTest>

#include "test_registry.h"
#include "unit_page_checks.h"

using namespace unit_page;

namespace {

// Fields in the order of an offset row.
enum Field {
    // The enumerators count up from 0 and index kBarracksRow, so both must keep the same order and
    // length, 15 each. ConstructionType is 10, which picks offset 42610. A field inserted in one
    // and not the other would shift every later lookup to a neighbour's byte.
    PowerReq,
    PowerMade,
    TiberiumStorage,
    Armour,
    PrimaryWeapon,
    Side,
    BuildLevel,
    Cost,
    Sight,
    HitPoints,
    ConstructionType,
    Buildable,
    Burst,
    Invulnerable,
    TechLevel,
};

// Positions in the structure chooser, the same numbers as the unit column of
// limitsOfTheFirstChoice_data, where each position is checked against its name.
constexpr int kWeaponsFactory = 2;
constexpr int kPowerPlant = 14;
constexpr int kAdvPowerPlant = 15;
constexpr int kBarracks = 16;
constexpr int kHandOfNod = 17;
constexpr int kSandbag = 19;
constexpr int kConcreteWall = 21;

// Byte offsets into the game file for Barracks, indexed by Field. Cost and Hit Points take two
// bytes from their offset, low byte first; the tests set the other fields as single bytes.
const QList<int> kBarracksRow = {42571, 42573, 42575, 42579, 42583, 42585, 42594, 42596,
                                 42601, 42603, 42610, 42616, 42620, 42626, 42659};

// The controls of the fields a wall has no offset for, with their labels.
const QStringList kDisabledForWalls = {"SpinEdit19", "SpinEdit26", "SpinEdit20", "SpinEdit25",
                                       "SpinEdit30", "ComboBox28", "ComboBox29", "ComboBox8",
                                       "CheckBox16", "CheckBox17", "CheckBox8",  "CheckBox20",
                                       "Label52",    "Label72",    "Label55",    "Label71",
                                       "Label28",    "Label56",    "Label53",    "Label48"};

// The first text arrives as a Message after a save that went through, the second as an ErrorBox
// when a save fails.
const QString kSaved = QStringLiteral("Building Data Saved");
const QString kRangeError = QStringLiteral("Range check error.");

// The Buildings page of a window whose open procedure has run.
struct BuildingsPage : OpenedPage {
    BuildingsPage() : OpenedPage({}, "ComboBox25", &TForm1::Panel1Click) {}

    // The named controls on the page that are enabled, or disabled.
    QStringList controlsEnabled(bool enabled) const {
        // Looking at direct children only keeps out the inner widgets of compound controls, such
        // as the line edit inside a spin box. Children without an object name are skipped because
        // a list of names could not identify them.
        QStringList names;
        for (QWidget* child : f.control<QWidget>("TabSheet5")
                                  ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!child->objectName().isEmpty() && child->isEnabled() == enabled)
                names << child->objectName();
        // Lists of strings compare in order, and the child order depends on how the page was
        // built, so both sides of a comparison are sorted.
        names.sort();
        return names;
    }
};

// Takes its list by value, so the shared constant passed in keeps its order.
QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

} // namespace

// Each test builds its own window and sample game, so no limit, selection or file byte carries
// over from one test or data row to the next. A slot ending in _data supplies the rows for the
// slot of the same name.
class BuildingsPageTest : public QObject {
    Q_OBJECT
private slots:
    void limitsOfTheFirstChoice_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("powerReq");
        QTest::addColumn<int>("powerMade");
        QTest::addColumn<int>("storage");
        QTest::addColumn<int>("cost");
        QTest::addColumn<int>("hitPoints");
        // clang-format off
        QTest::newRow("Temple of NOD") << 0 << "Temple of NOD" << 30000 << 255 << 255 << 30000 << 30000;
        // A limit of 30000 goes with a field stored in two bytes, 255 with one stored in a single
        // byte. Power Req. is wide for units 0, 1 and 5 only.
        QTest::newRow("Advanced Comm.") << 1 << "Advanced Comm." << 30000 << 255 << 255 << 30000 << 30000;
        QTest::newRow("Weapons Factory") << 2 << "Weapons Factory" << 255 << 255 << 255 << 30000 << 30000;
        QTest::newRow("Guard Tower") << 3 << "Guard Tower" << 255 << 255 << 255 << 30000 << 30000;
        QTest::newRow("Adv. Guard Tower") << 4 << "Adv. Guard Tower" << 255 << 255 << 255 << 30000 << 30000;
        QTest::newRow("Obelisk of Light") << 5 << "Obelisk of Light" << 30000 << 255 << 255 << 30000 << 30000;
        QTest::newRow("Turret") << 6 << "Turret" << 255 << 255 << 255 << 30000 << 30000;
        QTest::newRow("Construction Yard") << 7 << "Construction Yard" << 255 << 255 << 255 << 30000 << 30000;
        // Refinery and Silo are the two structures with a wide storage field.
        QTest::newRow("Refinery") << 8 << "Refinery" << 255 << 255 << 30000 << 30000 << 30000;
        QTest::newRow("Silo") << 9 << "Silo" << 255 << 255 << 30000 << 30000 << 30000;
        QTest::newRow("Helipad") << 10 << "Helipad" << 255 << 255 << 255 << 30000 << 30000;
        QTest::newRow("Comm. Center") << 11 << "Comm. Center" << 255 << 255 << 255 << 30000 << 30000;
        QTest::newRow("SAM Site") << 12 << "SAM Site" << 255 << 255 << 255 << 30000 << 30000;
        QTest::newRow("Airstrip") << 13 << "Airstrip" << 255 << 255 << 255 << 30000 << 30000;
        QTest::newRow("Power Plant") << 14 << "Power Plant" << 255 << 255 << 255 << 30000 << 30000;
        // The one structure with a wide Power Made field, which is why the tests below use it to
        // raise that limit.
        QTest::newRow("Adv. Power Plant") << 15 << "Adv. Power Plant" << 255 << 30000 << 255 << 30000 << 30000;
        QTest::newRow("Barracks") << 16 << "Barracks" << 255 << 255 << 255 << 30000 << 30000;
        QTest::newRow("Hand of NOD") << 17 << "Hand of NOD" << 255 << 255 << 255 << 30000 << 30000;
        QTest::newRow("Repair Bay") << 18 << "Repair Bay" << 255 << 255 << 255 << 30000 << 30000;
        // A wall leaves Power Made's limit alone: none yet.
        QTest::newRow("Sandbag") << 19 << "Sandbag" << 255 << 0 << 255 << 255 << 255;
        QTest::newRow("Fence") << 20 << "Fence" << 255 << 0 << 255 << 255 << 255;
        QTest::newRow("Concrete Wall") << 21 << "Concrete Wall" << 255 << 0 << 255 << 255 << 255;
        // clang-format on
    }
    void limitsOfTheFirstChoice() {
        QFETCH(int, unit);
        QFETCH(QString, name);
        QFETCH(int, powerReq);
        QFETCH(int, powerMade);
        QFETCH(int, storage);
        QFETCH(int, cost);
        QFETCH(int, hitPoints);
        BuildingsPage p;
        // The limits start at 0, so a 255 or 30000 found later must come from the choice, and the
        // 0 expected for a wall's Power Made means it was left untouched.
        for (const char* adjustable :
             {"SpinEdit19", "SpinEdit26", "SpinEdit20", "SpinEdit17", "SpinEdit18"})
            QCOMPARE(p.number(adjustable)->limit(), 0);
        // Guards the table itself: if the chooser's order changed, the limits would otherwise be
        // compared with those of another structure.
        QCOMPARE(p.chooser()->itemText(unit), name);
        p.chooser()->setCurrentIndex(unit);
        QCOMPARE(p.number("SpinEdit19")->limit(), powerReq);
        QCOMPARE(p.number("SpinEdit26")->limit(), powerMade);
        QCOMPARE(p.number("SpinEdit20")->limit(), storage);
        QCOMPARE(p.number("SpinEdit17")->limit(), cost);
        QCOMPARE(p.number("SpinEdit18")->limit(), hitPoints);
        // Sight, Tech Level and Build Level have the same limits for every structure, walls
        // included, so they need no column.
        QCOMPARE(p.number("SpinEdit25")->limit(), 10);
        QCOMPARE(p.number("SpinEdit30")->limit(), 99);
        QCOMPARE(p.number("SpinEdit31")->limit(), 99);
        QVERIFY(p.f.messages.shown.isEmpty());
    }

    // The same wall ends up with different limits depending on what was chosen before it: Sandbag
    // has 30000 after Adv. Power Plant but 255 after Power Plant.
    void wallKeepsPowerMadeLimit_data() {
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("wall");
        QTest::addColumn<int>("limit");
        QTest::newRow("Sandbag after Adv. Power Plant") << kAdvPowerPlant << 19 << 30000;
        QTest::newRow("Fence after Adv. Power Plant") << kAdvPowerPlant << 20 << 30000;
        QTest::newRow("Concrete Wall after Adv. Power Plant") << kAdvPowerPlant << 21 << 30000;
        QTest::newRow("Sandbag after Power Plant") << kPowerPlant << 19 << 255;
    }
    void wallKeepsPowerMadeLimit() {
        QFETCH(int, previous);
        QFETCH(int, wall);
        QFETCH(int, limit);
        BuildingsPage p;
        p.chooser()->setCurrentIndex(previous);
        p.chooser()->setCurrentIndex(wall);
        QCOMPARE(p.number("SpinEdit26")->limit(), limit);
    }

    void powerMadeWidthFollowsTheStructure() {
        BuildingsPage p;
        // Low byte first: 0x2710 is 10000.
        p.f.dir.setBytesAt(42180, {0x10, 0x27}); // Adv. Power Plant: 10000
        // Read as two bytes this would be 0x334D, or 13133, so showing 77 proves that only one
        // byte is read.
        p.f.dir.setBytesAt(42052, {77, 0x33});   // Power Plant: one byte, then another field's
        // Taken after the setup writes, so that the later comparison sees only what the saves
        // changed.
        const QByteArray before = p.f.dir.gameBytes();
        auto* powerMade = p.number("SpinEdit26");

        p.chooser()->setCurrentIndex(kAdvPowerPlant);
        QCOMPARE(powerMade->limit(), 30000);
        QCOMPARE(powerMade->text(), QString("10000"));
        // 300 is 1 * 256 + 44, so the save must write the bytes 44 and 1. A value above 255 is
        // needed to show that the high byte is written too.
        powerMade->setValue(300);
        p.save();

        p.chooser()->setCurrentIndex(kPowerPlant);
        QCOMPARE(powerMade->limit(), 255);
        QCOMPARE(powerMade->text(), QString("77"));
        powerMade->setValue(200);
        p.save();

        // The expected file is the snapshot with three bytes replaced, and an empty list of
        // changes means the files match everywhere else. That includes the 0x33 after Power
        // Plant's byte, which a two-byte write of 200 would have turned into 0.
        QCOMPARE(
            changes(withBytes(before, {{42180, {44, 1}}, {42052, {200}}}), p.f.dir.gameBytes()),
            QStringList());
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved, kSaved}));
    }

    // A wall's missing fields all show the game file's first byte; their controls are
    // disabled until a structure with those fields is chosen.
    void wallDisablesItsMissingFields() {
        BuildingsPage p;
        // 77 is chosen to be recognisable and to fall outside the codes of the lists and of Side,
        // while still fitting the limits of most of the number fields.
        p.f.dir.setBytesAt(0, {77});
        const QList<int>& row = kBarracksRow;
        p.f.dir.setBytesAt(row[PowerReq], {12});
        p.f.dir.setBytesAt(row[PowerMade], {34});
        p.f.dir.setBytesAt(row[TiberiumStorage], {56});
        p.f.dir.setBytesAt(row[Armour], {3});
        p.f.dir.setBytesAt(row[PrimaryWeapon], {9});
        // This code stands for both sides, so both side boxes are expected to be checked.
        p.f.dir.setBytesAt(row[Side], {251});
        p.f.dir.setBytesAt(row[BuildLevel], {7});
        // 0x04D2 is 1234, and the Hit Points below are 0x0320, or 800. Both exceed 255, so a
        // one-byte read would show a wrong number.
        p.f.dir.setBytesAt(row[Cost], {0xD2, 0x04});
        p.f.dir.setBytesAt(row[Sight], {6});
        p.f.dir.setBytesAt(row[HitPoints], {0x20, 0x03});
        p.f.dir.setBytesAt(row[ConstructionType], {4});
        p.f.dir.setBytesAt(row[Buildable], {1});
        p.f.dir.setBytesAt(row[Burst], {0});
        p.f.dir.setBytesAt(row[Invulnerable], {0});
        p.f.dir.setBytesAt(row[TechLevel], {9});
        // Sandbag: Build Level, Cost (one byte, then a byte that is never read), Hit
        // Points, Buildable.
        p.f.dir.setBytesAt(47781, {5});
        // As a two-byte value this would be 0x44C8, or 17608; the 200 expected below shows that
        // the second byte is ignored.
        p.f.dir.setBytesAt(47783, {200, 0x44});
        p.f.dir.setBytesAt(47787, {150});
        p.f.dir.setBytesAt(47797, {0});

        // Run before and after the visit to the wall, to show that the wall leaves nothing behind.
        // A failing check inside the lambda returns from the lambda only: the failure is recorded,
        // but the calling test carries on.
        const auto showsBarracks = [&] {
            QCOMPARE(p.controlsEnabled(false), QStringList());
            QCOMPARE(p.number("SpinEdit19")->text(), QString("12"));
            QCOMPARE(p.number("SpinEdit26")->text(), QString("34"));
            QCOMPARE(p.number("SpinEdit20")->text(), QString("56"));
            QCOMPARE(p.list("ComboBox28")->currentText(), QString("Level 3"));
            QCOMPARE(p.list("ComboBox29")->currentText(), QString("70mm Cannon"));
            QVERIFY(p.box("CheckBox16")->isChecked());
            QVERIFY(p.box("CheckBox17")->isChecked());
            QCOMPARE(p.number("SpinEdit31")->text(), QString("7"));
            QCOMPARE(p.number("SpinEdit17")->text(), QString("1234"));
            QCOMPARE(p.number("SpinEdit25")->text(), QString("6"));
            QCOMPARE(p.number("SpinEdit18")->text(), QString("800"));
            QCOMPARE(p.list("ComboBox8")->currentText(), QString("Vehicles"));
            QVERIFY(p.box("CheckBox18")->isChecked());
            QVERIFY(!p.box("CheckBox8")->isChecked());
            QVERIFY(!p.box("CheckBox20")->isChecked());
            QCOMPARE(p.number("SpinEdit30")->text(), QString("9"));
        };
        p.chooser()->setCurrentIndex(kBarracks);
        showsBarracks();

        p.chooser()->setCurrentIndex(kSandbag);
        QCOMPARE(p.controlsEnabled(false), sorted(kDisabledForWalls));
        // The page has 31 named controls, of which 20 are disabled, leaving 11. A control added to
        // the page or removed from it changes this total even if the disabled list still matches.
        QCOMPARE(p.controlsEnabled(true).size(), 31 - kDisabledForWalls.size());
        QCOMPARE(p.number("SpinEdit19")->text(), QString("77"));
        QCOMPARE(p.number("SpinEdit26")->text(), QString("77"));
        QCOMPARE(p.number("SpinEdit20")->text(), QString("77"));
        QCOMPARE(p.number("SpinEdit30")->text(), QString("77"));
        // Sight reads the same 77 but is cut to its limit of 10, whereas Tech Level above has a
        // limit of 99 and shows it whole.
        QCOMPARE(p.number("SpinEdit25")->text(), QString("10"));
        // Armour and weapon lists drop their selection for a code they don't know, unlike the
        // construction list below, which keeps its entry.
        QCOMPARE(p.list("ComboBox28")->currentIndex(), -1);
        QCOMPARE(p.list("ComboBox29")->currentIndex(), -1);
        // Any nonzero byte checks these boxes. Barracks left both unchecked, so the 77 must have
        // set them.
        QVERIFY(p.box("CheckBox8")->isChecked());
        QVERIFY(p.box("CheckBox20")->isChecked());
        // 77 is no side code and no construction code: they stay as Barracks left them.
        QVERIFY(p.box("CheckBox16")->isChecked());
        QVERIFY(p.box("CheckBox17")->isChecked());
        QCOMPARE(p.list("ComboBox8")->currentText(), QString("Vehicles"));
        // The wall's own fields, Cost and Hit Points as bytes.
        QCOMPARE(p.number("SpinEdit31")->text(), QString("5"));
        QCOMPARE(p.number("SpinEdit17")->text(), QString("200"));
        QCOMPARE(p.number("SpinEdit18")->text(), QString("150"));
        // Barracks had this box checked, so the wall's own 0 has been loaded.
        QVERIFY(!p.box("CheckBox18")->isChecked());

        p.chooser()->setCurrentIndex(kBarracks);
        showsBarracks();
        QVERIFY(p.f.messages.shown.isEmpty());
    }

    void concreteWallSaveWritesFourBytes() {
        BuildingsPage p;
        p.f.dir.setBytesAt(0, {77});
        // Build Level, Cost, Hit Points and Buildable, each 243 bytes after the same field of
        // Sandbag.
        p.f.dir.setBytesAt(48024, {3});
        p.f.dir.setBytesAt(48026, {40});
        p.f.dir.setBytesAt(48030, {60});
        p.f.dir.setBytesAt(48040, {0});
        const QByteArray before = p.f.dir.gameBytes();
        p.chooser()->setCurrentIndex(kConcreteWall);
        QCOMPARE(p.number("SpinEdit31")->text(), QString("3"));
        QCOMPARE(p.number("SpinEdit17")->text(), QString("40"));
        QCOMPARE(p.number("SpinEdit18")->text(), QString("60"));
        QVERIFY(!p.box("CheckBox18")->isChecked());

        // The disabled lists have no selection, which a wall's save never looks at.
        QCOMPARE(p.list("ComboBox29")->currentIndex(), -1);
        // Empty because no structure was chosen earlier in this window. After Barracks it would
        // still show Vehicles, as in wallDisablesItsMissingFields.
        QCOMPARE(p.list("ComboBox8")->currentIndex(), -1);
        p.number("SpinEdit31")->setValue(9);
        p.number("SpinEdit17")->setValue(250);
        p.number("SpinEdit18")->setValue(200);
        p.box("CheckBox18")->setChecked(true);
        p.save();
        // The list is exact, so the bytes after Cost and Hit Points are untouched: both are
        // written as single bytes.
        QCOMPARE(changes(before, p.f.dir.gameBytes()),
                 QStringList(
                     {"48024: 3 -> 9", "48026: 40 -> 250", "48030: 60 -> 200", "48040: 0 -> 1"}));
        // Missing fields are read from offset 0, but saving must not write them back there.
        QCOMPARE(p.f.dir.bytesAt(0, 1), QList<int>({77}));
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved}));
        QCOMPARE(p.f.messages.texts(Kind::ErrorBox), QStringList());
    }

    // The stored code is twice the list index, so only the even numbers from 0 to 8 occur.
    void constructionCodes_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("entry");
        QTest::newRow("0") << 0 << 0 << "None";
        QTest::newRow("2") << 2 << 1 << "Infantry";
        QTest::newRow("4") << 4 << 2 << "Vehicles";
        QTest::newRow("6") << 6 << 3 << "Helicopters";
        QTest::newRow("8") << 8 << 4 << "Structures";
    }
    void constructionCodes() {
        QFETCH(int, stored);
        QFETCH(int, index);
        QFETCH(QString, entry);
        BuildingsPage p;
        const int offset = kBarracksRow[ConstructionType];
        // Set before the structure is chosen, because choosing it is what loads the byte into the
        // list.
        p.f.dir.setBytesAt(offset, {stored});
        p.chooser()->setCurrentIndex(kBarracks);
        QCOMPARE(p.list("ComboBox8")->currentIndex(), index);
        QCOMPARE(p.list("ComboBox8")->currentText(), entry);

        // Saving the next entry writes its code.
        const int next = (index + 1) % 5;
        p.list("ComboBox8")->setCurrentIndex(next);
        const QByteArray before = p.f.dir.gameBytes();
        p.save();
        QCOMPARE(changes(withBytes(before, {{offset, {next * 2}}}), p.f.dir.gameBytes()),
                 QStringList());
    }

    void unknownConstructionByteKeepsTheEntry() {
        BuildingsPage p;
        p.f.dir.setBytesAt(kBarracksRow[ConstructionType], {4});
        const int handOfNodConstruction = 42747;
        // An odd number, so it matches none of the five codes.
        p.f.dir.setBytesAt(handOfNodConstruction, {3});
        // Barracks goes first to leave index 2 in the list; without it the list would be empty and
        // the save would fail, as in noConstructionSelectionFails.
        p.chooser()->setCurrentIndex(kBarracks);
        p.chooser()->setCurrentIndex(kHandOfNod);
        QCOMPARE(p.list("ComboBox8")->currentIndex(), 2);
        QCOMPARE(p.list("ComboBox8")->currentText(), QString("Vehicles"));
        const QByteArray before = p.f.dir.gameBytes();
        // The save goes by the entry shown and not by the byte loaded, so the unknown 3 becomes
        // Vehicles' 4 although nobody touched the list.
        p.save();
        QCOMPARE(changes(withBytes(before, {{handOfNodConstruction, {4}}}), p.f.dir.gameBytes()),
                 QStringList());
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList({kSaved}));
    }

    void noConstructionSelectionFails() {
        BuildingsPage p;
        // With an unknown code and no earlier structure, the list has no entry to keep and stays
        // at -1.
        p.f.dir.setBytesAt(40517, {3}); // Weapons Factory
        p.chooser()->setCurrentIndex(kWeaponsFactory);
        QCOMPARE(p.list("ComboBox8")->currentIndex(), -1);
        QCOMPARE(p.list("ComboBox8")->currentText(), QString());
        const QByteArray before = p.f.dir.gameBytes();
        // Power Req., the first field, edited too: a failing save writes nothing.
        p.number("SpinEdit19")->setValue(p.number("SpinEdit19")->value().value() + 1);
        p.save();
        QCOMPARE(changes(before, p.f.dir.gameBytes()), QStringList());
        // One error box and no saved message. A wall saves with the same empty list, since it has
        // no construction field to write.
        QCOMPARE(p.f.messages.texts(Kind::ErrorBox), QStringList({kRangeError}));
        QCOMPARE(p.f.messages.texts(Kind::Message), QStringList());
    }

    // Uses the plain fixture because the texts and the chooser's prompt are there before the
    // window's open procedure runs.
    void notes() {
        FormFixture f;
        QCOMPARE(f.control<QLabel>("Label57")->text(),
                 QString("Nope, no civilian buildings here either..."));
        auto* walls = f.control<QLabel>("Label49");
        QCOMPARE(walls->text(),
                 QString("I don't know all the offsets for the information of Concrete walls, "
                         "Sandbags and Cyclone fences. Any values you see here are nonsense: "
                         "they'll all be 77. That's why they're disabled in the editor. Cost "
                         "works."));
        QVERIFY(walls->wordWrap());
        for (const char* note : {"Label57", "Label49"})
            QCOMPARE(f.control<QLabel>(note)->parentWidget()->objectName(), QString("TabSheet5"));
        QCOMPARE(f.control<UnitChooser>("ComboBox25")->currentText(), QString("Choose Structure"));
    }
};

QM_REGISTER_TEST(BuildingsPageTest);
#include "buildings_page_test.moc"
