// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists.h"

namespace qm::stats {
namespace {

// Holds the names shown for armour, weapon and construction codes, and picks the list that suits a
// field. An entry's position is the index that the field codes turn into a stored byte, so moving
// an entry changes which byte its name stands for. The spans handed out refer to constant arrays
// that last as long as the program.
constexpr std::string_view kArmour[] = {"Level 1", "Level 2", "Level 3", "Level 4", "Level 5"};

// The spellings are the game community's own. The empty last entry belongs only to the
// lists that show one after "None" (see Field::emptyEntryAfterNone).
constexpr std::string_view kWeaponsAndEmpty[] = {
    "Sniper's Rifle",
    "High-V Machine Gun",
    "Pistol",
    "5.56mm ChainGun",
    "Rockets",
    "Infantry Flamer",
    "Tank Flamer",
    "Chem Spray",
    "Grenade",
    "70mm Cannon",
    "120mm Cannon",
    "120mm Cannon (apr)",
    "Turret Cannon",
    "Missle Pack",
    "277mm Rockets",
    "Ballistic Charges",
    "Machine Gun",
    "Gunboat Missile",
    "Rocket Launcher",
    "Napalm Bomb",
    "Laser",
    "SAM Missile",
    "Honest John Missile",
    "DinoBite 1",
    "DinoBite 2",
    "None",
    "",
};
// Dropping the empty entry leaves 26 names, with "None" last at index 25, which must stay equal to
// kWeaponNoneIndex.
constexpr std::span<const std::string_view> kWeapons =
    std::span(kWeaponsAndEmpty).first(std::size(kWeaponsAndEmpty) - 1);

// decodeConstruction takes its upper bound from this list's length: "Structures", index 4, is byte
// 8, the highest it accepts.
constexpr std::string_view kConstruction[] = {"None", "Infantry", "Vehicles", "Helicopters",
                                              "Structures"};

} // namespace

std::span<const std::string_view> armourList() {
    return kArmour;
}
std::span<const std::string_view> weaponList() {
    return kWeapons;
}
std::span<const std::string_view> constructionList() {
    return kConstruction;
}

std::span<const std::string_view> listOf(const Field& field) {
    switch (field.kind) {
    case FieldKind::Armour:
        return kArmour;
    case FieldKind::Weapon:
        return field.emptyEntryAfterNone ? std::span<const std::string_view>(kWeaponsAndEmpty)
                                         : kWeapons;
    case FieldKind::Construction:
        return kConstruction;
    default:
        return {};
    }
}

} // namespace qm::stats
