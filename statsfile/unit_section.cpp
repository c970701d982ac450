// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit_section.h"

namespace qm::statsfile {

std::string sectionsText(std::span<const FieldLine> lines) {
    const std::string text = statsFileText({}, lines);
    const auto first = text.find('[');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::vector<FieldLine> changedLines(std::span<const std::uint8_t> game,
                                    std::span<const std::uint8_t> backup) {
    std::vector<FieldLine> lines;
    for (const FieldRef& ref : allFields()) {
        const auto now = storedText(game, ref);
        const auto before = storedText(backup, ref);
        if (now != before)
            lines.push_back({ref, now, "default " + before});
    }
    return lines;
}

} // namespace qm::statsfile
