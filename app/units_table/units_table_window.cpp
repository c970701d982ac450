// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/units_table/units_table_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "app/pages/change_markers.h"
#include "app/shell/guarded.h"
#include "app/shell/messages.h"
#include "app/shell/qt_text.h"
#include "app/shell/window_placement.h"
#include "app/units_table/cell_edit_command.h"
#include "app/units_table/field_delegates.h"
#include "app/units_table/save_text.h"
#include "app/units_table/table_copy.h"
#include "app/units_table/units_chart_pane.h"
#include "app/units_table/units_table_model.h"
#include "app/units_table/units_table_proxy.h"
#include "gamefile/file_error.h"
#include "gamefile/game_file.h"
#include "gamefile/game_files.h"
#include "gamefile/game_rewrite.h"
#include "stats/category.h"
#include "stats/value_text.h"
#include "statsfile/change_set.h"
#include "statsfile/field_ref.h"
#include "statsfile/page_part.h"

using namespace qm::statsfile;

namespace {

// The rows the table opens tall enough for, where the screen has room.
constexpr int kRowsInView = 20;

// The source rows of the selection, in the view's order.
std::vector<int> selectedUnits(const QTableView& view) {
    // A set, so that a row with several selected cells counts once and the rows come out from top
    // to bottom: cells picked in view rows 5, 2 and 5 give rows 2 and 5.
    std::set<int> viewRows;
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes())
        viewRows.insert(index.row());
    // With nothing selected the row of the current cell stands in. With no current cell either,
    // the result is empty.
    if (viewRows.empty() && view.currentIndex().isValid())
        viewRows.insert(view.currentIndex().row());
    std::vector<int> units;
    // View rows follow the sort and the filter, so each is mapped back to the model's row, which
    // is the unit's index.
    for (int row : viewRows)
        units.push_back(sourceIndex(view.model()->index(row, 0)).row());
    return units;
}

} // namespace

// The parent with Qt::Window makes this a window of its own that is still destroyed with the main
// window. The category, the document and the messages are held by reference and must outlive it.
UnitsTableWindow::UnitsTableWindow(const qm::stats::Category& category, GameDocument& document,
                                   Messages& messages, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), category_(category), document_(document),
      messages_(messages) {
    setObjectName(QStringLiteral("UnitsTable") + toQString(category.page));
    setWindowTitle(toQString(category.caption) + QStringLiteral(": all units"));
    buildWindow();
    connect(&document_, &GameDocument::changed, this, &UnitsTableWindow::documentChanged);
    // The filter lets eventFilter see the main window's close event before the main window does.
    if (mainWindow)
        mainWindow->installEventFilter(this);
}

