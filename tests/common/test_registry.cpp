#include "test_registry.h"

#include <QTest>

namespace qmtest {

std::vector<TestFactory>& registeredTests() {
    static std::vector<TestFactory> tests;
    return tests;
}

int runRegisteredTests(int argc, char** argv) {
    int failedClasses = 0;
    for (const TestFactory factory : registeredTests()) {
        const std::unique_ptr<QObject> test = factory();
        if (QTest::qExec(test.get(), argc, argv) != 0)
            ++failedClasses;
    }
    return failedClasses == 0 ? 0 : 1;
}

} // namespace qmtest
