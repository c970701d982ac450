// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The file layer takes and gives paths as UTF-8 on every system; std::filesystem wants
// them as paths, which on Windows are wide strings.
namespace qm {

inline std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// UTF-16 as UTF-8. Windows takes names that are not valid UTF-16 (a surrogate without its
// pair); each such unit becomes U+FFFD rather than a failure, so such a name can still be
// reported.
std::string utf8FromUtf16(std::u16string_view utf16);

inline std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

} // namespace qm
