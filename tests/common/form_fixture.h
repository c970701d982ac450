// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTest>
#include <memory>

#include "app/document/game_document.h"
#include "app/main_window/tform1.h"
#include "gamefile/game_files.h"
#include "qt_game_dir.h"
#include "recording_messages.h"

// The game document over the folder worked in, as main() makes it.
inline std::unique_ptr<GameDocument> gameDocument(Messages& messages) {
    return std::make_unique<GameDocument>(messages, qm::kGameFileName, qm::kBackupFileName,
                                          qm::kHistoryFileName);
}

// The real main window over a temporary game directory, with recorded dialogs and the
// URLs it asks the desktop to open. As in main(), the document is made first and goes
// last, after the window and every window beside it.
struct FormFixture {
    explicit FormFixture(bool withGameFile = true) : dir(withGameFile) {
        document = gameDocument(messages);
        form = std::make_unique<TForm1>(*document, messages,
                                        [this](const QUrl& url) { openedUrls << url; });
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
    std::unique_ptr<GameDocument> document;
    std::unique_ptr<TForm1> form;
};
