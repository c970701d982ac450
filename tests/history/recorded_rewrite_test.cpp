// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Recording writes: the entry ahead and its confirmation, a fault or a crash at every
// step, the cap, and histories that are cut off or changed by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gamefile/file_error.h"
#include "gamefile/platform.h"
#include "history/entry_text.h"
#include "history/history_file.h"
#include "history/history_reading.h"
#include "history/undo.h"
#include "history_fixture.h"
#include "row_name.h"
#include "stats/categories.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using qm::history::Entry;
using qm::os::Step;

// Makes recorded writes in a real game folder, interrupts them, and checks that the history and
// the game file still tell the same story. A write puts its entry into the history, flushes it on
// another thread, changes the game file and then adds an outcome line. Tests break that path with
// injected faults, a child process that dies, or history text edited by hand. An entry left
// without an outcome is settled by the next write, so several tests make one more write and look
// at both entries.
const qm::history::Action kSave =
    qm::history::saveOf(qm::history::kEditorProgram, qm::stats::kVehicles, 3);

class RecordedRewriteTest : public HistoryTest {};

TEST_F(RecordedRewriteTest, writesTheEntryAheadAndConfirmsItOnceWritten) {
    const auto cost = field("Vehicles", "Light Tank", "Cost");
    const auto speed = field("Vehicles", "Light Tank", "Speed");
    // The starting values are set outside the history, so the entry's "was 600" and "was 8" are
    // known and its number is 1.
    setField(cost, 600);
    setField(speed, 8);
    const auto before = gameBytes();
    // Seen by the caller's own hook just before the rename: the entry is there (and on
    // disk) before the game file changes.
    std::string aheadOfTheWrite;
    int entry = 0;
    qm::history::recordedRewrite(
        kHistory, kSave,
        [&](const std::vector<std::uint8_t>& current) {
            auto bytes = current;
            qm::statsfile::setStoredValue(bytes, cost, 700);
            qm::statsfile::setStoredValue(bytes, speed, 9);
            return std::optional(bytes);
        },
        {.afterLock = {},
         .afterBackup = {},
         .beforeRename = [&] { aheadOfTheWrite = historyText(); },
         .beforeWriteInPlace = {}},
        gameRewrite(), &entry);
    EXPECT_EQ(entry, 1);
    EXPECT_EQ(fieldValue(cost), 700);

    const std::string text = historyText();
    ASSERT_TRUE(text.starts_with(qm::history::fileHeadingText())) << text;
    // The time comes from the clock, so it is cut out of the text: the 26 characters after "#1 ",
    // which is three long. The rest of the entry can then be compared exactly.
    const std::string time = text.substr(text.find("#1 ") + 3, 26);
    const std::string entryText = "\n#1 " + time +
                                  " quartermaster: SAVE of \"Vehicles: Light Tank\" (2 fields)\n"
                                  "[Vehicles: Light Tank]\n"
                                  "Cost = 700 ; was 600\n"
                                  "Speed = 9 ; was 8\n";
    // The two texts differ by the outcome line alone. Had it been there before the rename, a crash
    // at that moment would leave the history claiming a write that never happened.
    EXPECT_EQ(aheadOfTheWrite, qm::history::fileHeadingText() + entryText);
    EXPECT_EQ(text, aheadOfTheWrite + "#1 written\n");
    // Whatever the bytes say: it is confirmed in the history.
    const auto read = qm::history::readHistory(kHistory, before);
    ASSERT_EQ(read.entries.size(), 1U);
    EXPECT_TRUE(read.entries[0].written && read.entries[0].confirmed);
}

TEST_F(RecordedRewriteTest, aWriteThatChangesNothingIsNotRecorded) {
    const auto cost = field("Vehicles", "Light Tank", "Cost");
    // Stores the value the field already holds, so the new bytes equal the old. No number is given
    // out and the history file is not even created.
    EXPECT_EQ(write(kSave, {{cost, fieldValue(cost)}}), 0);
    EXPECT_FALSE(std::filesystem::exists(game_.path() / kHistory));
}

TEST_F(RecordedRewriteTest, aHistoryThatCannotBeWrittenStopsTheWriteBeforeItBegins) {
    // A directory under the history's name cannot be opened as a file, which makes the history
    // fail without an injected fault.
    std::filesystem::create_directory(game_.path() / kHistory);
    const auto before = gameBytes();
    const auto cost = field("Vehicles", "Light Tank", "Cost");
    try {
        write(kSave, {{cost, 1234}});
        FAIL() << "no HistoryNotWritten";
    } catch (const qm::history::HistoryNotWritten& error) {
        EXPECT_EQ(error.historyPath(), kHistory);
    }
    EXPECT_EQ(gameBytes(), before);
}

