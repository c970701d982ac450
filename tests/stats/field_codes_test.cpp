#include <QTest>
#include <optional>

#include "stats/field_codes.h"
#include "stats/lists.h"
#include "stats/range_error.h"
#include "test_registry.h"

using namespace qm::stats;

Q_DECLARE_METATYPE(qm::stats::FieldKind)

namespace {

QStringList toStrings(std::span<const std::string_view> entries) {
    QStringList result;
    for (std::string_view entry : entries)
        result << QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
    return result;
}

// -1 stands for "does not fit".
int encodedOrFailure(auto encode) {
    try {
        return encode();
    } catch (const RangeError&) {
        return -1;
    }
}

} // namespace

class FieldCodesTest : public QObject {
    Q_OBJECT
private slots:
    void lists() {
        QCOMPARE(toStrings(armourList()),
                 QStringList({"Level 1", "Level 2", "Level 3", "Level 4", "Level 5"}));
        QCOMPARE(toStrings(weaponList()), QStringList({"Sniper's Rifle",
                                                       "High-V Machine Gun",
                                                       "Pistol",
                                                       "5.56mm ChainGun",
                                                       "Rockets",
                                                       "Infantry Flamer",
                                                       "Tank Flamer",
                                                       "Chem Spray",
                                                       "Grenade",
                                                       "70mm Cannon",
                                                       "120mm Cannon",
                                                       "120mm Cannon (apr)",
                                                       "Turret Cannon",
                                                       "Missle Pack",
                                                       "277mm Rockets",
                                                       "Ballistic Charges",
                                                       "Machine Gun",
                                                       "Gunboat Missile",
                                                       "Rocket Launcher",
                                                       "Napalm Bomb",
                                                       "Laser",
                                                       "SAM Missile",
                                                       "Honest John Missile",
                                                       "DinoBite 1",
                                                       "DinoBite 2",
                                                       "None"}));
        QCOMPARE(toStrings(constructionList()),
                 QStringList({"None", "Infantry", "Vehicles", "Helicopters", "Structures"}));
    }

