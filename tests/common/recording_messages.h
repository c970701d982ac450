#pragma once

#include <QList>
#include <QString>

#include "app/messages.h"

// Records what the program would show and answers its questions from a script.
class RecordingMessages final : public Messages {
public:
    enum class Kind { Message, ErrorDialog, Confirmation, ErrorBox };
    struct Shown {
        Kind kind;
        QString text;
    };

    void showMessage(const QString& text) override { shown.append({Kind::Message, text}); }
    void showErrorDialog(const QString& text) override { shown.append({Kind::ErrorDialog, text}); }
    bool askConfirmation(const QString& text) override {
        shown.append({Kind::Confirmation, text});
        return !answers.isEmpty() && answers.takeFirst();
    }
    void showErrorBox(const QString& text) override { shown.append({Kind::ErrorBox, text}); }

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
};
