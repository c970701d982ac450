// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stats/category.h"

namespace qm {
class GameFile;
}

// One unit's stored values in field order: a field's byte, or its word for a unit where
// it is one; nothing for a field the unit lacks.
using UnitValues = std::vector<std::optional<std::uint16_t>>;

// From the file the path names, opened, read in one piece and closed at once. Nothing
// when the file is missing, unreadable or too short to hold the unit.
std::optional<UnitValues> readUnitValues(const std::string& path,
                                         const qm::stats::Category& category, int unit);

// From the open game file. Throws FileError.
UnitValues readUnitValues(qm::GameFile& file, const qm::stats::Category& category, int unit);
