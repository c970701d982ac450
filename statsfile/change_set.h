// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "field_ref.h"
#include "stats_file.h"

namespace qm::statsfile {

struct Change {
    FieldRef ref;
    std::uint16_t before = 0;
    std::uint16_t after = 0;
};

// The assignments that change the bytes. One whose text is what export prints for the
// current bytes changes nothing, so "#2" on a flag byte of 2 keeps the 2 and "no" makes
// it the byte the page writes for an unchecked box.
std::vector<Change> changesFor(std::span<const Assignment> assignments,
                               std::span<const std::uint8_t> bytes);

void applyChanges(std::span<const Change> changes, std::span<std::uint8_t> bytes);

// "3 fields in 2 units".
std::string changeCount(std::span<const Change> changes);

} // namespace qm::statsfile
