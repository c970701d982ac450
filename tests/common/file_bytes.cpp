// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_bytes.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "gamefile/utf8_path.h"

namespace fs = std::filesystem;

namespace qmtest {

// The same size and seed give the same bytes on every platform, because unsigned 32-bit arithmetic
// wraps.
Bytes makeContent(std::size_t size, std::uint32_t seed) {
    Bytes bytes(size);
    std::uint32_t state = seed * 2654435761u + 1;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte: modulo a power of two, the low bits of such a generator repeat after
        // very few steps.
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    if (size > 0)
        bytes[0] = 77;
    return bytes;
}

bool writeFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the result.
    out.close();
    return !out.fail();
}

Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> tempLeftovers(const fs::path& dir) {
    std::vector<std::string> found;
    for (const std::string& name : entriesOf(dir))
        if (name.find(".tmp-") != std::string::npos)
            found.push_back(name);
    return found;
}

std::vector<std::string> entriesOf(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(dir, error))
        names.push_back(apiPath(entry.path().filename()));
    // Directory order is unspecified; sorting lets a test compare the list with a fixed one.
    std::sort(names.begin(), names.end());
    return names;
}

std::string apiPath(const fs::path& path) {
    return qm::utf8Of(path);
}

} // namespace qmtest