TEST_F(RecordedRewriteTest, anEntryLeftOpenIsSettledByTheNextWriteAgainstWhatItFound) {
    const auto cost = field("Vehicles", "Light Tank", "Cost");
    const auto speed = field("Vehicles", "Light Tank", "Speed");
    setField(cost, 600);
    setField(speed, 8);
    const auto base = gameBytes();
    auto written = base;
    qm::statsfile::setStoredValue(written, cost, 700);
    // Builds an entry without its outcome line, the state a crash leaves between writing the entry
    // and confirming it.
    const auto open = [&](int number, const qm::statsfile::FieldRef& ref, std::uint16_t before,
                          std::uint16_t after) {
        return qm::history::entryText(number, "2026-12-17 22:03:11 +01:00", kSave,
                                      std::vector{qm::statsfile::Change{ref, before, after}});
    };
    // #4 crashed after its write, #5 before it: neither confirmed.
    setHistoryText(qm::history::fileHeadingText() + open(4, cost, 600, 700));
    setGameBytes(written);
    auto read = history();
    ASSERT_EQ(read.entries.size(), 1U);
    // The file holds 700, the value the entry was to write, so it counts as written although no
    // line confirms it.
    EXPECT_TRUE(read.entries[0].written);
    EXPECT_FALSE(read.entries[0].confirmed);

    // The open entry is settled against the bytes found before this write changes them, and its
    // outcome line goes in ahead of the new entry. Numbering continues from the open entry: 4,
    // then 5.
    EXPECT_EQ(write(kSave, {{speed, 20}}), 5);
    EXPECT_NE(historyText().find("Cost = 700 ; was 600\n#4 written\n\n#5 "), std::string::npos)
        << historyText();

    setHistoryText(qm::history::fileHeadingText() + open(5, speed, 8, 9));
    // Speed is back at 8, the entry's old value and not its new 9, so the next write has to settle
    // #5 as "not written".
    setGameBytes(base);
    EXPECT_EQ(write(kSave, {{cost, 900}}), 6);
    EXPECT_NE(historyText().find("Speed = 9 ; was 8\n#5 not written\n\n#6 "), std::string::npos)
        << historyText();
    read = history();
    ASSERT_EQ(read.entries.size(), 2U);
    EXPECT_FALSE(read.entries[0].written);
    // Confirmed means that the outcome is on record, whichever it was, so an entry can be
    // confirmed and not written.
    EXPECT_TRUE(read.entries[0].confirmed);
    EXPECT_TRUE(read.entries[1].written);
}

// A fault at the n-th call of a step, or a crash just before it: afterwards the history
// claims the write exactly when the game file holds it, and the next write is recorded.
struct StepRow {
    const char* name;
    Step step;
    // False lets the call fail with an error that the program handles; true ends the process just
    // before the call, so no cleanup runs.
    bool crash;
};
using qmtest::PrintTo;

// Takes the parameter through WithParamInterface because HistoryTest already derives from
// testing::Test, and TestWithParam would bring in a second copy of that base.
class WriteAheadStepTest : public HistoryTest, public ::testing::WithParamInterface<StepRow> {
protected:
    // Whether the history and the game file agree on the write that set Cost to `cost`.
    void expectAgreement(const std::vector<std::uint8_t>& base, std::uint16_t cost,
                         const std::string& where, bool otherWritesSince = false) {
        const auto now = gameBytes();
        // The field alone decides whether the write took place, so the answer still holds after
        // later writes to other fields.
        const bool inFile = fieldValue(costRef_) == cost;
        EXPECT_TRUE(otherWritesSince || now == base || inFile)
            << where << ": the game file is neither before nor after";
        const auto read = history();
        // Searches all entries, as the interrupted one is no longer the last once another write
        // has followed.
        const bool claimed =
            std::any_of(read.entries.begin(), read.entries.end(), [&](const Entry& e) {
                return e.written &&
                       std::any_of(e.changes.begin(), e.changes.end(), [&](const auto& c) {
                           return c.ref.offset() == costRef_.offset() && c.after == cost;
                       });
            });
        // Equality catches both errors: an entry that claims a write the file lacks, and a write
        // in the file that no entry claims.
        EXPECT_EQ(claimed, inFile) << where << "\n" << historyText();
    }
    // The write of Cost 777 with the step's `nth` call failing; whether it came to that call.
    bool failedAt(int nth) {
        // The action only notes that the nth call was made; the fault armed for the same call
        // makes it fail. Without the note, a fault never reached would look like a write that
        // survived it.
        bool hit = false;
        qm::os::injectAction(
            GetParam().step, [&] { hit = true; }, nth);
        qm::os::injectFault(GetParam().step, qm::kDiskFull, nth);
        try {
            // Whether the write throws is left open, since a failing step may or may not stop it.
            // What counts is the agreement checked afterwards.
            write(kSave, {{costRef_, 777}});
        } catch (const std::exception&) {
        }
        // The checks and the next write go through the same steps and must not meet this fault.
        qm::os::clearFaults();
        return hit;
    }

