// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// history, undo and redo on the command line, a row for every exit status of each.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "gamefile/game_file.h"
#include "row_name.h"

namespace {

// The entries' times, which the clock sets, as TIME: the 26 characters after "#N " at a
// line's start.
std::string withoutTimes(std::string text) {
    // Replaces the time of each entry so that listings can be compared with fixed text. In "#12 "
    // at a line's start, the digits end at index 3 and the 26 characters from index 4 become
    // "TIME".
    constexpr std::size_t kTime = 26;
    // Each round handles one line, with at on its first character. The replacement lies after at,
    // so the search for the line's end still works on the shortened text.
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        if (text[at] == '#') {
            // Finds the first character after the number. The conditions below ask for at least
            // one digit, then a space, enough text for a time, and a digit where the time starts;
            // any other line beginning with "#" stays as it is.
            const auto space = text.find_first_not_of("0123456789", at + 1);
            if (space != std::string::npos && space > at + 1 && text[space] == ' ' &&
                text.size() > space + kTime &&
                std::isdigit(static_cast<unsigned char>(text[space + 1])))
                text.replace(space + 1, kTime, "TIME");
        }
        // The last line may have no line break. Without this exit, npos + 1 would wrap to 0 and
        // the loop would start over from the top for ever.
        if (text.find('\n', at) == std::string::npos)
            break;
    }
    return text;
}

// A game whose APC was changed by an import, then by a reset to the backup: two entries.
class HistoryCommandTest : public GameDirTest {
protected:
    void SetUp() override {
        GameDirTest::SetUp();
        setBytesAt(kApcSpeed, {23});
        setBytesAt(kApcCost, {0x14, 0x05}); // 1300
        // Read after both fields are set and then written as the backup, so undoing the import and
        // resetting to the backup both lead to these same bytes.
        original_ = gameBytes();
        ASSERT_TRUE(writeFile(backupPath(), original_));
        writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\nCost = -300\n");
        // This import becomes entry #1, which the tests below refer to by number. If it fails,
        // GoogleTest does not run the test body.
        ASSERT_EQ(run({"import", "mod.ini"}).status, 0);
        imported_ = gameBytes();
    }
    // Speed is a single byte at its offset. Cost is a signed word, low byte first: 0x14 + 5 * 256
    // = 1300.
    static constexpr std::size_t kApcSpeed = 685268;
    static constexpr std::size_t kApcCost = 685289;
    qmtest::Bytes original_;
    // The game file as the import left it, with Speed 201 and Cost -300. Tests compare with it
    // where a command must change nothing, or where a redo must bring the import back.
    qmtest::Bytes imported_;
};

