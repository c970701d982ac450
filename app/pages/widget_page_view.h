// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stats/category.h"
#include "stats/page_view.h"

class QWidget;

// A category page's controls, found by their object names, as the record transfer
// sees them.
class WidgetPageView final : public qm::stats::PageView {
public:
    WidgetPageView(QWidget& page, const qm::stats::Category& category);

    int selectedUnit() const override;
    void setNumber(std::string_view control, int value) override;
    std::optional<std::int32_t> number(std::string_view control) const override;
    void setLimit(std::string_view control, int limit) override;
    void selectEntry(std::string_view control, int index) override;
    int selectedEntry(std::string_view control) const override;
    void setChecked(std::string_view control, bool checked) override;
    bool isChecked(std::string_view control) const override;
    void setEnabled(std::string_view control, bool enabled) override;

private:
    template <class Control> Control& find(std::string_view name) const;

    QWidget& page_;
    const qm::stats::Category& category_;
};
