#include <QTest>
#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "game_dir.h"
#include "gamefile/file_error.h"
#include "gamefile/game_file.h"
#include "gamefile/platform.h"
#include "stats/category.h"
#include "stats/page_view.h"
#include "stats/range_error.h"
#include "stats/record_transfer.h"
#include "test_registry.h"

using namespace qm::stats;

namespace {

// A page without widgets. It keeps each control's state in a map, behaves as the real
// controls do where the transfer relies on it (clamping, lists of a given length), and
// records the calls in order.
class FakePage final : public PageView {
public:
    int unit = -1;
    std::map<std::string, std::optional<std::int32_t>> numbers;
    std::map<std::string, int> limits;
    std::map<std::string, int> entries;
    std::map<std::string, bool> checks;
    std::map<std::string, bool> enabled; // a control not named here is enabled
    std::map<std::string, int> listSizes{{"Armour", 5}, {"Weapon", 26}, {"Type", 5}};

    QStringList calls;         // what changed the page, in order
    mutable QStringList reads; // which controls a save looked at

    int selectedUnit() const override { return unit; }

    void setNumber(std::string_view control, int value) override {
        note("number", control, value);
        const int limit = limitOf(control);
        numbers[std::string(control)] = limit == 0 ? value : std::clamp(value, 0, limit);
    }
    std::optional<std::int32_t> number(std::string_view control) const override {
        reads << name(control);
        const auto found = numbers.find(std::string(control));
        return found == numbers.end() ? std::optional<std::int32_t>(0) : found->second;
    }
    void setLimit(std::string_view control, int limit) override {
        note("limit", control, limit);
        limits[std::string(control)] = limit;
    }
    void selectEntry(std::string_view control, int index) override {
        note("entry", control, index);
        const int size = listSizes.at(std::string(control));
        entries[std::string(control)] = index >= 0 && index < size ? index : -1;
    }
    int selectedEntry(std::string_view control) const override {
        reads << name(control);
        const auto found = entries.find(std::string(control));
        return found == entries.end() ? -1 : found->second;
    }
    void setChecked(std::string_view control, bool checked) override {
        note("checked", control, checked ? 1 : 0);
        checks[std::string(control)] = checked;
    }
    bool isChecked(std::string_view control) const override {
        reads << name(control);
        const auto found = checks.find(std::string(control));
        return found != checks.end() && found->second;
    }
    void setEnabled(std::string_view control, bool on) override {
        enabled[std::string(control)] = on;
    }

