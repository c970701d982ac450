// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The category pages' handlers and routines: each a one-line forward to the page's
// controller, which walks the category's table.
#include <QMenu>
#include <QTabWidget>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/history_window/history_window.h"
#include "app/main_window/editor_actions.h"
#include "app/main_window/tform1.h"
#include "app/pages/category_page.h"
#include "app/pages/control_spec.h"
#include "app/pages/page_builder.h"
#include "app/pages/page_controller.h"
#include "app/shell/context_menu_filter.h"
#include "app/shell/guarded.h"
#include "app/shell/qt_text.h"
#include "app/stats_files/stats_file_actions.h"
#include "app/units_table/units_table_window.h"
#include "app/widgets/save_panel.h"
#include "app/widgets/unit_chooser.h"
#include "stats/categories.h"

using namespace qm::stats;

// Joins each category page to its controller and to the window's named handlers. A change in a
// unit chooser runs the page's Change handler, dispatchLoad has the controller supply the unit's
// row of offsets, callWithRow spreads that row over the parameters of the Load routine, and the
// routine gives them back to the controller as an array. A click on a SAVE panel takes the same
// path through dispatchSave. Tabs and controllers are made together at the start, but a page's
// controls and their connections wait until the page is first needed. The history window and the
// units tables are likewise made on demand.
CategoryPage& TForm1::tabOf(const Category& category) const {
    for (int i = 0; i < pages_->count(); ++i)
        if (auto* tab = qobject_cast<CategoryPage*>(pages_->widget(i));
            tab && &tab->category() == &category)
            return *tab;
    throw std::logic_error("no page for " + std::string(category.page));
}

PageController& TForm1::controller(const Category& category) const {
    // Categories are matched by address, here as in tabOf and wiringOf, so a copy of a Category
    // finds nothing and ends in the throw.
    for (const auto& controller : controllers_)
        if (&controller->category() == &category)
            return *controller;
    throw std::logic_error("no page for " + std::string(category.page));
}

QWidget& TForm1::page(const Category& category) {
    // Code that needs only the tab calls tabOf, as showPage does, and so does not ask for the
    // controls itself.
    return tabOf(category).built();
}

QWidget* TForm1::control(const QString& name) {
    for (const Category* category : allCategories()) {
        if (name == toQString(category->page))
            return &page(*category);
        // The name is looked up in the layout first, so only the page that has the control is
        // built and the others stay as they are.
        for (const ControlSpec& spec : layoutOf(*category))
            if (name == toQString(spec.name))
                return page(*category).findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    }
    // Left for names outside the category layouts, such as Button3 or PageControl1.
    return findChild<QWidget*>(name);
}

const Category* TForm1::categoryInView() const {
    // The About page is a plain QWidget, so the cast gives null for it.
    const auto* tab = qobject_cast<const CategoryPage*>(pages_->currentWidget());
    return tab ? &tab->category() : nullptr;
}

void TForm1::showPage(const Category& category) {
    pages_->setCurrentWidget(&tabOf(category));
}

int TForm1::unitInView() const {
    const Category* category = categoryInView();
    return category ? controller(*category).chosenUnit() : -1;
}

template <class... Offsets>
void TForm1::callWithRow(void (TForm1::*routine)(Offsets...), std::span<const std::int32_t> row) {
    // Turns the row into separate arguments by index: the eight parameters of LoadInfantry take
    // row[0] to row[7], the fifteen of LoadVehicle row[0] to row[14]. The row must hold at least
    // that many entries, since indexing a span is not checked.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (this->*routine)(row[I]...);
    }
    (std::index_sequence_for<Offsets...>{});
}

template <class... Offsets>
void TForm1::dispatchLoad(const Category& category, void (TForm1::*routine)(Offsets...)) {
    controller(category).loadChosen(
        [&](std::span<const std::int32_t> row) { callWithRow(routine, row); });
}

template <class... Offsets>
void TForm1::dispatchSave(const Category& category, void (TForm1::*routine)(Offsets...)) {
    // The category and the routine must belong together. The compiler cannot tell, as the four
    // categories with fifteen fields share one signature.
    controller(category).saveChosen(
        [&](std::span<const std::int32_t> row) { callWithRow(routine, row); });
}

