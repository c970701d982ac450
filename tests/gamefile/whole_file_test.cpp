// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "failure_of.h"
#include "file_bytes.h"
#include "gamefile/platform.h"
#include "gamefile/whole_file.h"
#include "temp_dir.h"

using namespace qmtest;
namespace fs = std::filesystem;

// Writes files of known content into a temporary folder and checks that reading them, whole or
// from an offset, gives back exactly the bytes they hold. The failure tests make the same calls on
// a missing name or with a fault injected into one system step, and check the code or text of the
// error thrown. An injected fault outlives the statement that sets it, so it is cleared right
// after the read it is meant for.
class WholeFile : public testing::TestWithParam<std::size_t> {};

// The sizes include one byte below 1 MiB, 1 MiB itself and 3 MiB plus 5, so a tail lost or read
// twice at such a boundary changes the content.
TEST_P(WholeFile, readsEveryByte) {
    TempDir dir;
    const Bytes content = makeContent(GetParam(), 70);
    ASSERT_TRUE(writeFile(dir / "f", content));
    EXPECT_EQ(qm::readWholeFile(apiPath(dir / "f")), content);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeFile,
                         testing::Values(0, 1, 686592, (1 << 20) - 1, 1 << 20, (3 << 20) + 5),
                         [](const auto& row) { return std::to_string(row.param) + "_bytes"; });

// The size is a hint only: /proc files say 0 and hold text.
TEST(WholeFileRead, fileLargerThanItsSize) {
    if (!fs::exists("/proc/self/status"))
        GTEST_SKIP() << "no /proc file system (Windows has none) to provide a misreported size";
    const Bytes status = qm::readWholeFile("/proc/self/status");
    const std::string text(status.begin(), status.end());
    // The rest of the text differs from process to process, so only a label it is known to carry
    // is looked for.
    EXPECT_NE(text.find("Name:"), std::string::npos);
}

TEST(WholeFileRead, failuresAreFileErrors) {
    TempDir dir;
    auto error = failureOf([&] { qm::readWholeFile(apiPath(dir / "missing")); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), qm::kFileNotFound);

    ASSERT_TRUE(writeFile(dir / "f", makeContent(100, 71)));
    qm::os::injectFault(qm::os::Step::Read, qm::unmappedOsError(EIO));
    error = failureOf([&] { qm::readWholeFile(apiPath(dir / "f")); });
    // Cleared ahead of the ASSERT, which leaves the test at once when it fails and would let the
    // fault reach whatever reads next.
    qm::os::clearFaults();
    ASSERT_TRUE(error);
    EXPECT_EQ(std::string(error->what()), "I/O error " + std::to_string(EIO));
}

struct PartRow {
    const char* name;
    std::size_t fileSize;
    std::int64_t offset;
    std::size_t count;
};

class FilePart : public testing::TestWithParam<PartRow> {};

// The bytes from the offset on, as many as asked for or as the file still holds.
TEST_P(FilePart, readsWhatTheFileHoldsOfTheStretch) {
    const PartRow& row = GetParam();
    TempDir dir;
    const Bytes content = makeContent(row.fileSize, 72);
    ASSERT_TRUE(writeFile(dir / "f", content));
    // Both ends are clamped to the content, since an iterator past its end is undefined. For
    // offset 990 and count 64 in 1000 bytes this gives 990 to 1000, ten bytes; for offset 5000 it
    // gives 1000 to 1000, an empty result and not an error.
    const auto begin = std::min(static_cast<std::size_t>(row.offset), content.size());
    const auto end = std::min(begin + row.count, content.size());
    const Bytes expected(content.begin() + static_cast<std::ptrdiff_t>(begin),
                         content.begin() + static_cast<std::ptrdiff_t>(end));
    EXPECT_EQ(qm::readFilePart(apiPath(dir / "f"), row.offset, row.count), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stretches, FilePart,
    testing::Values(PartRow{"inside", 686592, 680000, 4000}, PartRow{"fromTheStart", 1000, 0, 10},
                    PartRow{"theWholeFile", 1000, 0, 1000}, PartRow{"pastTheEnd", 1000, 990, 64},
                    PartRow{"atTheEnd", 1000, 1000, 8}, PartRow{"beyondTheEnd", 1000, 5000, 8},
                    PartRow{"nothingAsked", 1000, 10, 0}, PartRow{"emptyFile", 0, 0, 8}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FilePartRead, failuresAreFileErrors) {
    TempDir dir;
    auto error = failureOf([&] { qm::readFilePart(apiPath(dir / "missing"), 0, 4); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), qm::kFileNotFound);

    ASSERT_TRUE(writeFile(dir / "f", makeContent(100, 73)));
    // Offset 50 lies well inside the 100 bytes, so the injected step is the only reason for the
    // read to fail.
    for (const auto step : {qm::os::Step::Seek, qm::os::Step::Read}) {
        qm::os::injectFault(step, qm::unmappedOsError(EIO));
        error = failureOf([&] { qm::readFilePart(apiPath(dir / "f"), 50, 4); });
        qm::os::clearFaults();
        ASSERT_TRUE(error);
        EXPECT_EQ(std::string(error->what()), "I/O error " + std::to_string(EIO));
    }
}
