// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "app/document/game_document.h"
#include "stats/page_merge.h"
#include "stats/stored_values.h"

class CategoryPage;
class Messages;
class QWidget;
class UnitChooser;

namespace qm::stats {
struct Category;
}

// One category page's work, the same for every category, since a category is a table
// (stats/categories.h): its unit read from the game file into the controls and saved back,
// its change markers against the backup, SAVE's note of the fields not saved yet, and what
// the page does when the document changed the file under it (it takes the file's values,
// keeps what the player typed, and asks where both changed one field). The main window
// holds one per page and forwards TForm1's named handlers and routines to it.
class PageController final : public QObject {
    Q_OBJECT
public:
    // A unit's offsets in field order, handed to the page's named routine (LoadVehicle, ...).
    using Routine = std::function<void(std::span<const std::int32_t> offsets)>;

    // The page reads and writes through `document`, and follows its changes.
    PageController(CategoryPage& tab, GameDocument& document, Messages& messages);

    const qm::stats::Category& category() const;
    // The page's controls, built first if they were not.
    QWidget& page();

    // The chooser's change (ComboBox13Change, ...): the chosen unit's limits, `load` given
    // the unit's offsets, then the markers. A failure is shown.
    void loadChosen(const Routine& load);
    // A click on SAVE (Panel3Click, ...): `save` given the chosen unit's offsets, when a
    // unit is chosen. A failure is shown.
    void saveChosen(const Routine& save);
    // The load routine (LoadVehicle, ...): the record read field by field into the
    // controls. Throws FileError, with the chooser cleared: the controls then mix two units.
    void load(std::span<const std::int32_t> offsets);
    // The save routine (SaveVehicle, ...): every value checked, then the record written in
    // one step through the document and confirmed. Throws a range or file failure found
    // before the write; the write tells its own.
    void save(std::span<const std::int32_t> offsets);
    void setPanelLowered(bool lowered);

    // The page's controls are built: their edits mark the page as they happen.
    void pageBuilt();

    // The unit chosen on the page; -1 for none, or for a page not built yet.
    int chosenUnit() const;
    // The fields whose values the page shows differ from what it loaded: the ones SAVE has
    // not written yet, by name.
    QStringList unsavedFieldNames();

private:
    UnitChooser& chooser();
    int selectedUnit();
    // The change markers for the unit in view: the backup's values read anew, and compared
    // with what SAVE would write.
    void showMarkers();
    // The same against the backup's values read last, as the player edits.
    void markEdits();
    // SAVE's tooltip and accessible description name the fields not saved yet.
    void showUnsaved();
    // The document changed the file (see GameDocument::changed).
    void fileChanged(const qm::statsfile::FieldSet& fields, GameDocument::Cause cause,
                     const QObject* origin);
    // The file's new values of the unit in view, keeping what the player typed; with
    // `own`, this page asked for the change and keeps what it shows, unasked.
    void mergeFileValues(const qm::statsfile::FieldSet& fields, bool own);
    // The file is not open any more: the page may not save what it shows over it.
    void forgetLoadedUnit();

    CategoryPage& tab_;
    GameDocument& document_;
    Messages& messages_;
    // The backup's values of the unit in view.
    std::optional<qm::stats::UnitValues> defaults_;
    // What SAVE would have written right after the unit in view was loaded, with the
    // file's later changes taken in: a field that differs from it is the player's.
    std::optional<qm::stats::SavedValues> loaded_;
    // Set while the controls are filled: the markers follow once the whole unit is shown.
    bool loading_ = false;
};
