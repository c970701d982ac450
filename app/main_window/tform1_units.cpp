// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The category pages' handlers and routines: each a thin call into the record transfer,
// which walks the category's table.
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/document/unit_values.h"
#include "app/history_window/history_window.h"
#include "app/main_window/editor_actions.h"
#include "app/main_window/tform1.h"
#include "app/pages/category_page.h"
#include "app/pages/change_markers.h"
#include "app/pages/control_spec.h"
#include "app/pages/page_builder.h"
#include "app/pages/unsaved_values.h"
#include "app/pages/widget_page_view.h"
#include "app/shell/context_menu_filter.h"
#include "app/shell/guarded.h"
#include "app/shell/qt_text.h"
#include "app/stats_files/stats_file_actions.h"
#include "app/units_table/units_table_window.h"
#include "app/widgets/editable_list.h"
#include "app/widgets/save_panel.h"
#include "app/widgets/unit_chooser.h"
#include "gamefile/game_files.h"
#include "history/actions.h"
#include "stats/categories.h"
#include "stats/record_transfer.h"

using namespace qm::stats;

CategoryPage& TForm1::tabOf(const Category& category) const {
    for (int i = 0; i < pages_->count(); ++i)
        if (auto* tab = qobject_cast<CategoryPage*>(pages_->widget(i));
            tab && &tab->category() == &category)
            return *tab;
    throw std::logic_error("no page for " + std::string(category.page));
}

QWidget& TForm1::page(const Category& category) {
    return tabOf(category).built();
}

QWidget* TForm1::control(const QString& name) {
    for (const Category* category : allCategories()) {
        if (name == toQString(category->page))
            return &page(*category);
        for (const ControlSpec& spec : layoutOf(*category))
            if (name == toQString(spec.name))
                return page(*category).findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    }
    return findChild<QWidget*>(name);
}

const Category* TForm1::categoryInView() const {
    const auto* tab = qobject_cast<const CategoryPage*>(pages_->currentWidget());
    return tab ? &tab->category() : nullptr;
}

void TForm1::showPage(const Category& category) {
    pages_->setCurrentWidget(&tabOf(category));
}

int TForm1::unitInView() const {
    auto* tab = qobject_cast<CategoryPage*>(pages_->currentWidget());
    if (!tab || !tab->isBuilt())
        return -1;
    const int unit = WidgetPageView(*tab, tab->category()).selectedUnit();
    return tab->category().hasUnit(unit) ? unit : -1;
}

template <class... Offsets>
void TForm1::callWithRow(void (TForm1::*routine)(Offsets...), std::span<const std::int32_t> row) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (this->*routine)(row[I]...);
    }
    (std::index_sequence_for<Offsets...>{});
}

template <class... Offsets>
void TForm1::dispatchLoad(const Category& category, void (TForm1::*routine)(Offsets...)) {
    runGuarded(messages_, [&] {
        WidgetPageView view(page(category), category);
        const int unit = view.selectedUnit();
        if (!category.hasUnit(unit))
            return;
        applyLimitsBeforeLoad(category, unit, view);
        {
            // The markers follow once the whole unit is shown, not field by field.
            const QScopedValueRollback quiet(loading_, true);
            callWithRow(routine, category.row(unit));
        }
        showMarkers(category);
    });
}

template <class... Offsets>
void TForm1::dispatchSave(const Category& category, void (TForm1::*routine)(Offsets...)) {
    runGuarded(messages_, [&] {
        const int unit = WidgetPageView(page(category), category).selectedUnit();
        if (category.hasUnit(unit))
            callWithRow(routine, category.row(unit));
    });
}

void TForm1::load(const Category& category, std::span<const std::int32_t> offsets) {
    WidgetPageView view(page(category), category);
    loaded_.erase(&category);
    try {
        gameFile().followReplacement();
        loadRecord(category, offsets, gameFile(), view);
    } catch (const qm::FileError&) {
        // The controls now mix two units; without a unit chosen, SAVE cannot write that
        // mix into the record the chooser names.
        page(category).findChild<UnitChooser*>(toQString(category.chooser))->clearChoice();
        clearChangeMarkers(page(category), category);
        showUnsaved(category);
        throw;
    }
    loaded_[&category] = valuesSaveWouldWrite(category, view);
}