// The order of the steps matters: the proxy needs its model, the chart pane needs the view's
// selection model, and updateButtons needs both buttons and the stale note. Everything is created
// with a parent, so nothing is deleted by hand.
void UnitsTableWindow::buildWindow() {
    model_ = new UnitsTableModel(category_, this);
    proxy_ = new UnitsTableProxy(this);
    proxy_->setSourceModel(model_);

    auto* filterLabel = new QLabel(QStringLiteral("&Filter units:"), this);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("UnitsFilter"));
    filter_->setClearButtonEnabled(true);
    filter_->setPlaceholderText(QStringLiteral("part of a unit's name"));
    filterLabel->setBuddy(filter_);
    connect(filter_, &QLineEdit::textChanged, proxy_, &UnitsTableProxy::setNameFilter);

    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("UnitsTable"));
    view_->setAccessibleName(windowTitle());
    // Setting a model gives the view a new selection model. The chart pane is handed a reference
    // to that one further down, so the view's model must be set before it and not replaced later.
    view_->setModel(proxy_);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    view_->setAlternatingRowColors(true);
    view_->horizontalHeader()->setSortIndicatorClearable(true);
    // The chooser's order until a header is clicked; a third click gives it back.
    view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Switching sorting on sorts at once by the header's indicator, so the indicator has to be at
    // -1 before this line for the rows to start in the model's order.
    view_->setSortingEnabled(true);
    view_->horizontalHeader()->setHighlightSections(true);
    // Delegates are set by the model's column, not by the place on screen, so they stay with their
    // field when a column is dragged. A column for which delegateFor gives none keeps the view's
    // default delegate.
    for (int column = 0; column < model_->columnCount(); ++column)
        if (auto* delegate = delegateFor(
                category_.fields[static_cast<std::size_t>(model_->fieldOf(column))], view_))
            view_->setItemDelegateForColumn(column, delegate);
    // The model's columns are in the page's order already; the player may drag them.
    view_->horizontalHeader()->setSectionsMovable(true);
    view_->horizontalHeader()->setFirstSectionMovable(true);
    connect(model_, &UnitsTableModel::refused, this,
            [this](const QString& why) { messages_.showErrorBox(why); });
    connect(model_, &UnitsTableModel::editsChanged, this, &UnitsTableWindow::updateButtons);

    auto* copy = new QAction(QStringLiteral("&Copy"), view_);
    copy->setShortcut(QKeySequence::Copy);
    // Limited to the table and its children, so that the same keys in the filter box still copy
    // the filter's text.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &UnitsTableWindow::copySelectedCells);
    auto* copyUnits = new QAction(QStringLiteral("Copy as stats &file"), view_);
    copyUnits->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copyUnits->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copyUnits, &QAction::triggered, this, &UnitsTableWindow::copyUnitsAsStatsFile);
    // Sorting without a mouse: the column of the current cell, as a click on its header.
    auto* sort = new QAction(QStringLiteral("&Sort by this column"), view_);
    sort->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    sort->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(sort, &QAction::triggered, this, &UnitsTableWindow::sortByCurrentColumn);
    // The same actions serve as shortcuts and, through the view's context menu policy, as the
    // entries of its right-click menu.
    view_->addActions({copy, copyUnits, sort});
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The marks the table and the chart share, said where the player meets them.
    auto* legend = new QLabel(kTintMeaning + QStringLiteral(" Bold: an edit in this table, "
                                                            "not saved yet."),
                              this);
    legend->setObjectName(QStringLiteral("MarksLegend"));
    legend->setWordWrap(true);

    staleNote_ = new QLabel(this);
    staleNote_->setObjectName(QStringLiteral("StaleNote"));
    staleNote_->setWordWrap(true);
    staleNote_->setText(QStringLiteral(
        "The game file changed while this table held unsaved edits. Your edits (in bold) are "
        "kept; every other cell shows the file as it is now."));
    // Hidden until readFile finds edits that outlived a change of the file.
    staleNote_->hide();

    save_ = new QPushButton(QStringLiteral("&Save"), this);
    save_->setObjectName(QStringLiteral("SaveUnits"));
    discard_ = new QPushButton(QStringLiteral("&Discard"), this);
    discard_->setObjectName(QStringLiteral("DiscardUnits"));
    auto* copyButton = new QPushButton(QStringLiteral("Copy as stats &file"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton* button : {save_, discard_, copyButton, close})
        button->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, &UnitsTableWindow::save);
    connect(discard_, &QPushButton::clicked, this, &UnitsTableWindow::discard);
    connect(copyButton, &QPushButton::clicked, this, &UnitsTableWindow::copyUnitsAsStatsFile);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("UnitsTabs"));
    tabs_->setDocumentMode(true);
    // The chart pane works on the table's own selection model, so both tabs share one selection.
    chartPane_ = new UnitsChartPane(category_, *view_->selectionModel(), messages_, tabs_);
    tabs_->addTab(view_, QStringLiteral("&Table"));
    tabs_->addTab(chartPane_, QStringLiteral("C&hart"));
    // The table's Save, not the page's behind it.
    auto* saveKey = new QShortcut(QKeySequence::Save, this);
    connect(saveKey, &QShortcut::activated, this, &UnitsTableWindow::save);

    edits_ = new QUndoStack(this);
    // Only an edit through setData emits edited. Undo and redo put values back with setEdit, which
    // does not emit it, so they push no further commands. The stack owns what is pushed.
    connect(model_, &UnitsTableModel::edited, this,
            [this](int unit, int field, std::optional<std::uint16_t> before,
                   std::optional<std::uint16_t> after) {
                edits_->push(new CellEditCommand(*model_, unit, field, before, after));
            });
    // Once the edits are dropped, the commands' before and after values no longer fit the table. A
    // save drops them too, so undo does not reach back past a save.
    connect(model_, &UnitsTableModel::editsDropped, edits_, &QUndoStack::clear);
    auto* undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    undoKey->setContext(Qt::WindowShortcut);
    connect(undoKey, &QShortcut::activated, this, [this] {
        // Text still in an open cell editor is committed first and becomes a step of its own, so
        // undo takes back that text and not the edit before it.
        finishEditing();
        edits_->undo();
    });
    auto* redoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this);
    redoKey->setContext(Qt::WindowShortcut);
    connect(redoKey, &QShortcut::activated, this, [this] {
        finishEditing();
        edits_->redo();
    });

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filter_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save_);
    buttons->addWidget(discard_);
    buttons->addStretch(1);
    buttons->addWidget(copyButton);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(tabs_, 1);
    layout->addWidget(legend);
    layout->addWidget(staleNote_);
    layout->addLayout(buttons);
    // From the filter straight to the table; the tabs come after it.
    QList<QWidget*> order{filter_, view_, tabs_->tabBar()};
    order << chartPane_->tabOrder() << QList<QWidget*>{save_, discard_, copyButton, close};
    // Each call links one widget to the one before it, so the loop starts at 1: the filter to the
    // view, the view to the tab bar, and so on to Close.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    updateButtons();
    resize(760, 460);
}