// What the window adds to a category's table: the page's handlers.
struct PageWiring {
    // A reference, not a copy, because wiringOf compares addresses.
    const Category& category;
    void (TForm1::*change)();
    // Serves both as the slot for the panel's click and as the direct call in savePageInView.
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
    // A category in allCategories() needs its row in kWiring; without one the throw comes when its
    // page is built, not when the window is.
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
        // Stored before the tab joins the tab control, so that a build started from then on finds
        // its controller. The order matches the tabs, and unsavedPages lists the pages in it.
        controllers_.push_back(std::make_unique<PageController>(*tab, document_, messages_));
        pages_->addTab(tab, toQString(category->caption));
    }
}

void TForm1::buildCategoryPage(CategoryPage& tab) {
    // A page must not be built before buildMenuBar has run: actions_ is null until then and is
    // connected to below.
    const Category& category = tab.category();
    const PageWiring& wiring = wiringOf(category);
    // In the tab order after the tab control, as if built with the window.
    buildPage(&tab, layoutOf(category), &category, pages_);
    auto* chooser = tab.findChild<UnitChooser*>(toQString(category.chooser));
    // Found by type alone, so a page is expected to have just one SavePanel.
    auto* panel = tab.findChild<SavePanel*>();
    // Slots run in the order they were connected, so the load has to come ahead of refreshPage.
    connect(chooser, &UnitChooser::changed, this, wiring.change);
    // Once the unit is loaded: what the actions can do with it.
    connect(chooser, &UnitChooser::changed, actions_, &EditorActions::refreshPage);
    connect(panel, &SavePanel::clicked, this, wiring.click);
    connect(panel, &SavePanel::mouseDown, this, wiring.mouseDown);
    connect(panel, &SavePanel::mouseUp, this, wiring.mouseUp);
    controller(category).pageBuilt();
    // The filter is the tab's child and is deleted with it.
    tab.installEventFilter(new ContextMenuFilter(
        [this, &category](const QPoint& at) { actions_->pageMenu(category)->exec(at); }, &tab));
    for (QWidget* child : tab.findChildren<QWidget*>())
        if (child->acceptDrops())
            child->installEventFilter(this);
}

void TForm1::savePageInView() {
    // Does nothing on the About page. Only the click handler is called, so the panel is not
    // lowered and raised as under the mouse.
    if (const Category* category = categoryInView())
        (this->*wiringOf(*category).click)();
}

// Infantry
void TForm1::ComboBox19Change() {
    // The whole path for one unit: loadChosen passes its row to the callback, callWithRow calls
    // LoadInfantry(row[0], ..., row[7]), and load receives the same eight offsets as an array.
    dispatchLoad(kInfantry, &TForm1::LoadInfantry);
}
void TForm1::Panel2Click() {
    dispatchSave(kInfantry, &TForm1::SaveInfantry);
}
void TForm1::Panel2MouseDown() {
    // Press and release only move the panel; the save hangs on the separate clicked signal.
    controller(kInfantry).setPanelLowered(true);
}
void TForm1::Panel2MouseUp() {
    controller(kInfantry).setPanelLowered(false);
}
void TForm1::LoadInfantry(int a, int b, int c, int d, int e, int f, int g, int h) {
    controller(kInfantry).load(std::array{a, b, c, d, e, f, g, h});
}
void TForm1::SaveInfantry(int a, int b, int c, int d, int e, int f, int g, int h) {
    controller(kInfantry).save(std::array{a, b, c, d, e, f, g, h});
}

// The other categories have fifteen fields each.
#define QM_FIFTEEN_PARAMS                                                                          \
    int a, int b, int c, int d, int e, int f, int g, int h, int i, int j, int k, int l, int m,     \
        int n, int o
