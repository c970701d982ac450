#include "categories.h"

namespace qm::stats {
namespace {

constexpr std::string_view kUnits[] = {
    "GunBoat",
    "HoverCraft",
};

// clang-format off
constexpr Field kFields[] = {
    {"Speed", FieldKind::Number, {"SpinEdit2"}, "Label3"},
    {"Armour", FieldKind::Armour, {"ComboBox3"}, "Label4"},
    {"Secondary Weapon", FieldKind::Weapon, {"ComboBox2"}, "Label6"},
    {.name = "Primary Weapon", .kind = FieldKind::Weapon, .controls = {"ComboBox5"},
     .label = "Label5", .emptyEntryAfterNone = true},
    {"Side", FieldKind::Side, {"CheckBox24", "CheckBox25"}},
    {"Build Level", FieldKind::Number, {"SpinEdit33"}, "Label10"},
    {"Cost", FieldKind::Number, {"SpinEdit3"}, "Label1", kAllUnits},
    {"Sight", FieldKind::Number, {"SpinEdit22"}, "Label68"},
    {"Hit Points", FieldKind::Number, {"SpinEdit1"}, "Label7", kAllUnits},
    {"Cloaked", FieldKind::Flag, {"CheckBox10"}},
    {"Buildable", FieldKind::Flag, {"CheckBox1"}},
    {"Burst (2)", FieldKind::Flag, {"CheckBox4"}},
    {"Invulnerable", FieldKind::Flag, {"CheckBox11"}},
    {"Invisible", FieldKind::Flag, {"CheckBox26"}},
    {"Tech Level", FieldKind::Number, {"SpinEdit32"}, "Label2"},
};
// clang-format on

// One row per unit, in chooser order; columns in field order.
// clang-format off
constexpr std::int32_t kOffsets[] = {
    685395, 685399, 685401, 685403, 685405, 685414, 685416, 685421, 685423, 685432, 685448, 685452, 685456, 685476, 685484, // GunBoat
    684152, 684156, 684158, 684160, 684162, 684171, 684173, 684178, 684180, 684189, 684205, 684209, 684213, 684233, 684241, // HoverCraft
};
// clang-format on

static_assert(std::size(kOffsets) == std::size(kUnits) * std::size(kFields));

} // namespace

const Category kNavalUnits{"TabSheet1", "ComboBox1",  "Naval Units' Data Saved", kUnits, kFields,
                           kOffsets,    "Naval Units"};

} // namespace qm::stats
