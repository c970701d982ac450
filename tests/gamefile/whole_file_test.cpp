// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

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

class WholeFile : public testing::TestWithParam<std::size_t> {};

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
    qm::os::clearFaults();
    ASSERT_TRUE(error);
    EXPECT_EQ(std::string(error->what()), "I/O error " + std::to_string(EIO));
}