void TForm1::save(const Category& category, std::span<const std::int32_t> offsets) {
    // The file's state is the real cause when both it and a value are wrong.
    if (!document_->isOpen())
        throw qm::FileError(qm::kFileNotOpen);
    // A game file replaced or gone since it was opened is said as such, before anything.
    gameFile().followReplacement();
    const WidgetPageView view(page(category), category);
    // Every value is checked before anything is written.
    const auto encoded = encodeRecord(category, view);
    const auto compute = [&](const std::vector<std::uint8_t>& current) {
        auto bytes = current;
        putEncodedRecord(bytes, offsets, encoded);
        return std::optional(std::move(bytes));
    };
    const GameDocument::Notice notice{
        .what = QStringLiteral("save"),
        .done = {},
        .tellInPlace = false,
        .action = qm::history::saveOf(qm::history::kEditorProgram, category, view.selectedUnit())};
    if (document_->write(compute, notice) == GameDocument::WriteResult::Failed)
        return;
    // Whatever SAVE wrote is saved, whether or not it changed a byte.
    if (category.hasUnit(view.selectedUnit()))
        loaded_[&category] = valuesSaveWouldWrite(category, view);
    showMarkers(category);
    messages_.showMessage(toQString(category.saveMessage));
}

void TForm1::showMarkers(const Category& category) {
    QWidget& tab = page(category);
    const int unit = WidgetPageView(tab, category).selectedUnit();
    std::optional<UnitValues> defaults;
    if (category.hasUnit(unit))
        defaults = document_->defaults(category, unit);
    tab.setProperty("qmHasDefaults", defaults.has_value());
    defaults_[&category] = std::move(defaults);
    markEdits(category);
    actions_->refreshPage();
}

void TForm1::markEdits(const Category& category) {
    if (loading_)
        return;
    QWidget& tab = page(category);
    const WidgetPageView view(tab, category);
    const int unit = view.selectedUnit();
    const auto& defaults = defaults_[&category];
    showUnsaved(category);
    if (!category.hasUnit(unit) || !defaults) {
        clearChangeMarkers(tab, category);
        return;
    }
    showChangeMarkers(tab, category, unit, valuesSaveWouldWrite(category, view), defaults);
}

void TForm1::showUnsaved(const Category& category) {
    auto* panel = page(category).findChild<SavePanel*>();
    const auto loaded = loaded_.find(&category);
    QStringList names;
    if (loaded != loaded_.end()) {
        const WidgetPageView view(page(category), category);
        for (const std::size_t field :
             unsavedFields(loaded->second, valuesSaveWouldWrite(category, view)))
            names << toQString(category.fields[field].name);
    }
    const QString unsaved = names.isEmpty()
                                ? QString()
                                : QStringLiteral("Unsaved: ") + names.join(QStringLiteral(", "));
    panel->setToolTip(unsaved.isEmpty() ? SavePanel::kToolTip
                                        : SavePanel::kToolTip + QLatin1Char('\n') + unsaved);
    panel->setAccessibleDescription(unsaved);
}

void TForm1::markEditsAsTheyHappen(const Category& category) {
    QWidget& tab = page(category);
    const auto mark = [this, &category] { markEdits(category); };
    for (const Field& field : category.fields)
        for (std::string_view name : field.controls) {
            if (name.empty())
                continue;
            auto* control = tab.findChild<QWidget*>(toQString(name));
            if (auto* list = qobject_cast<EditableList*>(control))
                markConnections_.push_back(connect(list, &EditableList::changed, this, mark));
            else if (auto* box = qobject_cast<QCheckBox*>(control))
                markConnections_.push_back(connect(box, &QCheckBox::toggled, this, mark));
            else if (auto* text = control ? control->findChild<QLineEdit*>() : nullptr)
                markConnections_.push_back(connect(text, &QLineEdit::textChanged, this, mark));
        }
}

void TForm1::setPanelLowered(const Category& category, bool lowered) {
    page(category).findChild<SavePanel*>()->setLowered(lowered);
}

// What the window adds to a category's table: the page's handlers.
struct PageWiring {
    const Category& category;
    void (TForm1::*change)();
    void (TForm1::*click)();
    void (TForm1::*mouseDown)();
    void (TForm1::*mouseUp)();
};

namespace {

// clang-format off
const PageWiring kWiring[] = {
    {kInfantry, &TForm1::ComboBox19Change, &TForm1::Panel2Click,
     &TForm1::Panel2MouseDown, &TForm1::Panel2MouseUp},
    {kVehicles, &TForm1::ComboBox13Change, &TForm1::Panel3Click,
     &TForm1::Panel3MouseDown, &TForm1::Panel3MouseUp},
    {kAirUnits, &TForm1::ComboBox7Change, &TForm1::Panel4Click,
     &TForm1::Panel4MouseDown, &TForm1::Panel4MouseUp},
    {kNavalUnits, &TForm1::ComboBox1Change, &TForm1::Panel5Click,
     &TForm1::Panel5MouseDown, &TForm1::Panel5MouseUp},
    {kBuildings, &TForm1::ComboBox25Change, &TForm1::Panel1Click,
     &TForm1::Panel1MouseDown, &TForm1::Panel1MouseUp},
};
// clang-format on

const PageWiring& wiringOf(const Category& category) {
    for (const PageWiring& wiring : kWiring)
        if (&wiring.category == &category)
            return wiring;
    throw std::logic_error("no page for " + std::string(category.page));
}

} // namespace

