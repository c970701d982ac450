// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class GameDocument;
class HistoryModel;
class Messages;
class QLabel;
class QPushButton;
class QTimer;
class QTreeView;

// The history beside the game in a window of its own beside the main window: every entry
// and the fields it changed, read through the document again whenever it says the history
// changed (after its writes, and when the CLI writes the file), with Undo, Redo and "Undo
// this change" for the chosen entry, all through the document so that every view follows.
class HistoryWindow final : public QWidget {
    Q_OBJECT
public:
    HistoryWindow(GameDocument& document, Messages& messages, QWidget* mainWindow);

    // Reads the history and shows the window, or brings it to the front.
    void showBesideMainWindow();
    // Reads the history again. Failures are shown.
    void reread();

    void undo();
    void redo();
    // Undoes the chosen entry.
    void undoChosen();

    HistoryModel& model() { return *model_; }
    QTreeView& view() { return *view_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void readHistory();
    void updateButtons();

    GameDocument& document_;
    Messages& messages_;
    HistoryModel* model_ = nullptr;
    QTreeView* view_ = nullptr;
    QLabel* problems_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* redo_ = nullptr;
    QPushButton* undoThis_ = nullptr;
    QTimer* relayout_ = nullptr;
    bool placeOnShow_ = false;
};
