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

inline std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

} // namespace qm
