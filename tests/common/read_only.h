// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace qmtest {

// Takes away or gives back everyone's write permission: on Windows, sets or clears the
// read-only attribute.
void setReadOnly(const std::filesystem::path& path, bool readOnly);
bool isReadOnly(const std::filesystem::path& path);

// Whether this process is refused writing to a read-only file. Root is not, and neither
// is root running Wine, which keeps the read-only attribute in the mode bits.
bool readOnlyIsEnforced();

// Why the read-only cases cannot run here, for a skipped test's message.
inline constexpr const char* kReadOnlyNotEnforced =
    "this user may write to read-only files (root; under Wine the read-only attribute is "
    "kept in mode bits, which root ignores): run as an unprivileged user to check these";

} // namespace qmtest
