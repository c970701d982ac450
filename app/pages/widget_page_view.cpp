// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/widget_page_view.h"

#include <QCheckBox>
#include <stdexcept>

#include "app/shell/qt_text.h"
#include "app/widgets/code_list.h"
#include "app/widgets/numeric_control.h"
#include "app/widgets/unit_chooser.h"

// Gives code that knows only control names access to the page's real widgets. Each call looks its
// widget up afresh through find and hands the value straight on, so the widgets themselves hold
// all the state. The class passed to find is the one the call expects under that name. Page and
// category are kept by reference and must outlive the view.
WidgetPageView::WidgetPageView(QWidget& page, const qm::stats::Category& category)
    : page_(page), category_(category) {}

// The search covers all descendants of the page and matches the class as well as the object name,
// so a name that belongs to another kind of widget throws just as a missing one does.
template <class Control> Control& WidgetPageView::find(std::string_view name) const {
    auto* control = page_.findChild<Control*>(toQString(name));
    if (!control) // a table naming a control its page lacks is a programming error
        throw std::logic_error("no control " + std::string(name));
    return *control;
}

int WidgetPageView::selectedUnit() const {
    return find<UnitChooser>(category_.chooser).currentIndex();
}

void WidgetPageView::setNumber(std::string_view control, int value) {
    find<NumericControl>(control).setValue(value);
}

std::optional<std::int32_t> WidgetPageView::number(std::string_view control) const {
    return find<NumericControl>(control).value();
}

void WidgetPageView::setLimit(std::string_view control, int limit) {
    find<NumericControl>(control).setLimit(limit);
}

void WidgetPageView::selectEntry(std::string_view control, int index) {
    find<CodeList>(control).selectIndex(index);
}

int WidgetPageView::selectedEntry(std::string_view control) const {
    return find<CodeList>(control).selectedIndex();
}

void WidgetPageView::setChecked(std::string_view control, bool checked) {
    find<QCheckBox>(control).setChecked(checked);
}

bool WidgetPageView::isChecked(std::string_view control) const {
    return find<QCheckBox>(control).isChecked();
}

// Asks for a plain QWidget, so one call serves every kind of control.
void WidgetPageView::setEnabled(std::string_view control, bool enabled) {
    find<QWidget>(control).setEnabled(enabled);
}
