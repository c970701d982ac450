// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// Every byte of the file, read in large pieces through one opening. Throws FileError.
std::vector<std::uint8_t> readWholeFile(const std::string& path);

// At most `count` bytes of the file from `offset` on; fewer where the file ends sooner,
// none where it ends before `offset`. Throws FileError.
std::vector<std::uint8_t> readFilePart(const std::string& path, std::int64_t offset,
                                       std::size_t count);

} // namespace qm
