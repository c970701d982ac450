// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <memory>
#include <vector>

// One executable runs several QTest classes; each file registers its class here.
namespace qmtest {

using TestFactory = std::unique_ptr<QObject> (*)();

std::vector<TestFactory>& registeredTests();

// Runs every registered class; non-zero when any of them failed.
int runRegisteredTests(int argc, char** argv);

struct TestRegistrar {
    explicit TestRegistrar(TestFactory factory) { registeredTests().push_back(factory); }
};

} // namespace qmtest

#define QM_REGISTER_TEST(Class)                                                                    \
    static const qmtest::TestRegistrar qmTestRegistrar##Class(                                     \
        []() -> std::unique_ptr<QObject> { return std::make_unique<Class>(); })
