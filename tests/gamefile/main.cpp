/*
 * Runs the registered tests, or with --scenario a single scenario, whose failures go to stderr and
 * make the exit code 1.
 */
#include <QCoreApplication>

#include <cstdio>

#include "os_failure_scenarios.h"
#include "test_registry.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);

    // Re-executed by TestOsFailures as another user or in another mount namespace.
    if (argc >= 2 && qstrcmp(argv[1], "--scenario") == 0) {
        // Drops the program name and the flag, so the scenario gets only what follows them.
        const QStringList failures = qmtest::runScenario(app.arguments().mid(2));
        for (const QString& failure : failures)
            std::fprintf(stderr, "scenario: %s\n", qPrintable(failure));
        return failures.isEmpty() ? 0 : 1;
    }
    return qmtest::runRegisteredTests(argc, argv);
}
