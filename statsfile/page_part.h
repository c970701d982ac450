// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "field_ref.h"
#include "stats/category.h"
#include "stats/stored_values.h"

namespace qm::statsfile {

// The stretch of a file that holds every field of one page, from the page's first offset
// to the end of its last field (stats::pageStretch), read by the one reader.
using PagePart = stats::FilePart;

// The page's stretch read from the file at `path`, without the rest. Throws FileError.
PagePart readPagePart(const std::string& path, const stats::Category& category);

// As storedValue on the whole file: throws FileError "Read beyond end of file" where the
// file ends before the field.
std::uint16_t storedValue(const PagePart& part, const FieldRef& ref);

} // namespace qm::statsfile
