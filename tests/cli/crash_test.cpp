// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every writer of the command line stopped at every call that changes a file, as a crash or
// a kill stops it: the game file is wholly old or wholly new (or, written in place, held in
// part and named so), default.dat whole or absent, the history's account true, and the next
// command settles what is left and undoes the right write.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/run.h"
#include "cli_fixture.h"
#include "crash_child.h"
#include "gamefile/game_files.h"
#include "history/history_reading.h"
#include "row_name.h"

namespace fs = std::filesystem;

namespace {

const std::string kApc = "[Vehicles: APC]\nSpeed = 201\n";
// Two units far apart: written in place, two runs of bytes, so that a stop between them
// leaves the file holding part of the write.
const std::string kTwoUnits =
    "[Vehicles: Light Tank]\nCost = 700\n[Vehicles: Mammoth Tank]\nHit Points = 900\n";

const std::vector<std::string> kImportA = {"import", "a.ini"};
const std::vector<std::string> kImportB = {"import", "b.ini"};

// The game folder as a crash test puts it back before each run.
struct Folder {
    qmtest::Bytes game;
    std::optional<qmtest::Bytes> backup;
    std::optional<qmtest::Bytes> history;
};

// The states a writer's run is checked against, named after the writes the setup made: A
// imports kApc, B kTwoUnits.
enum class State { Base, AfterA, AfterB };

struct WriterRow {
    std::string name;
    bool inPlace;                                // the game file has a second name (hard link)
    std::vector<std::vector<std::string>> setup; // commands run first
    std::vector<std::string> writer;
    State before;
    State after;                      // once the writer is done
    State undoneIfWritten;            // after the next undo, when the writer's write counts as done
    std::optional<State> undoneIfNot; // nothing: the next undo has nothing left to undo
};

using qmtest::PrintTo;

// The program run on `folder` as a child runs it: what it says goes nowhere.
void runIn(const fs::path& folder, const std::vector<std::string>& command) {
    std::vector<std::string> args = {"-C", qmtest::apiPath(folder)};
    args.insert(args.end(), command.begin(), command.end());
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    qm::cli::Streams io{in, out, err};
    qm::cli::run(args, io);
}

class CrashTest : public GameDirTest, public ::testing::WithParamInterface<WriterRow> {
protected:
    void SetUp() override {
        GameDirTest::SetUp();
        writeText("a.ini", kApc);
        writeText("b.ini", kTwoUnits);
        states_[State::Base] = gameBytes();
    }
    void TearDown() override {
        qm::os::clearFaults();
        GameDirTest::TearDown();
    }

    Folder capture() const {
        Folder folder{gameBytes(), std::nullopt, std::nullopt};
        if (fs::exists(backupPath()))
            folder.backup = readFile(backupPath());
        if (fs::exists(historyPath()))
            folder.history = readFile(historyPath());
        return folder;
    }
    // Everything but the stats files goes, what a stopped run left included.
    void restore(const Folder& folder) const {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(dir()))
            if (entry.path().extension() != ".ini")
                names.push_back(entry.path());
        for (const auto& name : names)
            fs::remove(name);
        ASSERT_TRUE(writeFile(gamePath(), folder.game));
        if (folder.backup) {
            ASSERT_TRUE(writeFile(backupPath(), *folder.backup));
        }
        if (folder.history) {
            ASSERT_TRUE(writeFile(historyPath(), *folder.history));
        }
        if (GetParam().inPlace)
            fs::create_hard_link(gamePath(), secondName());
    }
    fs::path historyPath() const { return dir() / qm::kHistoryFileName; }
    fs::path secondName() const { return dir() / "other.exe"; }

    void runSetup() {
        for (const auto& command : GetParam().setup) {
            ASSERT_EQ(run(command).status, 0) << command.front();
            if (command == std::vector<std::string>{"import", "a.ini"})
                states_[State::AfterA] = gameBytes();
            if (command == std::vector<std::string>{"import", "b.ini"})
                states_[State::AfterB] = gameBytes();
        }
    }

