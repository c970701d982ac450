// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "gamefile/game_file.h"

class Messages;
class QMenu;
class QPushButton;
class QTabWidget;

namespace qm::stats {
struct Category;
}

// The editor's one window: the six pages, the three buttons and every handler. The
// handlers and routines keep the names players' bug reports and the game's modding
// notes use; they stay thin over the record transfer and the game file layer.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    using UrlOpener = std::function<void(const QUrl&)>;

    explicit TForm1(Messages& messages, UrlOpener openUrl = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    qm::GameFile& gameFile() { return game_; }
    // The open procedure found no game file: the program is to end.
    bool endRequested() const { return endRequested_; }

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

    // A category page's context menu, and the stats-file work it offers.
    std::unique_ptr<QMenu> pageMenu(const qm::stats::Category& category);
    void copyUnitAsText(const qm::stats::Category& category);
    void pasteUnit(const qm::stats::Category& category);
    void resetUnitToDefault(const qm::stats::Category& category);
    void importStatsFile();
    void importStatsFile(const QString& path); // what a drop of the file does
    void exportStatsFile();
    void exportChanges();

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
    void dropEvent(QDropEvent* event) override;
    // A file dragged over a control that takes drops of its own (typed text) is still
    // the window's to import.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    // The category pages, in the tables' order, each wired to its handlers.
    void addCategoryPages();
    void requestEnd();

    template <class... Offsets>
    void callWithRow(void (TForm1::*routine)(Offsets...), std::span<const std::int32_t> row);
    template <class... Offsets>
    void dispatchLoad(const qm::stats::Category& category, void (TForm1::*routine)(Offsets...));
    template <class... Offsets>
    void dispatchSave(const qm::stats::Category& category, void (TForm1::*routine)(Offsets...));
    void load(const qm::stats::Category& category, std::span<const std::int32_t> offsets);
    void save(const qm::stats::Category& category, std::span<const std::int32_t> offsets);
    void setPanelLowered(std::string_view panel, bool lowered);
    // The page's change markers, against the backup, for the unit in view.
    void showMarkers(const qm::stats::Category& category);
    QWidget& page(const qm::stats::Category& category);
    // Loads the unit in view again when a category page is in front.
    void reloadPageInView();
    void writeTextFile(const QString& path, const std::string& text);

    Messages& messages_;
    UrlOpener openUrl_;
    qm::GameFile game_;
    QTabWidget* pages_ = nullptr;
    QPushButton* defaultAll_ = nullptr;
    bool shown_ = false;
    bool starting_ = false;
    bool endRequested_ = false;
};