// A hidden table is read afresh and starts without edits. One already on screen is only brought to
// the front, with its edits untouched.
void UnitsTableWindow::showBesideMainWindow() {
    if (!isVisible()) {
        readFile(false);
        // The widths come from the cells' contents, so the file is read first; showEvent then adds
        // up these widths to find the window's width.
        view_->resizeColumnsToContents();
        placeOnShow_ = true;
    }
    show();
    raise();
    activateWindow();
}

void UnitsTableWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events also come when a minimized window is restored. The flag keeps those from undoing
    // the size and place the player chose.
    if (!placeOnShow_)
        return;
    placeOnShow_ = false;
    // Laid out now, and not on screen yet: wide enough for every column and tall enough
    // for twenty rows, where the screen has room, beside the main window.
    const int wanted = view_->verticalHeader()->sizeHint().width() +
                       view_->horizontalHeader()->length() + 2 * view_->frameWidth() +
                       view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    // The window grows by what the tab's page lacks, since the margins around it stay the same:
    // with 900 wanted and a page 740 wide, a window of 760 becomes 920. It is not made narrower
    // here.
    if (const int missing = wanted - tabs_->currentWidget()->width(); missing > 0)
        resize(width() + missing, height());
    const QWidget* main = parentWidget();
    // A screen too narrow makes it narrower first, and its wrapped lines take more height.
    if (main)
        placeBeside(*this, main->frameGeometry());
    // Tall enough for a page's worth of rows, and a horizontal scroll bar under them.
    const int rows = std::min(model_->rowCount(), kRowsInView);
    // A page with 8 units asks for 8 rows of height, one with 100 for kRowsInView.
    const int tall = view_->horizontalHeader()->sizeHint().height() +
                     rows * view_->verticalHeader()->defaultSectionSize() +
                     2 * view_->frameWidth() +
                     view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    if (const int missing = tall - tabs_->currentWidget()->height(); missing > 0)
        resize(width(), height() + missing);
    // Placed a second time because the height may have grown since the first.
    if (main)
        placeBeside(*this, main->frameGeometry());
}

void UnitsTableWindow::readFile(bool keepEdits) {
    // Only the page's part of each file: a few kilobytes of a game of hundreds.
    model_->setFile(document_.gamePart(category_), document_.backupPart(category_), keepEdits);
    // An edit that the file now holds is no longer an edit, so the note can stay hidden even when
    // edits were to be kept.
    staleNote_->setVisible(keepEdits && model_->hasEdits());
}

// Called before the edits are read, saved, dropped or undone, as text in an open editor is not in
// the model yet. Focus on the view itself means no editor has it, and focus elsewhere is left
// alone.
void UnitsTableWindow::finishEditing() {
    // Taking the focus from an open editor commits it, as leaving a page's control does.
    if (QWidget* focused = QApplication::focusWidget();
        focused && focused != view_ && view_->isAncestorOf(focused))
        view_->setFocus();
}

