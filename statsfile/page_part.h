// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "field_ref.h"
#include "stats/category.h"

namespace qm::statsfile {

// The stretch of a file that holds every field of one page, from the page's first offset
// to the end of its last field: what a page's table needs, a few kilobytes where the
// whole game is hundreds.
struct PagePart {
    std::size_t base = 0; // the file's offset of bytes[0]
    std::vector<std::uint8_t> bytes;
};

// The page's stretch read from the file at `path`, without the rest. Throws FileError.
PagePart readPagePart(const std::string& path, const stats::Category& category);

// As storedValue on the whole file: throws FileError "Read beyond end of file" where the
// file ends before the field.
std::uint16_t storedValue(const PagePart& part, const FieldRef& ref);

} // namespace qm::statsfile