    // The same write in a child process that dies just before the step's `nth` call, as a
    // power cut would stop it: no handle closed, no temporary file removed.
    bool crashedAt(int nth) {
#ifdef _WIN32
        (void)nth;
        return false; // not reached: skipped above
#else
        // Differs from the 0 with which the child ends when the write finishes or throws without
        // coming to the nth call, so the parent can tell the two apart.
        constexpr int kDied = 42;
        const pid_t child = ::fork();
        if (child == 0) {
            // _exit runs no destructors and no exit handlers, so locks, handles and temporary
            // files are left as they are at that moment.
            qm::os::injectAction(
                GetParam().step, [] { ::_exit(kDied); }, nth);
            try {
                write(kSave, {{costRef_, 777}});
            } catch (...) {
            }
            ::_exit(0);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        // A child ended by a signal did not exit normally and does not count as having reached the
        // call.
        return WIFEXITED(status) && WEXITSTATUS(status) == kDied;
#endif
    }

    const qm::statsfile::FieldRef costRef_ = field("Vehicles", "Light Tank", "Cost");
};

TEST_P(WriteAheadStepTest, leavesTheHistoryAndTheGameFileInAgreement) {
#ifdef _WIN32
    if (GetParam().crash)
        GTEST_SKIP() << "a crash is a child process's, which takes fork";
#endif
    const auto speed = field("Vehicles", "Light Tank", "Speed");
    // One finished write comes first, so the interrupted one adds to an existing history.
    ASSERT_EQ(write(kSave, {{speed, 40}}), 1);
    const auto base = gameBytes();
    const std::string baseHistory = historyText();

    int reached = 0;
    // Moves the failure one call further each round, until the write no longer comes to an nth
    // call. If a step is called three times, rounds 1 to 3 are checked and round 4 ends the loop;
    // 40 only bounds it.
    for (int nth = 1; nth <= 40; ++nth) {
        // Both files go back together. Restoring one alone would start the round with a history
        // and a game file that already disagree.
        setGameBytes(base);
        setHistoryText(baseHistory);
        const std::string where = std::string(GetParam().name) + " call " + std::to_string(nth);
        const bool hit = GetParam().crash ? crashedAt(nth) : failedAt(nth);
        if (!hit)
            break;
        ++reached;
        expectAgreement(base, 777, where);
        // The next write goes on, and settles this one for good.
        ASSERT_NE(write(kSave, {{speed, static_cast<std::uint16_t>(nth)}}), 0) << where;
        // Speed takes the round's number, so a value left over from the round before would be
        // noticed.
        EXPECT_EQ(fieldValue(speed), nth) << where;
        // Speed has changed by now, so the file can no longer equal the base; only the agreement
        // about Cost is still checked.
        expectAgreement(base, 777, where + ", after the next write", true);
    }
    // A step that was never reached has tested nothing, so it is reported as skipped and not as
    // passed.
    if (reached == 0)
        GTEST_SKIP() << "a recorded write makes no call of this step here";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryStep, WriteAheadStepTest, ::testing::Values(
    StepRow{"OpenExisting", Step::OpenExisting, false}, StepRow{"OpenExisting", Step::OpenExisting, true},
    StepRow{"CreateExclusive", Step::CreateExclusive, false}, StepRow{"CreateExclusive", Step::CreateExclusive, true},
    StepRow{"Seek", Step::Seek, false}, StepRow{"Seek", Step::Seek, true},
    StepRow{"Read", Step::Read, false}, StepRow{"Read", Step::Read, true},
    StepRow{"Write", Step::Write, false}, StepRow{"Write", Step::Write, true},
    StepRow{"FlushToDisk", Step::FlushToDisk, false}, StepRow{"FlushToDisk", Step::FlushToDisk, true},
    StepRow{"Close", Step::Close, false}, StepRow{"Close", Step::Close, true},
    StepRow{"FileSize", Step::FileSize, false}, StepRow{"FileSize", Step::FileSize, true},
    StepRow{"CopyPermissions", Step::CopyPermissions, false}, StepRow{"CopyPermissions", Step::CopyPermissions, true},
    StepRow{"RenameReplace", Step::RenameReplace, false}, StepRow{"RenameReplace", Step::RenameReplace, true},
    StepRow{"OpenForReading", Step::OpenForReading, false}, StepRow{"OpenForReading", Step::OpenForReading, true},
    StepRow{"FlushDirectory", Step::FlushDirectory, false}, StepRow{"FlushDirectory", Step::FlushDirectory, true},
    StepRow{"ResolveLink", Step::ResolveLink, false}, StepRow{"ResolveLink", Step::ResolveLink, true},
    StepRow{"NamesOpenFile", Step::NamesOpenFile, false}, StepRow{"NamesOpenFile", Step::NamesOpenFile, true},
    StepRow{"Lock", Step::Lock, false}, StepRow{"Lock", Step::Lock, true},
    StepRow{"LinkCount", Step::LinkCount, false}, StepRow{"LinkCount", Step::LinkCount, true},
    StepRow{"SameOwner", Step::SameOwner, false}, StepRow{"SameOwner", Step::SameOwner, true},
    StepRow{"FlushInBackground", Step::FlushInBackground, false}, StepRow{"FlushInBackground", Step::FlushInBackground, true}),
    [](const ::testing::TestParamInfo<StepRow>& row) {
        // A step's two rows share a name and test names must be unique, hence SeekFault and
        // SeekCrash.
        return std::string(row.param.name) + (row.param.crash ? "Crash" : "Fault");
    });
// clang-format on

// The entry's flush runs on a thread of its own while the rewrite writes its new copy; the
// game file changes (the rename, or the first byte written into it, when it has a second
// name) only once that flush is done, and not at all when it fails.
struct ChangeRow {
    const char* name;
    // Gives the game file a hard link. Replacing it by a rename would leave that link on the old
    // file, so such a file is written in place.
    bool secondName;
    Step change; // the call that first changes the game file, once the entry is written
};

class EntryFlushTest : public HistoryTest, public ::testing::WithParamInterface<ChangeRow> {
protected:
    void SetUp() override {
        if (GetParam().secondName)
            std::filesystem::create_hard_link(game_.gamePath(), game_.path() / "second.exe");
    }
    // The write of Cost 777, with `atChange` run just before the game file first changes.
    void writeCost(const std::function<void()>& atChange) {
        // The action is armed from the afterBackup hook, so calls of the same step made before
        // that point do not set it off.
        qm::history::recordedRewrite(
            kHistory, kSave,
            [&](const std::vector<std::uint8_t>& current) {
                auto bytes = current;
                qm::statsfile::setStoredValue(bytes, costRef_, 777);
                return std::optional(bytes);
            },
            {.afterLock = {},
             .afterBackup = [&] { qm::os::injectAction(GetParam().change, atChange); },
             .beforeRename = {},
             .beforeWriteInPlace = {}},
            gameRewrite());
    }
    // Temporary files are known by ".tmp-" in their names; one that remains is a copy the stopped
    // write failed to remove.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& file : std::filesystem::directory_iterator(game_.path()))
            if (file.path().filename().string().find(".tmp-") != std::string::npos)
                names.push_back(file.path().filename().string());
        return names;
    }

