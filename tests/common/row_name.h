// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

namespace qmtest {

// GoogleTest takes letters, digits and '_' only in a parameter's name.
inline std::string paramName(std::string_view readable) {
    std::string name;
    for (const char c : readable)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Names each instance of a parameterised test after its row's `name` field, so a
// failure reads "BackupStepFails/first_read" instead of ".../7".
struct RowName {
    template <typename Row> std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return paramName(info.param.name);
    }
};

// Shows a row by its name in a failure's "where GetParam() = ...", instead of its bytes.
// A test file brings it in with `using qmtest::PrintTo;` beside its rows.
template <typename Row>
requires requires(const Row& row) {
    std::string_view(row.name);
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

} // namespace qmtest
