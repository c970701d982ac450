#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "fixture.h"
#include "os_failure_scenarios.h"
#include "test_registry.h"

using namespace qmtest;

namespace {

struct Run {
    bool started = false;
    int exitCode = -1;
    QString output;
};

Run run(const QString& program, const QStringList& args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    Run result;
    result.started = process.waitForStarted(10000);
    if (!result.started)
        return result;
    process.waitForFinished(60000);
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

bool setMode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

// Failures that come from the real file system rather than from injected faults.
class TestOsFailures : public QObject {
    Q_OBJECT

private slots:
    void accessDenied() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir root(dir.path());
        QVERIFY(setMode(root.path(), 0755));
        QVERIFY(root.mkpath(QFileInfo(kReadOnlyGame).path()));
        QVERIFY(writeFile(root.filePath(kReadOnlyGame), makeContent(3000, 20)));
        QVERIFY(setMode(root.filePath(kReadOnlyGame), 0444));
        QVERIFY(root.mkpath(kLockedFolder));
        QVERIFY(writeFile(root.filePath(kLockedGame), makeContent(3000, 21)));
        QVERIFY(setMode(root.filePath(kLockedGame), 0666));
        QVERIFY(writeFile(root.filePath(kSavedBackup), makeContent(4000, 22)));
        QVERIFY(setMode(root.filePath(kSavedBackup), 0644));
        QVERIFY(setMode(root.filePath(kLockedFolder), 0555));
        // Lets QTemporaryDir clean up whatever happens below.
        const auto unlock = qScopeGuard([&] { setMode(root.filePath(kLockedFolder), 0755); });

        if (::geteuid() != 0) {
            const QStringList failures = runScenario({"access", root.path()});
            QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
            return;
        }

        // Root passes every permission check, so the scenario runs as "nobody" from a
        // copy of this binary that "nobody" is sure to reach.
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty())
            QSKIP("running as root and setpriv is missing: cannot check permission errors");
        const QString self = root.filePath("gamefile_tests");
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), self));
        QVERIFY(setMode(self, 0755));
        const QStringList asNobody = {"--reuid=65534", "--regid=65534", "--clear-groups", self,
                                      "--scenario"};

        const Run probe = run(setpriv, asNobody + QStringList{"probe"});
        if (!probe.started || probe.exitCode != 0)
            QSKIP(qPrintable("cannot run as user 65534 here: " + probe.output));

        const Run scenario = run(setpriv, asNobody + QStringList{"access", root.path()});
        QVERIFY2(scenario.started && scenario.exitCode == 0, qPrintable(scenario.output));
    }

    void diskFull() {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        const QString unshare = QStandardPaths::findExecutable("unshare");
        if (unshare.isEmpty())
            QSKIP("unshare is missing: cannot mount a small file system privately");

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString game = dir.filePath("vantor95.exe");
        const QString full = dir.filePath("full");
        QVERIFY(writeFile(game, makeContent(256 * 1024, 23)));
        QVERIFY(QDir(dir.path()).mkdir("full"));

        const QString mount = QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$0\"");
        const Run probe = run(unshare, {"-m", "sh", "-c", mount, full});
        if (!probe.started || probe.exitCode != 0)
            QSKIP(qPrintable("cannot mount a tmpfs in a private mount namespace: " + probe.output));

        const Run scenario = run(
            unshare, {"-m", "sh", "-c", mount + " && exec \"$1\" --scenario nospace \"$2\" \"$0\"",
                      full, QCoreApplication::applicationFilePath(), game});
        QVERIFY2(scenario.started && scenario.exitCode == 0, qPrintable(scenario.output));
        QVERIFY(QDir(full).isEmpty());
    }
};

QM_REGISTER_TEST(TestOsFailures);

#include "os_failures_test.moc"
