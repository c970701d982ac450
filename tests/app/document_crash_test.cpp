// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's writes through its game document, a SAVE and Default All, stopped in a child
// process at every call that changes a file, as a crash or a kill stops the editor: the game
// file is wholly old or wholly new (or, with a second name, held in part and named so),
// default.dat whole, the history's account true, and the editor opened next settles what
// is left, says so once, and undoes the right write.
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/document/game_document.h"
#include "crash_child.h"
#include "file_bytes.h"
#include "gamefile/game_files.h"
#include "history/actions.h"
#include "history/history_reading.h"
#include "recording_messages.h"
#include "stats/categories.h"
#include "statsfile/field_ref.h"
#include "statsfile/unit_names.h"
#include "temp_dir.h"
#include "test_registry.h"
#include "tools/sample_game.h"

namespace fs = std::filesystem;
using Kind = RecordingMessages::Kind;

namespace {

enum class Writer { Save, DefaultAll };
// The game file as each write leaves it: A a SAVE of the APC's Speed, B one of the Mammoth
// Tank's Cost and Speed, fields apart, so that in place they are two runs of bytes.
enum class State { Base, AfterA, AfterB };

qm::statsfile::FieldRef field(std::string_view unit, std::string_view name) {
    std::string why;
    const auto found = qm::statsfile::unitNamed("Vehicles: " + std::string(unit), why);
    return {found->category, found->unit, *qm::statsfile::fieldNamed(*found->category, name)};
}

struct Folder {
    qmtest::Bytes game;
    std::optional<qmtest::Bytes> backup;
    std::optional<qmtest::Bytes> history;
};

// The editor's document on a game folder, as the editor opens it.
struct Editor {
    explicit Editor(const fs::path& folder)
        : document(messages, qmtest::apiPath(folder / qm::kGameFileName),
                   qmtest::apiPath(folder / qm::kBackupFileName),
                   qmtest::apiPath(folder / qm::kHistoryFileName)) {
        document.open();
    }
    // A SAVE of the unit's fields, as the page's SAVE asks the document for it.
    GameDocument::WriteResult save(std::string_view unit,
                                   std::initializer_list<std::pair<std::string_view, int>> values) {
        const auto compute = [&](const std::vector<std::uint8_t>& current) {
            auto bytes = current;
            for (const auto& [name, value] : values)
                qm::statsfile::setStoredValue(bytes, field(unit, name),
                                              static_cast<std::uint16_t>(value));
            return std::optional(std::move(bytes));
        };
        const auto chosen = field(unit, "Cost");
        return document.write(compute,
                              {.what = QStringLiteral("save"),
                               .done = {},
                               .tellInPlace = false,
                               .action = qm::history::saveOf(qm::history::kEditorProgram,
                                                             qm::stats::kVehicles, chosen.unit)},
                              GameDocument::Request(GameDocument::Cause::Save, nullptr));
    }
    void write(Writer writer) {
        if (writer == Writer::Save)
            save("Mammoth Tank", {{"Cost", 1234}, {"Speed", 33}});
        else
            document.restore();
    }

    RecordingMessages messages;
    GameDocument document;
};

bool eachByteOneOf(const qmtest::Bytes& bytes, const qmtest::Bytes& a, const qmtest::Bytes& b) {
    if (bytes.size() != a.size() || bytes.size() != b.size())
        return false;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != a[i] && bytes[i] != b[i])
            return false;
    return true;
}

class CrashFolder {
public:
    explicit CrashFolder(bool secondName) : secondName_(secondName) {
        qm::sample::writeSampleGame(qmtest::apiPath(game()));
    }
    fs::path path() const { return dir_.path(); }
    fs::path game() const { return dir_ / qm::kGameFileName; }
    fs::path backup() const { return dir_ / qm::kBackupFileName; }
    fs::path history() const { return dir_ / qm::kHistoryFileName; }
    fs::path other() const { return dir_ / "other.exe"; }

    Folder capture() const {
        Folder folder{qmtest::readFile(game()), std::nullopt, std::nullopt};
        if (fs::exists(backup()))
            folder.backup = qmtest::readFile(backup());
        if (fs::exists(history()))
            folder.history = qmtest::readFile(history());
        return folder;
    }
    // Everything goes, what a stopped run left included, and the folder is as captured.
    void restore(const Folder& folder) const {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(path()))
            names.push_back(entry.path());
        for (const auto& name : names)
            fs::remove(name);
        qmtest::writeFile(game(), folder.game);
        if (folder.backup)
            qmtest::writeFile(backup(), *folder.backup);
        if (folder.history)
            qmtest::writeFile(history(), *folder.history);
        if (secondName_)
            fs::create_hard_link(game(), other());
    }

private:
    qmtest::TempDir dir_;
    bool secondName_;
};

} // namespace

