/*
 * Runs the registered tests with a QCoreApplication alive throughout, without any GUI.
 */
#include <QCoreApplication>

#include "test_registry.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return qmtest::runRegisteredTests(argc, argv);
}
