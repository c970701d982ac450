// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "file_bytes.h"

namespace qmtest {

// A game file as long as the sample for property tests, the same for the same seed:
// random bytes throughout, and at every unit's fields (and at offset 0, where the walls'
// absent fields are read) half the time a value at which a code changes meaning (flag
// bytes 0, 1 and 2, the side codes, the ends of the lists, the words' limits), so that a
// few files reach every way a load can show a stored value.
Bytes randomGameBytes(std::uint32_t seed);

} // namespace qmtest