// Runs whenever the model reports a change of its edits. It can hide the stale note but does not
// show it: only readFile knows that the file was read again under the edits.
void UnitsTableWindow::updateButtons() {
    const bool edited = model_->hasEdits();
    save_->setEnabled(edited);
    discard_->setEnabled(edited);
    if (!edited)
        staleNote_->hide();
}

// Returns whether the table is left without edits, not whether something was written: true when
// there was nothing to save, false when the player declines the confirmation. settleEdits relies
// on this to decide whether a window may close.
bool UnitsTableWindow::save() {
    finishEditing();
    runGuarded(messages_, [this] {
        const std::vector<Change> changes = model_->changes();
        if (changes.empty())
            return;
        if (!document_.isOpen())
            throw qm::FileError(qm::kFileNotOpen);
        if (!messages_.askConfirmation(saveConfirmationText(changes)))
            return;
        // Works on a copy of the bytes it is given and applies just the changed cells, so whatever
        // else the file holds at that moment is carried over.
        const auto compute = [&changes](const std::vector<std::uint8_t>& current) {
            auto bytes = current;
            applyChanges(changes, bytes);
            return std::optional(bytes);
        };
        // Each change was made against the value its cell showed, and is written only over
        // it. The table reads the file itself once the write is done.
        GameDocument::Request request(GameDocument::Cause::TableSave, this);
        request.asShown = changes;
        request.changedSinceShown = QStringLiteral(
            "Another program changed the game file since the table read it; nothing was "
            "written.");
        const bool written =
            document_.write(
                compute,
                {.what = QStringLiteral("save"),
                 .done = savedText(changes),
                 .tellInPlace = true,
                 .action = qm::history::tableSaveOf(qm::history::kEditorProgram, category_)},
                request) == GameDocument::WriteResult::Written;
        if (written)
            model_->dropEdits(); // they are in the file, whatever reading it back does
        // After a write the table starts clean from the file. Without one the edits are kept over
        // the file's present values, so the player can look at them and try again.
        readFile(!written);
    });
    return !model_->hasEdits();
}

void UnitsTableWindow::discard() {
    // Without this, text in an open editor would be committed after the drop and come back as a
    // new edit.
    finishEditing();
    model_->dropEdits();
}

void UnitsTableWindow::documentChanged(const qm::statsfile::FieldSet& fields,
                                       GameDocument::Cause cause, const QObject* origin) {
    // The table's own save is skipped because save reads the file itself. Other changes count only
    // if they touch a field of this page, except for the two causes named here, which count
    // whatever their fields are.
    if (origin == this || (!fields.touches(category_) && cause != GameDocument::Cause::DefaultAll &&
                           cause != GameDocument::Cause::Folder))
        return;
    fileChanged();
}

void UnitsTableWindow::fileChanged() {
    // A hidden table needs no update: showBesideMainWindow reads the file before it shows the
    // table again.
    if (!isVisible())
        return;
    runGuarded(messages_, [&] {
        // Each edit with the file's value under it before the file is read again.
        struct Edit {
            int unit;
            int field;
            std::uint16_t mine;
            std::optional<std::uint16_t> under;
        };
        // Collected before the file is read again, since the old values under the edits are gone
        // afterwards. Being a copy, the list also stays intact while the loop below drops edits
        // from the model.
        std::vector<Edit> edits;
        for (const auto& change : model_->changes())
            edits.push_back(
                {change.ref.unit, static_cast<int>(change.ref.field), change.after, change.before});
        readFile(true);
        for (const Edit& edit : edits) {
            // Kept without a word where the file holds it now, or the change left it alone.
            if (!model_->isEdited(edit.unit, edit.field) ||
                model_->fileValue(edit.unit, edit.field) == edit.under)
                continue;
            // Keeping the edit needs no step: it stays in the model, and the next save takes the
            // file's new value as the one it replaces.
            if (askTakeFileCell(edit.unit, edit.field, edit.mine))
                model_->dropEdit(edit.unit, edit.field);
        }
    });
}