TEST_F(HistoryCommandTest, listsTheEntriesNewestLastWithWhatEachChanged) {
    // The reset becomes entry #2 and the undo, which takes the newest change, becomes #3. The
    // values thus go from 1300 to -300, back to 1300, and to -300 again.
    ASSERT_EQ(run({"reset", "Vehicles: APC"}).status, 0);
    ASSERT_EQ(run({"undo"}).status, 0);
    const RunResult all = run({"history"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.err, "");
    // Kept apart from the first entry because the shorter listing below must repeat it unchanged.
    // Cost comes before Speed although mod.ini names them the other way round.
    const std::string second =
        "\n#2 TIME quartermaster-cli: reset of \"Vehicles: APC\" (2 fields)\n"
        "[Vehicles: APC]\n"
        "Cost = 1300 ; was -300\n"
        "Speed = 23 ; was 201\n"
        "; undone by #3\n";
    const std::string third = "\n#3 TIME quartermaster-cli: undo of #2 (2 fields)\n"
                              "[Vehicles: APC]\n"
                              "Cost = -300 ; was 1300\n"
                              "Speed = 201 ; was 23\n";
    EXPECT_EQ(withoutTimes(all.out), "; quartermaster-cli 0.4: the history of vantor95.exe\n"
                                     "\n#1 TIME quartermaster-cli: import of mod.ini (2 fields)\n"
                                     "[Vehicles: APC]\n"
                                     "Cost = -300 ; was 1300\n"
                                     "Speed = 201 ; was 23\n" +
                                         second + third);

    // The limit picks the newest two entries but keeps them oldest first, and the heading is still
    // printed.
    const RunResult newest = run({"history", "-n", "2"});
    ASSERT_EQ(newest.status, 0) << newest.err;
    EXPECT_EQ(withoutTimes(newest.out),
              "; quartermaster-cli 0.4: the history of vantor95.exe\n" + second + third);
}

TEST_F(HistoryCommandTest, aDamagedHistoryIsListedAsFarAsItCanBeReadAndNamed) {
    std::string text = readText("quartermaster-history.txt");
    text.replace(text.find("Speed = 201"), 5, "Sped");
    writeText("quartermaster-history.txt", text + "garbage\n");
    const RunResult result = run({"history"});
    // Damage is reported on standard error but is no failure: whatever can be read is still
    // listed.
    EXPECT_EQ(result.status, 0);
    // The line after the entry's outcome is no entry's, and leaves the entry as it is.
    EXPECT_EQ(result.err, "quartermaster-cli: quartermaster-history.txt:7: entry #1: \"Sped = 201 "
                          "; was 23\": \"Sped\" is not a field of Vehicles: APC; it cannot be "
                          "undone\n"
                          "quartermaster-cli: quartermaster-history.txt:9: line 9 belongs to no "
                          "entry; skipped\n");
    EXPECT_NE(result.out.find("; cut off or changed by hand in the history: it cannot be undone\n"),
              std::string::npos)
        << result.out;
    // And a write still goes on after it.
    EXPECT_EQ(run({"reset", "Vehicles: APC"}).status, 0);
    // The reset takes its values from the backup, so it reaches the original bytes even though
    // entry #1 can no longer be undone.
    EXPECT_EQ(gameBytes(), original_);
}

// One command line and all that must come of it. Each row gets its own SetUp, so each starts with
// the import as its only entry and an undo is recorded as #2.
struct StatusRow {
    std::string name;
    std::vector<std::string> args;
    int status;
    std::string err; // standard error, exactly
    // Chooses between the fixture's two snapshots: true expects the bytes from before the import,
    // which only an undo that is carried out brings back, and false expects those the import left.
    bool changesGame;
};

class CommandStatusTest : public HistoryCommandTest,
                          public ::testing::WithParamInterface<StatusRow> {};

TEST_P(CommandStatusTest, exitsWithItsStatusAndSaysWhy) {
    const RunResult result = run(GetParam().args);
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    // Compared whole, so an unexpected extra warning fails a row even when its status is right.
    EXPECT_EQ(result.err, GetParam().err);
    EXPECT_EQ(gameBytes(), GetParam().changesGame ? original_ : imported_);
}

using qmtest::PrintTo;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, CommandStatusTest, ::testing::Values(
    StatusRow{"history", {"history", "-n", "1"}, 0, "", false},
    StatusRow{"history_n_zero", {"history", "-n", "0"}, 2,
              "quartermaster-cli: -n takes a number of entries above 0, not \"0\"\n"
              "Try 'quartermaster-cli history --help'.\n", false},
    StatusRow{"history_n_missing", {"history", "-n"}, 2,
              "quartermaster-cli: -n needs the number of entries to list\n"
              "Try 'quartermaster-cli history --help'.\n", false},
    StatusRow{"undo", {"undo"}, 0, "Undid #1 (import of mod.ini) as #2: 2 fields in 1 unit.\n", true},
    StatusRow{"undo_numbered", {"undo", "#1"}, 0,
              "Undid #1 (import of mod.ini) as #2: 2 fields in 1 unit.\n", true},
    StatusRow{"undo_dry_run", {"undo", "1", "--dry-run"}, 0,
              "Would change 2 fields in 1 unit; nothing was written.\n", false},
    StatusRow{"undo_no_such_entry", {"undo", "7"}, 1,
              "quartermaster-cli: The history has no entry #7.\nNothing was written.\n", false},
    StatusRow{"undo_not_a_number", {"undo", "seven"}, 2,
              "quartermaster-cli: \"seven\" is not the number of an entry\n"
              "Try 'quartermaster-cli undo --help'.\n", false},
    StatusRow{"undo_two_entries", {"undo", "1", "2"}, 2,
              "quartermaster-cli: unexpected argument \"2\"\n"
              "Try 'quartermaster-cli undo --help'.\n", false},
    StatusRow{"redo_nothing", {"redo"}, 1,
              "quartermaster-cli: There is no undo in the history left to redo.\n"
              "Nothing was written.\n", false},
    StatusRow{"redo_option", {"redo", "--all"}, 2,
              "quartermaster-cli: unknown option \"--all\"\n"
              "Try 'quartermaster-cli redo --help'.\n", false}),
    qmtest::RowName());
