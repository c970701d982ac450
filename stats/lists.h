// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

#include "category.h"

namespace qm::stats {

std::span<const std::string_view> armourList();
std::span<const std::string_view> weaponList();
std::span<const std::string_view> constructionList();

// The entries of the field's code list as its page shows them, by list index; nothing
// for a field shown without a list.
std::span<const std::string_view> listOf(const Field& field);

} // namespace qm::stats
