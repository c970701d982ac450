// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The numeric controls' text parser against a plain reading of its rule: blanks around,
// one optional sign, "$" or "0x" for hexadecimal, then digits only, the number within
// 32 bits. Any text parses to that number or to nothing, and a number read back from its
// decimal text is itself.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "stats/numeric_text.h"

namespace {

std::optional<std::int32_t> plainReading(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    int base = 10;
    for (std::string_view prefix : {"$", "0x", "0X"}) {
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            base = 16;
            break;
        }
    }
    // from_chars would take a sign of its own; the rule allows one, before the prefix.
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (end != text.data() + text.size() || error == std::errc::result_out_of_range)
        return std::nullopt;
    if (magnitude > (negative ? 2147483648ULL : 2147483647ULL))
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = qm::stats::parseNumber(text);
    FUZZ_CHECK(value == plainReading(text));
    FUZZ_CHECK(qm::stats::parseNumber(" " + std::string(text) + "\t") == value);
    if (value)
        FUZZ_CHECK(qm::stats::parseNumber(std::to_string(*value)) == value);
    return 0;
}
