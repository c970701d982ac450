#pragma once

#include <optional>

#include "gamefile/file_error.h"

namespace qmtest {

// The FileError `action` throws, if any.
template <typename Action> std::optional<qm::FileError> failureOf(Action&& action) {
    try {
        action();
    } catch (const qm::FileError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace qmtest
