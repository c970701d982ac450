// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qm::stats {

// What the record transfer needs from a page, with controls named by their object
// names. The app implements it over its widgets; tests can implement it over a map.
class PageView {
public:
    virtual ~PageView() = default;

    // The unit chooser's selected index, or -1.
    virtual int selectedUnit() const = 0;

    // Numeric controls. Setting a value clamps it into 0..limit unless the limit is 0;
    // the value read is the parsed text, nothing when the text is not a number.
    virtual void setNumber(std::string_view control, int value) = 0;
    virtual std::optional<std::int32_t> number(std::string_view control) const = 0;
    virtual void setLimit(std::string_view control, int limit) = 0;

    // Code lists: selecting an index the list lacks clears a selection.
    virtual void selectEntry(std::string_view control, int index) = 0;
    virtual int selectedEntry(std::string_view control) const = 0;

    virtual void setChecked(std::string_view control, bool checked) = 0;
    virtual bool isChecked(std::string_view control) const = 0;

    virtual void setEnabled(std::string_view control, bool enabled) = 0;
};

} // namespace qm::stats
