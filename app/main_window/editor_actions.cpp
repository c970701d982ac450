// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/editor_actions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <optional>
#include <string>

#include "app/document/game_document.h"
#include "app/main_window/tform1.h"
#include "app/manual_window/manual_window.h"
#include "app/shell/shortcut_keys.h"
#include "app/stats_files/stats_file_actions.h"

using Id = EditorActions::Id;

namespace {

// Ties an action to its menu: fillMenuBar puts each ActionSpec under the MenuSpec with the same
// value.
enum class Menu { File, Edit, View, Help };

struct MenuSpec {
    Menu menu;
    const char* title;
    const char* name;
};

// The order here is the order of the menus in the bar.
const MenuSpec kMenus[] = {
    {Menu::File, "&File", "FileMenu"},
    {Menu::Edit, "&Edit", "EditMenu"},
    {Menu::View, "&View", "ViewMenu"},
    {Menu::Help, "&Help", "HelpMenu"},
};

// One action: where the menu bar shows it, its text with its letter, its keys and what it
// does. Listed by Id, in the menu bar's order.
struct ActionSpec {
    // Has to equal the entry's position in kActions, because EditorActions::action finds an action
    // by using its Id as an index.
    Id id;
    Menu menu;
    bool separatorBefore;
    const char* text;
    // A function rather than a list, because the table is set up before main runs, and the
    // platform's key bindings can be asked for only once the application exists. The constructor
    // calls it.
    QList<QKeySequence> (*keys)();
    // A plain function pointer, so the lambdas in the table capture nothing and get the window as
    // their argument.
    void (*run)(TForm1& window);
};

QList<QKeySequence> none() {
    return {};
}

// Runs `work` with the category of the page in front, and does nothing when no category's page is
// there. The unit actions and the units table go through it, so none of them has to test for null.
template <class Work> void onPageInView(TForm1& window, Work work) {
    if (const qm::stats::Category* category = window.categoryInView())
        work(*category);
}

// clang-format off
const ActionSpec kActions[] = {
    {Id::OpenFolder, Menu::File, false, "&Open game folder...",
     [] { return QKeySequence::keyBindings(QKeySequence::Open); },
     [](TForm1& w) { w.openGameFolder(); }},
    {Id::SaveUnit, Menu::File, false, "&Save unit",
     [] { return QList<QKeySequence>{QKeySequence::Save}; },
     [](TForm1& w) { w.savePageInView(); }},
    {Id::Import, Menu::File, true, "&Import stats file...", none,
     [](TForm1& w) { w.statsFiles().importStatsFile(); }},
    {Id::Export, Menu::File, false, "&Export stats file...", none,
     [](TForm1& w) { w.statsFiles().exportStatsFile(); }},
    {Id::ExportChanges, Menu::File, false, "Export chan&ges...", none,
     [](TForm1& w) { w.statsFiles().exportChanges(); }},
    {Id::DefaultAll, Menu::File, true, "&Restore original values (Default All)...", none,
     [](TForm1& w) { w.Button3Click(); }},
    {Id::Exit, Menu::File, true, "E&xit", none,
     [](TForm1& w) { w.Button4Click(); }},
    {Id::Undo, Menu::Edit, false, "&Undo",
     [] { return QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)}; },
     [](TForm1& w) { w.undoLastWrite(); }},
    {Id::Redo, Menu::Edit, false, "&Redo",
     [] {
         QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
#ifdef Q_OS_WIN
         // On Windows Redo answers to both keys; the first in the list is the one the menu shows.
         keys << QKeySequence(Qt::CTRL | Qt::Key_Y);
#endif
         return keys;
     },
     [](TForm1& w) { w.redoLastUndo(); }},
    {Id::CopyUnit, Menu::Edit, true, "&Copy unit as text", none,
     [](TForm1& w) { onPageInView(w, [&](auto& c) { w.statsFiles().copyUnitAsText(c); }); }},
    {Id::PasteUnit, Menu::Edit, false, "&Paste unit", none,
     [](TForm1& w) { onPageInView(w, [&](auto& c) { w.statsFiles().pasteUnit(c); }); }},
    {Id::ResetUnit, Menu::Edit, false, "Reset unit to &default", none,
     [](TForm1& w) { onPageInView(w, [&](auto& c) { w.statsFiles().resetUnitToDefault(c); }); }},
    {Id::AllUnits, Menu::View, false, "&All units of this page",
     [] { return QList<QKeySequence>{showUnitsTableKey()}; },
     [](TForm1& w) { onPageInView(w, [&](auto& c) { w.showUnitsTable(c); }); }},
    {Id::History, Menu::View, false, "&History...", none,
     [](TForm1& w) { w.showHistory(); }},
    {Id::Manual, Menu::Help, false, "&Manual",
     [] { return QList<QKeySequence>{QKeySequence(Qt::Key_F1)}; },
     [](TForm1& w) { showManual(&w); }},
    {Id::About, Menu::Help, true, "&About Quartermaster", none,
     [](TForm1& w) { w.showAbout(); }},
};
// clang-format on

// A page's menu: its unit first, then the stats files, undo and the history; none stands
// for a separator.
const std::optional<Id> kPageMenu[] = {
    Id::CopyUnit, Id::PasteUnit, Id::ResetUnit,     Id::AllUnits, std::nullopt,
    Id::Import,   Id::Export,    Id::ExportChanges, std::nullopt, Id::Undo,
    Id::Redo,     std::nullopt,  Id::History,
};

