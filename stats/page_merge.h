// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace qm::stats {

// What SAVE would write for each field of a page's unit, as a stored value, in field
// order; kNotSavable where SAVE would refuse the value shown; nothing for a field the
// unit lacks.
using SavedValues = std::vector<std::optional<std::int32_t>>;
inline constexpr std::int32_t kNotSavable = -1;

// The fields the player changed on a page: what SAVE would write now differs from what
// it would have written right after the unit was loaded.
std::vector<std::size_t> unsavedFields(const SavedValues& loaded, const SavedValues& shown);

// What a page does when the game file changed under it. A field the write left alone
// keeps what the page shows; a field it changed takes the file's value unless the
// player changed it too, and then the player is asked which to keep. Where the page
// already agrees with the file, as the file holds the value or as a load would show it,
// there is nothing to take or ask: so a page's own SAVE never asks the page.
struct PageMerge {
    std::vector<std::size_t> take; // show the file's value
    std::vector<std::size_t> ask;  // the player's value and the file's differ
    // What the page has saved from now on, by field, the player's answers aside: the
    // value it agrees with the file on, else the file's as a load would show it.
    SavedValues saved;
};
// `changed` says, by field, whether the write changed the field's bytes; `file` is what
// SAVE would write once the file's values were loaded, `stored` the file's values as
// they are (nothing where unreadable).
PageMerge mergePage(const std::vector<bool>& changed, const SavedValues& loaded,
                    const SavedValues& shown, const SavedValues& file, const SavedValues& stored);

} // namespace qm::stats
