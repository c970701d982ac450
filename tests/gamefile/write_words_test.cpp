// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules both programs word a write's outcome by.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "gamefile/file_error.h"
#include "gamefile/file_lock.h"
#include "gamefile/write_words.h"

using qm::Speaker;

namespace {

// A number that says another program holds the file against writing, on this system.
int heldCode() {
#ifdef _WIN32
    return qm::FileError(qm::unmappedOsError(32)).code();
#else
    return qm::FileError(qm::unmappedOsError(ETXTBSY)).code();
#endif
}

// The hint is for the game file only: its likeliest holder is the game. A stats file or
// the backup held by another program has no game to close.
TEST(WriteWords, theInUseHintFollowsOnlyAFailureOnTheGameFile) {
    const std::string hint = " vantor95.exe is in use by another program; if the game is "
                             "running, close it and try again.";
    for (const char* path : {"vantor95.exe", "games/vantor/vantor95.exe"})
        EXPECT_EQ(qm::withInUseHint("Held.", heldCode(), path), "Held." + hint) << path;
    for (const char* path : {"default.dat", "stats.ini", "vantor95.exe/stats.ini"})
        EXPECT_EQ(qm::withInUseHint("Held.", heldCode(), path), "Held.") << path;
    EXPECT_EQ(qm::withInUseHint("Denied.", qm::kFileAccessDenied, "vantor95.exe"), "Denied.");
}

// The same refusals in both programs; only who holds the file is said as each sees it.
TEST(WriteWords, aRefusedWriteReadsTheSameButForWhoHoldsTheFile) {
    const qm::FileInUse byRewrite(true);
    for (const Speaker speaker : {Speaker::Editor, Speaker::CommandLine}) {
        EXPECT_EQ(qm::refusedWriteText(byRewrite, speaker),
                  "Another import is changing the game file. Try again when it is done; nothing "
                  "was changed.");
        EXPECT_EQ(qm::refusedWriteText(qm::FileKeptChanging(), speaker),
                  "The game file changed while it was being read; nothing was changed.");
        EXPECT_EQ(qm::refusedWriteText(qm::FileError(qm::kDiskFull), speaker), "");
    }
    EXPECT_EQ(qm::refusedWriteText(qm::FileInUse(false), Speaker::Editor),
              "The game file is open in another Quartermaster window. Close it there first; "
              "nothing was changed.");
    EXPECT_EQ(qm::refusedWriteText(qm::FileInUse(false), Speaker::CommandLine),
              "The game file is open in the editor. Close it there first; nothing was changed.");
}

// Only a failure while writing into the file itself may have left it partly changed.
TEST(WriteWords, onlyTheInPlaceStepsMayLeaveTheFilePartlyChanged) {
    using qm::FileStep;
    for (const FileStep step : {FileStep::WriteInPlace, FileStep::FlushInPlace})
        EXPECT_TRUE(qm::failedInPlace(qm::FileStepError(qm::kDiskFull, step, "vantor95.exe")));
    for (const FileStep step : {FileStep::WriteCopy, FileStep::PutInPlace, FileStep::Open})
        EXPECT_FALSE(qm::failedInPlace(qm::FileStepError(qm::kDiskFull, step, "vantor95.exe")));
    EXPECT_FALSE(qm::failedInPlace(qm::FileError(qm::kDiskFull)));
}

} // namespace
