// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_messages.h"

#include "app_identity.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

void run(QMessageBox::Icon icon, const QString& caption, const QString& text) {
    QMessageBox box(icon, caption, text);
    // A button of our own: the platform's standard one may read "&OK" or be translated.
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok); // Enter
    box.setEscapeButton(ok);  // Esc and the close box
    box.exec();
}

} // namespace

void QtMessages::showMessage(const QString& text) {
    run(QMessageBox::NoIcon, kApplicationTitle, text);
}

void QtMessages::showErrorDialog(const QString& text) {
    run(QMessageBox::Critical, QStringLiteral("Error"), text);
}

bool QtMessages::askConfirmation(const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // The close box and Esc both answer with the escape button: anything but Yes.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void QtMessages::showErrorBox(const QString& text) {
    run(QMessageBox::Critical, kApplicationTitle, text);
}

namespace {

const QString kStatsFiles = QStringLiteral("Stats files (*.ini *.txt);;All files (*)");

} // namespace

QString QtMessages::chooseFileToOpen(const QString& caption) {
    return QFileDialog::getOpenFileName(nullptr, caption, {}, kStatsFiles);
}

QString QtMessages::chooseFileToSave(const QString& caption, const QString& suggested) {
    return QFileDialog::getSaveFileName(nullptr, caption, suggested, kStatsFiles);
}

QString QtMessages::chooseFolder(const QString& caption, const QString& start) {
    return QFileDialog::getExistingDirectory(nullptr, caption, start);
}

QString QtMessages::clipboardText() {
    return QGuiApplication::clipboard()->text();
}

void QtMessages::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
