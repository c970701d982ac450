#include "open_game.h"

#include "backup.h"
#include "game_file.h"
#include "platform.h"
#include "stale_temps.h"

namespace qm {

namespace {

// Temporary files of runs killed during a backup or restore lie beside the backup, and
// beside the game file or, when that is a link, beside its target.
void sweepLeftovers(const std::string& gamePath, const std::string& backupPath) {
    removeStaleTemporaries(backupPath);
    removeStaleTemporaries(gamePath);
    std::string target;
    if (os::resolveLink(gamePath, target) == 0 && target != gamePath)
        removeStaleTemporaries(target);
}

} // namespace

OpenOutcome openGameAndBackup(GameFile& game, const std::string& backupPath) {
    if (!fileExists(game.path()))
        return OpenOutcome::GameMissing;
    sweepLeftovers(game.path(), backupPath);
    game.open();
    // An existing backup holds the original bytes and is never touched again.
    if (!fileExists(backupPath))
        makeBackup(game.path(), backupPath);
    return OpenOutcome::Opened;
}

} // namespace qm
