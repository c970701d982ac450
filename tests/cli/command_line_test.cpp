// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: help, version, usage errors and -C.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_fixture.h"
#include "row_name.h"
#include "version.h"

namespace {

// Checks what the program answers to its arguments: exit status, both output streams and the files
// it leaves behind. Status 0 means success, 2 a command line that cannot be used, and 3 a file or
// folder that cannot be. Each test starts from a fresh game folder, and run() puts -C with that
// folder ahead of the arguments, so relative names in them are taken from there. The two tables
// feed one test body each, which also compares the game file's bytes before and after the refused
// command.
class CommandLineTest : public GameDirTest {};

TEST_F(CommandLineTest, printsItsVersion) {
    const RunResult result = run({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, std::string("quartermaster-cli ") + QM_VERSION + "\n");
}

TEST_F(CommandLineTest, printsHelpForTheProgramAndEachCommand) {
    // Only the start of the help is fixed here, so its wording further down can change without
    // breaking the test.
    const RunResult program = run({"--help"});
    EXPECT_EQ(program.status, 0);
    EXPECT_TRUE(program.out.starts_with("Usage: quartermaster-cli [-C DIR] COMMAND [ARGS]\n"));
    EXPECT_NE(program.out.find("-C DIR"), std::string::npos);
    // The element type is std::string, not auto, so that the usage text below can be joined to it
    // with +.
    for (const std::string command : {"export", "import", "diff", "reset"}) {
        // Both ways of asking are tried, such as "export --help" and "help export", and must open
        // with the same usage line.
        for (const auto& args : {std::vector<std::string>{command, "--help"},
                                 std::vector<std::string>{"help", command}}) {
            const RunResult result = run(args);
            EXPECT_EQ(result.status, 0);
            EXPECT_TRUE(result.out.starts_with("Usage: quartermaster-cli [-C DIR] " + command))
                << result.out;
            EXPECT_EQ(result.err, "");
        }
    }
}

// One unusable command line and the varying parts of its error text. For {"export", "--json"} the
// whole of it is: quartermaster-cli: unknown option "--json", then on the next line: Try
// 'quartermaster-cli export --help'.
struct Misuse {
    const char* name;
    std::vector<std::string> args;
    const char* message;
    const char* help; // what "Try 'quartermaster-cli ...'." points to
};

// GameDirTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UsageErrorTest : public GameDirTest, public ::testing::WithParamInterface<Misuse> {};

TEST_P(UsageErrorTest, exitsWithTwoAndPointsToTheHelp) {
    const auto before = gameBytes();
    const RunResult result = run(GetParam().args);
    EXPECT_EQ(result.status, 2);
    // Standard output stays empty, so an export sent to a file or a pipe does not pick up the
    // error text.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string("quartermaster-cli: ") + GetParam().message +
                              "\nTry 'quartermaster-cli " + GetParam().help + "'.\n");
    EXPECT_EQ(gameBytes(), before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Commands, UsageErrorTest, ::testing::Values(
    Misuse{"NoCommand", {}, "no command given", "--help"},
    Misuse{"UnknownCommand", {"patch"}, "\"patch\" is not a command", "--help"},
    Misuse{"UnknownOption", {"--verbose", "export"}, "unknown option \"--verbose\"", "--help"},
    Misuse{"DirectoryMissing", {"-C"}, "-C needs a directory", "--help"},
    Misuse{"HelpForNoCommand", {"help", "patch"}, "\"patch\" is not a command", "--help"},
    Misuse{"ExportOption", {"export", "--json"}, "unknown option \"--json\"", "export --help"},
    Misuse{"ExportOutputName", {"export", "-o"}, "-o needs a file name", "export --help"},
    Misuse{"ExportOverTheGame", {"export", "-o", "./vantor95.exe"},
           "-o must not name vantor95.exe or default.dat", "export --help"},
    Misuse{"ImportNoFile", {"import", "--dry-run"}, "import needs the stats file to read", "import --help"},
    Misuse{"ImportTwoFiles", {"import", "a.ini", "b.ini"}, "unexpected argument \"b.ini\"", "import --help"},
    Misuse{"DiffArgument", {"diff", "Vehicles: APC"}, "unexpected argument \"Vehicles: APC\"", "diff --help"},
    Misuse{"ResetNoUnit", {"reset"}, "reset needs the units to reset, as \"PAGE: UNIT\"", "reset --help"},
    Misuse{"ResetUnknownPage", {"reset", "Tanks: APC"},
           "\"Tanks\" is not a page (Naval Units, Air Units, Vehicles, Infantry, Buildings)", "reset --help"}),
    qmtest::RowName());
// clang-format on

TEST_F(CommandLineTest, takesRelativePathsFromTheDirectoryOfEachDashC) {
    // The second -C counts from the first: "a" is taken from the game folder and "b" from "a", so
    // the program ends up in a/b. That folder needs its own copy of the game file for the export
    // to read.
    std::filesystem::create_directories(dir() / "a" / "b");
    ASSERT_TRUE(writeFile(dir() / "a" / "b" / "vantor95.exe", gameBytes()));
    const RunResult result = run({"-C", "a", "-C", "b", "export", "-o", "out.ini"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(dir() / "a" / "b" / "out.ini"));
    // A file here would mean that -o had been taken from the starting folder and not from the last
    // -C.
    EXPECT_FALSE(std::filesystem::exists(dir() / "out.ini"));
}

TEST_F(CommandLineTest, anEmptyDashCLeavesTheDirectoryAsItIs) {
    const RunResult result = run({"-C", "", "export", "-o", "out.ini"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Without -o the export goes to standard output, so the same text both ways shows that the
    // file is complete. readText() looks in the game folder, so it also shows that the empty -C
    // did not lead elsewhere.
    EXPECT_EQ(readText("out.ini"), run({"export"}).out);
}

TEST_F(CommandLineTest, exportRefusesToWriteOverTheBackup) {
    // The backup gets content of its own, as long as the game file, so that any write to it would
    // show in the comparison at the end.
    const auto backup = qmtest::makeContent(gameBytes().size(), 9);
    ASSERT_TRUE(writeFile(backupPath(), backup));
    const RunResult result = run({"export", "-o", "default.dat"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "quartermaster-cli: -o must not name vantor95.exe or default.dat\n"
                          "Try 'quartermaster-cli export --help'.\n");
    EXPECT_EQ(readFile(backupPath()), backup);
}

// Every command that opens the game file sweeps what killed runs left beside it.
TEST_F(CommandLineTest, everyCommandSweepsDeadRunsLeftovers) {
    // The backup is a copy of the game file, and the section in mod.ini sets no value, so no
    // command here is given a new value to write.
    ASSERT_TRUE(writeFile(backupPath(), gameBytes()));
    writeText("mod.ini", "[Vehicles: APC]\n");
    for (const auto& args : {std::vector<std::string>{"export"}, std::vector<std::string>{"diff"},
                             std::vector<std::string>{"import", "mod.ini", "--dry-run"},
                             std::vector<std::string>{"import", "mod.ini"},
                             std::vector<std::string>{"reset", "Vehicles: APC"}}) {
        // One leftover beside each of the two files. They are written again for every command,
        // since the command before should have removed them.
        const auto leftovers = {dir() / "vantor95.exe.tmp-2147480000-0",
                                dir() / "default.dat.tmp-2147480000-1"};
        for (const auto& leftover : leftovers)
            ASSERT_TRUE(writeFile(leftover, {1, 2, 3}));
        const RunResult result = run(args);
        EXPECT_EQ(result.status, 0) << args[0] << ": " << result.err;
        // The command's name goes into the message, because one loop covers all the commands and a
        // bare failure would not tell which of them left the file.
        for (const auto& leftover : leftovers)
            EXPECT_FALSE(std::filesystem::exists(leftover)) << args[0] << ": " << leftover;
    }
}

// One command line that meets the wrong kind of file, with the whole error text expected, program
// name and line end included.
struct WrongKindRow {
    const char* name;
    std::vector<std::string> args;
    const char* err;
};

class WrongKindOfFile : public GameDirTest, public ::testing::WithParamInterface<WrongKindRow> {};

// A folder where a file belongs, and a file where a folder does, said in words.
TEST_P(WrongKindOfFile, isNamedForWhatItIs) {
    // Both the folder and the file are made for every row, though each row uses only one of them.
    std::filesystem::create_directory(dir() / "folder");
    writeText("file.txt", "text");
    const auto before = gameBytes();
    const RunResult result = run(GetParam().args);
    // The arguments are well formed here and it is the file system that does not fit, so the
    // status is 3 and no help is pointed to.
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, GetParam().err);
    EXPECT_EQ(gameBytes(), before);
    // An export that put a new file in the place of its target would have replaced the folder.
    EXPECT_TRUE(std::filesystem::is_directory(dir() / "folder"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, WrongKindOfFile, ::testing::Values(
    WrongKindRow{"FolderToImport", {"import", "folder"}, "quartermaster-cli: folder: is a folder, not a file.\n"},
    WrongKindRow{"FolderToExportTo", {"export", "-o", "folder"}, "quartermaster-cli: folder: is a folder, not a file.\n"},
    WrongKindRow{"FileAsDashC", {"-C", "file.txt", "export"}, "quartermaster-cli: file.txt: is not a folder.\n"}),
    qmtest::RowName());
// clang-format on

// The lock's open would say "access denied", sending the player to the permissions.
TEST_F(CommandLineTest, aGameFileThatIsAFolderIsSaidToBeOne) {
    std::filesystem::remove(gamePath());
    std::filesystem::create_directory(gamePath());
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\n");
    // Two commands that change the game file and one that only reads it must all give the same
    // words, whichever way they open it.
    for (const auto& args :
         {std::vector<std::string>{"import", "mod.ini"},
          std::vector<std::string>{"reset", "Vehicles: APC"}, std::vector<std::string>{"export"}}) {
        const RunResult result = run(args);
        EXPECT_EQ(result.status, 3) << args[0];
        EXPECT_EQ(result.err, "quartermaster-cli: vantor95.exe: is a folder, not a file.\n")
            << args[0];
    }
    EXPECT_TRUE(std::filesystem::is_directory(gamePath()));
    // The refusal has to come before a backup is made, or a failed import or reset would leave one
    // behind.
    EXPECT_FALSE(std::filesystem::exists(backupPath()));
}

TEST_F(CommandLineTest, aMissingDirectoryIsAFileFailure) {
    const RunResult result = run({"-C", "nowhere", "export"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.out, "");
    // The folder is named as it was typed, not by its full path, although run() has already put
    // the game folder in front.
    EXPECT_EQ(result.err, "quartermaster-cli: nowhere: File not found.\n");
}

TEST_F(CommandLineTest, aMissingGameFileIsAFileFailure) {
    // Only the game file goes; its folder stays, so -C succeeds and the message names the file
    // instead of the folder.
    std::filesystem::remove(gamePath());
    for (const auto& args :
         {std::vector<std::string>{"export"}, std::vector<std::string>{"diff"}}) {
        const RunResult result = run(args);
        EXPECT_EQ(result.status, 3);
        EXPECT_EQ(result.err, "quartermaster-cli: vantor95.exe: File not found.\n");
    }
}

} // namespace
