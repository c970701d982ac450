#include <QTest>
#include <algorithm>
#include <set>

#include "stats/categories.h"
#include "test_registry.h"

using namespace qm::stats;

Q_DECLARE_METATYPE(const qm::stats::Category*)

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int indexOf(auto names, const QString& wanted, auto nameOf) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (toQString(nameOf(names[i])) == wanted)
            return static_cast<int>(i);
    return -1;
}

} // namespace

class OffsetTablesTest : public QObject {
    Q_OBJECT
    static void addCategoryRows() {
        QTest::addColumn<const Category*>("category");
        QTest::addColumn<int>("unitCount");
        QTest::addColumn<int>("fieldCount");
        QTest::newRow("Infantry") << &kInfantry << 7 << 8;
        QTest::newRow("Vehicles") << &kVehicles << 20 << 15;
        QTest::newRow("Air Units") << &kAirUnits << 5 << 15;
        QTest::newRow("Naval Units") << &kNavalUnits << 2 << 15;
        QTest::newRow("Buildings") << &kBuildings << 22 << 15;
    }

private slots:
    void sizes_data() { addCategoryRows(); }
    void sizes() {
        QFETCH(const Category*, category);
        QFETCH(int, unitCount);
        QFETCH(int, fieldCount);
        QCOMPARE(static_cast<int>(category->units.size()), unitCount);
        QCOMPARE(static_cast<int>(category->fields.size()), fieldCount);
        QCOMPARE(static_cast<int>(category->offsets.size()), unitCount * fieldCount);
    }

    // Within a row the fields lie in field order; an absent field is held as 0.
    void offsetsRiseWithinEachRow_data() { addCategoryRows(); }
    void offsetsRiseWithinEachRow() {
        QFETCH(const Category*, category);
        for (int unit = 0; category->hasUnit(unit); ++unit) {
            const auto row = category->row(unit);
            std::int32_t previous = 0;
            int present = 0;
            for (std::size_t f = 0; f < category->fields.size(); ++f) {
                const Field& field = category->fields[f];
                const QString where =
                    toQString(category->units[unit]) + " / " + toQString(field.name);
                if (!isPresent(field, unit)) {
                    QVERIFY2(row[f] == 0, qPrintable(where));
                    continue;
                }
                ++present;
                QVERIFY2(row[f] > previous, qPrintable(where));
                previous = row[f];
            }
            QVERIFY(present >= 4);
        }
    }

    void wordsOverlapNoOtherField_data() { addCategoryRows(); }
    void wordsOverlapNoOtherField() {
        QFETCH(const Category*, category);
        for (int unit = 0; category->hasUnit(unit); ++unit) {
            const auto row = category->row(unit);
            std::set<std::int32_t> taken;
            for (std::size_t f = 0; f < category->fields.size(); ++f)
                if (isPresent(category->fields[f], unit))
                    taken.insert(row[f]);
            for (std::size_t f = 0; f < category->fields.size(); ++f) {
                const Field& field = category->fields[f];
                if (isPresent(field, unit) && isWord(field, unit))
                    QVERIFY2(!taken.contains(row[f] + 1),
                             qPrintable(toQString(category->units[unit]) + " / " +
                                        toQString(field.name)));
            }
        }
    }

    void wallsHaveFourFields() {
        for (const char* wall : {"Sandbag", "Fence", "Concrete Wall"}) {
            const int unit =
                indexOf(kBuildings.units, wall, [](std::string_view name) { return name; });
            QVERIFY2(unit >= 0, wall);
            QStringList present;
            for (const Field& field : kBuildings.fields)
                if (isPresent(field, unit))
                    present << toQString(field.name);
            QCOMPARE(present, QStringList({"Build Level", "Cost", "Hit Points", "Buildable"}));
        }
    }

    // Offsets from the game's modding notes, looked up by unit and field name.
    void knownOffsets_data() {
        QTest::addColumn<const Category*>("category");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("word");
        QTest::newRow("Minigunner Speed") << &kInfantry << "Minigunner"
                                          << "Speed" << 256132 << false;
        QTest::newRow("Minigunner Cost") << &kInfantry << "Minigunner"
                                         << "Cost" << 256149 << false;
        QTest::newRow("Grenadier Cost") << &kInfantry << "Grenadier"
                                        << "Cost" << 256225 << true;
        QTest::newRow("Rocket Infantry Sight") << &kInfantry << "Rocket Infantry"
                                               << "Sight" << 256312 << false;
        QTest::newRow("Commando Tech Level") << &kInfantry << "Commando"
                                             << "Tech Level" << 256689 << false;
        QTest::newRow("Mammoth Tank Cost") << &kVehicles << "Mammoth Tank"
                                           << "Cost" << 683928 << true;
        QTest::newRow("Light Tank Cost") << &kVehicles << "Light Tank"
                                         << "Cost" << 683680 << true;
        QTest::newRow("Triceratops Cost") << &kVehicles << "Triceratops"
                                          << "Cost" << 685537 << false;
        QTest::newRow("Stealth Tank Hit Points") << &kVehicles << "Stealth Tank"
                                                 << "Hit Points" << 683566 << false;
        QTest::newRow("Viceroid Secondary Weapon") << &kVehicles << "Viceroid"
                                                   << "Secondary Weapon" << 683296 << false;
        QTest::newRow("Stegosaurus Tech Level") << &kVehicles << "Stegosaurus"
                                                << "Tech Level" << 685956 << false;
        QTest::newRow("Concrete Wall Buildable") << &kBuildings << "Concrete Wall"
                                                 << "Buildable" << 48040 << false;
        QTest::newRow("Sandbag Cost") << &kBuildings << "Sandbag"
                                      << "Cost" << 47783 << false;
        QTest::newRow("Temple of NOD Power Req.") << &kBuildings << "Temple of NOD"
                                                  << "Power Req." << 40210 << true;
        QTest::newRow("Power Plant Power Made") << &kBuildings << "Power Plant"
                                                << "Power Made" << 42052 << false;
        QTest::newRow("Adv. Power Plant Power Made") << &kBuildings << "Adv. Power Plant"
                                                     << "Power Made" << 42180 << true;
        QTest::newRow("Silo Tiberium Storage") << &kBuildings << "Silo"
                                               << "Tiberium Storage" << 41390 << true;
        QTest::newRow("Repair Bay Tech Level") << &kBuildings << "Repair Bay"
                                               << "Tech Level" << 43052 << false;
        QTest::newRow("HoverCraft Speed") << &kNavalUnits << "HoverCraft"
                                          << "Speed" << 684152 << false;
        QTest::newRow("A-10 Speed") << &kAirUnits << "A-10"
                                    << "Speed" << 2136 << false;
    }
    void knownOffsets() {
        QFETCH(const Category*, category);
        QFETCH(QString, unit);
        QFETCH(QString, field);
        QFETCH(int, offset);
        QFETCH(bool, word);
        const int u = indexOf(category->units, unit, [](std::string_view name) { return name; });
        const int f = indexOf(category->fields, field, [](const Field& x) { return x.name; });
        QVERIFY(u >= 0);
        QVERIFY(f >= 0);
        QCOMPARE(category->row(u)[static_cast<std::size_t>(f)], offset);
        QCOMPARE(isWord(category->fields[static_cast<std::size_t>(f)], u), word);
    }
};

QM_REGISTER_TEST(OffsetTablesTest);
#include "offset_tables_test.moc"
