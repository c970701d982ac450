// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of the programs' output that both take from statsfile: the error report with
// its count, and the heading comments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statsfile/stats_file.h"
#include "statsfile/stats_writer.h"

using namespace qm::statsfile;

namespace {

// Checks the closing report on a stats file's errors and the wording of the heading lines. A
// StatsFile keeps its messages apart from the number of errors counted, and errorReport lists the
// messages, then adds one line for the difference if the count is larger. The first test sets both
// by hand; the second lets parseStatsFile fill them.
TEST(ErrorReportTest, theKeptErrorsThenHowManyMore) {
    StatsFile file;
    file.errors = {"mod.ini:1: one", "mod.ini:2: two"};
    file.errorCount = 2;
    EXPECT_EQ(errorReport(file), (std::vector<std::string>{"mod.ini:1: one", "mod.ini:2: two"}));
    // 3 counted less 2 kept leaves 1, which takes the singular; 27 below leaves 25 and the plural.
    file.errorCount = 3;
    EXPECT_EQ(errorReport(file),
              (std::vector<std::string>{"mod.ini:1: one", "mod.ini:2: two", "… and 1 more error"}));
    file.errorCount = 27;
    EXPECT_EQ(errorReport(file).back(), "… and 25 more errors");
    EXPECT_TRUE(errorReport(StatsFile{}).empty());
}

TEST(ErrorReportTest, aLongFileIsCutToTheKeptErrors) {
    std::string text;
    for (int line = 1; line <= 25; ++line)
        text += "no section\n";
    // All 25 lines are errors, so the 5 left over put kKeptErrors at 20, and the one extra entry
    // is the closing line.
    const auto report = errorReport(parseStatsFile(text, "mod.ini"));
    ASSERT_EQ(report.size(), kKeptErrors + 1);
    EXPECT_TRUE(report.front().starts_with("mod.ini:1: ")) << report.front();
    EXPECT_EQ(report.back(), "… and 5 more errors");
}

TEST(HeadingTest, eachHeadingNamesTheWriterAndWhatFollows) {
    EXPECT_EQ(exportHeading("quartermaster-cli 0.4"),
              "quartermaster-cli 0.4: the unit statistics of vantor95.exe");
    EXPECT_EQ(changesHeading("Quartermaster 0.4"),
              "Quartermaster 0.4: vantor95.exe against default.dat");
    EXPECT_EQ(importPreviewHeading("quartermaster-cli 0.4", "mod.ini"),
              "quartermaster-cli 0.4: what importing mod.ini would change in vantor95.exe");
    EXPECT_EQ(fileHeading("Quartermaster", "anything"), "Quartermaster: anything");
}

} // namespace
