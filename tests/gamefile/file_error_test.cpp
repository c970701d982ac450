// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "gamefile/errno_map.h"
#include "gamefile/file_error.h"
#include "gamefile/windows_error_map.h"
#include "row_name.h"

using qm::FileError;

namespace {

using qmtest::PrintTo;

// One number handed to FileError, with the code and text it must show. The given number and the
// code differ only for numbers marked by unmappedOsError.
struct TextRow {
    const char* name;
    int given;
    int code;
    const char* text;
};
class FileErrorText : public testing::TestWithParam<TextRow> {};

// The text is checked twice, from the free function and from the exception, so the two cannot
// drift apart.
TEST_P(FileErrorText, isTheTablesText) {
    const TextRow& row = GetParam();
    EXPECT_EQ(qm::fileErrorText(row.given), row.text);
    const FileError error(row.given);
    EXPECT_EQ(error.code(), row.code);
    EXPECT_STREQ(error.what(), row.text);
}

// The last two rows show why the mark exists: a plain 5 reads "File access denied", while an
// unmapped system error 5 keeps code 5 but reads "I/O error 5".
INSTANTIATE_TEST_SUITE_P(
    FileError, FileErrorText,
    testing::Values(TextRow{"2", 2, 2, "File not found"}, TextRow{"3", 3, 3, "Invalid filename"},
                    TextRow{"4", 4, 4, "Too many open files"},
                    TextRow{"5", 5, 5, "File access denied"},
                    TextRow{"100", 100, 100, "Read beyond end of file"},
                    TextRow{"101", 101, 101, "Disk full"},
                    TextRow{"103 not open", 103, 103, "I/O error 103"},
                    TextRow{"unknown 1", 1, 1, "I/O error 1"},
                    TextRow{"unknown 112", 112, 112, "I/O error 112"},
                    TextRow{"unmapped OS 5", qm::unmappedOsError(5), 5, "I/O error 5"},
                    TextRow{"unmapped OS 101", qm::unmappedOsError(101), 101, "I/O error 101"}),
    qmtest::RowName());

// Both translations, POSIX's and Windows', are plain code: the whole table runs on both
// systems, although each system's platform layer uses only its own.
enum class System { Posix, Windows };

// One system error with the code and text the user must see. nameTaken defaults to false, so only
// rows for a name that already exists need to set it.
struct TranslationRow {
    std::string name;
    System system;
    long error;
    int code;
    std::string text;
    bool nameTaken = false;
};
class OsErrorTranslation : public testing::TestWithParam<TranslationRow> {};

// Follows the path of a real failure: the system's number is translated, and FileError turns the
// result into a code and a text.
TEST_P(OsErrorTranslation, givesTheUserNumberAndText) {
    const TranslationRow& row = GetParam();
    const bool posix = row.system == System::Posix;
    const int result = posix ? qm::os::translateErrno(static_cast<int>(row.error))
                             : qm::os::translateWindowsError(static_cast<unsigned long>(row.error));
    const FileError error(result);
    EXPECT_EQ(error.code(), row.code);
    EXPECT_EQ(error.what(), row.text);
    // The question is put to the translated result, not to the raw system number, so the
    // translation must leave a taken name recognisable.
    EXPECT_EQ(posix ? qm::os::isErrnoNameTaken(result) : qm::os::isWindowsNameTaken(result),
              row.nameTaken);
}

std::vector<TranslationRow> translationRows() {
    // The text for numbers without a table entry. On Linux EIO is 5, so its row expects "I/O error
    // 5" and not the table's "File access denied".
    const auto io = [](long error) { return "I/O error " + std::to_string(error); };
    std::vector<TranslationRow> rows = {
        {"ENOENT", System::Posix, ENOENT, 2, "File not found"},
        {"ENAMETOOLONG", System::Posix, ENAMETOOLONG, 3, "Invalid filename"},
        {"EMFILE", System::Posix, EMFILE, 4, "Too many open files"},
        {"ENFILE", System::Posix, ENFILE, 4, "Too many open files"},
    };
    // Six different refusals share one code. Only the first entry spells out std::pair: the list's
    // element type is deduced from it and the others convert to it.
    for (const auto& [name, err] : {std::pair{"EACCES", EACCES},
                                    {"EPERM", EPERM},
                                    {"EROFS", EROFS},
                                    {"EISDIR", EISDIR},
                                    {"ENOTDIR", ENOTDIR},
                                    {"EBUSY", EBUSY}})
        rows.push_back({name, System::Posix, err, 5, "File access denied"});
    rows.push_back({"ENOSPC", System::Posix, ENOSPC, 101, "Disk full"});
#ifdef EDQUOT
    // Guarded because not every system defines EDQUOT. A used-up quota reads the same to the user
    // as a full disk.
    rows.push_back({"EDQUOT", System::Posix, EDQUOT, 101, "Disk full"});
#endif
    // Unmapped numbers keep their value and never borrow a table text.
    for (const auto& [name, err] : {std::pair{"EIO", EIO}, {"EINVAL", EINVAL}})
        rows.push_back({name, System::Posix, err, err, io(err)});
    // The one POSIX row that counts as a taken name. It still shows its own number, since the
    // table has no text for it.
    rows.push_back({"EEXIST", System::Posix, EEXIST, EEXIST, io(EEXIST), true});

    // These are literal numbers, not the Windows macros, so the rows also build where the Windows
    // headers do not exist. For example, 112 goes in and 101, "Disk full", comes out.
    const std::vector<TranslationRow> windows = {
        {"ERROR_FILE_NOT_FOUND", System::Windows, 2, 2, "File not found"},
        // Not "path not found": the table's text for 3 is the one the game's players know.
        {"ERROR_PATH_NOT_FOUND", System::Windows, 3, 3, "Invalid filename"},
        {"ERROR_TOO_MANY_OPEN_FILES", System::Windows, 4, 4, "Too many open files"},
        {"ERROR_ACCESS_DENIED", System::Windows, 5, 5, "File access denied"},
        {"ERROR_DISK_FULL", System::Windows, 112, 101, "Disk full"},
        {"ERROR_HANDLE_DISK_FULL", System::Windows, 39, 101, "Disk full"},
        // Creating a new file and moving onto a name report a taken name differently.
        {"ERROR_FILE_EXISTS", System::Windows, 80, 80, io(80), true},
        {"ERROR_ALREADY_EXISTS", System::Windows, 183, 183, io(183), true},
        // Every other number shows as itself, even one that is a table number elsewhere.
        {"ERROR_SHARING_VIOLATION", System::Windows, 32, 32, io(32)},
        {"ERROR_LOCK_VIOLATION", System::Windows, 33, 33, io(33)},
        {"ERROR_INVALID_NAME", System::Windows, 123, 123, io(123)},
        {"ERROR_WRITE_PROTECT", System::Windows, 19, 19, io(19)},
        {"101, not disk full on Windows", System::Windows, 101, 101, io(101)},
        {"100, not end of file on Windows", System::Windows, 100, 100, io(100)},
    };
    rows.insert(rows.end(), windows.begin(), windows.end());
    // Changes the rows in place, hence the reference. The prefix tells in a failing test's name
    // which translation was asked.
    for (TranslationRow& row : rows)
        row.name = (row.system == System::Posix ? "POSIX " : "Windows ") + row.name;
    return rows;
}

INSTANTIATE_TEST_SUITE_P(FileError, OsErrorTranslation, testing::ValuesIn(translationRows()),
                         qmtest::RowName());

} // namespace

