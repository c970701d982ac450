// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "stats/category.h"
#include "stats/page_view.h"

namespace qmtest {

// A category page without widgets, for running the record transfer in memory: each
// control's state in a map, by the object names the category's table gives. It behaves
// as the page's controls do where the transfer relies on it: a numeric control with a
// limit clamps a value set into 0..limit, a code list has as many entries as the field's
// list and clears its selection for an index it lacks, and a control keeps its state
// until a call sets it (so a side or construction code that decodes to nothing leaves
// the controls as they were). Naming a control the table lacks throws std::logic_error.
class MemoryPage : public qm::stats::PageView {
public:
    explicit MemoryPage(const qm::stats::Category& category);

    int unit = -1; // the chooser's selection
    // A numeric control's text as read: nothing when it is not a number. A control not
    // named here shows "0", as every numeric control does at first.
    std::map<std::string, std::optional<std::int32_t>, std::less<>> numbers;
    std::map<std::string, int, std::less<>> limits;  // not named: no limit
    std::map<std::string, int, std::less<>> entries; // not named: no selection
    std::map<std::string, bool, std::less<>> checks;
    std::map<std::string, bool, std::less<>> enabled; // not named: enabled

    int selectedUnit() const override;
    void setNumber(std::string_view control, int value) override;
    std::optional<std::int32_t> number(std::string_view control) const override;
    void setLimit(std::string_view control, int limit) override;
    void selectEntry(std::string_view control, int index) override;
    int selectedEntry(std::string_view control) const override;
    void setChecked(std::string_view control, bool checked) override;
    bool isChecked(std::string_view control) const override;
    void setEnabled(std::string_view control, bool on) override;

    int limitOf(std::string_view control) const;
    bool isEnabled(std::string_view control) const;

private:
    enum class Kind { Number, List, CheckBox, Label };
    struct Control {
        Kind kind;
        int listSize = 0;
    };
    // The control of that name, when it is of that kind (any kind: nothing).
    const Control& control(std::string_view name, std::optional<Kind> kind) const;

    std::map<std::string, Control, std::less<>> controls_;
};

} // namespace qmtest