// clang-format on

TEST_F(HistoryCommandTest, undoThenRedoGiveBackTheBytesAndADryRunWritesNothing) {
    // The preview goes to standard output with the value an undo would write first and the present
    // one after "now".
    const RunResult dry = run({"undo", "--dry-run"});
    ASSERT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, "; quartermaster-cli 0.4: what undoing #1 (import of mod.ini) would change "
                       "in vantor95.exe\n"
                       "\n[Vehicles: APC]\n"
                       "Cost = 1300 ; now -300\n"
                       "Speed = 23 ; now 201\n");
    EXPECT_EQ(gameBytes(), imported_);
    ASSERT_EQ(run({"undo"}).status, 0);
    EXPECT_EQ(gameBytes(), original_);
    const RunResult redone = run({"redo"});
    ASSERT_EQ(redone.status, 0) << redone.err;
    // The numbers also show that the dry run left no entry: the import is #1, the undo #2 and the
    // redo #3. A recorded dry run would have made this #4.
    EXPECT_EQ(redone.err, "Redid #1 (import of mod.ini) as #3: 2 fields in 1 unit.\n");
    EXPECT_EQ(gameBytes(), imported_);
    // The redo has used up the only undo there was, so a second one finds nothing to do and ends
    // with status 1.
    const RunResult nothing = run({"redo"});
    EXPECT_EQ(nothing.status, 1);
}

TEST_F(HistoryCommandTest, anUndoOverAFieldChangedSinceIsRefusedNamingBothValues) {
    // Written straight into the file, so the history still says that Speed became 201. The undo
    // compares the present values with what the entry wrote and finds 99.
    setBytesAt(kApcSpeed, {99}); // by a program that keeps no history
    const auto changed = gameBytes();
    const RunResult result = run({"undo"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "quartermaster-cli: #1 cannot be undone: vantor95.exe no longer holds "
                          "what it wrote:\n"
                          "  Vehicles: APC: Speed is 99 now, not 201\n"
                          "Nothing was written.\n");
    // Cost still holds the -300 that the import wrote and could be undone by itself. The undo is
    // all or nothing, so it stays as well.
    EXPECT_EQ(gameBytes(), changed);
}

TEST_F(HistoryCommandTest, aFileFailureIsStatusThree) {
    {
        qm::GameFile editor(gamePath().string());
        editor.open();
        for (const auto& args :
             {std::vector<std::string>{"undo"}, std::vector<std::string>{"redo"}}) {
            // With no undo in the history, redo would normally end with status 1. Here it gives 3
            // like undo, so the open game file is reported ahead of having nothing to redo.
            const RunResult result = run(args);
            EXPECT_EQ(result.status, 3) << args[0];
        }
        const RunResult result = run({"undo"});
        EXPECT_EQ(result.err, "quartermaster-cli: vantor95.exe: The game file is open in the "
                              "editor. Close it there first; nothing was changed.\n");
        EXPECT_EQ(gameBytes(), imported_);
    }
    // A history that cannot be read is named, not the game file.
    std::filesystem::remove(dir() / "quartermaster-history.txt");
    // A folder under the history's name exists but cannot be read as a file. This fails for root
    // too, which a file without read permission would not.
    std::filesystem::create_directory(dir() / "quartermaster-history.txt");
    for (const auto& args : {std::vector<std::string>{"undo"}, std::vector<std::string>{"history"},
                             std::vector<std::string>{"undo", "--dry-run"}}) {
        const RunResult result = run(args);
        EXPECT_EQ(result.status, 3) << args[0];
        // Only the start is compared: it must name the history, while the rest of the message is
        // left open.
        EXPECT_TRUE(result.err.starts_with("quartermaster-cli: quartermaster-history.txt: "))
            << result.err;
        EXPECT_EQ(gameBytes(), imported_);
    }
    // The history is still a folder at this point, yet the messages below name the game file: that
    // it is missing is reported before the unreadable history.
    std::filesystem::remove(gamePath());
    for (const auto& args :
         {std::vector<std::string>{"history"}, std::vector<std::string>{"undo", "--dry-run"}}) {
        const RunResult result = run(args);
        EXPECT_EQ(result.status, 3) << args[0];
        EXPECT_EQ(result.err, "quartermaster-cli: vantor95.exe: File not found.\n") << args[0];
    }
}

} // namespace