    qm::history::History history() const {
        return qm::history::readHistory(qmtest::apiPath(historyPath()), gameBytes());
    }

    // Checks the folder as a run stopped at `where` left it, then the next undo.
    void checkStopped(const std::string& where, const Folder& start, std::size_t entriesBefore);

    std::map<State, qmtest::Bytes> states_;
};

bool eachByteOneOf(const qmtest::Bytes& bytes, const qmtest::Bytes& a, const qmtest::Bytes& b) {
    if (bytes.size() != a.size() || bytes.size() != b.size())
        return false;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != a[i] && bytes[i] != b[i])
            return false;
    return true;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

void CrashTest::checkStopped(const std::string& where, const Folder& start,
                             std::size_t entriesBefore) {
    SCOPED_TRACE(where);
    const WriterRow& row = GetParam();
    const auto& before = states_.at(row.before);
    const auto& after = states_.at(row.after);
    const auto game = gameBytes();

    // The backup holds the untouched game file, or is not there yet.
    if (fs::exists(backupPath())) {
        EXPECT_EQ(readFile(backupPath()), states_.at(State::Base));
    } else {
        EXPECT_FALSE(start.backup) << "default.dat went";
    }
    if (row.inPlace) {
        EXPECT_TRUE(fs::equivalent(gamePath(), secondName()));
        EXPECT_TRUE(eachByteOneOf(game, before, after)) << "a byte that is neither old nor new";
    } else {
        EXPECT_TRUE(game == before || game == after) << "neither wholly old nor wholly new";
    }
    const bool inPart = game != before && game != after;

    // What the history says of the write is what the game file holds.
    const auto read = history();
    EXPECT_EQ(read.problems.size(), 0U) << read.problems.front().what;
    ASSERT_GE(read.entries.size(), entriesBefore);
    const qm::history::Entry* entry =
        read.entries.size() > entriesBefore ? &read.entries[entriesBefore] : nullptr;
    if (game == after) {
        ASSERT_NE(entry, nullptr) << "the game file holds a write the history lacks";
        EXPECT_TRUE(entry->written);
    } else if (game == before) {
        EXPECT_TRUE(entry == nullptr || !entry->written) << "claims a write the file lacks";
    }
    if (entry != nullptr) {
        EXPECT_EQ(entry->inPart, inPart);
    }
    EXPECT_FALSE(inPart && entry == nullptr);
    if (inPart) {
        const RunResult listed = run({"history"});
        EXPECT_EQ(occurrences(listed.out, "; cut short: vantor95.exe holds part of it"), 1U)
            << listed.out;
        EXPECT_EQ(listed.out.find("not written"), std::string::npos) << listed.out;
    }

    // The next command settles what is left, once, and undoes the right write: a write held
    // in part is finished, so it is that one.
    const bool written = game == after || inPart;
    const RunResult next = run({"undo"});
    EXPECT_EQ(occurrences(next.err, "was cut short"), inPart ? 1U : 0U) << next.err;
    if (inPart) {
        EXPECT_NE(next.err.find("; it is finished now."), std::string::npos) << next.err;
    }
    const std::optional<State> undone = written ? row.undoneIfWritten : row.undoneIfNot;
    if (undone) {
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_TRUE(gameBytes() == states_.at(*undone)) << "not the write it should undo";
    } else {
        EXPECT_EQ(next.status, 1) << next.err;
        EXPECT_TRUE(gameBytes() == before);
    }
    const auto settled = history();
    EXPECT_EQ(settled.problems.size(), 0U) << settled.problems.front().what;
    for (const auto& each : settled.entries)
        EXPECT_FALSE(each.inPart) << "#" << each.number << " is still held in part";
    if (row.inPlace) {
        EXPECT_EQ(readFile(secondName()), gameBytes());
    }
    EXPECT_EQ(qmtest::tempLeftovers(dir()), std::vector<std::string>{});
}