class DocumentCrashTest : public QObject {
    Q_OBJECT
private slots:
    void everyStopLeavesOneWriteWholeAndTheEditorUndoesTheRightOne_data() {
        QTest::addColumn<int>("writer");
        QTest::addColumn<bool>("secondName");
        QTest::newRow("SAVE renamed") << int(Writer::Save) << false;
        QTest::newRow("SAVE in place") << int(Writer::Save) << true;
        QTest::newRow("Default All renamed") << int(Writer::DefaultAll) << false;
        QTest::newRow("Default All in place") << int(Writer::DefaultAll) << true;
    }
    void everyStopLeavesOneWriteWholeAndTheEditorUndoesTheRightOne() {
        QFETCH(int, writer);
        QFETCH(bool, secondName);
        const auto write = [writer](const fs::path& folder) {
            Editor editor(folder);
            editor.write(Writer(writer));
        };
        qmtest::runIfCrashChild(write);

        CrashFolder folder(secondName);
        std::map<State, qmtest::Bytes> states;
        states[State::Base] = qmtest::readFile(folder.game());
        {
            Editor editor(folder.path());
            editor.save("APC", {{"Speed", 201}});
            states[State::AfterA] = qmtest::readFile(folder.game());
            if (Writer(writer) == Writer::DefaultAll) {
                editor.write(Writer::Save);
                states[State::AfterB] = qmtest::readFile(folder.game());
            }
        }
        if (secondName)
            fs::create_hard_link(folder.game(), folder.other());
        const Folder start = folder.capture();
        const State before = Writer(writer) == Writer::Save ? State::AfterA : State::AfterB;
        const State after = Writer(writer) == Writer::Save ? State::AfterB : State::Base;
        const std::size_t entriesBefore =
            qm::history::readHistory(qmtest::apiPath(folder.history()), states.at(before))
                .entries.size();
        // The next undo takes back this write where it counts as done, else the one before.
        const State ifWritten = before;
        const State ifNot = Writer(writer) == Writer::Save ? State::Base : State::AfterA;
        {
            Editor editor(folder.path());
            editor.write(Writer(writer));
            if (!states.contains(after))
                states[after] = qmtest::readFile(folder.game());
            QCOMPARE(qmtest::readFile(folder.game()), states.at(after));
        }
        const std::vector<std::string> child = {"DocumentCrashTest",
                                                std::string(QTest::currentTestFunction()) + ":" +
                                                    QTest::currentDataTag()};

        int tried = 0;
        bool sawInPart = false;
        for (int point = 1;; ++point) {
            folder.restore(start);
            const auto end = qmtest::runKilledAt(point, folder.path(), write, child);
            QVERIFY2(end != qmtest::ChildEnd::Failed, qPrintable(QString::number(point)));
            if (end == qmtest::ChildEnd::Finished)
                break;
            ++tried;
            const QByteArray where = "stopped at point " + QByteArray::number(point);
            const auto game = qmtest::readFile(folder.game());
            QVERIFY2(qmtest::readFile(folder.backup()) == states.at(State::Base), where);
            const bool inPart = game != states.at(before) && game != states.at(after);
            sawInPart = sawInPart || inPart;
            if (secondName) {
                QVERIFY2(eachByteOneOf(game, states.at(before), states.at(after)), where);
                QVERIFY2(fs::equivalent(folder.game(), folder.other()), where);
            } else {
                QVERIFY2(!inPart, where + ": neither wholly old nor wholly new");
            }
            // The history's account of the write is what the game file holds.
            const auto read = qm::history::readHistory(qmtest::apiPath(folder.history()), game);
            QVERIFY2(read.problems.empty(), where);
            QVERIFY2(read.entries.size() >= entriesBefore, where);
            const qm::history::Entry* entry =
                read.entries.size() > entriesBefore ? &read.entries[entriesBefore] : nullptr;
            if (game == states.at(after))
                QVERIFY2(entry != nullptr && entry->written, where);
            if (game == states.at(before))
                QVERIFY2(entry == nullptr || !entry->written, where);
            QVERIFY2(entry == nullptr ? !inPart : entry->inPart == inPart, where);

            // The editor opened next settles it, says so once, and undoes the right write.
            Editor next(folder.path());
            int told = 0;
            for (const QString& text : next.messages.texts(Kind::Message))
                told += text.contains(QStringLiteral("was cut short")) ? 1 : 0;
            QVERIFY2(told == (inPart ? 1 : 0), where);
            QVERIFY2(next.messages.texts(Kind::ErrorBox).isEmpty(), where);
            QVERIFY2(next.document.undo() == GameDocument::WriteResult::Written, where);
            const State undone = game == states.at(before) ? ifNot : ifWritten;
            QVERIFY2(qmtest::readFile(folder.game()) == states.at(undone),
                     where + ": not the write it should undo");
            for (const auto& each : qm::history::readHistory(qmtest::apiPath(folder.history()),
                                                             qmtest::readFile(folder.game()))
                                        .entries)
                QVERIFY2(!each.inPart, where);
            QVERIFY2(qmtest::tempLeftovers(folder.path()).empty(), where);
        }
        QVERIFY(tried > 0);
        QCOMPARE(sawInPart, secondName);
        qInfo("%s: %d kill points tried, %d passed", QTest::currentDataTag(), tried, tried);
    }
};

QM_REGISTER_TEST(DocumentCrashTest);

#include "document_crash_test.moc"
