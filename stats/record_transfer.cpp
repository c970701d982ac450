// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_transfer.h"

#include <optional>
#include <vector>

#include "field_codes.h"
#include "gamefile/byte_order.h"
#include "gamefile/game_file.h"
#include "page_view.h"
#include "range_error.h"

namespace qm::stats {
namespace {

// Moves one unit's record between the game file and a page's controls. Loading seeks to each
// field's offset, reads a byte or word and shows it; saving encodes the controls into a list of
// optional values, which are then placed in an image of the file. The unit decides each field's
// width and presence, so the same unit must be used for limits, reading and encoding.
int widthLimit(const Field& field, int unit) {
    return isWord(field, unit) ? kWordLimit : kByteLimit;
}

void setEnabledState(const Category& category, int unit, PageView& page) {
    for (const Field& field : category.fields) {
        // A field that no unit lacks is never disabled here, so it needs no enabling either.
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
    // The limit has to come first because setNumber clamps to it: a word value would otherwise be
    // cut to the limit left by a unit that keeps the field in one byte.
    applyLimitAtField(field, unit, page);
    const std::uint16_t stored = isWord(field, unit) ? file.readWord() : file.readByte();
    showStoredValue(field, unit, stored, page);
}

} // namespace

void applyLimitAtField(const Field& field, int unit, PageView& page) {
    if (field.kind == FieldKind::Number && field.limit == LimitRule::AtField)
        page.setLimit(field.controls[0], widthLimit(field, unit));
}

EncodedField encodeField(const Field& field, int unit, const PageView& page) {
    const std::string_view control = field.controls[0];
    switch (field.kind) {
    case FieldKind::Number: {
        const auto value = page.number(control);
        if (!value)
            throw RangeError();
        // The width chosen here must match the one loadField reads, or a save would spill into the
        // next byte or leave half of a word behind.
        if (isWord(field, unit))
            return {encodeWord(*value), true};
        return {encodeByte(*value), false};
    }
    case FieldKind::Armour:
        return {encodeArmour(page.selectedEntry(control)), false};
    case FieldKind::Weapon:
        return {encodeWeapon(page.selectedEntry(control)), false};
    case FieldKind::Construction:
        return {encodeConstruction(page.selectedEntry(control)), false};
    case FieldKind::Side:
        return {encodeSide({page.isChecked(field.controls[0]), page.isChecked(field.controls[1])}),
                false};
    case FieldKind::Flag:
    case FieldKind::FlagExactlyOne:
    case FieldKind::InvertedFlag:
        return {encodeFlag(field.kind, page.isChecked(control)), false};
    }
    // Reached only by a kind outside the cases above, as each of them returns.
    throw RangeError();
}

// Units in limitKeptFor are passed over, so the control keeps whatever limit it had before.
void applyLimitsBeforeLoad(const Category& category, int unit, PageView& page) {
    for (const Field& field : category.fields)
        if (field.limit == LimitRule::BeforeLoad && !contains(field.limitKeptFor, unit))
            page.setLimit(field.controls[0], widthLimit(field, unit));
}

// Expects the offsets of the selected unit only, one for each field in field order. Fields the
// unit lacks are read and shown too, with their controls disabled, whereas encodeRecord leaves
// them out.
void loadRecord(const Category& category, std::span<const std::int32_t> offsets, GameFile& file,
                PageView& page) {
    const int unit = page.selectedUnit();
    setEnabledState(category, unit, page);
    for (std::size_t i = 0; i < category.fields.size(); ++i) {
        file.seek(offsets[i]);
        loadField(category.fields[i], unit, file, page);
    }
}

void showStoredValue(const Field& field, int unit, std::uint16_t stored, PageView& page) {
    const std::string_view control = field.controls[0];
    // Only numbers use all 16 bits; the other kinds look at the low byte.
    const auto byte = static_cast<std::uint8_t>(stored);
    switch (field.kind) {
    case FieldKind::Number:
        // A word is read as signed, so 65535 becomes -1, while a byte stays within 0 to 255.
        page.setNumber(control, isWord(field, unit) ? decodeWord(stored) : stored);
        break;
    case FieldKind::Armour:
        page.selectEntry(control, decodeArmour(byte));
        break;
    case FieldKind::Weapon:
        page.selectEntry(control, decodeWeapon(byte));
        break;
    case FieldKind::Construction:
        if (const auto index = decodeConstruction(byte))
            page.selectEntry(control, *index);
        break;
    case FieldKind::Side:
        if (const auto boxes = decodeSide(byte)) {
            page.setChecked(field.controls[0], boxes->gdi);
            page.setChecked(field.controls[1], boxes->nod);
        }
        break;
    case FieldKind::Flag:
    case FieldKind::FlagExactlyOne:
    case FieldKind::InvertedFlag:
        page.setChecked(control, decodeFlag(field.kind, byte));
        break;
    }
}

bool canShowStoredValue(const Field& field, std::uint16_t stored) {
    const auto byte = static_cast<std::uint8_t>(stored);
    // The kinds named here must be those whose decoder can return nothing in showStoredValue; a
    // new decoder of that sort needs a case in both.
    switch (field.kind) {
    case FieldKind::Construction:
        return decodeConstruction(byte).has_value();
    case FieldKind::Side:
        return decodeSide(byte).has_value();
    default:
        return true;
    }
}

std::optional<EncodedField> encodeShownField(const Field& field, int unit, const PageView& page) {
    // Only RangeError becomes an empty result; other exceptions pass through to the caller.
    try {
        return encodeField(field, unit, page);
    } catch (const RangeError&) {
        return std::nullopt;
    }
}

// Encodes the whole record before anything is placed in an image, so one value that does not fit
// throws and no partial record is returned. Absent fields keep an empty slot, which holds later
// values in line with their offsets.
std::vector<std::optional<EncodedField>> encodeRecord(const Category& category,
                                                      const PageView& page) {
    const int unit = page.selectedUnit();
    std::vector<std::optional<EncodedField>> encoded;
    for (const Field& field : category.fields)
        encoded.push_back(isPresent(field, unit) ? std::optional(encodeField(field, unit, page))
                                                 : std::nullopt);
    return encoded;
}

// Needs at least as many offsets as encoded values, matched by index. Bytes of skipped fields and
// those between fields stay as they were.
void putEncodedRecord(std::vector<std::uint8_t>& image, std::span<const std::int32_t> offsets,
                      std::span<const std::optional<EncodedField>> encoded) {
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (!encoded[i])
            continue;
        const auto at = static_cast<std::size_t>(offsets[i]);
        // A word at offset 10 in a 10-byte image needs 12 bytes, so the image grows by two before
        // the write.
        const std::size_t width = encoded[i]->word ? 2 : 1;
        if (image.size() < at + width)
            image.resize(at + width);
        if (encoded[i]->word)
            setLittleEndianWord(image, at, encoded[i]->value);
        else
            image[at] = static_cast<std::uint8_t>(encoded[i]->value & 0xFF);
    }
}

} // namespace qm::stats
