// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "stats/category.h"
#include "stats/page_merge.h"
#include "stats/page_view.h"
#include "stats/record_transfer.h"
#include "stats/stored_values.h"

class Messages;

// What SAVE would write right after a load of the unit's stored values onto the page
// as it is shown: the page's limits and codes applied, as the player would see them.
qm::stats::SavedValues valuesAsLoaded(const qm::stats::Category& category, int unit,
                                      const qm::stats::UnitValues& stored,
                                      const qm::stats::PageView& shown);

// The unit's stored values as SAVE writes them, to hold against what it would write.
qm::stats::SavedValues storedAsSaved(const qm::stats::Category& category, int unit,
                                     const qm::stats::UnitValues& stored);

// What a SAVE wrote, by field.
qm::stats::SavedValues
writtenValues(std::span<const std::optional<qm::stats::EncodedField>> encoded);

// The file changed a field the player changed too, to another value: asks which to keep.
// True to take the file's value.
bool askTakeFileValue(Messages& messages, const qm::stats::Category& category, int unit,
                      std::size_t field, const qm::stats::PageView& page, std::uint16_t stored);
