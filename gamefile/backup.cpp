// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup.h"

#include "file_error.h"
#include "game_file.h"
#include "platform_internal.h"
#include "replace_file.h"
#include "temp_copy.h"

namespace qm {

bool fileExists(const std::string& path) {
    return os::isRegularFile(path);
}

void makeBackup(const std::string& gamePath, const std::string& backupPath) {
    detail::ReadHandle source;
    throwIfFailed(os::openForReading(gamePath, source.get()), FileStep::ReadOriginal, gamePath);
    std::int64_t size = 0;
    throwIfFailed(os::fileSize(source.get(), size), FileStep::ReadOriginal, gamePath);

    detail::TempFile temp(backupPath);
    throwIfFailed(detail::copyAll(source.get(), temp.handle(), size), FileStep::WriteCopy,
                  backupPath);
    source.close();
    throwIfFailed(os::flushToDisk(temp.handle()), FileStep::FlushCopy, backupPath);
    throwIfFailed(temp.closeHandle(), FileStep::CloseCopy, backupPath);

    const int published = os::publishNoReplace(temp.path(), backupPath);
    if (published == 0) {
        temp.keep();
        // Without this a power loss right after the success message could take the new
        // name with it.
        throwIfFailed(os::flushDirectory(backupPath));
        return;
    }
    // A backup that appeared meanwhile (another copy of the program starting) is kept
    // and ours dropped: both hold the untouched game file, and a backup exists, which
    // is all the caller asked for.
    if (os::detail::isNameTaken(published) && os::isRegularFile(backupPath))
        return;
    throw FileStepError(published, FileStep::PutInPlace, backupPath);
}

void makeBackupIfMissing(const std::string& gamePath, const std::string& backupPath) {
    if (!fileExists(backupPath))
        makeBackup(gamePath, backupPath);
}

void restoreBackup(GameFile& game, const std::string& backupPath) {
    const bool wasOpen = game.isOpen();

    detail::ReadHandle source;
    throwIfFailed(os::openForReading(backupPath, source.get()), FileStep::ReadOriginal, backupPath);
    std::int64_t size = 0;
    throwIfFailed(os::fileSize(source.get(), size), FileStep::ReadOriginal, backupPath);

    bool renamed = false;
    const auto copy = [&](os::Handle temp) {
        const int result = detail::copyAll(source.get(), temp, size);
        source.close();
        return result;
    };
    const detail::ReplaceHooks hooks{.beforeRename = [&] { game.close(); },
                                     .afterRename = [&] { renamed = true; }};
    try {
        detail::replaceFile(game.path(), copy, hooks);
    } catch (const FileError&) {
        // The name holds a whole file: the old one, opened again as it was, or the
        // restored one, which is open after a restore. If even this reopen fails, the
        // file stays closed and the user sees the first error.
        if ((wasOpen || renamed) && !game.isOpen()) {
            try {
                game.open();
            } catch (const FileError&) {
            }
        }
        throw;
    }
    // The game file now holds the backup's bytes; should it not open again, that
    // error is thrown with the content already restored.
    game.open();
}

} // namespace qm
