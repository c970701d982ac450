// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/units_table/reading_order.h"

#include <QRect>
#include <algorithm>
#include <numeric>

#include "app/pages/control_spec.h"

namespace {

// Where the field is on its page: its controls and its caption together.
QRect placeOf(const qm::stats::Field& field, std::span<const ControlSpec> layout) {
    QRect place;
    for (const ControlSpec& control : layout)
        if (!control.name.empty() &&
            (control.name == field.controls[0] || control.name == field.controls[1] ||
             control.name == field.label))
            place = place.united(control.geometry);
    return place;
}

} // namespace

std::vector<int> readingOrder(const qm::stats::Category& category) {
    const std::span<const ControlSpec> layout = layoutOf(category);
    std::vector<QRect> places;
    for (const qm::stats::Field& field : category.fields)
        places.push_back(placeOf(field, layout));
    std::vector<int> order(category.fields.size());
    std::iota(order.begin(), order.end(), 0);
    const auto place = [&places](int field) { return places[static_cast<std::size_t>(field)]; };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return place(a).top() < place(b).top(); });
    // A line is the height of its topmost field; a field that starts within it joins it.
    const auto byX = [&](int a, int b) { return place(a).x() < place(b).x(); };
    auto line = order.begin();
    for (auto field = order.begin(); field != order.end(); ++field)
        if (place(*field).top() > place(*line).bottom()) {
            std::stable_sort(line, field, byX);
            line = field;
        }
    std::stable_sort(line, order.end(), byX);
    return order;
}
