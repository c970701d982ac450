// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "test_registry.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return qmtest::runRegisteredTests(argc, argv);
}
