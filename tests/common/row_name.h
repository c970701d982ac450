#pragma once

#include <gtest/gtest.h>

#include <cctype>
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

} // namespace qmtest
