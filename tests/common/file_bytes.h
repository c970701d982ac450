// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qmtest {

using Bytes = std::vector<std::uint8_t>;

// Deterministic pseudo-random bytes; the first is always 77 so a reopened file can be
// recognised by its first byte.
Bytes makeContent(std::size_t size, std::uint32_t seed);

bool writeFile(const std::filesystem::path& path, const Bytes& bytes);
// Empty when the file cannot be read.
Bytes readFile(const std::filesystem::path& path);

// Temporary files ("*.tmp-*") left behind in `dir` by the backup code.
std::vector<std::string> tempLeftovers(const std::filesystem::path& dir);

// Every name in `dir`, hidden ones included, sorted.
std::vector<std::string> entriesOf(const std::filesystem::path& dir);

// A path as the gamefile functions take it: UTF-8 on Windows, the bytes on Linux.
std::string apiPath(const std::filesystem::path& path);

} // namespace qmtest
