#include "record_transfer.h"

#include <vector>

#include "field_codes.h"
#include "gamefile/game_file.h"
#include "page_view.h"
#include "range_error.h"

namespace qm::stats {
namespace {

int widthLimit(const Field& field, int unit) {
    return isWord(field, unit) ? kWordLimit : kByteLimit;
}

void setEnabledState(const Category& category, int unit, PageView& page) {
    for (const Field& field : category.fields) {
        if (field.absentFor == kNoUnits)
            continue;
        const bool enabled = isPresent(field, unit);
        for (std::string_view control : field.controls)
            if (!control.empty())
                page.setEnabled(control, enabled);
        if (!field.label.empty())
            page.setEnabled(field.label, enabled);
    }
}

void loadField(const Field& field, int unit, GameFile& file, PageView& page) {
    const std::string_view control = field.controls[0];
    switch (field.kind) {
    case FieldKind::Number: {
        if (field.limit == LimitRule::AtField)
            page.setLimit(control, widthLimit(field, unit));
        const int value = isWord(field, unit) ? decodeWord(file.readWord()) : file.readByte();
        page.setNumber(control, value);
        break;
    }
    case FieldKind::Armour:
        page.selectEntry(control, decodeArmour(file.readByte()));
        break;
    case FieldKind::Weapon:
        page.selectEntry(control, decodeWeapon(file.readByte()));
        break;
    case FieldKind::Construction:
        if (const auto index = decodeConstruction(file.readByte()))
            page.selectEntry(control, *index);
        break;
    case FieldKind::Side:
        if (const auto boxes = decodeSide(file.readByte())) {
            page.setChecked(field.controls[0], boxes->gdi);
            page.setChecked(field.controls[1], boxes->nod);
        }
        break;
    case FieldKind::Flag:
    case FieldKind::FlagExactlyOne:
    case FieldKind::InvertedFlag:
        page.setChecked(control, decodeFlag(field.kind, file.readByte()));
        break;
    }
}

struct PendingWrite {
    std::int32_t offset;
    std::uint16_t value;
    bool word;
};

PendingWrite encodeField(const Field& field, int unit, std::int32_t offset, const PageView& page) {
    const std::string_view control = field.controls[0];
    switch (field.kind) {
    case FieldKind::Number: {
        const auto value = page.number(control);
        if (!value)
            throw RangeError();
        if (isWord(field, unit))
            return {offset, encodeWord(*value), true};
        return {offset, encodeByte(*value), false};
    }
    case FieldKind::Armour:
        return {offset, encodeArmour(page.selectedEntry(control)), false};
    case FieldKind::Weapon:
        return {offset, encodeWeapon(page.selectedEntry(control)), false};
    case FieldKind::Construction:
        return {offset, encodeConstruction(page.selectedEntry(control)), false};
    case FieldKind::Side:
        return {offset,
                encodeSide({page.isChecked(field.controls[0]), page.isChecked(field.controls[1])}),
                false};
    case FieldKind::Flag:
    case FieldKind::FlagExactlyOne:
    case FieldKind::InvertedFlag:
        return {offset, encodeFlag(field.kind, page.isChecked(control)), false};
    }
    throw RangeError();
}

} // namespace

void applyLimitsBeforeLoad(const Category& category, int unit, PageView& page) {
    for (const Field& field : category.fields)
        if (field.limit == LimitRule::BeforeLoad && !contains(field.limitKeptFor, unit))
            page.setLimit(field.controls[0], widthLimit(field, unit));
}

void loadRecord(const Category& category, std::span<const std::int32_t> offsets, GameFile& file,
                PageView& page) {
    const int unit = page.selectedUnit();
    setEnabledState(category, unit, page);
    for (std::size_t i = 0; i < category.fields.size(); ++i) {
        file.seek(offsets[i]);
        loadField(category.fields[i], unit, file, page);
    }
}

void saveRecord(const Category& category, std::span<const std::int32_t> offsets, GameFile& file,
                const PageView& page) {
    const int unit = page.selectedUnit();
    std::vector<PendingWrite> writes;
    for (std::size_t i = 0; i < category.fields.size(); ++i) {
        const Field& field = category.fields[i];
        if (isPresent(field, unit))
            writes.push_back(encodeField(field, unit, offsets[i], page));
    }
    for (const PendingWrite& write : writes) {
        file.seek(write.offset);
        if (write.word)
            file.writeWord(write.value);
        else
            file.writeByte(static_cast<std::uint8_t>(write.value));
    }
}

} // namespace qm::stats
