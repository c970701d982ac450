// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_window/history_window.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstdint>
#include <vector>

#include "app/document/game_document.h"
#include "app/history_window/history_model.h"
#include "app/shell/full_stop.h"
#include "app/shell/guarded.h"
#include "app/shell/qt_text.h"
#include "app/shell/window_placement.h"
#include "gamefile/file_error.h"
#include "gamefile/whole_file.h"
#include "history/history_reading.h"

using qm::history::Entry;
using qm::history::EntryKind;

namespace {

const QString kWindowName = QStringLiteral("HistoryWindow");

// An entry "Undo this change" can take back: a write in the file, not undone yet.
bool undoable(const Entry* entry) {
    return entry && entry->kind == EntryKind::Write && entry->written && !entry->damaged &&
           entry->undoneBy == 0;
}

} // namespace

HistoryWindow::HistoryWindow(GameDocument& document, Messages& messages, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), document_(document), messages_(messages) {
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("History of the game file"));
    buildWindow();
    connect(&document_, &GameDocument::changed, this, &HistoryWindow::reread);
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &HistoryWindow::reread);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &HistoryWindow::reread);
    watch();
}

HistoryWindow* HistoryWindow::of(QWidget& mainWindow) {
    return mainWindow.findChild<HistoryWindow*>(kWindowName, Qt::FindDirectChildrenOnly);
}

void HistoryWindow::buildWindow() {
    model_ = new HistoryModel(this);
    view_ = new QTreeView(this);
    view_->setObjectName(QStringLiteral("HistoryView"));
    view_->setAccessibleName(QStringLiteral("Entries of the history"));
    view_->setModel(model_);
    view_->setUniformRowHeights(true);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &HistoryWindow::updateButtons);

    problems_ = new QLabel(this);
    problems_->setObjectName(QStringLiteral("HistoryProblems"));
    problems_->setWordWrap(true);
    problems_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problems_->hide();

    undo_ = new QPushButton(QStringLiteral("&Undo"), this);
    undo_->setObjectName(QStringLiteral("UndoButton"));
    undo_->setToolTip(QStringLiteral("Undo the newest change not undone yet (Ctrl+Z)"));
    redo_ = new QPushButton(QStringLiteral("&Redo"), this);
    redo_->setObjectName(QStringLiteral("RedoButton"));
    redo_->setToolTip(QStringLiteral("Take back the newest undo (Ctrl+Shift+Z)"));
    undoThis_ = new QPushButton(QStringLiteral("Undo &this change"), this);
    undoThis_->setObjectName(QStringLiteral("UndoThisButton"));
    connect(undo_, &QPushButton::clicked, this, &HistoryWindow::undo);
    connect(redo_, &QPushButton::clicked, this, &HistoryWindow::redo);
    connect(undoThis_, &QPushButton::clicked, this, &HistoryWindow::undoChosen);

    // In this window only: the page's own keys stay with the main window and the tables.
    auto* undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    undoKey->setContext(Qt::WindowShortcut);
    connect(undoKey, &QShortcut::activated, this, &HistoryWindow::undo);
    auto* redoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this);
    redoKey->setContext(Qt::WindowShortcut);
    connect(redoKey, &QShortcut::activated, this, &HistoryWindow::redo);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(undo_);
    buttons->addWidget(redo_);
    buttons->addStretch();
    buttons->addWidget(undoThis_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(problems_);
    layout->addWidget(view_);
    layout->addLayout(buttons);
    resize(640, 400);
    updateButtons();
}

void HistoryWindow::watch() {
    // By its whole path: the history is named relative to the folder worked in, which
    // Open game folder changes.
    const QFileInfo history(toQString(document_.historyPath()));
    const QString historyPath = history.absoluteFilePath();
    const QString folder = history.absolutePath();
    for (const QString& watched : watcher_->files() + watcher_->directories())
        if (watched != historyPath && watched != folder)
            watcher_->removePath(watched);
    if (history.exists() && !watcher_->files().contains(historyPath))
        watcher_->addPath(historyPath);
    // The history file may not be there yet, or be replaced when it is cut to its cap.
    if (!watcher_->directories().contains(folder))
        watcher_->addPath(folder);
}

void HistoryWindow::showBesideMainWindow() {
    if (!isVisible()) {
        reread();
        placeOnShow_ = true;
    }
    show();
    raise();
    activateWindow();
}

void HistoryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placeOnShow_)
        return;
    placeOnShow_ = false;
    if (const QWidget* main = parentWidget())
        placeBeside(*this, main->frameGeometry());
}

void HistoryWindow::reread() {
    watch();
    const Entry* chosen = model_->entryAt(view_->currentIndex());
    const int chosenNumber = chosen ? chosen->number : 0;
    std::vector<std::uint8_t> game;
    try {
        game = qm::readWholeFile(document_.gamePath());
    } catch (const qm::FileError&) {
        // Without the game file's bytes, the entries whose outcome the history does not
        // say count as not written.
    }
    QStringList problems;
    try {
        qm::history::History history = qm::history::readHistory(document_.historyPath(), game);
        for (const auto& problem : history.problems)
            problems << QStringLiteral("Line %1: %2")
                            .arg(problem.line)
                            .arg(withFullStop(toQString(problem.what)));
        if (history.firstKept > 1)
            problems << QStringLiteral("Entries before #%1 were dropped to keep the file small.")
                            .arg(history.firstKept);
        model_->setHistory(std::move(history));
    } catch (const qm::FileError& error) {
        problems << QStringLiteral("The history %1 could not be read: %2")
                        .arg(toQString(document_.historyPath()),
                             withFullStop(toQString(error.what())));
        model_->setHistory({});
    }
    problems_->setText(problems.join(QLatin1Char('\n')));
    problems_->setVisible(!problems.isEmpty());
    view_->expandAll();
    for (int column = 0; column < HistoryModel::ColumnCount; ++column)
        view_->resizeColumnToContents(column);
    const QModelIndex again = model_->indexOfEntry(chosenNumber);
    if (again.isValid())
        view_->setCurrentIndex(again);
    else if (model_->rowCount() > 0)
        view_->scrollToBottom();
    updateButtons();
}

void HistoryWindow::undo() {
    runGuarded(messages_, [this] { document_.undo(); });
    reread();
}

void HistoryWindow::redo() {
    runGuarded(messages_, [this] { document_.redo(); });
    reread();
}

void HistoryWindow::undoChosen() {
    const Entry* chosen = model_->entryAt(view_->currentIndex());
    if (!undoable(chosen))
        return;
    const int number = chosen->number;
    runGuarded(messages_, [this, number] { document_.undo(number); });
    reread();
}

void HistoryWindow::updateButtons() {
    undoThis_->setEnabled(undoable(model_->entryAt(view_->currentIndex())));
}
