// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
