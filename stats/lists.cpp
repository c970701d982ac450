#include "lists.h"

namespace qm::stats {
namespace {

constexpr std::string_view kArmour[] = {"Level 1", "Level 2", "Level 3", "Level 4", "Level 5"};

// The spellings are the game community's own.
constexpr std::string_view kWeapons[] = {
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
};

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

} // namespace qm::stats
