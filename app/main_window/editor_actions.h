// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class TForm1;

namespace qm::stats {
struct Category;
}

// Every action of the editor, made once: the menu bar shows them all, and a page's menu
// the page's share of the same objects, so that the two cannot say different things. Each
// is enabled only where it can act, and Undo and Redo name what they would take back.
class EditorActions final : public QObject {
    Q_OBJECT
public:
    enum class Id {
        OpenFolder,
        SaveUnit,
        Import,
        Export,
        ExportChanges,
        DefaultAll,
        Exit,
        Undo,
        Redo,
        CopyUnit,
        PasteUnit,
        ResetUnit,
        AllUnits,
        History,
        Manual,
        About,
    };

    explicit EditorActions(TForm1& window);

    QAction* action(Id id) const;
    // Every action, in the menu bar's order.
    QList<QAction*> all() const;
    void fillMenuBar(QMenuBar& bar);
    // The menu of the category's page, which is brought to the front first: its actions
    // act on the page in view.
    std::unique_ptr<QMenu> pageMenu(const qm::stats::Category& category);

    // Everything read anew: the document, its backup and its history too.
    void refresh();
    // What depends on the page in front and its unit only.
    void refreshPage();

private:
    TForm1& window_;
    QList<QAction*> actions_; // by Id
};