// Uses the parameter names that QM_FIFTEEN_PARAMS declares, so the two macros must change
// together. The array's type is deduced as std::array<int, 15>, in parameter order.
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
    controller(kVehicles).setPanelLowered(true);
}
void TForm1::Panel3MouseUp() {
    controller(kVehicles).setPanelLowered(false);
}
void TForm1::LoadVehicle(QM_FIFTEEN_PARAMS) {
    controller(kVehicles).load(QM_FIFTEEN_ARGS);
}
void TForm1::SaveVehicle(QM_FIFTEEN_PARAMS) {
    controller(kVehicles).save(QM_FIFTEEN_ARGS);
}

// Air units
void TForm1::ComboBox7Change() {
    dispatchLoad(kAirUnits, &TForm1::LoadAirUnit);
}
void TForm1::Panel4Click() {
    dispatchSave(kAirUnits, &TForm1::SaveAirUnit);
}
void TForm1::Panel4MouseDown() {
    controller(kAirUnits).setPanelLowered(true);
}
void TForm1::Panel4MouseUp() {
    controller(kAirUnits).setPanelLowered(false);
}
void TForm1::LoadAirUnit(QM_FIFTEEN_PARAMS) {
    // The controller is fixed by the routine, not taken from the page in front, so a direct call
    // reaches the air units whichever tab is showing.
    controller(kAirUnits).load(QM_FIFTEEN_ARGS);
}
void TForm1::SaveAirUnit(QM_FIFTEEN_PARAMS) {
    controller(kAirUnits).save(QM_FIFTEEN_ARGS);
}

// Naval units
void TForm1::ComboBox1Change() {
    dispatchLoad(kNavalUnits, &TForm1::LoadNavalUnit);
}
void TForm1::Panel5Click() {
    dispatchSave(kNavalUnits, &TForm1::SaveNavalUnit);
}
void TForm1::Panel5MouseDown() {
    controller(kNavalUnits).setPanelLowered(true);
}
void TForm1::Panel5MouseUp() {
    controller(kNavalUnits).setPanelLowered(false);
}
void TForm1::LoadNavalUnit(QM_FIFTEEN_PARAMS) {
    controller(kNavalUnits).load(QM_FIFTEEN_ARGS);
}
void TForm1::SaveNavalUnit(QM_FIFTEEN_PARAMS) {
    controller(kNavalUnits).save(QM_FIFTEEN_ARGS);
}

// Buildings
void TForm1::ComboBox25Change() {
    dispatchLoad(kBuildings, &TForm1::LoadBuilding);
}
void TForm1::Panel1Click() {
    // With the Buildings page in front, savePageInView arrives here too, through kWiring.
    dispatchSave(kBuildings, &TForm1::SaveBuilding);
}
void TForm1::Panel1MouseDown() {
    controller(kBuildings).setPanelLowered(true);
}
void TForm1::Panel1MouseUp() {
    controller(kBuildings).setPanelLowered(false);
}
void TForm1::LoadBuilding(QM_FIFTEEN_PARAMS) {
    controller(kBuildings).load(QM_FIFTEEN_ARGS);
}
void TForm1::SaveBuilding(QM_FIFTEEN_PARAMS) {
    controller(kBuildings).save(QM_FIFTEEN_ARGS);
}

void TForm1::showHistory() {
    runGuarded(messages_, [&] {
        // The pointer turns null by itself when the window is deleted, so the next call makes a
        // new one.
        if (!history_)
            history_ = new HistoryWindow(document_, messages_, this);
        history_->showBesideMainWindow();
    });
}

HistoryWindow* TForm1::historyWindow() const {
    return history_;
}

void TForm1::showUnitsTable(const Category& category) {
    runGuarded(messages_, [&] {
        // Indexing the map adds a null entry for a category asked for the first time. It stays
        // null if making the window fails, so readers of tables_ must expect null.
        QPointer<UnitsTableWindow>& table = tables_[&category];
        if (!table)
            table = new UnitsTableWindow(category, document_, messages_, this);
        table->showBesideMainWindow();
    });
}

UnitsTableWindow* TForm1::unitsTable(const Category& category) const {
    // Uses find, since this const method cannot add an entry; a missing entry and a null one both
    // give null.
    const auto table = tables_.find(&category);
    return table == tables_.end() ? nullptr : table->second.data();
}