TEST_P(CrashTest, everyStopLeavesOneWriteWholeAndTheNextUndoTakesBackTheRightOne) {
    const WriterRow& row = GetParam();
    const auto writer = [&row](const fs::path& folder) { runIn(folder, row.writer); };
    qmtest::runIfCrashChild(writer);

    runSetup();
    if (row.inPlace)
        fs::create_hard_link(gamePath(), secondName());
    const Folder start = capture();
    const std::size_t entriesBefore = history().entries.size();
    ASSERT_EQ(gameBytes(), states_.at(row.before));
    // The writer once, whole, for what it leaves.
    ASSERT_EQ(run(row.writer).status, 0);
    if (!states_.contains(row.after))
        states_[row.after] = gameBytes();
    ASSERT_EQ(gameBytes(), states_.at(row.after));

    int tried = 0;
    int passed = 0;
    bool sawInPart = false;
    for (int point = 1;; ++point) {
        restore(start);
        const auto end = qmtest::runKilledAt(point, dir(), writer, qmtest::gtestChildArguments());
        ASSERT_NE(end, qmtest::ChildEnd::Failed) << "point " << point;
        if (end == qmtest::ChildEnd::Finished)
            break;
        ++tried;
        sawInPart = sawInPart ||
                    (gameBytes() != states_.at(row.before) && gameBytes() != states_.at(row.after));
        const bool failedBefore = HasFailure();
        checkStopped("stopped at point " + std::to_string(point), start, entriesBefore);
        if (!failedBefore && !HasFailure())
            ++passed;
        if (HasFailure())
            break;
    }
    EXPECT_GT(tried, 0);
    // The hard link's path is the one that can stop between two runs of bytes.
    EXPECT_EQ(sawInPart, row.inPlace);
    RecordProperty("kill_points_tried", tried);
    RecordProperty("kill_points_passed", passed);
    std::cout << "[ crashes  ] " << row.name << ": " << tried << " kill points tried, " << passed
              << " passed\n";
}

