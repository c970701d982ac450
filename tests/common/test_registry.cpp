// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_registry.h"

#include <QTest>

namespace qmtest {

std::vector<TestFactory>& registeredTests() {
    static std::vector<TestFactory> tests;
    return tests;
}

// `suite ClassName [QTest options]` runs that class alone; without a class name every
// class gets the options.
int runRegisteredTests(int argc, char** argv) {
    const QByteArray chosen = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    bool chosenExists = false;
    std::vector<std::unique_ptr<QObject>> tests;
    for (const TestFactory factory : registeredTests()) {
        tests.push_back(factory());
        chosenExists = chosenExists || chosen == tests.back()->metaObject()->className();
    }
    int failedClasses = 0;
    for (const auto& test : tests) {
        if (!chosenExists) {
            failedClasses += QTest::qExec(test.get(), argc, argv) != 0;
        } else if (chosen == test->metaObject()->className()) {
            std::vector<char*> rest{argv[0]};
            rest.insert(rest.end(), argv + 2, argv + argc);
            failedClasses +=
                QTest::qExec(test.get(), static_cast<int>(rest.size()), rest.data()) != 0;
        }
    }
    return failedClasses == 0 ? 0 : 1;
}

} // namespace qmtest
