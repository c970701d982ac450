// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTest>
#include <memory>

#include "app/main_window/tform1.h"
#include "qt_game_dir.h"
#include "recording_messages.h"

// The real main window over a temporary game directory, with recorded dialogs and the
// URLs it asks the desktop to open.
struct FormFixture {
    explicit FormFixture(bool withGameFile = true) : dir(withGameFile) {
        form = std::make_unique<TForm1>(messages, [this](const QUrl& url) { openedUrls << url; });
    }

    // Runs the open procedure as the first showing of the window does.
    void open() { form->Button5Click(); }

    // A control by its object name, its page built first as the window builds it.
    template <class Control> Control* control(const QString& name) const {
        auto* found = qobject_cast<Control*>(form->control(name));
        if (!found)
            qFatal("no control named %s", qPrintable(name));
        return found;
    }

    GameDir dir;
    RecordingMessages messages;
    QList<QUrl> openedUrls;
    std::unique_ptr<TForm1> form;
};
