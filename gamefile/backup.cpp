#include "backup.h"

#include "file_error.h"
#include "game_file.h"
#include "platform_internal.h"
#include "temp_copy.h"

namespace qm {

bool fileExists(const std::string& path) {
    return os::isRegularFile(path);
}

void makeBackup(const std::string& gamePath, const std::string& backupPath) {
    detail::ReadHandle source;
    throwIfFailed(os::openForReading(gamePath, source.get()));
    std::int64_t size = 0;
    throwIfFailed(os::fileSize(source.get(), size));

    detail::TempFile temp(backupPath);
    throwIfFailed(detail::copyAll(source.get(), temp.handle(), size));
    source.close();
    throwIfFailed(os::flushToDisk(temp.handle()));
    throwIfFailed(temp.closeHandle());

    const int published = os::publishNoReplace(temp.path(), backupPath);
    if (published == 0) {
        temp.keep();
        return;
    }
    // A backup that appeared meanwhile (another copy of the program starting) is kept
    // and ours dropped: both hold the untouched game file, and a backup exists, which
    // is all the caller asked for.
    if (os::detail::isNameTaken(published) && os::isRegularFile(backupPath))
        return;
    throw FileError(published);
}

void restoreBackup(GameFile& game, const std::string& backupPath) {
    const bool wasOpen = game.isOpen();

    detail::ReadHandle source;
    throwIfFailed(os::openForReading(backupPath, source.get()));
    std::int64_t size = 0;
    throwIfFailed(os::fileSize(source.get(), size));

    detail::TempFile temp(game.path());
    throwIfFailed(detail::copyAll(source.get(), temp.handle(), size));
    source.close();
    throwIfFailed(os::flushToDisk(temp.handle()));
    throwIfFailed(os::copyPermissions(game.path(), temp.path()));
    throwIfFailed(temp.closeHandle());

    // Windows cannot rename over a file that is open.
    game.close();
    const int renamed = os::renameReplace(temp.path(), game.path());
    if (renamed != 0) {
        temp.discard();
        if (wasOpen) {
            // The rename's failure is the one worth reporting; if even this reopen
            // fails, the file stays closed and the user sees the first error.
            try {
                game.open();
            } catch (const FileError&) {
            }
        }
        throw FileError(renamed);
    }
    temp.keep();
    // The game file now holds the backup's bytes; should it not open again, that
    // error is thrown with the content already restored.
    game.open();
}

} // namespace qm