// Which numbers say that another program holds the file against writing, on each system;
// both tables are asked here, whichever system runs the test.
TEST(InUseByAnotherProgram, isASharingOrLockViolationOnWindowsAndABusyProgramOnLinux) {
    EXPECT_TRUE(qm::os::isWindowsInUse(32));
    EXPECT_TRUE(qm::os::isWindowsInUse(33));
    // 26 is the value of ETXTBSY on Linux: the Windows table must not answer for the other
    // system's number.
    for (const int other : {2, 5, 26, 80, 183})
        EXPECT_FALSE(qm::os::isWindowsInUse(other)) << other;
    EXPECT_TRUE(qm::os::isErrnoInUse(ETXTBSY));
    // EPIPE and EDOM are 32 and 33 on Linux, the very numbers that mean a sharing or lock
    // violation on Windows. EBUSY is refused too, although it sounds like a file in use.
    for (const int other : {EACCES, EPERM, EBUSY, EPIPE, EDOM})
        EXPECT_FALSE(qm::os::isErrnoInUse(other)) << other;
}

TEST(InUseByAnotherProgram, addsAHintForThisSystemsNumbersOnly) {
#ifdef _WIN32
    const std::vector<int> held = {32, 33};
    const std::vector<int> others = {5, ETXTBSY};
#else
    // Here 32 and 33 move to the other list: the same number earns the hint on one system and none
    // on the other.
    const std::vector<int> held = {ETXTBSY};
    const std::vector<int> others = {5, 32, 33};
#endif
    // Each number passes through FileError first, so the hint is asked with the plain code() a
    // caller would have and not with the marked value.
    for (const int code : held)
        EXPECT_EQ(qm::inUseHint(FileError(qm::unmappedOsError(code)).code()),
                  "vantor95.exe is in use by another program; if the game is running, close it "
                  "and try again.")
            << code;
    for (const int code : others)
        EXPECT_EQ(qm::inUseHint(code), "") << code;
}
