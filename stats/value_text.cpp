// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "value_text.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "field_codes.h"
#include "lists.h"
#include "nearest_names.h"
#include "numeric_text.h"
#include "range_error.h"

namespace qm::stats {
namespace {

// Turns stored values into text and text back into stored values, choosing the rule by the field's
// kind. Both directions share these words, the side table and the lists, so a text written by one
// is looked up in the same place by the other. Parsing never throws a RangeError for a number of
// the wrong size; it reports the reason in the result. exactValueText joins the two directions by
// parsing its own text again to see whether the value survives.
constexpr std::string_view kYes = "yes";
constexpr std::string_view kNo = "no";

struct SideName {
    std::string_view text;
    SideBoxes boxes;
};
// The four rows cover each combination of the two boxes once, so any pair that decodeSide gives
// has a name and each name has one pair.
constexpr SideName kSideNames[] = {
    {"GDI", {true, false}},
    {"NOD", {false, true}},
    {"both", {true, true}},
    {"neither", {false, false}},
};

std::string rawByteText(std::uint8_t stored) {
    return "#" + std::to_string(stored);
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The list entry at index, when the list has one with text.
std::optional<std::string_view> entryText(const Field& field, int index) {
    const auto list = listOf(field);
    const auto at = static_cast<std::size_t>(index);
    // The sign is tested before the converted index is used. An entry with empty text counts as
    // absent, which makes the caller fall back to "#" and the byte.
    if (index < 0 || at >= list.size() || list[at].empty())
        return std::nullopt;
    return list[at];
}

std::string_view listName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Armour:
        return "armour list";
    case FieldKind::Weapon:
        return "weapon list";
    default:
        return "construction list";
    }
}

// The stored value is 0 in a failure, which is also a valid value, so callers must look at the
// error to tell them apart.
ParsedValue failure(std::string message) {
    return {0, std::move(message)};
}

ParsedValue parseNumberField(const Field& field, int unit, std::string_view text) {
    if (text.starts_with('#'))
        return failure(quoted(text) + " is not a number (#N is for lists, Side and flags)");
    const auto value = parseNumber(text);
    if (!value)
        return failure(quoted(text) + " is not a number");
    try {
        // The width depends on the unit as well as the field: 300 is accepted where the field is a
        // word and refused where the same field is a byte.
        if (isWord(field, unit))
            return {encodeWord(*value), {}};
        return {encodeByte(*value), {}};
    } catch (const RangeError&) {
        return failure(std::string(text) + (isWord(field, unit)
                                                ? " does not fit in two bytes (-32768 to 32767)"
                                                : " does not fit in one byte (0 to 255)"));
    }
}

ParsedValue parseRawByte(std::string_view text) {
    // The caller has already seen the leading "#", so there is a first character to drop.
    const auto value = parseNumber(text.substr(1));
    if (!value)
        return failure(quoted(text) + " is not # and a number");
    // The range is tested before the cast, which would turn -1 into 65535.
    if (*value < 0 || *value > 255)
        return failure(std::string(text) + " is outside #0 to #255");
    return {static_cast<std::uint16_t>(*value), {}};
}

ParsedValue parseListEntry(const Field& field, std::string_view text) {
    const auto list = listOf(field);
    // The match is exact, letter case included, and the first of several equal entries wins.
    // Stored codes for the later ones therefore cannot come back from their text, which
    // exactValueText allows for.
    const auto found = std::find(list.begin(), list.end(), text);
    if (found == list.end()) {
        // A short list is named whole; of a long one, the entries nearest the text.
        constexpr std::size_t kNamedWhole = 8;
        constexpr std::size_t kNearest = 3;
        // Eight entries are still listed in full; with nine, only the three nearest are shown.
        const bool whole = list.size() <= kNamedWhole;
        std::string entries;
        const auto name = [&entries](std::string_view entry) {
            if (!entry.empty())
                entries += (entries.empty() ? "" : ", ") + std::string(entry);
        };
        if (whole)
            std::for_each(list.begin(), list.end(), name);
        else
            for (const std::string_view entry : nearestNames(text, list, kNearest))
                name(entry);
        return failure(quoted(text) + " is not in the " + std::string(listName(field.kind)) +
                       (whole ? " (" : " (nearest: ") + entries + ")");
    }
    // The position in the list, not the text, is what gets encoded, so reordering a list changes
    // the bytes that are written.
    const int index = static_cast<int>(found - list.begin());
    switch (field.kind) {
    case FieldKind::Armour:
        return {encodeArmour(index), {}};
    case FieldKind::Weapon:
        return {encodeWeapon(index), {}};
    default:
        return {encodeConstruction(index), {}};
    }
}

} // namespace

