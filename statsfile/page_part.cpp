// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_part.h"

namespace qm::statsfile {

// Reads just one page's stretch of the file, and passes the part's base along with its bytes when
// a field is looked up.
PagePart readPagePart(const std::string& path, const stats::Category& category) {
    return stats::readPart(path, stats::pageStretch(category));
}

std::uint16_t storedValue(const PagePart& part, const FieldRef& ref) {
    return storedValue(part.bytes, part.base, ref);
}

} // namespace qm::statsfile
