// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "stats/category.h"
#include "stats/page_view.h"

// One unit of a page without widgets, for a view that shows many units: it holds the
// state of the controls the record transfer sets and reads, so that a value goes into
// the file through the page's own limits and encoding.
class CellPage final : public qm::stats::PageView {
public:
    // The unit's controls with the limits a load leaves on them: the page's own, then
    // those that follow the unit.
    CellPage(const qm::stats::Category& category, int unit);

    // The upper limit of the field's numeric control; 0 is none.
    int limitOf(const qm::stats::Field& field) const;

    int selectedUnit() const override { return unit_; }
    void setNumber(std::string_view control, int value) override;
    std::optional<std::int32_t> number(std::string_view control) const override;
    void setLimit(std::string_view control, int limit) override;
    void selectEntry(std::string_view control, int index) override;
    int selectedEntry(std::string_view control) const override;
    void setChecked(std::string_view control, bool checked) override;
    bool isChecked(std::string_view control) const override;
    void setEnabled(std::string_view, bool) override {}

    // A number as the player typed it: nothing for text that is not a number.
    void setTypedNumber(std::string_view control, std::optional<std::int32_t> value);

private:
    int unit_;
    std::map<std::string, std::optional<std::int32_t>, std::less<>> numbers_;
    std::map<std::string, int, std::less<>> limits_;
    std::map<std::string, int, std::less<>> entries_;
    std::map<std::string, int, std::less<>> listSizes_;
    std::map<std::string, bool, std::less<>> checks_;
};
