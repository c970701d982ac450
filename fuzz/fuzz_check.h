// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstdlib>

// A property of a fuzz target: when it does not hold, the target says which and aborts,
// and libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? void(0) : qmfuzz::propertyFailed(#condition, __FILE__, __LINE__))

namespace qmfuzz {

[[noreturn]] inline void propertyFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, condition);
    std::abort();
}

} // namespace qmfuzz