std::string valueText(const Field& field, int unit, std::uint16_t stored) {
    // Only a number can use the high byte; the other kinds look at the low byte alone.
    const auto byte = static_cast<std::uint8_t>(stored & 0xFF);
    switch (field.kind) {
    case FieldKind::Number:
        return std::to_string(isWord(field, unit) ? decodeWord(stored) : byte);
    case FieldKind::Armour:
        // The fallback string is a temporary that value_or only views, so the copy into
        // std::string must happen within this same expression.
        return std::string(entryText(field, decodeArmour(byte)).value_or(rawByteText(byte)));
    case FieldKind::Weapon:
        return std::string(entryText(field, decodeWeapon(byte)).value_or(rawByteText(byte)));
    case FieldKind::Construction: {
        const auto index = decodeConstruction(byte);
        return index ? std::string(*entryText(field, *index)) : rawByteText(byte);
    }
    case FieldKind::Side: {
        const auto boxes = decodeSide(byte);
        for (const SideName& side : kSideNames)
            if (boxes && side.boxes == *boxes)
                return std::string(side.text);
        return rawByteText(byte);
    }
    case FieldKind::Flag:
    case FieldKind::FlagExactlyOne:
    case FieldKind::InvertedFlag:
        return std::string(decodeFlag(field.kind, byte) ? kYes : kNo);
    }
    return rawByteText(byte);
}

std::string exactValueText(const Field& field, int unit, std::uint16_t stored) {
    std::string text = valueText(field, unit, stored);
    // Numbers must leave before the comparison below, which looks at one byte: a word of 300 would
    // be compared with 44 and come out as "#44", a form that number fields refuse.
    if (field.kind == FieldKind::Number)
        return text;
    // A text that two bytes share (a flag's 2 and 1, the weapon list's two "None"s)
    // would come back as the byte the page writes for it.
    const auto byte = static_cast<std::uint8_t>(stored & 0xFF);
    if (parseValueText(field, unit, text).stored != byte)
        return rawByteText(byte);
    return text;
}

ParsedValue parseValueText(const Field& field, int unit, std::string_view text) {
    text = stripBlanks(text);
    if (text.empty())
        return failure("no value");
    // Numbers are handled before the "#" test so that "#5" on such a field gets an error instead
    // of a raw byte.
    if (field.kind == FieldKind::Number)
        return parseNumberField(field, unit, text);
    if (text.starts_with('#'))
        return parseRawByte(text);
    switch (field.kind) {
    case FieldKind::Side:
        for (const SideName& side : kSideNames)
            if (text == side.text)
                return {encodeSide(side.boxes), {}};
        return failure(quoted(text) + " is not GDI, NOD, both, neither or #N");
    case FieldKind::Flag:
    case FieldKind::FlagExactlyOne:
    case FieldKind::InvertedFlag:
        if (text == kYes || text == kNo)
            return {encodeFlag(field.kind, text == kYes), {}};
        return failure(quoted(text) + " is not yes or no");
    default:
        return parseListEntry(field, text);
    }
}

} // namespace qm::stats
