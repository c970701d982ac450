#pragma once

#include <QString>
#include <QStringList>

// Checks run in a child process that the test cannot be itself: as an unprivileged
// user, or in a mount namespace with a tiny file system.
namespace qmtest {

// The layout of the "access" scenario's folder, set up by the parent.
inline const QString kReadOnlyGame = QStringLiteral("ro-file/vantor95.exe");
inline const QString kLockedFolder = QStringLiteral("ro-folder");
inline const QString kLockedGame = QStringLiteral("ro-folder/vantor95.exe");
inline const QString kSavedBackup = QStringLiteral("saved.dat");

// args: "probe" | "access" <folder> | "nospace" <game file> <full folder>.
// Returns what went wrong; empty when every check held.
QStringList runScenario(const QStringList& args);

} // namespace qmtest