bool UnitsTableWindow::askTakeFileCell(int unit, int field, std::uint16_t mine) {
    const auto& definition = category_.fields[static_cast<std::size_t>(field)];
    const auto file = model_->fileValue(unit, field);
    const QString fileText =
        file ? toQString(qm::stats::valueText(definition, unit, *file)) : QString();
    const QString mineText = toQString(qm::stats::valueText(definition, unit, mine));
    // All four texts go in with one arg call, so a percent sign and digit inside a name or value
    // is not taken for a placeholder. Only the first choice gives true; any other answer keeps the
    // player's edit.
    return messages_.askChoice(
               QStringLiteral("The game file's %1 of %2 is now %3, while this table holds your "
                              "unsaved %4.\n\nTake the file's value, or keep yours?")
                   .arg(toQString(definition.name),
                        toQString(qm::statsfile::unitTitle(category_, unit)), fileText, mineText),
               {QStringLiteral("Take the &file's (%1)").arg(fileText),
                QStringLiteral("Keep &mine (%1)").arg(mineText)}) == 0;
}

// Returns true when the caller may go on: there were no edits, they were saved, or they were
// discarded. The question must hold %1, which takes the count of the changes.
bool UnitsTableWindow::settleEdits(const QString& question, const QString& keepChoice) {
    finishEditing();
    if (!model_->hasEdits())
        return true;
    const int choice =
        messages_.askChoice(question.arg(QString::fromStdString(changeCount(model_->changes()))),
                            {QStringLiteral("&Save"), QStringLiteral("&Discard"), keepChoice});
    // Saving asks for its own confirmation. Declining there gives false, so the caller stops just
    // as if the last choice had been taken.
    if (choice == 0)
        return save();
    if (choice == 1) {
        model_->dropEdits();
        return true;
    }
    return false;
}

bool UnitsTableWindow::settleBeforeAnotherGame() {
    return settleEdits(QStringLiteral("Save your edits to %1 in the table of ") +
                           toQString(category_.caption) +
                           QStringLiteral(" before another game folder is opened?"),
                       QStringLiteral("&Cancel"));
}

void UnitsTableWindow::closeEvent(QCloseEvent* event) {
    if (settleEdits(QStringLiteral("Save your edits to %1 before the table closes?"),
                    QStringLiteral("&Cancel")))
        event->accept();
    else
        event->ignore();
}

bool UnitsTableWindow::eventFilter(QObject* watched, QEvent* event) {
    // Steps in only when the main window itself is closing while this table is on screen with
    // edits; every other event passes through.
    if (watched == parent() && event->type() == QEvent::Close && isVisible() &&
        model_->hasEdits()) {
        raise();
        if (!settleEdits(QStringLiteral("Save your edits to %1 in the table of ") +
                             toQString(category_.caption) +
                             QStringLiteral(" before the editor closes?"),
                         QStringLiteral("&Cancel"))) {
            // Both steps are needed: ignoring the event tells Qt that the close was refused, and
            // returning true keeps it from the main window's own handler, which might accept it.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The first call sorts a column ascending, a second on the same column descending, a third
// ascending again. Unlike clicks on the header, it does not return to the unsorted order.
void UnitsTableWindow::sortByCurrentColumn() {
    const int column = view_->currentIndex().column();
    if (column < 0)
        return;
    const QHeaderView* header = view_->horizontalHeader();
    // The sort indicator and the current index both count the model's columns, so the comparison
    // holds after columns have been dragged.
    const bool again = header->sortIndicatorSection() == column;
    view_->sortByColumn(column, again && header->sortIndicatorOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder);
}

void UnitsTableWindow::copySelectedCells() {
    messages_.setClipboardText(selectedCellsText(
        *model_, view_->selectionModel()->selectedIndexes(), view_->horizontalHeader()));
}

void UnitsTableWindow::copyUnitsAsStatsFile() {
    const auto units = selectedUnits(*view_);
    // With no unit to copy, the clipboard keeps what it had.
    if (!units.empty())
        messages_.setClipboardText(QString::fromStdString(unitSectionsText(*model_, units)));
}
