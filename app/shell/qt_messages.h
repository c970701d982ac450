// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/shell/messages.h"

class QWidget;

class QtMessages final : public Messages {
public:
    // The window the file dialogs belong to: over it, and modal to it.
    void setWindow(QWidget* window) { window_ = window; }

    void showMessage(const QString& text) override;
    void showErrorDialog(const QString& text) override;
    bool askConfirmation(const QString& text) override;
    void showErrorBox(const QString& text) override;
    int askChoice(const QString& text, const QStringList& choices) override;
    QString chooseFileToOpen(const QString& caption) override;
    QString chooseFileToSave(const QString& caption, const QString& suggested) override;
    QString chooseFolder(const QString& caption, const QString& start) override;
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    void setClipboardImage(const QImage& image) override;

private:
    QWidget* window_ = nullptr;
};