    const qm::statsfile::FieldRef costRef_ = field("Vehicles", "Light Tank", "Cost");
};

TEST_P(EntryFlushTest, theGameFileChangesOnlyOnceTheEntrysFlushIsDone) {
    // A flush slow enough for the rewrite to overtake it, were it not waited for.
    std::atomic<bool> flushing{false};
    // The flag turns true only after the pause, on the flush's side, and is read on the rewrite's
    // side, which is why it is atomic.
    qm::os::injectAction(Step::FlushInBackground, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        flushing = true;
    });
    bool waited = false;
    // Copies the flag at the moment the game file is about to change. It would still be false if
    // the rewrite had not waited.
    writeCost([&] { waited = flushing; });
    EXPECT_TRUE(waited);
    EXPECT_EQ(fieldValue(costRef_), 777);
    const auto read = history();
    ASSERT_EQ(read.entries.size(), 1U);
    EXPECT_TRUE(read.entries[0].written && read.entries[0].confirmed);
}

TEST_P(EntryFlushTest, aFlushThatFailsMidWayStopsTheWriteWithNothingChanged) {
    const auto before = gameBytes();
    qm::os::injectFault(Step::FlushInBackground, qm::kDiskFull);
    bool changed = false;
    try {
        // The change must not even be attempted, so the flag has to stay false as well as the
        // bytes staying the same.
        writeCost([&] { changed = true; });
        FAIL() << "no HistoryNotWritten";
    } catch (const qm::history::HistoryNotWritten& error) {
        EXPECT_EQ(error.code(), qm::kDiskFull);
        EXPECT_EQ(error.historyPath(), kHistory);
        EXPECT_FALSE(error.notMade());
    }
    EXPECT_FALSE(changed);
    EXPECT_EQ(gameBytes(), before);
    if (GetParam().secondName) {
        // Both names must still lead to one file; equal bytes alone would not show that the link
        // had been split.
        EXPECT_TRUE(std::filesystem::equivalent(game_.gamePath(), game_.path() / "second.exe"));
    }
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    // The write at the end of this test flushes its own entry and would otherwise risk the same
    // fault.
    qm::os::clearFaults();
    // The entry stays open, and counts as not written; the history's lock was let go.
    const auto read = history();
    ASSERT_EQ(read.entries.size(), 1U);
    EXPECT_FALSE(read.entries[0].written || read.entries[0].confirmed);
    // Number 2 shows that the failed write's entry kept its number, and that the lock can be taken
    // again.
    EXPECT_EQ(write(kSave, {{costRef_, 778}}), 2);
}

