// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/shell/messages.h"

// Records what the program would show and answers its questions from a script.
class RecordingMessages final : public Messages {
public:
    enum class Kind {
        Message,
        ErrorDialog,
        Confirmation,
        ErrorBox,
        FileDialog,
        Choice,
        FolderDialog
    };
    struct Shown {
        Kind kind;
        QString text;
    };

    void showMessage(const QString& text) override { shown.append({Kind::Message, text}); }
    void showErrorDialog(const QString& text) override { shown.append({Kind::ErrorDialog, text}); }
    bool askConfirmation(const QString& text) override {
        shown.append({Kind::Confirmation, text});
        if (whileAsked)
            whileAsked();
        return !answers.isEmpty() && answers.takeFirst();
    }
    void showErrorBox(const QString& text) override { shown.append({Kind::ErrorBox, text}); }
    // Answers with the next of `choices` (the last choice when there is none).
    int askChoice(const QString& text, const QStringList& offered) override {
        shown.append({Kind::Choice, text});
        if (whileChoosing)
            whileChoosing();
        return choices.isEmpty() ? static_cast<int>(offered.size()) - 1 : choices.takeFirst();
    }
    // File dialogs answer with the next of `files` (cancelled when there is none).
    QString chooseFileToOpen(const QString& caption) override { return chosenFile(caption); }
    QString chooseFileToSave(const QString& caption, const QString&) override {
        return chosenFile(caption);
    }
    // The folder dialog answers with the next of `folders` (cancelled when there is none)
    // and keeps where it started.
    QString chooseFolder(const QString& caption, const QString& start) override {
        shown.append({Kind::FolderDialog, caption});
        folderDialogStart = start;
        return folders.isEmpty() ? QString() : folders.takeFirst();
    }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }
    void setClipboardImage(const QImage& image) override { clipboardImage = image; }

    // The texts shown of one kind, in order.
    QStringList texts(Kind kind) const {
        QStringList result;
        for (const Shown& entry : shown)
            if (entry.kind == kind)
                result << entry.text;
        return result;
    }
    void clear() { shown.clear(); }

    QList<Shown> shown;
    QList<bool> answers; // true answers Yes; an empty list answers No
    // Runs while a question is open: what the player or another program does meanwhile.
    std::function<void()> whileAsked;
    // Runs while a choice is open (a conflict question, asked inside a write).
    std::function<void()> whileChoosing;
    QList<int> choices; // the index of the choice pressed
    QStringList files;
    QStringList folders;
    QString folderDialogStart;
    QString clipboard;
    QImage clipboardImage;

private:
    QString chosenFile(const QString& caption) {
        shown.append({Kind::FileDialog, caption});
        return files.isEmpty() ? QString() : files.takeFirst();
    }
};
