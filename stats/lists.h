#pragma once

#include <span>
#include <string_view>

namespace qm::stats {

std::span<const std::string_view> armourList();
std::span<const std::string_view> weaponList();
std::span<const std::string_view> constructionList();

} // namespace qm::stats
