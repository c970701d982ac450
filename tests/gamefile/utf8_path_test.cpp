// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows hands the program UTF-16 arguments, which need not be valid UTF-16.
#include <gtest/gtest.h>

#include <string>

#include "gamefile/utf8_path.h"
#include "row_name.h"

namespace {

// Converts one UTF-16 string per table row and compares the resulting UTF-8 byte for byte. A row
// carries the test's name, the input units and the expected bytes. The rows run from the empty
// string through one, two, three and four byte sequences to surrogates without a partner, each of
// which comes out as U+FFFD, the bytes EF BF BD.
struct Utf16Row {
    std::string name;
    std::u16string utf16;
    std::string utf8;
};

class Utf16Test : public ::testing::TestWithParam<Utf16Row> {};

// A lone surrogate costs only itself: for the units a, D83D, b the result is a, EF BF BD, b, so
// the unit after it is not swallowed as its missing half.
TEST_P(Utf16Test, becomesUtf8WithLoneSurrogatesReplaced) {
    EXPECT_EQ(qm::utf8FromUtf16(GetParam().utf16), GetParam().utf8);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, Utf16Test, ::testing::Values(
    Utf16Row{"Empty", u"", ""},
    Utf16Row{"Ascii", u"mod.ini", "mod.ini"},
    Utf16Row{"TwoBytes", u"R\u00e9glages", "R\xc3\xa9glages"},
    Utf16Row{"ThreeBytes", u"\u6226\u8eca.ini", "\xe6\x88\xa6\xe8\xbb\x8a.ini"},
    Utf16Row{"LastOfTheBmp", u"\uffff", "\xef\xbf\xbf"},
    Utf16Row{"SurrogatePair", u"\U0001F680", "\xf0\x9f\x9a\x80"},
    Utf16Row{"HighestCodePoint", u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
    Utf16Row{"LoneHigh", std::u16string{u'a', char16_t(0xD83D), u'b'}, "a\xef\xbf\xbd" "b"},
    Utf16Row{"LoneLow", std::u16string{u'a', char16_t(0xDE80)}, "a\xef\xbf\xbd"},
    Utf16Row{"HighAtTheEnd", std::u16string{u'a', char16_t(0xD83D)}, "a\xef\xbf\xbd"},
    Utf16Row{"LowBeforeHigh", std::u16string{char16_t(0xDE80), char16_t(0xD83D)}, "\xef\xbf\xbd\xef\xbf\xbd"}),
    qmtest::RowName());
// clang-format on

} // namespace
