// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef _WIN32

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include "child_run.h"
#include "file_bytes.h"
#include "gamefile/backup.h"
#include "temp_dir.h"

using namespace qmtest;
namespace fs = std::filesystem;

namespace {

// A FAT file system of its own, mounted for the test's length: through the kernel's
// driver when it has one, else through FUSE. FAT has no hard links.
class FatMount {
public:
    // Tries a loop mount first and fusefat second. Nothing is thrown on failure: the reason goes
    // into why_ and unmount_ stays empty, which is what mounted() looks at.
    explicit FatMount(const TempDir& dir) : image_(dir / "fat.img"), folder_(dir / "fat") {
        fs::create_directory(folder_);
        const std::string mkfs = findProgram("mkfs.vfat");
        if (mkfs.empty()) {
            why_ = "mkfs.vfat is missing (package dosfstools)";
            return;
        }
        if (!writeFile(image_, {})) {
            why_ = "cannot make an image file";
            return;
        }
        // The image was written empty and grows here to 16 * 1048576 = 16777216 bytes, because
        // mkfs.vfat takes the size of the file system from the file.
        fs::resize_file(image_, 16 << 20);
        if (const ChildRun made = runChild({mkfs, "-F", "16", image_.string()}); made.exitCode) {
            why_ = "mkfs.vfat failed: " + made.output;
            return;
        }
        // When mount is not on PATH its name is empty, the child ends with 127, and the FUSE
        // attempt below follows as after any refused mount.
        const ChildRun loop =
            runChild({findProgram("mount"), "-o", "loop", image_.string(), folder_.string()});
        if (loop.exitCode == 0) {
            unmount_ = {findProgram("umount"), folder_.string()};
            return;
        }
        const std::string fusefat = findProgram("fusefat");
        if (fusefat.empty()) {
            why_ = "no loop mount (" + loop.output + ") and fusefat is missing";
            return;
        }
        const ChildRun fuse = runChild({fusefat, "-o", "rw+", image_.string(), folder_.string()});
        if (fuse.exitCode != 0) {
            why_ = "no loop mount (" + loop.output + ") and no FUSE mount (" + fuse.output + ")";
            return;
        }
        unmount_ = {findProgram("fusermount"), "-u", folder_.string()};
    }
    // Must run before the TempDir that holds the image and the mount point is removed.
    ~FatMount() {
        if (!unmount_.empty())
            runChild(unmount_);
    }

    bool mounted() const { return !unmount_.empty(); }
    const std::string& whyNot() const { return why_; }
    const fs::path& folder() const { return folder_; }

private:
    fs::path image_;
    fs::path folder_;
    // The command that undoes the mount that succeeded, umount or fusermount -u. Empty means
    // nothing is mounted.
    std::vector<std::string> unmount_;
    std::string why_;
};

} // namespace

// The first-run backup on a real file system without hard links.
TEST(FatFileSystem, firstRunBackupIsMade) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a FAT image needs root";
    // Declared before the mount, so it is destroyed after it: the folder is unmounted first and
    // then deleted.
    TempDir dir;
    FatMount fat(dir);
    if (!fat.mounted())
        GTEST_SKIP() << "cannot mount a FAT file system here: " << fat.whyNot();
    std::cout << "FAT file system mounted at " << fat.folder() << '\n';

    const fs::path game = fat.folder() / "vantor95.exe";
    const fs::path backup = fat.folder() / "default.dat";
    // 300000 bytes from a fixed seed, so a truncated or damaged copy shows in the comparison.
    const Bytes content = makeContent(300000, 40);
    ASSERT_TRUE(writeFile(game, content));
    qm::makeBackup(apiPath(game), apiPath(backup));
    EXPECT_EQ(readFile(backup), content);
    // The backup's temporary file must be gone as well, not just the copy complete.
    EXPECT_EQ(tempLeftovers(fat.folder()), std::vector<std::string>());

    // A backup that is there already is never replaced, here either.
    const Bytes other = makeContent(200000, 41);
    // Differs from the first content in both size and seed, so a replaced backup could not pass
    // for the old one.
    ASSERT_TRUE(writeFile(fat.folder() / "other.exe", other));
    qm::makeBackup(apiPath(fat.folder() / "other.exe"), apiPath(backup));
    EXPECT_EQ(readFile(backup), content);
    EXPECT_EQ(tempLeftovers(fat.folder()), std::vector<std::string>());
}

#endif
