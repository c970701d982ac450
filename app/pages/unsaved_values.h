// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

#include "stats/category.h"
#include "stats/page_merge.h"
#include "stats/page_view.h"
#include "stats/stored_values.h"

class Messages;

// What SAVE would write right after a load of the unit's stored values: the page's
// limits and codes applied, as the player would see them.
qm::stats::SavedValues valuesAsLoaded(const qm::stats::Category& category, int unit,
                                      const qm::stats::UnitValues& stored);

// The file changed a field the player changed too, to another value: asks which to keep.
// True to take the file's value.
bool askTakeFileValue(Messages& messages, const qm::stats::Category& category, int unit,
                      std::size_t field, const qm::stats::PageView& page, std::uint16_t stored);
