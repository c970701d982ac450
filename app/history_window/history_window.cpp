// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_window/history_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstdint>
#include <vector>

#include "app/document/game_document.h"
#include "app/history_window/entry_delegate.h"
#include "app/history_window/history_model.h"
#include "app/shell/full_stop.h"
#include "app/shell/guarded.h"
#include "app/shell/qt_text.h"
#include "app/shell/window_placement.h"
#include "gamefile/file_error.h"

using qm::history::Entry;
using qm::history::EntryKind;

namespace {

// An entry "Undo this change" can take back: a write in the file, not undone yet.
bool undoable(const Entry* entry) {
    // The null test comes first because entryAt gives none when no row is current, and callers
    // pass its result straight in. An undoneBy of 0 means that no later entry has undone this one.
    return entry && entry->kind == EntryKind::Write && entry->written && !entry->damaged &&
           entry->undoneBy == 0;
}

} // namespace

// The main window is the parent and so deletes this one, while Qt::Window still gives it a frame
// of its own. buildWindow runs before the connection because reread works on model_ and view_.
// Nothing is read here: the model stays empty until the first show or the first historyChanged.
HistoryWindow::HistoryWindow(GameDocument& document, Messages& messages, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), document_(document), messages_(messages) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("History of the game file"));
    buildWindow();
    connect(&document_, &GameDocument::historyChanged, this, &HistoryWindow::reread);
}

void HistoryWindow::buildWindow() {
    model_ = new HistoryModel(this);
    view_ = new QTreeView(this);
    view_->setObjectName(QStringLiteral("HistoryView"));
    view_->setAccessibleName(QStringLiteral("Entries of the history"));
    view_->setModel(model_);
    // The view does not take ownership of a delegate, so the view is made its parent and deletes
    // it.
    view_->setItemDelegate(new EntryDelegate(view_));
    // Every column in view, its long texts wrapped, so nothing is read by scrolling across.
    view_->setWordWrap(true);
    view_->setTextElideMode(Qt::ElideNone);
    QHeaderView* header = view_->header();
    // Off, so that the last column follows the mode set for it below: the first three take the
    // width of their contents, and Action and Changes share what is left.
    header->setStretchLastSection(false);
    for (const int column : {HistoryModel::Number, HistoryModel::Time, HistoryModel::Program})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    for (const int column : {HistoryModel::Action, HistoryModel::Changes})
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    // The view keeps its rows' heights as it laid them out: a column made narrower or
    // wider needs them again for its wrapped lines.
    relayout_ = new QTimer(this);
    // Single shot with no interval: one resize of the window can change both stretched columns and
    // signal twice, but the second start only restarts the timer, so the rows are laid out once
    // when control returns to the event loop.
    relayout_->setSingleShot(true);
    relayout_->setInterval(0);
    connect(relayout_, &QTimer::timeout, view_, &QTreeView::doItemsLayout);
    connect(header, &QHeaderView::sectionResized, relayout_, qOverload<>(&QTimer::start));
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setModel gives the view a new selection model, so this connection has to come after it.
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
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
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
    buttons->addWidget(close);
    for (QPushButton* button : {undo_, redo_, undoThis_, close})
        button->setAutoDefault(false);
    // Each call puts its second widget right after its first, so the chain is built from the
    // front: view, Undo, Redo, Undo this change, Close.
    setTabOrder(view_, undo_);
    setTabOrder(undo_, redo_);
    setTabOrder(redo_, undoThis_);
    setTabOrder(undoThis_, close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(problems_);
    layout->addWidget(view_);
    layout->addLayout(buttons);
    resize(720, 420);
    // With nothing chosen yet this turns "Undo this change" off. It needs the button and the view
    // made above.
    updateButtons();
}

void HistoryWindow::showBesideMainWindow() {
    // Only a hidden window is read anew and placed. One already open keeps the position the user
    // gave it and is just raised. The flag is set before show(), which runs showEvent before it
    // returns.
    if (!isVisible()) {
        reread();
        placeOnShow_ = true;
    }
    show();
    raise();
    activateWindow();
}

// Show events also come when a minimized window is restored. placeOnShow_ tells those from the
// show that showBesideMainWindow asked for, and is cleared at once so that a window is placed one
// time per opening.
void HistoryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placeOnShow_)
        return;
    placeOnShow_ = false;
    if (const QWidget* main = parentWidget())
        placeBeside(*this, main->frameGeometry());
}

// readHistory deals with qm::FileError itself; any other exception leaves it and reaches
// runGuarded.
void HistoryWindow::reread() {
    runGuarded(messages_, [this] { readHistory(); });
}

void HistoryWindow::readHistory() {
    // The number is kept, not the pointer: setHistory replaces the entries, and `chosen` must not
    // be used after it. If a field's row is current, this is the number of the entry it belongs
    // to; 0 stands for no choice.
    const Entry* chosen = model_->entryAt(view_->currentIndex());
    const int chosenNumber = chosen ? chosen->number : 0;
    QStringList problems;
    try {
        qm::history::History history = document_.history();
        for (const auto& problem : history.problems)
            problems << QStringLiteral("Line %1: %2")
                            .arg(problem.line)
                            .arg(withFullStop(toQString(problem.what)));
        // A firstKept of 41 reports that the entries before #41 were dropped; 1 reports nothing.
        // This and the loop above read `history` before it is moved into the model.
        if (history.firstKept > 1)
            problems << QStringLiteral("Entries before #%1 were dropped to keep the file small.")
                            .arg(history.firstKept);
        model_->setHistory(std::move(history));
    } catch (const qm::FileError& error) {
        problems << QStringLiteral("The history %1 could not be read: %2")
                        .arg(toQString(document_.historyPath()),
                             withFullStop(toQString(error.what())));
        // Emptied, so that entries of an earlier reading do not stand under the message that the
        // history could not be read.
        model_->setHistory({});
    }
    problems_->setText(problems.join(QLatin1Char('\n')));
    problems_->setVisible(!problems.isEmpty());
    // Every entry is opened on each reading, also one the user had closed.
    view_->expandAll();
    // The entry is found again by number, since its row may have moved. With none chosen, or the
    // chosen one gone, the view scrolls to the newest entries at the bottom.
    const QModelIndex again = model_->indexOfEntry(chosenNumber);
    if (again.isValid())
        view_->setCurrentIndex(again);
    else if (model_->rowCount() > 0)
        view_->scrollToBottom();
    // Called even if the current row stayed the same: the chosen entry may have been undone since,
    // and currentRowChanged does not tell of that.
    updateButtons();
}

// The document says when the history changed, and the window reads it then.
void HistoryWindow::undo() {
    document_.undo(std::nullopt, this);
}

void HistoryWindow::redo() {
    document_.redo(this);
}

void HistoryWindow::undoChosen() {
    // The button is off for such entries, but this method is public, so the test is made again
    // here.
    const Entry* chosen = model_->entryAt(view_->currentIndex());
    if (!undoable(chosen))
        return;
    // `chosen` is not to be used after this call: a change of the history runs reread, which
    // replaces the entries it points into.
    document_.undo(chosen->number, this);
}

void HistoryWindow::updateButtons() {
    undoThis_->setEnabled(undoable(model_->entryAt(view_->currentIndex())));
}
