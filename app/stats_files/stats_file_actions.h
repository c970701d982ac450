// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class Messages;
class QDropEvent;
class QWidget;

class GameDocument;
namespace qm::stats {
struct Category;
}

// The stats file in the editor: a category page's unit through the clipboard, its
// defaults, import, export and dropped files. The format and its rules
// are the CLI's own, from statsfile/; every change of the game file goes through its one
// guarded rewrite, through the game document.
class StatsFileActions : public QObject {
    Q_OBJECT
public:
    using PageLookup = std::function<QWidget&(const qm::stats::Category&)>;

    StatsFileActions(GameDocument& document, Messages& messages, PageLookup page, QWidget* window);

    void copyUnitAsText(const qm::stats::Category& category);
    void pasteUnit(const qm::stats::Category& category);
    void resetUnitToDefault(const qm::stats::Category& category);
    void importStatsFile();
    void importStatsFile(const QString& path);
    void exportStatsFile();
    void exportChanges();

    // A drag over the window: taken, as a copy only, when it carries local files.
    void dragOver(QDropEvent& event);
    // A drop: one regular file is imported once the drop has returned, so that the drag's
    // source is not held while the question is open.
    void drop(QDropEvent& event);

private:
    // Says why and returns false when the file could not be written.
    bool writeTextFile(const QString& path, const std::string& text);
    // Whether the path is a history of writes, which must not be taken for a stats file.
    bool isHistoryFile(const QString& path) const;

    GameDocument& document_;
    Messages& messages_;
    PageLookup page_;
};