void TForm1::addCategoryPages() {
    for (const Category* category : allCategories()) {
        // A child from the start, so that its controls are measured in the window's font.
        auto* tab = new CategoryPage(
            *category, [this](CategoryPage& built) { buildCategoryPage(built); }, pages_);
        pages_->addTab(tab, toQString(category->caption));
    }
}

void TForm1::buildCategoryPage(CategoryPage& tab) {
    const Category& category = tab.category();
    const PageWiring& wiring = wiringOf(category);
    // In the tab order after the tab control, as if built with the window.
    buildPage(&tab, layoutOf(category), &category, pages_);
    auto* chooser = tab.findChild<UnitChooser*>(toQString(category.chooser));
    auto* panel = tab.findChild<SavePanel*>();
    connect(chooser, &UnitChooser::changed, this, wiring.change);
    connect(panel, &SavePanel::clicked, this, wiring.click);
    connect(panel, &SavePanel::mouseDown, this, wiring.mouseDown);
    connect(panel, &SavePanel::mouseUp, this, wiring.mouseUp);
    markEditsAsTheyHappen(category);
    tab.installEventFilter(new ContextMenuFilter(
        [this, &category](const QPoint& at) { actions_->pageMenu(category)->exec(at); }, &tab));
    for (QWidget* child : tab.findChildren<QWidget*>())
        if (child->acceptDrops())
            child->installEventFilter(this);
}

void TForm1::forgetLoadedUnits() {
    for (const Category* category : allCategories()) {
        if (!tabOf(*category).isBuilt())
            continue; // it has no unit chosen
        QWidget& tab = page(*category);
        if (!category->hasUnit(WidgetPageView(tab, *category).selectedUnit()))
            continue;
        // What the page shows may no longer be the file's: without a unit chosen, a SAVE
        // after the next Open cannot write it back over the change.
        tab.findChild<UnitChooser*>(toQString(category->chooser))->clearChoice();
        loaded_.erase(category);
        clearChangeMarkers(tab, *category);
        showUnsaved(*category);
    }
}

void TForm1::fileChanged(const qm::statsfile::FieldSet& fields, GameDocument::Cause cause) {
    if (!document_->isOpen())
        return; // forgetLoadedUnits has cleared the pages
    for (const Category* category : allCategories()) {
        // A page not built yet has nothing typed and no unit chosen: it reads the file as
        // it is when a unit is chosen on it.
        if (!tabOf(*category).isBuilt())
            continue;
        // After Default All the pages keep showing what they showed; their markers say
        // which values now differ from the file.
        if (cause != GameDocument::Cause::Restore)
            runGuarded(messages_, [&] { mergeFileValues(*category, fields); });
        showMarkers(*category);
    }
}

void TForm1::mergeFileValues(const Category& category, const qm::statsfile::FieldSet& fields) {
    WidgetPageView view(page(category), category);
    const int unit = view.selectedUnit();
    const auto loaded = loaded_.find(&category);
    if (!category.hasUnit(unit) || loaded == loaded_.end() || !fields.touches(category, unit))
        return;
    gameFile().followReplacement();
    const UnitValues stored = readUnitValues(gameFile(), category, unit);
    const SavedValues file = valuesAsLoaded(category, unit, stored);
    std::vector<bool> changed(category.fields.size());
    for (std::size_t i = 0; i < changed.size(); ++i)
        changed[i] = fields.contains(category, unit, i);
    const PageMerge merge =
        mergePage(changed, loaded->second, valuesSaveWouldWrite(category, view), file);
    const QScopedValueRollback quiet(loading_, true);
    for (const std::size_t i : merge.take)
        if (stored[i])
            showStoredValue(category.fields[i], unit, *stored[i], view);
    for (const std::size_t i : merge.ask)
        if (stored[i] && askTakeFileValue(messages_, category, unit, i, view, *stored[i]))
            showStoredValue(category.fields[i], unit, *stored[i], view);
    // The file's values are now the ones the player's are measured against.
    for (std::size_t i = 0; i < changed.size(); ++i)
        if (changed[i])
            loaded->second[i] = file[i];
}

void TForm1::savePageInView() {
    if (const Category* category = categoryInView())
        (this->*wiringOf(*category).click)();
}

