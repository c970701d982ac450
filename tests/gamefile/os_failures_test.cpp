// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Failures that come from the real file system rather than from injected faults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "child_run.h"
#include "failure_of.h"
#include "file_bytes.h"
#include "gamefile/backup.h"
#include "gamefile/game_file.h"
#include "gamefile/open_game.h"
#include "read_only.h"
#include "row_name.h"
#include "temp_dir.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace qmtest;
namespace fs = std::filesystem;

namespace {

using qmtest::PrintTo;

// The ASSERT leaves only this function, not the calling test, but it does keep the lines below
// from dereferencing an empty optional.
void expectError(const std::optional<qm::FileError>& error, int code, const std::string& text) {
    ASSERT_TRUE(error) << "no FileError";
    EXPECT_EQ(error->code(), code);
    EXPECT_EQ(error->what(), text);
}

#ifndef _WIN32
// Root passes every permission check, so the running test starts again as "nobody"
// from a copy of this program that nobody is sure to reach, with a temporary folder of
// nobody's own.
void rerunAsNobody() {
    const std::string setpriv = findProgram("setpriv");
    if (setpriv.empty()) {
        GTEST_SKIP() << "running as root and setpriv is missing: cannot check permission errors";
    }

    const TempDir dir;
    // Other users need read and execute permission on the folder to reach the copy inside it.
    fs::permissions(dir.path(), fs::perms(0755));
    const fs::path self = dir / "gamefile_tests";
    fs::copy_file(ownExecutable(), self);
    fs::permissions(self, fs::perms(0755));
    const fs::path temp = dir / "tmp";
    fs::create_directory(temp);
    // The child makes its temporary folders in here through TMPDIR, so user 65534 has to own it.
    ASSERT_EQ(::chown(temp.c_str(), 65534, 65534), 0);

    // A command prefix: setpriv changes user and group and drops root's supplementary groups, env
    // sets the temporary folder, and the copied program comes last, ready for its own arguments to
    // be appended.
    const std::vector<std::string> asNobody = {
        setpriv, "--reuid=65534",           "--regid=65534", "--clear-groups",
        "env",   "TMPDIR=" + temp.string(), self.string()};
    // Listing the tests runs none of them, so a failure here means that the program cannot be
    // started as this user, which is a reason to skip and not a test failure.
    std::vector<std::string> probe = asNobody;
    probe.push_back("--gtest_list_tests");
    const ChildRun probed = runChild(probe);
    if (probed.exitCode != 0) {
        GTEST_SKIP() << "cannot run as user 65534 here: " << probed.output;
    }

    std::vector<std::string> again = asNobody;
    // Limits the child to the test running now. Permission checks do apply to user 65534, so the
    // child performs the check itself instead of starting yet another process.
    again.push_back(currentTestFilter());
    const ChildRun run = runChild(again);
    EXPECT_TRUE(childPassedOneTest(run)) << run.output;
}
#endif

// What a user without write permission meets. A read-only file is refused on both
// systems; a folder that cannot be written is Linux's alone, as a folder's read-only
// attribute does not stop new files on Windows (that takes access control lists).
struct AccessRow {
    const char* name;
    // Called with a fresh temporary folder, in which it builds the files it needs.
    void (*check)(const fs::path& dir);
    bool linuxOnly;
};
class AccessDenied : public testing::TestWithParam<AccessRow> {};

void readOnlyGameFile(const fs::path& dir) {
    const fs::path game = dir / "vantor95.exe";
    const Bytes content = makeContent(3000, 20);
    ASSERT_TRUE(writeFile(game, content));
    setReadOnly(game, true);

    qm::GameFile readOnly(apiPath(game));
    expectError(failureOf([&] { readOnly.open(); }), 5, "File access denied");
    EXPECT_FALSE(readOnly.isOpen());
    EXPECT_EQ(readFile(game), content);
}

// A folder holding a writable game file, locked once `prepare` has run in it.
fs::path lockedFolder(const fs::path& dir, void (*prepare)(const fs::path&) = nullptr) {
    // Permissions come last because nothing can be created once the folder is 0555, which still
    // lets it be listed and entered. The game file is 0666, so opening it works and a refusal can
    // only come from the folder.
    const fs::path folder = dir / "ro-folder";
    fs::create_directory(folder);
    writeFile(folder / "vantor95.exe", makeContent(3000, 21));
    fs::permissions(folder / "vantor95.exe", fs::perms(0666));
    if (prepare != nullptr)
        prepare(folder);
    fs::permissions(folder, fs::perms(0555));
    return folder;
}

void firstRunInALockedFolder(const fs::path& dir) {
    const fs::path folder = lockedFolder(dir);
    const fs::path backup = folder / "default.dat";
    qm::GameFile game(apiPath(folder / "vantor95.exe"));
    expectError(failureOf([&] { qm::openGameAndBackup(game, apiPath(backup)); }), 5,
                "File access denied");
    // Opening comes before the backup, so the game file stays usable although the copy could not
    // be created.
    EXPECT_TRUE(game.isOpen()) << "game file not open after the failed backup";
    EXPECT_FALSE(fs::exists(backup));
}

void restoreIntoALockedFolder(const fs::path& dir) {
    // The saved backup lies outside the locked folder and can be read. It has the game file's size
    // but other content, so a restore that got through would show in the comparison with the
    // earlier bytes.
    const fs::path saved = dir / "saved.dat";
    ASSERT_TRUE(writeFile(saved, makeContent(3000, 22)));
    const fs::path folder = lockedFolder(dir);
    const fs::path gamePath = folder / "vantor95.exe";
    const Bytes before = readFile(gamePath);
    qm::GameFile game(apiPath(gamePath));
    // Opened beforehand, so the later check shows that a failed restore leaves the caller with an
    // open file.
    game.open();

    expectError(failureOf([&] { qm::restoreBackup(game, apiPath(saved)); }), 5,
                "File access denied");
    EXPECT_TRUE(game.isOpen()) << "game file not open after the failed restore";
    EXPECT_EQ(readFile(gamePath), before);
    EXPECT_EQ(tempLeftovers(folder), std::vector<std::string>());
}

TEST_P(AccessDenied, isReportedAndChangesNothing) {
#ifdef _WIN32
    if (GetParam().linuxOnly) {
        GTEST_SKIP() << "a folder's read-only attribute does not stop new files on Windows";
    }
#endif
    // Asks whether read-only permissions have any effect for this process. As root they do not, so
    // on Linux the child's result, or a skip, stands for this test and the check is not run here.
    if (!readOnlyIsEnforced()) {
#ifdef _WIN32
        GTEST_SKIP() << kReadOnlyNotEnforced;
#else
        rerunAsNobody();
        return;
#endif
    }
    const TempDir dir;
    GetParam().check(dir.path());
}

INSTANTIATE_TEST_SUITE_P(OsFailures, AccessDenied,
                         testing::Values(AccessRow{"read-only game file", readOnlyGameFile, false},
                                         AccessRow{"first run in a folder that cannot be written",
                                                   firstRunInALockedFolder, true},
                                         AccessRow{"restore into a folder that cannot be written",
                                                   restoreIntoALockedFolder, true}),
                         RowName());

#ifndef _WIN32
// Runs in a private mount namespace, with the game file outside and a 64 KiB file
// system mounted on the folder for the backup.
void checkDiskFull(const fs::path& gamePath, const fs::path& fullDir) {
    // The game file is outside the full folder, so it can be read and opened, and only writing the
    // backup fails. Both ways of making one must remove what they had written before space ran
    // out.
    const fs::path backupPath = fullDir / "default.dat";
    expectError(failureOf([&] { qm::makeBackup(apiPath(gamePath), apiPath(backupPath)); }), 101,
                "Disk full");
    EXPECT_EQ(entriesOf(fullDir), std::vector<std::string>()) << "after makeBackup";

    qm::GameFile game(apiPath(gamePath));
    expectError(failureOf([&] { qm::openGameAndBackup(game, apiPath(backupPath)); }), 101,
                "Disk full");
    EXPECT_TRUE(game.isOpen()) << "game file not open after the failed backup";
    EXPECT_EQ(entriesOf(fullDir), std::vector<std::string>()) << "after openGameAndBackup";
}
#endif

TEST(OsFailures, diskFullLeavesNothingBehind) {
#ifdef _WIN32
    GTEST_SKIP() << "filling a disk takes a private tmpfs mount (unshare), which is Linux's; "
                    "Windows' disk-full numbers are rows of the error translation table";
#else
    // This test plays two parts. The variable is set only by the command further down, so its
    // presence means that this is the child with the small file system already mounted. The
    // question comes first, or the child would try to mount again.
    if (const char* full = std::getenv("QM_TEST_FULL_FOLDER")) {
        checkDiskFull(std::getenv("QM_TEST_GAME"), full);
        return;
    }
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    const std::string unshare = findProgram("unshare");
    if (unshare.empty()) {
        GTEST_SKIP() << "unshare is missing: cannot mount a small file system privately";
    }

    const TempDir dir;
    const fs::path game = dir / "vantor95.exe";
    const fs::path full = dir / "full";
    // 256 KiB is four times the 64 KiB file system, so the copy must run out of space partway.
    ASSERT_TRUE(writeFile(game, makeContent(256 * 1024, 23)));
    ASSERT_TRUE(fs::create_directory(full));

    // For sh -c the first word after the command text becomes $0, here the folder. Passing it as
    // an argument, and not pasting it into the text, keeps spaces in the path harmless.
    const std::string mount = "mount -t tmpfs -o size=64k tmpfs \"$0\"";
    // Tries the mount alone. It belongs to the private namespace and disappears with this process,
    // so the real run starts from an unmounted folder.
    const ChildRun probe = runChild({unshare, "-m", "sh", "-c", mount, full.string()});
    if (probe.exitCode != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs in a private mount namespace: " << probe.output;
    }

    // The words after the command text are $0 the folder, $1 this program, $2 the game file and $3
    // the filter. The && keeps the test from running on an ordinary folder if the mount fails, and
    // exec replaces the shell, so the exit code is the test program's own.
    const ChildRun run =
        runChild({unshare, "-m", "sh", "-c",
                  mount + " && QM_TEST_FULL_FOLDER=\"$0\" QM_TEST_GAME=\"$2\" exec \"$1\" \"$3\"",
                  full.string(), ownExecutable(), game.string(), currentTestFilter()});
    EXPECT_TRUE(childPassedOneTest(run)) << run.output;
    // Seen from outside the child's namespace this is the plain folder under the mount; an entry
    // here would mean that something was written past the small file system.
    EXPECT_EQ(entriesOf(full), std::vector<std::string>());
#endif
}

// Another program holding the game file open for reading, as a running game may.
// Windows lets it keep others from writing (its share mode), and then our open fails
// with ERROR_SHARING_VIOLATION; POSIX has no share modes.
class Holder {
public:
    Holder(const fs::path& path, bool sharesWriting) {
#ifdef _WIN32
        // Leaving out FILE_SHARE_WRITE makes Windows refuse later opens that ask for write access,
        // for as long as this handle exists.
        const DWORD share = FILE_SHARE_READ | (sharesWriting ? FILE_SHARE_WRITE : 0);
        handle_ = CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
#else
        (void)sharesWriting;
        fd_ = ::open(path.c_str(), O_RDONLY);
#endif
    }
    ~Holder() {
#ifdef _WIN32
        // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with null.
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
#else
        if (fd_ >= 0)
            ::close(fd_);
#endif
    }
    // A copy would close the same handle or descriptor a second time.
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

#ifdef _WIN32
    // The constructor does not report a failed open, so the test has to ask here before it relies
    // on the file being held.
    bool holds() const {
        return handle_ != INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
#else
    bool holds() const {
        return fd_ >= 0;
    }

private:
    int fd_;
#endif
};

struct HeldOpenRow {
    const char* name;
    bool sharesWriting;
};
class GameFileHeldOpen : public testing::TestWithParam<HeldOpenRow> {};

TEST_P(GameFileHeldOpen, opensOnlyWhenTheHolderSharesWriting) {
    const HeldOpenRow& row = GetParam();
#ifndef _WIN32
    if (!row.sharesWriting)
        GTEST_SKIP() << "POSIX has no share modes: no program can keep others from writing";
#endif
    const TempDir dir;
    const fs::path gamePath = dir / "vantor95.exe";
    const fs::path backupPath = dir / "default.dat";
    const Bytes content = makeContent(3000, 24);
    ASSERT_TRUE(writeFile(gamePath, content));
    // Created after the content is written, since an unshared hold would block that too. Declared
    // after dir, it is destroyed first, so the file is released before the folder is removed.
    const Holder holder(gamePath, row.sharesWriting);
    ASSERT_TRUE(holder.holds());

    qm::GameFile game(apiPath(gamePath));
    const auto error = failureOf([&] { qm::openGameAndBackup(game, apiPath(backupPath)); });
    // With writing shared, the first opening works as usual, and a byte can be written while the
    // holder still has the file open.
    if (row.sharesWriting) {
        ASSERT_FALSE(error) << error->what();
        EXPECT_EQ(readFile(backupPath), content);
        game.seek(0);
        game.writeByte(0x42);
        EXPECT_EQ(readFile(gamePath).at(0), 0x42);
    } else {
        // Code 32 is Windows' sharing violation, passed on under its own number with a general
        // text.
        expectError(error, 32, "I/O error 32");
        // The game running holds its file this way: the player is told so.
        EXPECT_NE(qm::inUseHint(error->code()), "");
        EXPECT_FALSE(game.isOpen());
        // The open is refused before the backup step is reached, so neither a backup nor a
        // temporary file may appear.
        EXPECT_FALSE(fs::exists(backupPath));
        EXPECT_EQ(readFile(gamePath), content);
        EXPECT_EQ(tempLeftovers(dir.path()), std::vector<std::string>());
    }
}

INSTANTIATE_TEST_SUITE_P(OsFailures, GameFileHeldOpen,
                         testing::Values(HeldOpenRow{"holder shares reading only", false},
                                         HeldOpenRow{"holder shares writing", true}),
                         RowName());

} // namespace