    void encodeByte_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("stored"); // -1: range failure
        QTest::newRow("0") << qint64{0} << 0;
        QTest::newRow("1") << qint64{1} << 1;
        QTest::newRow("255") << qint64{255} << 255;
        QTest::newRow("256") << qint64{256} << -1;
        QTest::newRow("-1") << qint64{-1} << -1;
        QTest::newRow("int32 max") << qint64{2147483647} << -1;
    }
    void encodeByte() {
        QFETCH(qint64, value);
        QFETCH(int, stored);
        QCOMPARE(encodedOrFailure([&] { return int{qm::stats::encodeByte(value)}; }), stored);
    }

    void decodeWord_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("value");
        QTest::newRow("0") << 0x0000 << 0;
        QTest::newRow("300") << 0x012C << 300;
        QTest::newRow("top positive") << 0x7FFF << 32767;
        QTest::newRow("top bit alone") << 0x8000 << -32768;
        QTest::newRow("all bits") << 0xFFFF << -1;
        QTest::newRow("-5") << 0xFFFB << -5;
    }
    void decodeWord() {
        QFETCH(int, stored);
        QFETCH(int, value);
        QCOMPARE(qm::stats::decodeWord(static_cast<std::uint16_t>(stored)), value);
    }

    void encodeWord_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("stored"); // -1: range failure
        QTest::newRow("0") << qint64{0} << 0x0000;
        QTest::newRow("300") << qint64{300} << 0x012C;
        QTest::newRow("30000") << qint64{30000} << 0x7530;
        QTest::newRow("32767") << qint64{32767} << 0x7FFF;
        QTest::newRow("-1") << qint64{-1} << 0xFFFF;
        QTest::newRow("-5") << qint64{-5} << 0xFFFB;
        QTest::newRow("-32768") << qint64{-32768} << 0x8000;
        QTest::newRow("32768") << qint64{32768} << -1;
        QTest::newRow("65535") << qint64{65535} << -1;
        QTest::newRow("-32769") << qint64{-32769} << -1;
    }
    void encodeWord() {
        QFETCH(qint64, value);
        QFETCH(int, stored);
        QCOMPARE(encodedOrFailure([&] { return int{qm::stats::encodeWord(value)}; }), stored);
    }

    void decodeArmour_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("inList");
        QTest::newRow("0: no selection") << 0 << -1 << false;
        for (int level = 1; level <= 5; ++level)
            QTest::addRow("level %d", level) << level << level - 1 << true;
        QTest::newRow("6") << 6 << 5 << false;
        QTest::newRow("77") << 77 << 76 << false;
        QTest::newRow("255") << 255 << 254 << false;
    }
    void decodeArmour() {
        QFETCH(int, stored);
        QFETCH(int, index);
        QFETCH(bool, inList);
        const int decoded = qm::stats::decodeArmour(static_cast<std::uint8_t>(stored));
        QCOMPARE(decoded, index);
        QCOMPARE(decoded >= 0 && decoded < static_cast<int>(armourList().size()), inList);
    }

    void encodeArmour_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("stored");
        QTest::newRow("no selection writes 0") << -1 << 0;
        for (int index = 0; index < 5; ++index)
            QTest::addRow("Level %d", index + 1) << index << index + 1;
        QTest::newRow("index 255 does not fit") << 255 << -1;
    }
    void encodeArmour() {
        QFETCH(int, index);
        QFETCH(int, stored);
        QCOMPARE(encodedOrFailure([&] { return int{qm::stats::encodeArmour(index)}; }), stored);
    }

    void decodeWeapon_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("255 is None") << 255 << 25;
        for (int stored : {0, 1, 12, 24})
            QTest::addRow("%d", stored) << stored << stored;
        for (int stored : {25, 26, 27, 100, 254})
            QTest::addRow("%d keeps its own index", stored) << stored << stored;
    }
    void decodeWeapon() {
        QFETCH(int, stored);
        QFETCH(int, index);
        QCOMPARE(qm::stats::decodeWeapon(static_cast<std::uint8_t>(stored)), index);
        if (stored == 255)
            QCOMPARE(toStrings(weaponList()).at(index), QString("None"));
        // A 26-entry list has no entry for 26..254: the page shows no selection.
        if (stored >= 26 && stored <= 254)
            QVERIFY(index >= static_cast<int>(weaponList().size()));
    }

    void encodeWeapon_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("stored");
        QTest::newRow("no selection fails") << -1 << -1;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("24") << 24 << 24;
        QTest::newRow("None is 255, never 25") << 25 << 255;
        QTest::newRow("26 is itself") << 26 << 26;
        QTest::newRow("255") << 255 << 255;
        QTest::newRow("256 fails") << 256 << -1;
    }
    void encodeWeapon() {
        QFETCH(int, index);
        QFETCH(int, stored);
        QCOMPARE(encodedOrFailure([&] { return int{qm::stats::encodeWeapon(index)}; }), stored);
    }

    void decodeSide_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("gdi");
        QTest::addColumn<bool>("nod");
        QTest::newRow("249 GDI") << 249 << true << true << false;
        QTest::newRow("250 NOD") << 250 << true << false << true;
        QTest::newRow("251 both") << 251 << true << true << true;
        QTest::newRow("255 neither") << 255 << true << false << false;
        for (int stored : {0, 77, 248, 252, 254})
            QTest::addRow("%d unknown", stored) << stored << false << false << false;
    }
    void decodeSide() {
        QFETCH(int, stored);
        QFETCH(bool, known);
        QFETCH(bool, gdi);
        QFETCH(bool, nod);
        const std::optional<SideBoxes> boxes =
            qm::stats::decodeSide(static_cast<std::uint8_t>(stored));
        QCOMPARE(boxes.has_value(), known);
        if (known)
            QCOMPARE(*boxes, (SideBoxes{gdi, nod}));
    }

    void encodeSide_data() {
        QTest::addColumn<bool>("gdi");
        QTest::addColumn<bool>("nod");
        QTest::addColumn<int>("stored");
        QTest::newRow("GDI only") << true << false << 249;
        QTest::newRow("NOD only") << false << true << 250;
        QTest::newRow("both") << true << true << 251;
        QTest::newRow("neither") << false << false << 255;
    }
    void encodeSide() {
        QFETCH(bool, gdi);
        QFETCH(bool, nod);
        QFETCH(int, stored);
        QCOMPARE(int{qm::stats::encodeSide({gdi, nod})}, stored);
    }

    void decodeFlag_data() {
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("checked");
        const struct {
            const char* name;
            FieldKind kind;
            bool at0, at1, at2, at255;
        } kinds[] = {
            {"flag", FieldKind::Flag, false, true, true, true},
            {"exactly one", FieldKind::FlagExactlyOne, false, true, false, false},
            {"inverted", FieldKind::InvertedFlag, true, false, false, false},
        };
        for (const auto& k : kinds) {
            QTest::addRow("%s 0", k.name) << k.kind << 0 << k.at0;
            QTest::addRow("%s 1", k.name) << k.kind << 1 << k.at1;
            QTest::addRow("%s 2", k.name) << k.kind << 2 << k.at2;
            QTest::addRow("%s 255", k.name) << k.kind << 255 << k.at255;
        }
    }
    void decodeFlag() {
        QFETCH(FieldKind, kind);
        QFETCH(int, stored);
        QFETCH(bool, checked);
        QCOMPARE(qm::stats::decodeFlag(kind, static_cast<std::uint8_t>(stored)), checked);
    }

    void encodeFlag_data() {
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("stored");
        QTest::newRow("flag set") << FieldKind::Flag << true << 1;
        QTest::newRow("flag clear") << FieldKind::Flag << false << 0;
        QTest::newRow("exactly one set") << FieldKind::FlagExactlyOne << true << 1;
        QTest::newRow("exactly one clear") << FieldKind::FlagExactlyOne << false << 0;
        QTest::newRow("inverted set") << FieldKind::InvertedFlag << true << 0;
        QTest::newRow("inverted clear") << FieldKind::InvertedFlag << false << 1;
    }
    void encodeFlag() {
        QFETCH(FieldKind, kind);
        QFETCH(bool, checked);
        QFETCH(int, stored);
        QCOMPARE(int{qm::stats::encodeFlag(kind, checked)}, stored);
    }

    void decodeConstruction_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("index"); // -1: no meaning, the list is left alone
        QTest::newRow("0 None") << 0 << 0;
        QTest::newRow("2 Infantry") << 2 << 1;
        QTest::newRow("4 Vehicles") << 4 << 2;
        QTest::newRow("6 Helicopters") << 6 << 3;
        QTest::newRow("8 Structures") << 8 << 4;
        for (int stored : {1, 3, 7, 9, 10, 77, 254, 255})
            QTest::addRow("%d unknown", stored) << stored << -1;
    }
    void decodeConstruction() {
        QFETCH(int, stored);
        QFETCH(int, index);
        const std::optional<int> decoded =
            qm::stats::decodeConstruction(static_cast<std::uint8_t>(stored));
        QCOMPARE(decoded.value_or(-1), index);
    }

    void encodeConstruction_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("stored");
        QTest::newRow("no selection fails") << -1 << -1;
        QTest::newRow("None") << 0 << 0;
        QTest::newRow("Infantry") << 1 << 2;
        QTest::newRow("Vehicles") << 2 << 4;
        QTest::newRow("Helicopters") << 3 << 6;
        QTest::newRow("Structures") << 4 << 8;
    }
    void encodeConstruction() {
        QFETCH(int, index);
        QFETCH(int, stored);
        QCOMPARE(encodedOrFailure([&] { return int{qm::stats::encodeConstruction(index)}; }),
                 stored);
    }
};

QM_REGISTER_TEST(FieldCodesTest);
#include "field_codes_test.moc"
