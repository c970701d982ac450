// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/page_builder.h"

#include <QCheckBox>
#include <QLabel>
#include <stdexcept>
#include <string>

#include "app/shell/qt_text.h"
#include "app/widgets/code_list.h"
#include "app/widgets/numeric_control.h"
#include "app/widgets/save_panel.h"
#include "app/widgets/unit_chooser.h"
#include "stats/category.h"
#include "stats/lists.h"

namespace {

// The client area of a page, inside the tab control's frame and below its tabs.
constexpr int kPageWidth = 385 - 8;
constexpr int kPageHeight = 369 - 28;

CodeList* makeList(std::span<const std::string_view> entries, QWidget* page) {
    auto* list = new CodeList(page);
    for (std::string_view entry : entries)
        list->addItem(toQString(entry));
    list->setCurrentIndex(-1);
    return list;
}

// Labels and check boxes grow to their text, so a wider font never clips them.
void placeGrowing(QWidget* widget, const QRect& geometry) {
    const int width = std::max(geometry.width(), widget->sizeHint().width());
    widget->setGeometry(geometry.x(), geometry.y(), width, geometry.height());
}

const qm::stats::Category& categoryOf(const qm::stats::Category* category,
                                      const ControlSpec& spec) {
    if (!category)
        throw std::logic_error("no table for " + std::string(spec.name));
    return *category;
}

// The entries of the table's field that the list shows.
std::span<const std::string_view> entriesFor(const qm::stats::Category& category,
                                             std::string_view list) {
    for (const qm::stats::Field& field : category.fields)
        if (field.controls[0] == list)
            return qm::stats::listOf(field);
    throw std::logic_error("no field is shown in " + std::string(list));
}

QWidget* makeControl(const ControlSpec& spec, const qm::stats::Category* category, QWidget* page) {
    const QString text = toQString(spec.text);
    switch (spec.kind) {
    case ControlKind::Chooser: {
        QStringList names;
        for (std::string_view unit : categoryOf(category, spec).units)
            names << toQString(unit);
        return new UnitChooser(names, text, page);
    }
    case ControlKind::Number: {
        auto* number = new NumericControl(page);
        number->setLimit(spec.limit);
        return number;
    }
    case ControlKind::CodeList:
        return makeList(entriesFor(categoryOf(category, spec), spec.name), page);
    case ControlKind::CheckBox:
        return new QCheckBox(text, page);
    case ControlKind::SavePanel:
        return new SavePanel(QColor::fromRgb(spec.colour), page);
    case ControlKind::Label:
    case ControlKind::WrappedLabel: {
        auto* label = new QLabel(text, page);
        label->setWordWrap(spec.kind == ControlKind::WrappedLabel);
        label->lower(); // a label never covers a control it happens to reach
        return label;
    }
    }
    return nullptr;
}

void place(QWidget* widget, const ControlSpec& spec) {
    switch (spec.kind) {
    case ControlKind::Label:
    case ControlKind::CheckBox:
        placeGrowing(widget, spec.geometry);
        break;
    case ControlKind::WrappedLabel: {
        // A wrapped label keeps its width and takes the height its lines need; only where
        // a wider font would run it off the bottom of the page does it grow sideways.
        const QRect& box = spec.geometry;
        int width = box.width();
        while (box.y() + widget->heightForWidth(width) > kPageHeight &&
               box.x() + width < kPageWidth)
            width = std::min(width + 4, kPageWidth - box.x());
        widget->setGeometry(box.x(), box.y(), width,
                            std::max(box.height(), widget->heightForWidth(width)));
        break;
    }
    default:
        widget->setGeometry(spec.geometry);
    }
}

// A screen reader announces a control by the label that is its buddy: "Cost", not
// "spin box". The captions have no access key, so nothing visible changes.
void nameControlsByTheirCaptions(QWidget* page, const qm::stats::Category& category) {
    for (const qm::stats::Field& field : category.fields) {
        if (field.label.empty())
            continue;
        auto* label = page->findChild<QLabel*>(toQString(field.label));
        auto* control = page->findChild<QWidget*>(toQString(field.controls[0]));
        if (!label || !control)
            throw std::logic_error("no caption or control for " + std::string(field.name));
        label->setBuddy(control);
    }
}

} // namespace

void buildPage(QWidget* page, std::span<const ControlSpec> layout,
               const qm::stats::Category* category, QWidget* follows) {
    QWidget* previous = follows;
    for (const ControlSpec& spec : layout) {
        QWidget* control = makeControl(spec, category, page);
        control->setObjectName(toQString(spec.name));
        place(control, spec);
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    if (category)
        nameControlsByTheirCaptions(page, *category);
}
