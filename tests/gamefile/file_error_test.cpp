#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "gamefile/errno_map.h"
#include "gamefile/file_error.h"
#include "row_name.h"

using qm::FileError;

namespace {

struct TextRow {
    const char* name;
    int given;
    int code;
    const char* text;
};
class FileErrorText : public testing::TestWithParam<TextRow> {};

TEST_P(FileErrorText, isTheTablesText) {
    const TextRow& row = GetParam();
    EXPECT_EQ(qm::fileErrorText(row.given), row.text);
    const FileError error(row.given);
    EXPECT_EQ(error.code(), row.code);
    EXPECT_STREQ(error.what(), row.text);
}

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

struct ErrnoRow {
    std::string name;
    int err;
    int code;
    std::string text;
};
class ErrnoMapping : public testing::TestWithParam<ErrnoRow> {};

TEST_P(ErrnoMapping, givesTheUserNumber) {
    const FileError error(qm::os::translateErrno(GetParam().err));
    EXPECT_EQ(error.code(), GetParam().code);
    EXPECT_EQ(error.what(), GetParam().text);
}

std::vector<ErrnoRow> errnoRows() {
    std::vector<ErrnoRow> rows = {
        {"ENOENT", ENOENT, 2, "File not found"},
        {"ENAMETOOLONG", ENAMETOOLONG, 3, "Invalid filename"},
        {"EMFILE", EMFILE, 4, "Too many open files"},
        {"ENFILE", ENFILE, 4, "Too many open files"},
    };
    for (const auto& [name, err] : {std::pair{"EACCES", EACCES},
                                    {"EPERM", EPERM},
                                    {"EROFS", EROFS},
                                    {"EISDIR", EISDIR},
                                    {"ENOTDIR", ENOTDIR},
                                    {"EBUSY", EBUSY}})
        rows.push_back({name, err, 5, "File access denied"});
    rows.push_back({"ENOSPC", ENOSPC, 101, "Disk full"});
#ifdef EDQUOT
    rows.push_back({"EDQUOT", EDQUOT, 101, "Disk full"});
#endif
    // Unmapped numbers keep their value and never borrow a table text.
    for (const auto& [name, err] : {std::pair{"EIO", EIO}, {"EINVAL", EINVAL}, {"EEXIST", EEXIST}})
        rows.push_back({name, err, err, "I/O error " + std::to_string(err)});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(FileError, ErrnoMapping, testing::ValuesIn(errnoRows()),
                         qmtest::RowName());

} // namespace
