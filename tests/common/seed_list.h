// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace qmtest {

// The seeds of a property test's random cases: `runs` seeds counting up from 1, or
// QM_PROPERTY_RUNS seeds counting up from QM_PROPERTY_SEED when those are set, for a
// longer search by hand or to repeat one failing case.
inline std::vector<std::uint32_t> propertySeeds(std::uint32_t runs) {
    const auto fromEnvironment = [](const char* name, std::uint32_t otherwise) {
        const char* text = std::getenv(name);
        return text && *text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10))
                             : otherwise;
    };
    const std::uint32_t first = fromEnvironment("QM_PROPERTY_SEED", 1);
    std::vector<std::uint32_t> seeds(fromEnvironment("QM_PROPERTY_RUNS", runs));
    for (std::size_t i = 0; i < seeds.size(); ++i)
        seeds[i] = first + static_cast<std::uint32_t>(i);
    return seeds;
}

} // namespace qmtest
