#pragma once

#include <string>
#include <string_view>

namespace qm::statsfile {

// A carriage return too: besides ending a line with a line feed, it is left where line
// breaks were converted twice ("\r\r\n"), and no editor shows it.
inline bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

inline std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

inline std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// "1 field", "3 fields".
inline std::string counted(std::size_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

} // namespace qm::statsfile
