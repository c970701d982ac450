// Writes the OS really refuses, with nothing injected: the message names the step and
// the path, in words, and the game file keeps its bytes.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli_fixture.h"
#include "gamefile/utf8_path.h"
#include "row_name.h"

namespace fs = std::filesystem;

namespace {

class RefusedWriteTest : public GameDirTest {
protected:
    void SetUp() override {
        GameDirTest::SetUp();
        writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\n");
    }

    // Runs the program in a child process, after `prepare` has set the child up (a user,
    // a limit), so that nothing of it stays with the test.
    RunResult runInChild(const std::vector<std::string>& args,
                         const std::function<bool()>& prepare) {
        const fs::path errFile = fs::path(::testing::TempDir()) / "refused_write_child.err";
        const pid_t child = ::fork();
        if (child < 0)
            return {};
        if (child == 0) {
            if (!prepare())
                ::_exit(10);
            const RunResult result = run(args);
            std::ofstream(errFile) << result.err;
            ::_exit(result.status);
        }
        int status = -1;
        RunResult result;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return result;
        result.status = WEXITSTATUS(status);
        std::ifstream in(errFile);
        result.err.assign(std::istreambuf_iterator<char>(in), {});
        fs::remove(errFile);
        return result;
    }

    // Root may write anywhere: as root, the run is the user nobody's, whom the file's
    // permissions bind as they bind a player.
    RunResult runAsPlayer(const std::vector<std::string>& args) {
        const bool asRoot = ::geteuid() == 0;
        return runInChild(
            args, [asRoot] { return !asRoot || (::setgid(65534) == 0 && ::setuid(65534) == 0); });
    }
};

struct FolderRow {
    std::string name;
    bool backupExists; // else the import's first step is making the backup
};

class ReadOnlyFolderTest : public RefusedWriteTest,
                           public ::testing::WithParamInterface<FolderRow> {};

// Where nobody may make a file beside the game file, the player is sent to the folder,
// not to the game file, which they may well be allowed to write.
TEST_P(ReadOnlyFolderTest, namesTheFolderAndChangesNothing) {
    if (GetParam().backupExists) {
        ASSERT_TRUE(writeFile(backupPath(), gameBytes()));
    }
    const auto original = gameBytes();
    fs::permissions(gamePath(), fs::perms(0666));
    fs::permissions(dir() / "mod.ini", fs::perms(0644));
    fs::permissions(dir(), fs::perms(0555));

    const RunResult result = runAsPlayer({"import", "mod.ini"});
    fs::permissions(dir(), fs::perms(0755));

    ASSERT_NE(result.status, 10) << "could not become user nobody";
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "quartermaster-cli: " + qm::utf8Of(fs::canonical(dir())) +
                              ": cannot write in the game's folder: File access denied.\n");
    EXPECT_EQ(gameBytes(), original);
    EXPECT_EQ(fs::exists(backupPath()), GetParam().backupExists);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReadOnlyFolderTest,
                         ::testing::Values(FolderRow{"BackupInPlace", true},
                                           FolderRow{"BackupStillToMake", false}),
                         qmtest::RowName());

// The folder may be written but the game file not: the game file is the one named.
TEST_F(RefusedWriteTest, aGameFileTheUserMayNotWriteIsNamed) {
    const auto original = gameBytes();
    fs::permissions(dir(), fs::perms(0777));
    fs::permissions(dir() / "mod.ini", fs::perms(0644));
    fs::permissions(gamePath(), fs::perms(0444));
    const RunResult result = runAsPlayer({"import", "mod.ini"});
    ASSERT_NE(result.status, 10) << "could not become user nobody";
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "quartermaster-cli: vantor95.exe: cannot open it to change it: File "
                          "access denied.\n");
    EXPECT_EQ(gameBytes(), original);
    EXPECT_FALSE(fs::exists(backupPath()));
}

// A file size limit (ulimit -f) below the game file's size: the OS's own words, not a
// bare number.
TEST_F(RefusedWriteTest, aFileSizeLimitIsSaidInWords) {
    ASSERT_TRUE(writeFile(backupPath(), gameBytes()));
    const auto original = gameBytes();
    const RunResult result = runInChild({"import", "mod.ini"}, [] {
        // Without this the limit kills the process instead of failing the write.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    ASSERT_NE(result.status, 10) << "could not set the limit";
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "quartermaster-cli: vantor95.exe: cannot write the new copy: File too "
                          "large (error 27).\n");
    EXPECT_EQ(gameBytes(), original);
    for (const auto& entry : fs::directory_iterator(dir()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
}

} // namespace

#endif