    int limitOf(std::string_view control) const {
        const auto found = limits.find(std::string(control));
        return found == limits.end() ? 0 : found->second;
    }
    bool isEnabled(const std::string& control) const {
        const auto found = enabled.find(control);
        return found == enabled.end() || found->second;
    }

private:
    static QString name(std::string_view control) {
        return QString::fromUtf8(control.data(), static_cast<qsizetype>(control.size()));
    }
    void note(const char* what, std::string_view control, int value) {
        calls << QStringLiteral("%1 %2 %3").arg(QLatin1String(what), name(control)).arg(value);
    }
};

// A small category with every kind of field and every width, limit and presence rule:
// "Scout" and "Tank" differ in which numbers are words, "Wall" lacks most fields.
constexpr UnitSet kWall = units({2});
constexpr std::string_view kUnits[] = {"Scout", "Tank", "Wall"};
// clang-format off
constexpr Field kFields[] = {
    {.name = "Speed", .kind = FieldKind::Number, .controls = {"Speed"}, .label = "SpeedLabel"},
    {.name = "Armour", .kind = FieldKind::Armour, .controls = {"Armour"},
     .label = "ArmourLabel", .absentFor = kWall},
    {.name = "Weapon", .kind = FieldKind::Weapon, .controls = {"Weapon"},
     .label = "WeaponLabel", .absentFor = kWall},
    {.name = "Side", .kind = FieldKind::Side, .controls = {"Gdi", "Nod"}, .absentFor = kWall},
    {.name = "Power", .kind = FieldKind::Number, .controls = {"Power"}, .label = "PowerLabel",
     .wordFor = units({1}), .limit = LimitRule::BeforeLoad, .limitKeptFor = kWall,
     .absentFor = kWall},
    {.name = "Storage", .kind = FieldKind::Number, .controls = {"Storage"},
     .label = "StorageLabel", .wordFor = units({0}), .limit = LimitRule::BeforeLoad},
    {.name = "Cost", .kind = FieldKind::Number, .controls = {"Cost"}, .label = "CostLabel",
     .wordFor = units({0, 1}), .limit = LimitRule::AtField},
    {.name = "Type", .kind = FieldKind::Construction, .controls = {"Type"}, .label = "TypeLabel",
     .absentFor = kWall},
    {.name = "Buildable", .kind = FieldKind::Flag, .controls = {"Buildable"}},
    {.name = "Landable", .kind = FieldKind::InvertedFlag, .controls = {"Landable"},
     .absentFor = kWall},
    {.name = "Tech", .kind = FieldKind::Number, .controls = {"Tech"}, .label = "TechLabel"},
};
constexpr std::int32_t kOffsets[] = {
    1000, 1001, 1002, 1003, 1004, 1005, 1008, 1011, 1012, 1013, 1014, // Scout
    2000, 2001, 2002, 2003, 2004, 2007, 2008, 2011, 2012, 2013, 2014, // Tank
    3000, 0,    0,    0,    0,    3002, 3004, 0,    3006, 0,    3008, // Wall
};
// clang-format on
const Category kTestCategory{"Page", "Chooser", "Saved", kUnits, kFields, kOffsets};

constexpr int kScout = 0;
constexpr int kTank = 1;
constexpr int kWallUnit = 2;

const std::string kAbsentFromWalls[] = {"Armour", "ArmourLabel", "Weapon",  "WeaponLabel",
                                        "Gdi",    "Nod",         "Power",   "PowerLabel",
                                        "Type",   "TypeLabel",   "Landable"};
const std::string kOnEveryUnit[] = {"Speed",     "SpeedLabel", "Storage", "StorageLabel", "Cost",
                                    "CostLabel", "Buildable",  "Tech",    "TechLabel"};

// The game file of a temporary game directory, open.
struct OpenGame {
    OpenGame() { file.open(); }
    GameDir dir;
    qm::GameFile file{dir.gamePath().toStdString()};
};

void patch(QByteArray& bytes, qint64 offset, std::initializer_list<int> values) {
    for (int value : values)
        bytes[offset++] = static_cast<char>(value);
}

// A page for "Scout" whose every value fits.
void fillScout(FakePage& page) {
    page.unit = kScout;
    page.numbers = {{"Speed", 200}, {"Power", 255}, {"Storage", -5}, {"Cost", 30000}, {"Tech", 0}};
    page.entries = {{"Armour", -1}, {"Weapon", 25}, {"Type", 4}};
    page.checks = {{"Gdi", true}, {"Nod", false}, {"Buildable", true}, {"Landable", true}};
}

} // namespace

class RecordTransferTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { qm::os::clearFaults(); }

    void loadSetsEveryFieldInFieldOrder() {
        OpenGame game;
        game.dir.setBytesAt(1000,
                            {12, 3, 255, 250, 40, 0x2C, 0x01, 0xEE, 0x10, 0x27, 0xEE, 6, 2, 0, 7});
        FakePage page;
        page.unit = kScout;
        loadRecord(kTestCategory, kTestCategory.row(kScout), game.file, page);
        QCOMPARE(page.calls, QStringList({
                                 "number Speed 12",
                                 "entry Armour 2",
                                 "entry Weapon 25",
                                 "checked Gdi 0",
                                 "checked Nod 1",
                                 "number Power 40",
                                 "number Storage 300",
                                 "limit Cost 30000",
                                 "number Cost 10000",
                                 "entry Type 3",
                                 "checked Buildable 1",
                                 "checked Landable 1",
                                 "number Tech 7",
                             }));
    }

    // Words are little-endian and signed; bytes are unsigned.
    void wordsRoundTrip_data() {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("value");
        QTest::newRow("300") << 0x2C << 0x01 << 300;
        QTest::newRow("32767") << 0xFF << 0x7F << 32767;
        QTest::newRow("-32768") << 0x00 << 0x80 << -32768;
        QTest::newRow("-1") << 0xFF << 0xFF << -1;
        QTest::newRow("-5") << 0xFB << 0xFF << -5;
    }
    void wordsRoundTrip() {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, value);
        OpenGame game;
        game.dir.setBytesAt(1005, {low, high}); // Scout's Storage, a word without a limit
        game.dir.setBytesAt(1000, {0xFF});      // Speed, a byte
        FakePage page;
        page.unit = kScout;
        loadRecord(kTestCategory, kTestCategory.row(kScout), game.file, page);
        QCOMPARE(page.numbers.at("Storage"), value);
        QCOMPARE(page.numbers.at("Speed"), 255);

        fillScout(page);
        page.numbers["Storage"] = value;
        game.dir.setBytesAt(1005, {0, 0});
        saveRecord(kTestCategory, kTestCategory.row(kScout), game.file, page);
        QCOMPARE(game.dir.bytesAt(1005, 2), QList<int>({low, high}));
    }

    void saveWritesEveryFieldAtItsOffset() {
        OpenGame game;
        QByteArray expected = game.dir.gameBytes();
        FakePage page;
        fillScout(page);
        saveRecord(kTestCategory, kTestCategory.row(kScout), game.file, page);
        patch(expected, 1000, {200, 0, 255, 249, 255, 0xFB, 0xFF});
        patch(expected, 1008, {0x30, 0x75});
        patch(expected, 1011, {8, 1, 0, 0});
        QCOMPARE(game.dir.gameBytes(), expected);

        // The same controls for "Tank": Power becomes a word, Storage a byte.
        page.unit = kTank;
        page.numbers["Power"] = 300;
        page.numbers["Storage"] = 200;
        saveRecord(kTestCategory, kTestCategory.row(kTank), game.file, page);
        patch(expected, 2000, {200, 0, 255, 249, 0x2C, 0x01});
        patch(expected, 2007, {200, 0x30, 0x75});
        patch(expected, 2011, {8, 1, 0, 0});
        QCOMPARE(game.dir.gameBytes(), expected);
    }

    // Whatever field fails, and however late in the row, the file is left as it was.
    void failingFieldWritesNothing_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("number"); // a numeric control, else a code list
        QTest::addColumn<bool>("parses"); // false: the numeric text is not a number
        QTest::addColumn<int>("value");
        QTest::newRow("Speed 256") << "Speed" << true << true << 256;
        QTest::newRow("Speed -1") << "Speed" << true << true << -1;
        QTest::newRow("Speed not a number") << "Speed" << true << false << 0;
        QTest::newRow("Weapon without selection") << "Weapon" << false << true << -1;
        QTest::newRow("Power a byte here") << "Power" << true << true << 256;
        QTest::newRow("Storage 32768") << "Storage" << true << true << 32768;
        QTest::newRow("Storage -32769") << "Storage" << true << true << -32769;
        QTest::newRow("Cost 40000") << "Cost" << true << true << 40000;
        QTest::newRow("Type without selection") << "Type" << false << true << -1;
        QTest::newRow("last field, Tech 256") << "Tech" << true << true << 256;
        QTest::newRow("last field, Tech not a number") << "Tech" << true << false << 0;
    }
    void failingFieldWritesNothing() {
        QFETCH(QString, control);
        QFETCH(bool, number);
        QFETCH(bool, parses);
        QFETCH(int, value);
        OpenGame game;
        const QByteArray before = game.dir.gameBytes();
        FakePage page;
        fillScout(page);
        if (!number)
            page.entries[control.toStdString()] = value;
        else if (parses)
            page.numbers[control.toStdString()] = value;
        else
            page.numbers[control.toStdString()] = std::nullopt;
        QVERIFY_THROWS_EXCEPTION(
            RangeError, saveRecord(kTestCategory, kTestCategory.row(kScout), game.file, page));
        QCOMPARE(game.dir.gameBytes(), before);
    }

    void limitsBeforeLoad_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("power");
        QTest::addColumn<int>("storage");
        QTest::newRow("Scout") << kScout << 255 << 30000;
        QTest::newRow("Tank") << kTank << 30000 << 255;
        QTest::newRow("Wall keeps Power's limit") << kWallUnit << 1234 << 255;
    }
    void limitsBeforeLoad() {
        QFETCH(int, unit);
        QFETCH(int, power);
        QFETCH(int, storage);
        FakePage page;
        page.limits = {{"Speed", 1234}, {"Power", 1234}, {"Storage", 1234}, {"Cost", 1234}};
        applyLimitsBeforeLoad(kTestCategory, unit, page);
        QCOMPARE(page.limitOf("Power"), power);
        QCOMPARE(page.limitOf("Storage"), storage);
        // A fixed limit, and one the load sets itself, are not touched here.
        QCOMPARE(page.limitOf("Speed"), 1234);
        QCOMPARE(page.limitOf("Cost"), 1234);
        QCOMPARE(page.calls.filter("limit Power").isEmpty(), unit == kWallUnit);
    }

    void limitSetAtTheFieldBeforeItsValue_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("costOffset");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("shown");
        // 31000 stored as a word; the wall reads only its low byte, 0x18.
        QTest::newRow("word") << kScout << 1008 << 30000 << 30000;
        QTest::newRow("byte") << kWallUnit << 3004 << 255 << 0x18;
    }
    void limitSetAtTheFieldBeforeItsValue() {
        QFETCH(int, unit);
        QFETCH(int, costOffset);
        QFETCH(int, limit);
        QFETCH(int, shown);
        OpenGame game;
        game.dir.setBytesAt(costOffset, {0x18, 0x79});
        FakePage page;
        page.unit = unit;
        loadRecord(kTestCategory, kTestCategory.row(unit), game.file, page);
        const QString setLimit = QStringLiteral("limit Cost %1").arg(limit);
        QCOMPARE(page.calls.filter("limit "), QStringList({setLimit}));
        const auto at = page.calls.indexOf(setLimit);
        QVERIFY(at > 0);
        QVERIFY2(page.calls.at(at - 1).startsWith("number Storage"),
                 qPrintable(page.calls.join('|')));
        QCOMPARE(page.calls.at(at + 1),
                 QStringLiteral("number Cost %1").arg(unit == kScout ? 31000 : 0x18));
        QCOMPARE(page.numbers.at("Cost"), shown);
    }

    // A wall's absent fields are read from the file's first byte and decoded by their kind.
    void absentFieldsReadFromOffsetZero_data() {
        QTest::addColumn<int>("firstByte");
        QTest::addColumn<int>("armour");
        QTest::addColumn<int>("weapon");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("landable");
        QTest::newRow("77") << 77 << -1 << -1 << 1 << false;
        QTest::newRow("4") << 4 << 3 << 4 << 2 << false;
        QTest::newRow("0") << 0 << -1 << 0 << 0 << true;
    }
    void absentFieldsReadFromOffsetZero() {
        QFETCH(int, firstByte);
        QFETCH(int, armour);
        QFETCH(int, weapon);
        QFETCH(int, type);
        QFETCH(bool, landable);
        OpenGame game;
        game.dir.setBytesAt(0, {firstByte});
        game.dir.setBytesAt(3000, {9, 0xEE, 200, 0xEE, 150, 0xEE, 1, 0xEE, 50});
        FakePage page;
        page.unit = kWallUnit;
        page.checks = {{"Gdi", true}, {"Nod", false}};
        page.entries = {{"Type", 1}};
        page.limits = {{"Power", 30000}};
        loadRecord(kTestCategory, kTestCategory.row(kWallUnit), game.file, page);

        QCOMPARE(page.entries.at("Armour"), armour);
        QCOMPARE(page.entries.at("Weapon"), weapon);
        QCOMPARE(page.entries.at("Type"), type);
        QCOMPARE(page.numbers.at("Power"), firstByte);
        QCOMPARE(page.checks.at("Landable"), landable);
        // No side code among these bytes: the boxes stay as they were.
        QVERIFY(page.calls.filter("checked Gdi").isEmpty());
        QCOMPARE(page.checks.at("Gdi"), true);
        QCOMPARE(page.checks.at("Nod"), false);
        // The present fields come from the wall's own offsets, numbers as bytes.
        QCOMPARE(page.numbers.at("Speed"), 9);
        QCOMPARE(page.numbers.at("Storage"), 200);
        QCOMPARE(page.numbers.at("Cost"), 150);
        QCOMPARE(page.checks.at("Buildable"), true);
        QCOMPARE(page.numbers.at("Tech"), 50);

        for (const std::string& control : kAbsentFromWalls)
            QVERIFY2(!page.isEnabled(control), control.c_str());
        for (const std::string& control : kOnEveryUnit)
            QVERIFY2(page.isEnabled(control), control.c_str());

        page.unit = kScout;
        loadRecord(kTestCategory, kTestCategory.row(kScout), game.file, page);
        for (const std::string& control : kAbsentFromWalls)
            QVERIFY2(page.isEnabled(control), control.c_str());
        for (const std::string& control : kOnEveryUnit)
            QVERIFY2(page.isEnabled(control), control.c_str());
    }

    void wallSaveWritesOnlyItsOwnFields() {
        OpenGame game;
        QByteArray expected = game.dir.gameBytes();
        FakePage page;
        page.unit = kWallUnit;
        // The absent fields hold values that could not be saved; they must not be read.
        page.numbers = {
            {"Speed", 9}, {"Storage", 250}, {"Cost", 255}, {"Tech", 99}, {"Power", std::nullopt}};
        page.entries = {{"Armour", 300}, {"Weapon", -1}, {"Type", -1}};
        page.checks = {{"Buildable", false}, {"Landable", true}, {"Gdi", true}};
        saveRecord(kTestCategory, kTestCategory.row(kWallUnit), game.file, page);
        patch(expected, 3000, {9});
        patch(expected, 3002, {250});
        patch(expected, 3004, {255});
        patch(expected, 3006, {0});
        patch(expected, 3008, {99});
        QCOMPARE(game.dir.gameBytes(), expected);
        QCOMPARE(page.reads, QStringList({"Speed", "Storage", "Cost", "Buildable", "Tech"}));

        // A wall's Cost is a byte.
        page.numbers["Cost"] = 256;
        QVERIFY_THROWS_EXCEPTION(
            RangeError, saveRecord(kTestCategory, kTestCategory.row(kWallUnit), game.file, page));
        QCOMPARE(game.dir.gameBytes(), expected);
    }

    void fileFailuresStopTheTransfer() {
        OpenGame game;
        const QByteArray before = game.dir.gameBytes();
        FakePage page;
        fillScout(page);
        page.calls.clear();

        // A byte read at the end of the file finds nothing.
        std::array<std::int32_t, 11> pastTheEnd{};
        pastTheEnd.fill(static_cast<std::int32_t>(before.size()));
        try {
            loadRecord(kTestCategory, pastTheEnd, game.file, page);
            QFAIL("no failure");
        } catch (const qm::FileError& failure) {
            QCOMPARE(failure.code(), 100);
        }
        QVERIFY(page.calls.isEmpty());

        // A write refused by the system stops the save there; earlier fields stay written.
        qm::os::injectFault(qm::os::Step::Write, 5, 3);
        try {
            saveRecord(kTestCategory, kTestCategory.row(kScout), game.file, page);
            QFAIL("no failure");
        } catch (const qm::FileError& failure) {
            QCOMPARE(failure.code(), 5);
            QCOMPARE(QString(failure.what()), QString("File access denied"));
        }
        QByteArray expected = before;
        patch(expected, 1000, {200, 0});
        QCOMPARE(game.dir.gameBytes(), expected);

        game.file.close();
        try {
            saveRecord(kTestCategory, kTestCategory.row(kScout), game.file, page);
            QFAIL("no failure");
        } catch (const qm::FileError& failure) {
            QCOMPARE(failure.code(), 103);
        }
        QCOMPARE(game.dir.gameBytes(), expected);
    }
};

QM_REGISTER_TEST(RecordTransferTest);
#include "record_transfer_test.moc"
