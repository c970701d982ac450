// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/qt_messages.h"

#include "app/shell/app_identity.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Talks to the player through Qt's modal message boxes, its file dialogs and the system clipboard.
// The plain messages share run and differ in icon and caption, while the two questions build their
// own boxes and find the answer from the button pressed. The file dialogs take window_ as their
// parent, so setWindow should come before them; until then it is null and they open without a
// parent. The message boxes are given no parent at all.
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
    // With custom buttons the return value of exec is not a usable answer, so the pressed button
    // itself is compared.
    return box.clickedButton() == yes;
}

// Returns the position of the pressed button in choices. The buttons are kept in a list of their
// own because the box may arrange them in the platform's order.
int QtMessages::askChoice(const QString& text, const QStringList& choices) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text);
    QList<QPushButton*> buttons;
    for (const QString& choice : choices)
        buttons << box.addButton(choice, QMessageBox::ActionRole);
    // Without choices there is no front or back button to set. The -1 agrees with the base class,
    // which returns the size less one.
    if (buttons.isEmpty())
        return -1;
    box.setDefaultButton(buttons.front());
    box.setEscapeButton(buttons.back());
    box.exec();
    // The cast serves only to compare pointers. A null or unlisted button gives -1, which the next
    // line turns into the last choice: 2 when there are three.
    const auto pressed = buttons.indexOf(static_cast<QPushButton*>(box.clickedButton()));
    return pressed < 0 ? static_cast<int>(buttons.size()) - 1 : static_cast<int>(pressed);
}

void QtMessages::showErrorBox(const QString& text) {
    run(QMessageBox::Critical, kApplicationTitle, text);
}

namespace {

// Qt splits the filters at the double semicolon and starts with the first one.
const QString kStatsFiles = QStringLiteral("Stats files (*.ini *.txt);;All files (*)");
// The history beside the game is a .txt too: what the dialog lists first leaves it out.
const QString kStatsFilesToOpen =
    QStringLiteral("Stats files (*.ini);;Text files (*.txt);;All files (*)");
const QString kPngImages = QStringLiteral("PNG images (*.png);;All files (*)");

} // namespace

QString QtMessages::chooseFileToOpen(const QString& caption) {
    return QFileDialog::getOpenFileName(window_, caption, {}, kStatsFilesToOpen);
}

QString QtMessages::chooseFileToSave(const QString& caption, const QString& suggested) {
    // The ending counts in any case: "unit.PNG" brings up the picture filter, while a name without
    // that ending gets the stats files.
    const bool image = suggested.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
    return QFileDialog::getSaveFileName(window_, caption, suggested,
                                        image ? kPngImages : kStatsFiles);
}

QString QtMessages::chooseFolder(const QString& caption, const QString& start) {
    return QFileDialog::getExistingDirectory(window_, caption, start);
}

// Empty when the clipboard holds no text.
QString QtMessages::clipboardText() {
    return QGuiApplication::clipboard()->text();
}

void QtMessages::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void QtMessages::setClipboardImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}
