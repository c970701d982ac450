// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_merge.h"

#include <stdexcept>

namespace qm::stats {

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
                    const SavedValues& shown, const SavedValues& file) {
    if (changed.size() != shown.size() || file.size() != shown.size())
        throw std::invalid_argument("values of two different pages");
    PageMerge merge;
    for (const std::size_t i : unsavedFields(loaded, shown))
        if (changed[i] && shown[i] != file[i])
            merge.ask.push_back(i);
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (changed[i] && shown[i] == loaded[i])
            merge.take.push_back(i);
    return merge;
}

} // namespace qm::stats
