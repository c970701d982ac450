// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_view_behaviour.h"

#include <optional>
#include <stdexcept>

#include "stats/lists.h"

using qm::stats::FieldKind;
using qm::stats::PageView;

namespace qmtest {

// Builds a table of named checks that a PageView can be run through, and picks the controls those
// checks act on. sampleControls takes the first fitting control of each kind from a category;
// makeBehaviours pairs a name with a lambda that drives the page and returns an empty string on
// success, or a text saying what went wrong. The lambdas build that text with differs, numberIs,
// logicError and firstOf, so no test framework is needed here. Checks change the page they are
// given, so rows about what holds "at first" need a page no other row has touched.
SampleControls sampleControls(const qm::stats::Category& category) {
    SampleControls controls;
    for (const qm::stats::Field& field : category.fields) {
        const std::string first(field.controls[0]);
        if (field.kind == FieldKind::Number && controls.number.empty())
            controls.number = first;
        // The name and the size come from the same field, because the checks use listSize as the
        // first index past the end of that very list.
        if ((field.kind == FieldKind::Armour || field.kind == FieldKind::Weapon) &&
            controls.list.empty()) {
            controls.list = first;
            controls.listSize = static_cast<int>(qm::stats::listOf(field).size());
        }
        // Four field kinds count as a check box; whichever of them comes first in the table
        // supplies the sample.
        const bool box = field.kind == FieldKind::Flag || field.kind == FieldKind::FlagExactlyOne ||
                         field.kind == FieldKind::InvertedFlag || field.kind == FieldKind::Side;
        if (box && controls.box.empty())
            controls.box = first;
        // A field may have no label, so the label can come from a different field than the other
        // samples.
        if (!field.label.empty() && controls.label.empty())
            controls.label = std::string(field.label);
    }
    return controls;
}

namespace {

// Used with int and bool. std::to_string turns a bool into a number, so a box wrongly set reads
// "the box is 1, expected 0".
template <typename Value> std::string differs(const char* what, Value got, Value expected) {
    if (got == expected)
        return {};
    return std::string(what) + " is " + std::to_string(got) + ", expected " +
           std::to_string(expected);
}

std::string numberIs(const PageView& page, const std::string& control, int expected) {
    const std::optional<std::int32_t> got = page.number(control);
    // A control without a number gets its own message, so it is not mistaken for one that shows 0.
    if (!got)
        return control + " reads as no number, expected " + std::to_string(expected);
    return differs(control.c_str(), *got, expected);
}

// Empty when `call` throws std::logic_error, as a table naming a wrong control must.
template <typename Call> std::string logicError(const std::string& what, Call call) {
    // Exceptions derived from std::logic_error, such as std::invalid_argument, count too; one of
    // another type leaves the check uncaught.
    try {
        call();
    } catch (const std::logic_error&) {
        return {};
    }
    return what + " went through";
}

// The braced arguments are all evaluated, left to right, before the call, so later steps still run
// after an earlier one fails; only the first message is returned.
std::string firstOf(std::initializer_list<std::string> results) {
    for (const std::string& result : results)
        if (!result.empty())
            return result;
    return {};
}

std::vector<PageViewBehaviour> makeBehaviours() {
    using C = SampleControls;
    return {
        {"nothing is chosen at first",
         [](PageView& p, const C&) { return differs("the unit", p.selectedUnit(), -1); }},
        {"a number shows 0 at first",
         [](PageView& p, const C& c) { return numberIs(p, c.number, 0); }},
        {"a number without a limit keeps any value",
         [](PageView& p, const C& c) {
             p.setLimit(c.number, 0);
             p.setNumber(c.number, 40000);
             // Read before the next setNumber, which would overwrite the value being checked.
             const std::string big = numberIs(p, c.number, 40000);
             p.setNumber(c.number, -7);
             return firstOf({big, numberIs(p, c.number, -7)});
         }},
        {"a number beyond its limit shows the limit",
         [](PageView& p, const C& c) {
             p.setLimit(c.number, 100);
             p.setNumber(c.number, 250);
             return numberIs(p, c.number, 100);
         }},
        {"a number below 0 shows 0 under a limit",
         [](PageView& p, const C& c) {
             p.setLimit(c.number, 100);
             p.setNumber(c.number, -3);
             return numberIs(p, c.number, 0);
         }},
        {"a new limit leaves the shown number alone",
         [](PageView& p, const C& c) {
             // A page starts with its own limits, which its users set on MemoryPage.
             p.setLimit(c.number, 0);
             // 250 goes in while no limit holds, and the limit of 100 that follows must not pull
             // it down: clamping belongs to setNumber, not to setLimit.
             p.setNumber(c.number, 250);
             p.setLimit(c.number, 100);
             return numberIs(p, c.number, 250);
         }},
        {"a limit of 0 lifts the limit",
         [](PageView& p, const C& c) {
             p.setLimit(c.number, 100);
             p.setLimit(c.number, 0);
             p.setNumber(c.number, 250);
             return numberIs(p, c.number, 250);
         }},
        {"a list has no selection at first",
         [](PageView& p, const C& c) { return differs("the entry", p.selectedEntry(c.list), -1); }},
        {"a list selects each of its entries",
         [](PageView& p, const C& c) {
             for (int i = 0; i < c.listSize; ++i) {
                 p.selectEntry(c.list, i);
                 if (std::string result = differs("the entry", p.selectedEntry(c.list), i);
                     !result.empty())
                     return result;
             }
             return std::string();
         }},
        {"an index past the list's end clears the selection",
         [](PageView& p, const C& c) {
             // Selecting an entry first makes the -1 below show a cleared selection, not one that
             // was never made. Index 2 is a real entry only in a list of three or more.
             p.selectEntry(c.list, 2);
             // Entries run from 0 to listSize - 1, so listSize is the smallest index past the end.
             p.selectEntry(c.list, c.listSize);
             return differs("the entry", p.selectedEntry(c.list), -1);
         }},
        {"a negative index clears the selection",
         [](PageView& p, const C& c) {
             p.selectEntry(c.list, 2);
             p.selectEntry(c.list, -1);
             return differs("the entry", p.selectedEntry(c.list), -1);
         }},
        {"a check box is clear at first and keeps what is set",
         [](PageView& p, const C& c) {
             const std::string first = differs("the box", p.isChecked(c.box), false);
             p.setChecked(c.box, true);
             const std::string set = differs("the box", p.isChecked(c.box), true);
             p.setChecked(c.box, false);
             return firstOf({first, set, differs("the box", p.isChecked(c.box), false)});
         }},
        {"any control, a label too, can be disabled",
         [](PageView& p, const C& c) {
             // Stops at the first control that refuses and names it; the controls after it are not
             // tried.
             for (const std::string& name : {c.number, c.list, c.box, c.label}) {
                 try {
                     p.setEnabled(name, false);
                 } catch (const std::logic_error&) {
                     return name + " cannot be disabled";
                 }
             }
             return std::string();
         }},
        {"a control of another kind or name is a programming error",
         [](PageView& p, const C& c) {
             // Each call pairs a PageView method with a control of the wrong kind, or with a name
             // no control has, and passes only if it throws.
             return firstOf({
                 logicError("a number set on a check box", [&] { p.setNumber(c.box, 1); }),
                 logicError("a list's number read", [&] { (void)p.number(c.list); }),
                 logicError("a limit set on a list", [&] { p.setLimit(c.list, 1); }),
                 logicError("an entry chosen on a number", [&] { p.selectEntry(c.number, 0); }),
                 logicError("a number's entry read", [&] { (void)p.selectedEntry(c.number); }),
                 logicError("a list checked", [&] { p.setChecked(c.list, true); }),
                 logicError("a number's box read", [&] { (void)p.isChecked(c.number); }),
                 logicError("a missing control disabled",
                            [&] { p.setEnabled("NoSuchControl", false); }),
             });
         }},
    };
}

} // namespace

const std::vector<PageViewBehaviour>& pageViewBehaviours() {
    // Built on the first call and kept until the program ends, so callers may hold the reference,
    // and a call during static initialisation finds the table ready.
    static const std::vector<PageViewBehaviour> behaviours = makeBehaviours();
    return behaviours;
}

} // namespace qmtest
