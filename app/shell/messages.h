// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QImage;

// The ways the program talks to the player, and the file dialogs and clipboard. The app shows real
// dialogs; tests record what would be shown and answer the question themselves.
class Messages {
public:
    virtual ~Messages() = default;

    // Captioned with the application title, no icon, "OK".
    virtual void showMessage(const QString& text) = 0;
    // Captioned "Error", stop icon, "OK".
    virtual void showErrorDialog(const QString& text) = 0;
    // Captioned "Confirm", question icon, "&Yes" (default) and "&No" (Esc); true only for Yes.
    virtual bool askConfirmation(const QString& text) = 0;
    // Captioned with the application title, stop icon, "OK": a failure that ended a handler.
    virtual void showErrorBox(const QString& text) = 0;
    // Captioned "Confirm", question icon, a button per choice (the first the default, the
    // last Esc and the close box); the index of the one pressed. By default the last, which
    // is to be the choice that changes nothing.
    virtual int askChoice(const QString& /*text*/, const QStringList& choices) {
        return static_cast<int>(choices.size()) - 1;
    }

    // The file the player picks to read, or to write (offering `suggested`, whose ending
    // names the kind of file the dialog lists); empty when the player cancels, as the
    // defaults do for talkers that need no files.
    virtual QString chooseFileToOpen(const QString& /*caption*/) { return {}; }
    virtual QString chooseFileToSave(const QString& /*caption*/, const QString& /*suggested*/) {
        return {};
    }
    // The folder the player picks, starting in `start`; empty when the player cancels.
    virtual QString chooseFolder(const QString& /*caption*/, const QString& /*start*/) {
        return {};
    }

    // The defaults hold nothing and keep nothing.
    virtual QString clipboardText() { return {}; }
    virtual void setClipboardText(const QString& /*text*/) {}
    virtual void setClipboardImage(const QImage& /*image*/) {}
};
