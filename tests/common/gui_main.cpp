#include <QApplication>

#include "test_registry.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return qmtest::runRegisteredTests(argc, argv);
}
