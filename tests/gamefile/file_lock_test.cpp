#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "failure_of.h"
#include "file_bytes.h"
#include "gamefile/file_lock.h"
#include "gamefile/game_file.h"
#include "gamefile/platform.h"
#include "temp_dir.h"

using qm::os::Step;
using namespace qmtest;
namespace fs = std::filesystem;

namespace {

class FileLockTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(writeFile(path_, makeContent(5000, 60))); }
    void TearDown() override { qm::os::clearFaults(); }

    // How a rewrite of the file fares right now.
    std::string tryExclusive() {
        try {
            qm::ExclusiveUse use(apiPath(path_));
            return "acquired";
        } catch (const qm::FileInUse&) {
            return "in use";
        } catch (const qm::FileError& error) {
            return error.what();
        }
    }

    TempDir dir_;
    fs::path path_ = dir_ / "vantor95.exe";
};

} // namespace

TEST_F(FileLockTest, editorsOpeningKeepsRewritesAway) {
    EXPECT_EQ(tryExclusive(), "acquired");
    {
        qm::GameFile editor(apiPath(path_));
        editor.open();
        EXPECT_EQ(tryExclusive(), "in use");
        // A second editor on the same file is not refused.
        qm::GameFile second(apiPath(path_));
        second.open();
        EXPECT_TRUE(second.isOpen());
        editor.close();
        EXPECT_EQ(tryExclusive(), "in use");
    }
    EXPECT_EQ(tryExclusive(), "acquired");
}

TEST_F(FileLockTest, editorStillOpensDuringARewrite) {
    qm::ExclusiveUse rewrite(apiPath(path_));
    qm::GameFile editor(apiPath(path_));
    editor.open();
    EXPECT_TRUE(editor.isOpen());
}

TEST_F(FileLockTest, failuresAreFileErrors) {
    fs::remove(path_);
    EXPECT_EQ(tryExclusive(), "File not found");
    ASSERT_TRUE(writeFile(path_, makeContent(10, 61)));
    qm::os::injectFault(Step::Lock, qm::unmappedOsError(5));
    EXPECT_EQ(tryExclusive(), "I/O error 5");
}

namespace {

class FollowReplacementTest : public FileLockTest {
protected:
    void SetUp() override {
        FileLockTest::SetUp();
        game_.open();
        old_ = readFile(path_);
    }

    // Another program writes a new file and renames it over the game file; false where
    // the system refuses that while the file is open.
    bool replaceOnDisk(const Bytes& bytes) {
        const fs::path fresh = dir_ / "fresh.bin";
        if (!writeFile(fresh, bytes))
            return false;
        std::error_code error;
        fs::rename(fresh, path_, error);
        return !error;
    }

    qm::GameFile game_{apiPath(path_)};
    Bytes old_;
};

} // namespace

TEST_F(FollowReplacementTest, writesReachTheFileNowUnderTheName) {
    fs::create_hard_link(path_, dir_ / "old.bin");
    if (!replaceOnDisk(makeContent(5000, 62))) {
#ifdef _WIN32
        GTEST_SKIP() << "Windows refuses to rename over a file that a program has open, so "
                        "nothing can replace the game file under the editor here";
#endif
        FAIL() << "cannot rename a file over the game file";
    }
    game_.followReplacement();
    game_.seek(3);
    game_.writeByte(0xA5);
    EXPECT_EQ(readFile(path_).at(3), 0xA5);
    EXPECT_EQ(readFile(dir_ / "old.bin"), old_);
}

TEST_F(FollowReplacementTest, sameFileIsNotOpenedAgain) {
    // Opening again would fail here; the file under the name has not changed.
    qm::os::injectFault(Step::OpenExisting, qm::kFileAccessDenied);
    game_.followReplacement();
    EXPECT_TRUE(game_.isOpen());
}

TEST_F(FollowReplacementTest, nameHoldingNothingFailsAndCloses) {
    game_.close();
    game_.open();
    fs::rename(path_, dir_ / "moved.bin");
    const auto error = failureOf([&] { game_.followReplacement(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), qm::kFileNotFound);
    EXPECT_FALSE(game_.isOpen());
    // Not open: nothing to follow, and no failure of its own.
    game_.followReplacement();
    EXPECT_FALSE(game_.isOpen());
}
