// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "app/document/game_document.h"

class CategoryPage;
class EditorActions;
class HistoryWindow;
class Messages;
class PageController;
class StatsFileActions;
class QPushButton;
class QTabWidget;
class UnitsTableWindow;

namespace qm::stats {
struct Category;
}

// The editor's one window: the six pages, the three buttons and every handler, with the
// menu bar above its client area. The handlers and routines keep the names players' bug
// reports and the game's modding notes use; each is a one-line forward to a page's
// controller (app/pages/), the game document or the stats-file actions.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    using UrlOpener = std::function<void(const QUrl&)>;

    // Works on `document`, which is to outlive the window (main() owns it).
    TForm1(GameDocument& document, Messages& messages, UrlOpener openUrl = {},
           QWidget* parent = nullptr);
    ~TForm1() override;

    // The open game: its file, backup, history and every write.
    GameDocument& document() { return document_; }
    // The open procedure found no game file: the program is to end.
    bool endRequested() const { return endRequested_; }
    bool defaultAllEnabled() const;

    // Buttons, window and About page.
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void FormClose();
    void Label62Click();

    // Unit choosers and SAVE panels.
    void ComboBox19Change();
    void Panel2Click();
    void Panel2MouseDown();
    void Panel2MouseUp();
    void ComboBox13Change();
    void Panel3Click();
    void Panel3MouseDown();
    void Panel3MouseUp();
    void ComboBox7Change();
    void Panel4Click();
    void Panel4MouseDown();
    void Panel4MouseUp();
    void ComboBox1Change();
    void Panel5Click();
    void Panel5MouseDown();
    void Panel5MouseUp();
    void ComboBox25Change();
    void Panel1Click();
    void Panel1MouseDown();
    void Panel1MouseUp();

    // The client area, as laid out at 96 dpi: the tab control and the three buttons.
    QWidget& clientArea() const { return *centralWidget(); }
    // Every action of the menu bar and the pages' menus.
    EditorActions& actions() { return *actions_; }
    // The stats-file work of the pages' context menu and of dropped files.
    StatsFileActions& statsFiles() { return *statsFiles_; }
    // Saves the page in view, as a click on its SAVE panel does (Ctrl+S).
    void savePageInView();
    // The category's table of every unit, opened beside the window or brought to the front.
    void showUnitsTable(const qm::stats::Category& category);
    // The history window, opened once and brought to the front after.
    void showHistory();
    // The category's table and the history window, when they were opened; null before.
    UnitsTableWindow* unitsTable(const qm::stats::Category& category) const;
    HistoryWindow* historyWindow() const;
    void showAbout();
    // Undo and redo of the newest write, through the history, as the History window's
    // buttons do.
    void undoLastWrite();
    void redoLastUndo();
    // Asks for another game's folder and opens it as Open does, once the edits not saved
    // in the pages and tables are settled.
    void openGameFolder();

    // The category of the page in front; none for the About page.
    const qm::stats::Category* categoryInView() const;
    void showPage(const qm::stats::Category& category);
    // The unit chosen on the page in front; -1 for none, or for the About page.
    int unitInView() const;

    // A category's page, its controls built the first time anything asks for them.
    QWidget& page(const qm::stats::Category& category);
    // A control of the window by its object name, its page built first; null when the
    // window has none of that name.
    QWidget* control(const QString& name);

    // One unit's record, by its offsets in field order.
    void LoadInfantry(int, int, int, int, int, int, int, int);
    void SaveInfantry(int, int, int, int, int, int, int, int);
    void LoadVehicle(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int);
    void SaveVehicle(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int);
    void LoadAirUnit(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int);
    void SaveAirUnit(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int);
    void LoadNavalUnit(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int);
    void SaveNavalUnit(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int);
    void LoadBuilding(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int);
    void SaveBuilding(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A file dragged over a control that takes drops of its own (typed text) is still
    // the window's to import.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    // The category pages' tabs, in the tables' order, each page built when first needed.
    void addCategoryPages();
    // A page's controls, wired to its handlers.
    void buildCategoryPage(CategoryPage& tab);
    // The tab, whether or not its controls are built.
    CategoryPage& tabOf(const qm::stats::Category& category) const;
    PageController& controller(const qm::stats::Category& category) const;
    void requestEnd();
    // The menu bar, fed by the actions; F10 as well as Alt and its letters reach it.
    void buildMenuBar();
    // Each page's values not saved yet, named for the question before they are dropped:
    // "Vehicles: Mammoth Tank (Cost, Speed)".
    QStringList unsavedPages() const;

    template <class... Offsets>
    void callWithRow(void (TForm1::*routine)(Offsets...), std::span<const std::int32_t> row);
    template <class... Offsets>
    void dispatchLoad(const qm::stats::Category& category, void (TForm1::*routine)(Offsets...));
    template <class... Offsets>
    void dispatchSave(const qm::stats::Category& category, void (TForm1::*routine)(Offsets...));

    GameDocument& document_;
    Messages& messages_;
    UrlOpener openUrl_;
    StatsFileActions* statsFiles_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QPushButton* defaultAll_ = nullptr;
    QWidget* about_ = nullptr;
    EditorActions* actions_ = nullptr;
    // One per category page, in the tabs' order. Members, so that they go before the
    // pages' controls: nothing may mark edits on a page that is going.
    std::vector<std::unique_ptr<PageController>> controllers_;
    // The windows beside this one: its children, deleted with it, before the document.
    std::map<const qm::stats::Category*, QPointer<UnitsTableWindow>> tables_;
    QPointer<HistoryWindow> history_;
    bool shown_ = false;
    bool starting_ = false;
    bool endRequested_ = false;
};
