// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_merge.h"

#include <stdexcept>

namespace qm::stats {

// Compares snapshots of a page, field by field, to find unsaved edits and to settle what happens
// when the file changes beneath it. Snapshots must have equal lengths, or std::invalid_argument is
// thrown.
std::vector<std::size_t> unsavedFields(const SavedValues& loaded, const SavedValues& shown) {
    if (loaded.size() != shown.size())
        throw std::invalid_argument("values of two different pages");
    std::vector<std::size_t> fields;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != loaded[i])
            fields.push_back(i);
    return fields;
}

PageMerge mergePage(const std::vector<bool>& changed, const SavedValues& loaded,
                    const SavedValues& shown, const SavedValues& file, const SavedValues& stored) {
    if (changed.size() != shown.size() || loaded.size() != shown.size() ||
        file.size() != shown.size() || stored.size() != shown.size())
        throw std::invalid_argument("values of two different pages");
    PageMerge merge{.take = {}, .ask = {}, .saved = loaded};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!changed[i])
            continue;
        // A load may clamp, so with 200 stored and 100 in file, a shown 200 still agrees.
        const bool agree = shown[i] == file[i] || (stored[i] && shown[i] == stored[i]);
        if (!agree)
            (shown[i] == loaded[i] ? merge.take : merge.ask).push_back(i);
        // Fields put to the player get the file's value too, so keeping the player's value leaves
        // the field counted as unsaved.
        merge.saved[i] = agree ? shown[i] : file[i];
    }
    return merge;
}

} // namespace qm::stats
