// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup.h"

#include "backup_check.h"
#include "file_error.h"
#include "platform_internal.h"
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

RewriteOutcome restoreBackup(GameFile& game, const std::string& backupPath) {
    return rewriteGameFile(game, backupPath, [&](const std::vector<std::uint8_t>& current) {
        // Read under the lock, so that what is checked is what is written.
        return std::optional(
            readCheckedBackup(backupPath, static_cast<std::int64_t>(current.size())));
    });
}

} // namespace qm
