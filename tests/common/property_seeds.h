// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "seed_list.h"

namespace qmtest {

// Names a case "seed_N", so that a failure says which QM_PROPERTY_SEED repeats it.
struct SeedName {
    std::string operator()(const testing::TestParamInfo<std::uint32_t>& info) const {
        return "seed_" + std::to_string(info.param);
    }
};

} // namespace qmtest