std::vector<WriterRow> writerRows() {
    std::vector<WriterRow> rows;
    for (const bool inPlace : {false, true}) {
        const std::string path = inPlace ? " in place" : " renamed";
        rows.push_back({"import" + path,
                        inPlace,
                        {kImportA},
                        kImportB,
                        State::AfterA,
                        State::AfterB,
                        State::AfterA,
                        State::Base});
        rows.push_back({"reset" + path,
                        inPlace,
                        {kImportA, kImportB},
                        {"reset", "Vehicles: Light Tank", "Vehicles: Mammoth Tank"},
                        State::AfterB,
                        State::AfterA,
                        State::AfterB,
                        State::AfterA});
        rows.push_back({"undo" + path,
                        inPlace,
                        {kImportA, kImportB},
                        {"undo"},
                        State::AfterB,
                        State::AfterA,
                        State::Base,
                        State::AfterA});
        rows.push_back({"redo" + path,
                        inPlace,
                        {kImportA, kImportB, {"undo"}},
                        {"redo"},
                        State::AfterA,
                        State::AfterB,
                        State::AfterA,
                        State::Base});
        // No backup and no history yet: this write makes both.
        rows.push_back({"first write" + path,
                        inPlace,
                        {},
                        kImportB,
                        State::Base,
                        State::AfterB,
                        State::Base,
                        std::nullopt});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, CrashTest, ::testing::ValuesIn(writerRows()),
                         qmtest::RowName());

// The settling is a write too, through the same guarded rewrite, and stopped in its turn is
// settled again by the next command: here B, stopped between its two runs of bytes, is
// settled by an export (which settles before it reads; to standard output, so that its
// only writes are the settling's) stopped at each of its points.
class SettlingCrashTest : public CrashTest {};

TEST_P(SettlingCrashTest, aSettlingStoppedAnywhereIsSettledTheSameWayNextTime) {
    const WriterRow& row = GetParam();
    const auto writer = [&row](const fs::path& folder) { runIn(folder, row.writer); };
    const auto importB = [](const fs::path& folder) { runIn(folder, kImportB); };
    // Both children's bodies, told apart by the one the parent stopped.
    qmtest::runIfCrashChild([&](const fs::path& folder) {
        if (fs::exists(folder / "settle"))
            writer(folder);
        else
            importB(folder);
    });

    runSetup();
    fs::create_hard_link(gamePath(), secondName());
    const Folder afterA = capture();
    ASSERT_EQ(run(kImportB).status, 0);
    states_[State::AfterB] = gameBytes();
    // B stopped at the first point that leaves the file holding part of it.
    std::optional<Folder> cutShort;
    for (int point = 1; !cutShort; ++point) {
        restore(afterA);
        ASSERT_EQ(qmtest::runKilledAt(point, dir(), importB, qmtest::gtestChildArguments()),
                  qmtest::ChildEnd::Killed)
            << "no point leaves the game file in part";
        if (gameBytes() != states_.at(State::AfterA) && gameBytes() != states_.at(State::AfterB))
            cutShort = capture();
    }
    const std::size_t entriesBefore = history().entries.size();
    writeText("settle", "");

    int tried = 0;
    int passed = 0;
    for (int point = 1;; ++point) {
        restore(*cutShort);
        writeText("settle", "");
        const auto end = qmtest::runKilledAt(point, dir(), writer, qmtest::gtestChildArguments());
        ASSERT_NE(end, qmtest::ChildEnd::Failed) << "point " << point;
        if (end == qmtest::ChildEnd::Finished)
            break;
        ++tried;
        const bool failedBefore = HasFailure();
        {
            SCOPED_TRACE("settling stopped at point " + std::to_string(point));
            const auto game = gameBytes();
            EXPECT_TRUE(eachByteOneOf(game, states_.at(State::AfterA), states_.at(State::AfterB)));
            EXPECT_EQ(readFile(backupPath()), states_.at(State::Base));
            const auto read = history();
            ASSERT_EQ(read.entries.size(), entriesBefore);
            const auto& b = read.entries.back();
            // Finished or still held in part; never said to be not written.
            EXPECT_EQ(b.inPart, game != states_.at(State::AfterB));
            EXPECT_EQ(b.written, game == states_.at(State::AfterB));
            // The next command finishes it if need be, and then B is the write undone. The
            // player is told unless the history says it was done (as the stopped run would
            // have told it).
            const RunResult next = run({"undo"});
            EXPECT_EQ(next.status, 0) << next.err;
            const bool toldBefore = b.settling == qm::history::Settling::Finished;
            EXPECT_EQ(occurrences(next.err, "was cut short"), toldBefore ? 0U : 1U) << next.err;
            EXPECT_TRUE(gameBytes() == states_.at(State::AfterA));
            const auto settled = history();
            ASSERT_EQ(settled.entries.size(), entriesBefore + 1);
            EXPECT_EQ(settled.entries.back().target, settled.entries[entriesBefore - 1].number);
            EXPECT_TRUE(settled.entries[entriesBefore - 1].written);
            EXPECT_EQ(qmtest::tempLeftovers(dir()), std::vector<std::string>{});
        }
        if (!failedBefore && !HasFailure())
            ++passed;
        if (HasFailure())
            break;
    }
    EXPECT_GT(tried, 0);
    RecordProperty("kill_points_tried", tried);
    RecordProperty("kill_points_passed", passed);
    std::cout << "[ crashes  ] " << row.name << ": " << tried << " kill points tried, " << passed
              << " passed\n";
}

INSTANTIATE_TEST_SUITE_P(InPlace, SettlingCrashTest,
                         ::testing::Values(WriterRow{"settling in place",
                                                     true,
                                                     {kImportA},
                                                     {"export"},
                                                     State::AfterA,
                                                     State::AfterB,
                                                     State::AfterA,
                                                     std::nullopt}),
                         qmtest::RowName());

} // namespace
