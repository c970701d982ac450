// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QWidget>
#include <cstdint>

#include "app/document/game_document.h"

class Messages;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QUndoStack;
class UnitsChartPane;
class UnitsTableModel;
class UnitsTableProxy;

namespace qm::stats {
struct Category;
}

// Every unit of one page in a table of its own, beside the main window: sorted by any
// column, filtered by name, edited in place with the page's limits, and saved in one step
// through the game document. While it holds edits not saved, it never drops them without
// asking: not when it closes, nor when the file changes under it.

class UnitsTableWindow final : public QWidget {
    Q_OBJECT
public:
    // Reads and saves through `document`, and follows its changes.
    UnitsTableWindow(const qm::stats::Category& category, GameDocument& document,
                     Messages& messages, QWidget* mainWindow);

    // Reads the file and shows the window beside the main one, or brings it to the front
    // when it is open already. Throws FileError when the file cannot be read.
    void showBesideMainWindow();

    // Writes every edit in one step, after the player confirms; true when the table holds
    // no edit afterwards. Failures are reported, and leave the edits in the table.
    bool save();
    void discard();
    // Another game's folder is about to be opened: the edits not saved are asked about as
    // a close asks; false to stay with this game.
    bool settleBeforeAnotherGame();
    // The game file changed: the table reads it again, keeping its edits, and asks about an
    // edited cell whose field the change set to another value. Failures are shown.
    void fileChanged();
    // Sorts by the current cell's column; again, the other way round.
    void sortByCurrentColumn();
    void copySelectedCells();
    void copyUnitsAsStatsFile();

    const qm::stats::Category& category() const { return category_; }
    UnitsTableModel& model() { return *model_; }
    UnitsTableProxy& proxy() { return *proxy_; }
    QTableView& view() { return *view_; }
    QTabWidget& tabs() { return *tabs_; }
    UnitsChartPane& chartPane() { return *chartPane_; }
    // The edits not saved yet, one step each; emptied when the edits are saved or dropped.
    QUndoStack& edits() { return *edits_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The main window's close: edits not saved are asked about first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the document changed, unless this table's own Save asked for it: that one reads
    // the file itself once the write is done.
    void documentChanged(const qm::statsfile::FieldSet& fields, GameDocument::Cause cause,
                         const QObject* origin);
    void buildWindow();
    // Reads the game file and the backup; edits stay on top when `keepEdits`.
    void readFile(bool keepEdits);
    // Ends an edit in progress, so that its value is in the model.
    void finishEditing();
    // The file changed an edited cell to another value: true to take the file's.
    bool askTakeFileCell(int unit, int field, std::uint16_t mine);
    // Asks what to do with the edits before they could be lost; false to stop.
    bool settleEdits(const QString& question, const QString& keepChoice);
    void updateButtons();

    const qm::stats::Category& category_;
    GameDocument& document_;
    Messages& messages_;
    UnitsTableModel* model_ = nullptr;
    UnitsTableProxy* proxy_ = nullptr;
    QTableView* view_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    UnitsChartPane* chartPane_ = nullptr;
    QUndoStack* edits_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QLabel* staleNote_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* discard_ = nullptr;
    bool placeOnShow_ = false;
};
