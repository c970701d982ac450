/*
 * Runs checks on opening, backing up and restoring a game file under real permission errors or on
 * a full disk, and returns the failures as text. The entry point picks a scenario by its first
 * argument and hands it the paths that follow. Each scenario records its results in a Checks
 * object and carries on after a failed check, so one run can report several problems. An empty
 * list means success, which is why unusable arguments produce a message instead.
 */
#include "os_failure_scenarios.h"

#include <QDir>

#include <unistd.h>

#include "fixture.h"
#include "gamefile/backup.h"
#include "gamefile/game_file.h"
#include "gamefile/open_game.h"

namespace qmtest {

namespace {

class Checks {
public:
    void expect(bool ok, const QString& what) {
        if (!ok)
            failures_ << what;
    }
    // Code and text must both match. With code 5 and "File access denied" wanted, a full disk
    // would be recorded as: makeBackup: got 101 "Disk full", want 5 "File access denied".
    void expectError(const std::optional<qm::FileError>& error, int code, const QString& text,
                     const QString& what) {
        if (!error)
            failures_ << what + ": no FileError";
        else if (error->code() != code || QString(error->what()) != text)
            failures_ << QStringLiteral("%1: got %2 \"%3\", want %4 \"%5\"")
                             .arg(what)
                             .arg(error->code())
                             .arg(QString(error->what()), QString::number(code), text);
    }
    QStringList failures() const { return failures_; }

private:
    QStringList failures_;
};

QStringList accessDenied(const QDir& dir) {
    Checks checks;
    // Root passes the permission checks these steps rely on, so the run is reported as failed
    // instead of giving misleading results.
    if (::geteuid() == 0)
        return {"the access scenario must not run as root"};

    qm::GameFile readOnly(nativePath(dir.filePath(kReadOnlyGame)));
    checks.expectError(failureOf([&] { readOnly.open(); }), 5, "File access denied",
                       "open read-only game file");
    checks.expect(!readOnly.isOpen(), "read-only game file left open");

    const QString gamePath = dir.filePath(kLockedGame);
    const QString backupPath = dir.filePath(kLockedFolder + "/default.dat");
    // Taken before the first attempt and compared after the last, so it covers both the failed
    // backup and the failed restore.
    const QByteArray before = readFile(gamePath);
    qm::GameFile game(nativePath(gamePath));
    checks.expectError(failureOf([&] { qm::openGameAndBackup(game, nativePath(backupPath)); }), 5,
                       "File access denied", "first run in a folder that cannot be written");
    // The game file itself is writable and opens first; only creating the backup next to it is
    // refused. The restore below goes on with this same open object.
    checks.expect(game.isOpen(), "game file not open after the failed backup");
    checks.expect(!QFile::exists(backupPath), "a backup appeared");

    checks.expectError(
        failureOf([&] { qm::restoreBackup(game, nativePath(dir.filePath(kSavedBackup))); }), 5,
        "File access denied", "restore into a folder that cannot be written");
    checks.expect(game.isOpen(), "game file not open after the failed restore");
    checks.expect(readFile(gamePath) == before, "game file changed");
    checks.expect(tempLeftovers(dir.filePath(kLockedFolder)).isEmpty(), "temporary file left");
    return checks.failures();
}

QStringList diskFull(const QString& gamePath, const QDir& fullDir) {
    Checks checks;
    const QString backupPath = fullDir.filePath("default.dat");
    // Hidden entries are listed too, so a temporary file with a leading dot would also be noticed.
    const auto noTrace = [&](const QString& when) {
        checks.expect(
            fullDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty(),
            when + ": files left in the full folder");
    };

    checks.expectError(
        failureOf([&] { qm::makeBackup(nativePath(gamePath), nativePath(backupPath)); }), 101,
        "Disk full", "makeBackup");
    noTrace("makeBackup");

    qm::GameFile game(nativePath(gamePath));
    // Same failure, reached through the opening path: the game file lies outside the full folder,
    // so it opens and only the copy runs out of space.
    checks.expectError(failureOf([&] { qm::openGameAndBackup(game, nativePath(backupPath)); }), 101,
                       "Disk full", "openGameAndBackup");
    checks.expect(game.isOpen(), "game file not open after the failed backup");
    noTrace("openGameAndBackup");
    return checks.failures();
}

} // namespace

QStringList runScenario(const QStringList& args) {
    // With no arguments value(0) gives an empty string, which falls through to the message at the
    // end.
    const QString name = args.value(0);
    // Touches no files: an empty answer shows that the child process can be started at all.
    if (name == "probe")
        return {};
    // The size includes the scenario's name, so 2 means the name and one folder.
    if (name == "access" && args.size() == 2)
        return accessDenied(QDir(args[1]));
    if (name == "nospace" && args.size() == 3)
        return diskFull(args[1], QDir(args[2]));
    return {"unknown scenario: " + args.join(' ')};
}

} // namespace qmtest