// A history entry's name as a menu shows it, an ampersand not taken for a letter.
QString named(const char* verb, const std::optional<std::string>& what) {
    // With the verb "&Undo" and the name "R&D" the text is "&Undo R&&D", shown as "Undo R&D" with
    // U as its letter. Without a name the verb stands alone.
    QString text = QString::fromLatin1(verb);
    if (what)
        text +=
            QLatin1Char(' ') + QString::fromStdString(*what).replace(u'&', QStringLiteral("&&"));
    return text;
}

} // namespace

EditorActions::EditorActions(TForm1& window) : QObject(&window), window_(window) {
    for (const ActionSpec& spec : kActions) {
        // The list must grow in the order of the enum: OpenFolder lands at 0, Undo at 7. A new
        // action therefore goes to the same place in Id and in kActions, or action() would hand
        // out a different one.
        Q_ASSERT(static_cast<int>(spec.id) == actions_.size());
        auto* action = new QAction(QString::fromLatin1(spec.text), &window);
        action->setShortcuts(spec.keys());
        // A text field with the focus keeps Ctrl+Z and its like for its own typing.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, run = spec.run] { run(window_); });
        // A shortcut works only while its action belongs to a widget. Adding it to the window
        // itself keeps the keys working whether or not a menu holds the action.
        window.addAction(action);
        actions_ << action;
    }
    GameDocument& document = window.document();
    // Connected after the loop, since refresh looks up actions that must already be in the list.
    connect(&document, &GameDocument::changed, this, &EditorActions::refresh);
    connect(&document, &GameDocument::lostFile, this, &EditorActions::refresh);
}

QAction* EditorActions::action(Id id) const {
    return actions_.at(static_cast<int>(id));
}

QList<QAction*> EditorActions::all() const {
    return actions_;
}

void EditorActions::fillMenuBar(QMenuBar& bar) {
    for (const MenuSpec& spec : kMenus) {
        QMenu* menu = bar.addMenu(QString::fromLatin1(spec.title));
        menu->setObjectName(QString::fromLatin1(spec.name));
        // What Undo would take back, and whether a backup is there, may have changed
        // through another program since.
        connect(menu, &QMenu::aboutToShow, this, &EditorActions::refresh);
        // The whole table is gone through for each menu, so within a menu the actions keep the
        // table's order.
        for (const ActionSpec& action : kActions) {
            if (action.menu != spec.menu)
                continue;
            if (action.separatorBefore)
                menu->addSeparator();
            menu->addAction(this->action(action.id));
        }
    }
}

std::unique_ptr<QMenu> EditorActions::pageMenu(const qm::stats::Category& category) {
    // The page is brought to the front before refresh, which enables the unit actions by the page
    // and unit in view. The other way round, the menu would show the state of the page that was in
    // front before.
    window_.showPage(category);
    refresh();
    // Its one owner is the caller: no parent deletes it from under the pointer.
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("PageMenu"));
    for (const std::optional<Id>& id : kPageMenu) {
        // The menu only refers to these actions; the window is their parent, so they outlive the
        // menu when the caller lets it go.
        if (id)
            menu->addAction(action(*id));
        else
            menu->addSeparator();
    }
    return menu;
}

// Runs when the document changes or loses its file, before each menu of the bar opens and before a
// page's menu is built, so texts and states are current when they are seen.
void EditorActions::refresh() {
    const GameDocument& document = window_.document();
    const bool open = document.isOpen();
    // Empty when there is nothing to undo; the action then shows the bare verb and is disabled.
    // Redo works the same way.
    const auto undo = document.nextUndo();
    const auto redo = document.nextRedo();
    action(Id::Undo)->setText(named("&Undo", undo));
    action(Id::Undo)->setEnabled(undo.has_value());
    action(Id::Redo)->setText(named("&Redo", redo));
    action(Id::Redo)->setEnabled(redo.has_value());
    const bool backup = document.hasTrustedBackup();
    // Takes both the window's own consent and a backup the document trusts; either one missing
    // turns it off.
    action(Id::DefaultAll)->setEnabled(window_.defaultAllEnabled() && backup);
    for (const Id id : {Id::Import, Id::Export, Id::History})
        action(id)->setEnabled(open);
    action(Id::ExportChanges)->setEnabled(open && backup);
    refreshPage();
}

void EditorActions::refreshPage() {
    const bool open = window_.document().isOpen();
    const qm::stats::Category* category = window_.categoryInView();
    // A negative unitInView means that no unit is chosen. Saving, copying and pasting need one,
    // while the units table below needs just a page.
    const bool unit = open && window_.unitInView() >= 0;
    for (const Id id : {Id::SaveUnit, Id::CopyUnit, Id::PasteUnit})
        action(id)->setEnabled(unit);
    // The test of `unit` comes first, so the page is not looked up without a unit in view. A page
    // that never had the property set reads as false and leaves the action off.
    action(Id::ResetUnit)
        ->setEnabled(unit && window_.page(*category).property("qmHasDefaults").toBool());
    action(Id::AllUnits)->setEnabled(open && category != nullptr);
}
