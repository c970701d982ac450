// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/page_controller.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStringList>
#include <utility>

#include "app/pages/category_page.h"
#include "app/pages/change_markers.h"
#include "app/pages/unsaved_values.h"
#include "app/pages/widget_page_view.h"
#include "app/shell/guarded.h"
#include "app/shell/messages.h"
#include "app/shell/qt_text.h"
#include "app/widgets/editable_list.h"
#include "app/widgets/save_panel.h"
#include "app/widgets/unit_chooser.h"
#include "gamefile/file_error.h"
#include "history/actions.h"
#include "stats/category.h"
#include "stats/record_transfer.h"

using namespace qm::stats;

PageController::PageController(CategoryPage& tab, GameDocument& document, Messages& messages)
    : tab_(tab), document_(document), messages_(messages) {
    connect(&document_, &GameDocument::changed, this, &PageController::fileChanged);
    connect(&document_, &GameDocument::lostFile, this, &PageController::forgetLoadedUnit);
}

const Category& PageController::category() const {
    return tab_.category();
}

QWidget& PageController::page() {
    return tab_.built();
}

UnitChooser& PageController::chooser() {
    return *page().findChild<UnitChooser*>(toQString(category().chooser));
}

int PageController::selectedUnit() {
    return WidgetPageView(page(), category()).selectedUnit();
}

void PageController::loadChosen(const Routine& load) {
    runGuarded(messages_, [&] {
        WidgetPageView view(page(), category());
        const int unit = view.selectedUnit();
        if (!category().hasUnit(unit))
            return;
        applyLimitsBeforeLoad(category(), unit, view);
        {
            const QScopedValueRollback quiet(loading_, true);
            load(category().row(unit));
        }
        showMarkers();
    });
}

void PageController::saveChosen(const Routine& save) {
    runGuarded(messages_, [&] {
        const int unit = selectedUnit();
        if (category().hasUnit(unit))
            save(category().row(unit));
    });
}

void PageController::load(std::span<const std::int32_t> offsets) {
    WidgetPageView view(page(), category());
    loaded_.reset();
    try {
        document_.loadRecord(category(), offsets, view, this);
    } catch (const qm::FileError&) {
        // The controls now mix two units; without a unit chosen, SAVE cannot write that
        // mix into the record the chooser names.
        chooser().clearChoice();
        clearChangeMarkers(page(), category());
        showUnsaved();
        throw;
    }
    loaded_ = valuesSaveWouldWrite(category(), view);
}

void PageController::save(std::span<const std::int32_t> offsets) {
    // The file's state is the real cause when both it and a value are wrong.
    if (!document_.isOpen())
        throw qm::FileError(qm::kFileNotOpen);
    // A game file replaced or gone since it was opened is said as such, before anything;
    // the page keeps what it shows, which is what SAVE writes.
    document_.followReplacement(this);
    const WidgetPageView view(page(), category());
    // Every value is checked before anything is written.
    const auto encoded = encodeRecord(category(), view);
    const auto compute = [&](const std::vector<std::uint8_t>& current) {
        auto bytes = current;
        putEncodedRecord(bytes, offsets, encoded);
        return std::optional(std::move(bytes));
    };
    const GameDocument::Notice notice{
        .what = QStringLiteral("save"),
        .done = {},
        .tellInPlace = false,
        .action =
            qm::history::saveOf(qm::history::kEditorProgram, category(), view.selectedUnit())};
    if (document_.write(compute, notice, {GameDocument::Cause::Save, this}) ==
        GameDocument::WriteResult::Failed)
        return;
    // Whatever SAVE wrote is saved, whether or not it changed a byte, and whatever the
    // controls show by the time the write is done.
    if (category().hasUnit(view.selectedUnit()))
        loaded_ = writtenValues(encoded);
    showMarkers();
    messages_.showMessage(toQString(category().saveMessage));
}

void PageController::setPanelLowered(bool lowered) {
    page().findChild<SavePanel*>()->setLowered(lowered);
}

void PageController::pageBuilt() {
    QWidget& tab = page();
    const auto mark = [this] { markEdits(); };
    for (const Field& field : category().fields)
        for (std::string_view name : field.controls) {
            if (name.empty())
                continue;
            auto* control = tab.findChild<QWidget*>(toQString(name));
            if (auto* list = qobject_cast<EditableList*>(control))
                connect(list, &EditableList::changed, this, mark);
            else if (auto* box = qobject_cast<QCheckBox*>(control))
                connect(box, &QCheckBox::toggled, this, mark);
            else if (auto* text = control ? control->findChild<QLineEdit*>() : nullptr)
                connect(text, &QLineEdit::textChanged, this, mark);
        }
}