INSTANTIATE_TEST_SUITE_P(BothWays, EntryFlushTest,
                         ::testing::Values(ChangeRow{"renamed", false, Step::RenameReplace},
                                           ChangeRow{"inPlace", true, Step::Write}),
                         [](const ::testing::TestParamInfo<ChangeRow>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(RecordedRewriteTest, overItsCapTheHistoryKeepsItsNewestEntriesAndSaysSo) {
    const auto cost = field("Vehicles", "Light Tank", "Cost");
    std::string text = qm::history::fileHeadingText();
    int number = 0;
    // Stops within 100 bytes of the cap. An entry of this kind is longer than that, its heading
    // line and unit line alone taking about 110, so the next write has to go over.
    while (text.size() < qm::history::kHistoryCap - 100) {
        ++number;
        // Each entry changes Cost from its own number to the next. At well over 100 bytes apiece,
        // 1 MiB holds some thousands of them, which fits in 16 bits.
        text += qm::history::entryText(
            number, "2026-12-17 22:03:11 +01:00", kSave,
            std::vector{qm::statsfile::Change{cost, static_cast<std::uint16_t>(number),
                                              static_cast<std::uint16_t>(number + 1)}});
        text += qm::history::outcomeLine(number, true);
    }
    setHistoryText(text);
    ASSERT_EQ(write(kSave, {{cost, 4321}}), number + 1);

    const std::string kept = historyText();
    EXPECT_LE(kept.size(), qm::history::kHistoryCap);
    // Bounds the loss from the other side: getting under the cap must not throw away more than
    // about half of it.
    EXPECT_GE(kept.size(), qm::history::kHistoryCap / 2);
    const auto read = history();
    EXPECT_EQ(read.problems.size(), 0U) << read.problems.front().what;
    ASSERT_FALSE(read.entries.empty());
    // Shows that something was dropped; the next line ties the number in the note to the oldest
    // entry actually present.
    EXPECT_GT(read.firstKept, 1);
    EXPECT_EQ(read.entries.front().number, read.firstKept);
    EXPECT_EQ(read.entries.back().number, number + 1);
    EXPECT_TRUE(read.entries.back().written);
    EXPECT_TRUE(
        kept.starts_with(qm::history::fileHeadingText() + qm::history::droppedNote(read.firstKept)))
        << kept.substr(0, 400);
    // The space after the 1 keeps #10 or #1000 from matching. Entry 1 and its outcome line both
    // begin this way, so neither may remain.
    EXPECT_EQ(kept.find("\n#1 "), std::string::npos);

    // The dropped ones are named as dropped, and numbering goes on.
    try {
        qm::history::planUndo(kHistory, gameBytes(), qm::history::kCliProgram, 1);
        FAIL() << "undid a dropped entry";
    } catch (const qm::history::UndoRefused& refused) {
        EXPECT_EQ(refused.reason(), qm::history::UndoRefused::Reason::NoSuchEntry);
        EXPECT_EQ(std::string(refused.what()), "The history has no entry #1. Entries before #" +
                                                   std::to_string(read.firstKept) +
                                                   " were dropped to keep it under 1 MiB.");
    }
    // The numbers run on from the newest entry and are not counted from those kept, so a dropped
    // number is not given out again.
    EXPECT_EQ(write(kSave, {{cost, 4000}}), number + 2);
}

// Only the history's end is read for a write or an undo: an entry longer than what is read
// first, left open by a crash after its write, is still settled, numbered after and undone.
TEST_F(RecordedRewriteTest, anEntryLongerThanTheEndReadFirstIsReadWhole) {
    const auto base = gameBytes();
    Values values;
    const auto& vehicles = qm::stats::kVehicles;
    // Collects each field of each vehicle to make one very long entry. Flipping the lowest bit
    // guarantees that a value differs from the old one, as 8 becomes 9 and 9 becomes 8, so none is
    // left out as unchanged.
    for (int unit = 0; unit < static_cast<int>(vehicles.units.size()); ++unit)
        for (const auto& ref : qm::statsfile::fieldsOf(vehicles, unit))
            values.emplace_back(
                ref, static_cast<std::uint16_t>(qm::statsfile::storedValue(base, ref) ^ 1));
    ASSERT_EQ(write(qm::history::defaultAll(qm::history::kEditorProgram), values), 1);
    std::string text = historyText();
    // Guards the test's premise: a shorter entry would fit in the part read first and prove
    // nothing.
    ASSERT_GT(text.size(), 2 * static_cast<std::size_t>(qm::history::kNewestTail));
    // The outcome is the last line, so erasing from it to the end leaves the entry open while the
    // game file already holds its values.
    text.erase(text.rfind("#1 written\n"));
    setHistoryText(text);

    const auto commando = field("Infantry", "Commando", "Cost");
    ASSERT_EQ(write(kSave, {{commando, 4321}}), 2);
    EXPECT_NE(historyText().find("\n#1 written\n\n#2 "), std::string::npos);
    EXPECT_EQ(
        qm::history::undo(kHistory, qm::history::kCliProgram, {}, {}, gameRewrite()).step.target,
        2);
    const auto undone =
        qm::history::undo(kHistory, qm::history::kCliProgram, {}, {}, gameRewrite());
    // The second undo goes on to #1 and does not take back the undo just recorded.
    EXPECT_EQ(undone.step.target, 1);
    EXPECT_EQ(undone.step.changes.size(), values.size());
    // Both writes are undone, so the whole file has to match and not just the vehicles' fields.
    EXPECT_EQ(gameBytes(), base);
}

TEST_F(RecordedRewriteTest, aCutOffTailIsNamedOnceNeverCountsAsWrittenAndNewEntriesGoOn) {
    const auto cost = field("Vehicles", "Light Tank", "Cost");
    const auto speed = field("Vehicles", "Light Tank", "Speed");
    setField(speed, 8);
    ASSERT_EQ(write(kSave, {{cost, 700}}), 1);
    const auto afterFirst = gameBytes();
    // #2 was being written ahead when the power went: cut inside its last line, or at a
    // line's end.
    const std::string second = qm::history::entryText(
        2, "2026-12-17 22:03:11 +01:00", kSave,
        std::vector{qm::statsfile::Change{speed, 8, 9}, qm::statsfile::Change{cost, 700, 800}});
    // The first cut takes the last six bytes, which breaks the final line. The second ends at a
    // line break, where each remaining line is intact and only the heading's count of two fields
    // shows that some are missing.
    for (const std::size_t cut : {second.size() - 6, second.rfind("Cost")}) {
        SCOPED_TRACE(cut);
        // When there is no #2, find gives npos and substr keeps the whole text. That holds in both
        // rounds, because the first one puts the history back at its end.
        const std::string firstOnly = historyText().substr(0, historyText().find("\n#2 "));
        setHistoryText(firstOnly + second.substr(0, cut));
        // The cut came while the entry was being written ahead, so the game file still stands as
        // #1 left it.
        setGameBytes(afterFirst);
        auto read = history();
        ASSERT_EQ(read.entries.size(), 2U);
        // Cut off and damaged are kept apart because undo treats them differently: it steps over
        // an entry that was never carried out but refuses a damaged one.
        EXPECT_TRUE(read.entries[1].cutOff);
        EXPECT_FALSE(read.entries[1].damaged);
        EXPECT_FALSE(read.entries[1].written);
        ASSERT_EQ(read.problems.size(), 1U);
        EXPECT_NE(read.problems[0].what.find("entry #2"), std::string::npos)
            << read.problems[0].what;

        // A new write goes on after it, and once that settled it, it is named no more.
        ASSERT_EQ(write(kSave, {{speed, 30}}), 3);
        read = history();
        EXPECT_EQ(read.problems.size(), 0U) << read.problems.front().what;
        ASSERT_EQ(read.entries.size(), 3U);
        EXPECT_FALSE(read.entries[1].written);
        EXPECT_TRUE(read.entries[2].written);
        // Undo steps over it: #3, then #1.
        qm::history::undo(kHistory, qm::history::kCliProgram, {}, {}, gameRewrite());
        // #3 changed only Speed, so undoing it gives exactly the bytes from after #1.
        EXPECT_EQ(gameBytes(), afterFirst);
        const auto undone =
            qm::history::undo(kHistory, qm::history::kCliProgram, {}, {}, gameRewrite());
        EXPECT_EQ(undone.step.target, 1);
        setHistoryText(firstOnly);
    }
}

TEST_F(RecordedRewriteTest, aDamagedMiddleIsNamedAndTheRestIsUsed) {
    const auto cost = field("Vehicles", "Light Tank", "Cost");
    const auto speed = field("Vehicles", "Light Tank", "Speed");
    const auto armour = field("Vehicles", "Light Tank", "Armour");
    const auto base = gameBytes();
    ASSERT_EQ(write(kSave, {{cost, 700}}), 1);
    ASSERT_EQ(write(kSave, {{speed, 9}}), 2);
    ASSERT_EQ(write(kSave, {{armour, 3}}), 3);

    std::string text = historyText();
    const auto speedLine = text.find("Speed = 9");
    // Replaces the five letters of "Speed" with four, leaving a line that is well formed but names
    // no field.
    text.replace(speedLine, 5, "Sped");
    const auto firstEntry = text.find("\n#1 ");
    text.insert(firstEntry + 1, "copied from the forum\nhello\n");
    setHistoryText(text);
    const int strayLine = 4;

    const auto read = history();
    // The damaged entry is still listed in its place, so it keeps its number and the entries
    // around it remain usable.
    ASSERT_EQ(read.entries.size(), 3U);
    EXPECT_FALSE(read.entries[0].damaged);
    EXPECT_TRUE(read.entries[1].damaged);
    EXPECT_FALSE(read.entries[2].damaged);
    ASSERT_EQ(read.problems.size(), 2U);
    EXPECT_EQ(read.problems[0].line, strayLine);
    EXPECT_EQ(read.problems[0].what, "lines 4 to 5 belong to no entry; skipped");
    EXPECT_EQ(read.problems[1].what,
              "entry #2: \"Sped = 9 ; was " +
                  std::to_string(qm::statsfile::storedValue(base, speed)) +
                  "\": \"Sped\" is not a field of Vehicles: Light Tank; it cannot be undone");

    // #3 undoes; #2 is refused by name rather than stepped over; #1 still undoes.
    qm::history::undo(kHistory, qm::history::kCliProgram, {}, {}, gameRewrite());
    try {
        qm::history::undo(kHistory, qm::history::kCliProgram, {}, {}, gameRewrite());
        FAIL() << "undid a damaged entry";
    } catch (const qm::history::UndoRefused& refused) {
        EXPECT_EQ(refused.reason(), qm::history::UndoRefused::Reason::Damaged);
        EXPECT_EQ(refused.entry(), 2);
    }
    // Naming the entry gets past #2, at which an undo without a number stops. Cost can go back
    // because no later entry changed it.
    qm::history::undo(kHistory, qm::history::kCliProgram, 1, {}, gameRewrite());
    EXPECT_EQ(fieldValue(cost), qm::statsfile::storedValue(base, cost));
}

} // namespace
