// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// Every byte of the file, read in large pieces through one opening. Throws FileError.
std::vector<std::uint8_t> readWholeFile(const std::string& path);

} // namespace qm
