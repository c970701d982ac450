// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Not part of the program: the floor for startup_memory_bench.sh. A bare Qt program that
// shows what the editor shows at start, its start-up box and then a window of its size
// and title, with nothing in them of the editor's own.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quartermaster"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quartermaster"));
    window.setFixedSize(408, 415);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quartermaster"),
                    QStringLiteral("Vantor95.EXE Opened Succesfully. Remember to manually "
                                   "backup your Vantor95 executable, as this program is still "
                                   "beta"));
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    window.show();
    return QApplication::exec();
}
