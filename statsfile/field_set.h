// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "field_ref.h"
#include "page_part.h"
#include "stats/category.h"

namespace qm::statsfile {

// Fields of units, as a write of the game file changed them: what every view of the file
// reads again.
class FieldSet {
public:
    void insert(const FieldRef& ref);
    void insert(const FieldSet& other);

    bool contains(const stats::Category& category, int unit, std::size_t field) const;
    bool touches(const stats::Category& category) const;
    bool touches(const stats::Category& category, int unit) const;
    bool empty() const { return refs_.empty(); }
    std::size_t size() const { return refs_.size(); }
    const std::vector<FieldRef>& refs() const { return refs_; }

private:
    std::vector<FieldRef> refs_;
};

// The page's fields whose stored values differ between two reads of its stretch of the
// file; a field that one read holds and the other does not (a file cut short) differs.
FieldSet changedFields(const stats::Category& category, const PagePart& before,
                       const PagePart& after);

} // namespace qm::statsfile