void PageController::showMarkers() {
    const int unit = selectedUnit();
    std::optional<UnitValues> defaults;
    if (category().hasUnit(unit))
        defaults = document_.defaults(category(), unit);
    tab_.setProperty("qmHasDefaults", defaults.has_value());
    defaults_ = std::move(defaults);
    markEdits();
}

void PageController::markEdits() {
    if (loading_)
        return;
    QWidget& tab = page();
    const WidgetPageView view(tab, category());
    const int unit = view.selectedUnit();
    showUnsaved();
    if (!category().hasUnit(unit) || !defaults_) {
        clearChangeMarkers(tab, category());
        return;
    }
    showChangeMarkers(tab, category(), unit, valuesSaveWouldWrite(category(), view), defaults_);
}

int PageController::chosenUnit() const {
    if (!tab_.isBuilt())
        return -1;
    const int unit = WidgetPageView(tab_, category()).selectedUnit();
    return category().hasUnit(unit) ? unit : -1;
}

QStringList PageController::unsavedFieldNames() {
    QStringList names;
    if (loaded_) {
        const WidgetPageView view(page(), category());
        for (const std::size_t field :
             unsavedFields(*loaded_, valuesSaveWouldWrite(category(), view)))
            names << toQString(category().fields[field].name);
    }
    return names;
}

void PageController::showUnsaved() {
    auto* panel = page().findChild<SavePanel*>();
    const QStringList names = unsavedFieldNames();
    const QString unsaved = names.isEmpty()
                                ? QString()
                                : QStringLiteral("Unsaved: ") + names.join(QStringLiteral(", "));
    panel->setToolTip(unsaved.isEmpty() ? SavePanel::kToolTip
                                        : SavePanel::kToolTip + QLatin1Char('\n') + unsaved);
    panel->setAccessibleDescription(unsaved);
}

void PageController::forgetLoadedUnit() {
    runGuarded(messages_, [this] {
        if (!tab_.isBuilt())
            return; // it has no unit chosen
        if (!category().hasUnit(selectedUnit()))
            return;
        // What the page shows may no longer be the file's: without a unit chosen, a SAVE
        // after the next Open cannot write it back over the change.
        chooser().clearChoice();
        loaded_.reset();
        clearChangeMarkers(page(), category());
        showUnsaved();
    });
}

void PageController::fileChanged(const qm::statsfile::FieldSet& fields, GameDocument::Cause cause,
                                 const QObject* origin) {
    // Run while the document writes: whatever fails here is the page's to say, and the
    // write stays done.
    if (!document_.isOpen())
        return; // forgetLoadedUnit has cleared the page
    // A page not built yet has nothing typed and no unit chosen: it reads the file as it
    // is when a unit is chosen on it.
    if (!tab_.isBuilt())
        return;
    // After Default All the pages keep showing what they showed; their markers say which
    // values now differ from the file.
    if (cause != GameDocument::Cause::DefaultAll)
        runGuarded(messages_, [&] { mergeFileValues(fields, origin == this); });
    runGuarded(messages_, [&] { showMarkers(); });
}

void PageController::mergeFileValues(const qm::statsfile::FieldSet& fields, bool own) {
    WidgetPageView view(page(), category());
    const int unit = view.selectedUnit();
    if (!category().hasUnit(unit) || !loaded_ || !fields.touches(category(), unit))
        return;
    const UnitValues stored = document_.unitValues(category(), unit, this);
    const SavedValues file = valuesAsLoaded(category(), unit, stored, view);
    std::vector<bool> changed(category().fields.size());
    for (std::size_t i = 0; i < changed.size(); ++i)
        changed[i] = fields.contains(category(), unit, i);
    const PageMerge merge = mergePage(changed, *loaded_, valuesSaveWouldWrite(category(), view),
                                      file, storedAsSaved(category(), unit, stored));
    // The page's own SAVE (or a replaced file its SAVE found) is never asked about, and
    // changes nothing the page shows: what it shows is what it writes.
    if (!own) {
        const QScopedValueRollback quiet(loading_, true);
        for (const std::size_t i : merge.take)
            if (stored[i])
                showStoredValue(category().fields[i], unit, *stored[i], view);
        for (const std::size_t i : merge.ask)
            if (stored[i] && askTakeFileValue(messages_, category(), unit, i, view, *stored[i]))
                showStoredValue(category().fields[i], unit, *stored[i], view);
    }
    // The file's values are now the ones the player's are measured against.
    *loaded_ = merge.saved;
}