// Infantry
void TForm1::ComboBox19Change() {
    dispatchLoad(kInfantry, &TForm1::LoadInfantry);
}
void TForm1::Panel2Click() {
    dispatchSave(kInfantry, &TForm1::SaveInfantry);
}
void TForm1::Panel2MouseDown() {
    setPanelLowered(kInfantry, true);
}
void TForm1::Panel2MouseUp() {
    setPanelLowered(kInfantry, false);
}
void TForm1::LoadInfantry(int a, int b, int c, int d, int e, int f, int g, int h) {
    load(kInfantry, std::array{a, b, c, d, e, f, g, h});
}
void TForm1::SaveInfantry(int a, int b, int c, int d, int e, int f, int g, int h) {
    save(kInfantry, std::array{a, b, c, d, e, f, g, h});
}

// The other categories have fifteen fields each.
#define QM_FIFTEEN_PARAMS                                                                          \
    int a, int b, int c, int d, int e, int f, int g, int h, int i, int j, int k, int l, int m,     \
        int n, int o
#define QM_FIFTEEN_ARGS                                                                            \
    std::array {                                                                                   \
        a, b, c, d, e, f, g, h, i, j, k, l, m, n, o                                                \
    }

// Vehicles
void TForm1::ComboBox13Change() {
    dispatchLoad(kVehicles, &TForm1::LoadVehicle);
}
void TForm1::Panel3Click() {
    dispatchSave(kVehicles, &TForm1::SaveVehicle);
}
void TForm1::Panel3MouseDown() {
    setPanelLowered(kVehicles, true);
}
void TForm1::Panel3MouseUp() {
    setPanelLowered(kVehicles, false);
}
void TForm1::LoadVehicle(QM_FIFTEEN_PARAMS) {
    load(kVehicles, QM_FIFTEEN_ARGS);
}
void TForm1::SaveVehicle(QM_FIFTEEN_PARAMS) {
    save(kVehicles, QM_FIFTEEN_ARGS);
}

// Air units
void TForm1::ComboBox7Change() {
    dispatchLoad(kAirUnits, &TForm1::LoadAirUnit);
}
void TForm1::Panel4Click() {
    dispatchSave(kAirUnits, &TForm1::SaveAirUnit);
}
void TForm1::Panel4MouseDown() {
    setPanelLowered(kAirUnits, true);
}
void TForm1::Panel4MouseUp() {
    setPanelLowered(kAirUnits, false);
}
void TForm1::LoadAirUnit(QM_FIFTEEN_PARAMS) {
    load(kAirUnits, QM_FIFTEEN_ARGS);
}
void TForm1::SaveAirUnit(QM_FIFTEEN_PARAMS) {
    save(kAirUnits, QM_FIFTEEN_ARGS);
}

// Naval units
void TForm1::ComboBox1Change() {
    dispatchLoad(kNavalUnits, &TForm1::LoadNavalUnit);
}
void TForm1::Panel5Click() {
    dispatchSave(kNavalUnits, &TForm1::SaveNavalUnit);
}
void TForm1::Panel5MouseDown() {
    setPanelLowered(kNavalUnits, true);
}
void TForm1::Panel5MouseUp() {
    setPanelLowered(kNavalUnits, false);
}
void TForm1::LoadNavalUnit(QM_FIFTEEN_PARAMS) {
    load(kNavalUnits, QM_FIFTEEN_ARGS);
}
void TForm1::SaveNavalUnit(QM_FIFTEEN_PARAMS) {
    save(kNavalUnits, QM_FIFTEEN_ARGS);
}

// Buildings
void TForm1::ComboBox25Change() {
    dispatchLoad(kBuildings, &TForm1::LoadBuilding);
}
void TForm1::Panel1Click() {
    dispatchSave(kBuildings, &TForm1::SaveBuilding);
}
void TForm1::Panel1MouseDown() {
    setPanelLowered(kBuildings, true);
}
void TForm1::Panel1MouseUp() {
    setPanelLowered(kBuildings, false);
}
void TForm1::LoadBuilding(QM_FIFTEEN_PARAMS) {
    load(kBuildings, QM_FIFTEEN_ARGS);
}
void TForm1::SaveBuilding(QM_FIFTEEN_PARAMS) {
    save(kBuildings, QM_FIFTEEN_ARGS);
}

void TForm1::showHistory() {
    runGuarded(messages_, [&] {
        auto* window = HistoryWindow::of(*this);
        if (!window)
            window = new HistoryWindow(*document_, messages_, this);
        window->showBesideMainWindow();
    });
}

void TForm1::showUnitsTable(const Category& category) {
    runGuarded(messages_, [&] {
        auto* table = UnitsTableWindow::of(*this, category);
        if (!table) {
            table = new UnitsTableWindow(category, *document_, messages_, this);
        }
        table->showBesideMainWindow();
    });
}
