// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "row_name.h"
#include "stats/numeric_text.h"

namespace {

using qmtest::PrintTo;

// Feeds strings to qm::stats::parseNumber and compares what comes back with hand-written rows.
// Each row gives a text, whether it parses and the number it stands for, and runs as its own test
// named by RowName. A refusal is an empty optional, so the test checks for a result before it
// compares the value.
struct ParseRow {
    const char* name;
    const char* text;
    bool parses;
    // Compared only when parses is true; the refused rows carry 0 just to fill the field.
    std::int32_t value;
};
class ParseNumber : public testing::TestWithParam<ParseRow> {};

TEST_P(ParseNumber, readsTheTextOrRefusesIt) {
    const std::optional<std::int32_t> parsed = qm::stats::parseNumber(GetParam().text);
    // This must be an ASSERT: it ends the test on a mismatch, so the dereference below is not
    // reached with an empty optional.
    ASSERT_EQ(parsed.has_value(), GetParam().parses);
    if (GetParam().parses) {
        EXPECT_EQ(*parsed, GetParam().value);
    }
}

// One sign may stand before the prefix but not after it: "-$10" is -16, while "0x-1" is refused.
// The range applies to the signed result, so "-$80000000" parses and "$80000000" does not.
// 4294967296 is 2^32, which cut to 32 bits would pass as 0. The minimum is written -2147483647 - 1
// because 2147483648 does not fit an int before the minus applies.
INSTANTIATE_TEST_SUITE_P(
    NumericText, ParseNumber,
    testing::Values(
        ParseRow{"zero", "0", true, 0}, ParseRow{"digits", "300", true, 300},
        ParseRow{"plus", "+12", true, 12}, ParseRow{"minus", "-5", true, -5},
        ParseRow{"minus zero", "-0", true, 0}, ParseRow{"leading zeros", "007", true, 7},
        ParseRow{"blank before", " 12", true, 12}, ParseRow{"blank after", "12 ", true, 12},
        ParseRow{"blanks around a sign", "  -7  ", true, -7},
        ParseRow{"dollar hex", "$FF", true, 255},
        ParseRow{"dollar hex lower case", "$ff", true, 255}, ParseRow{"0x hex", "0xFF", true, 255},
        ParseRow{"0X hex", "0X1f", true, 31}, ParseRow{"negative dollar hex", "-$10", true, -16},
        ParseRow{"negative 0x hex", "-0x10", true, -16},
        ParseRow{"plus dollar hex", "+$7FFF", true, 32767},
        ParseRow{"int32 max", "2147483647", true, 2147483647},
        ParseRow{"int32 min", "-2147483648", true, -2147483647 - 1},
        ParseRow{"hex int32 max", "$7FFFFFFF", true, 2147483647},
        ParseRow{"hex int32 min", "-$80000000", true, -2147483647 - 1},
        ParseRow{"many leading zeros", "000000000000000000000042", true, 42},
        ParseRow{"one above int32 max", "2147483648", false, 0},
        ParseRow{"one below int32 min", "-2147483649", false, 0},
        ParseRow{"hex above int32 max", "$80000000", false, 0},
        ParseRow{"many digits", "99999999999999999999999", false, 0},
        ParseRow{"wraps to a small number", "4294967296", false, 0},
        ParseRow{"empty", "", false, 0}, ParseRow{"blank", " ", false, 0},
        ParseRow{"plus alone", "+", false, 0}, ParseRow{"minus alone", "-", false, 0},
        ParseRow{"trailing letter", "12a", false, 0},
        ParseRow{"trailing letters", "12abc", false, 0}, ParseRow{"decimal", "1.5", false, 0},
        ParseRow{"dollar alone", "$", false, 0}, ParseRow{"0x alone", "0x", false, 0},
        ParseRow{"not a hex digit", "$G", false, 0},
        ParseRow{"hex digit in decimal", "1F", false, 0}, ParseRow{"blank inside", "1 2", false, 0},
        ParseRow{"blank after sign", "- 12", false, 0}, ParseRow{"two signs", "--1", false, 0},
        ParseRow{"sign after prefix", "0x-1", false, 0}, ParseRow{"exponent", "1e3", false, 0}),
    qmtest::RowName());

} // namespace
