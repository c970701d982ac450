// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sample_game.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "gamefile/byte_order.h"
#include "stats/categories.h"

namespace qm::sample {

namespace {

using stats::Category;
using stats::Field;
using stats::FieldKind;

// Builds a synthetic game file in memory and writes it to disk. sampleGameBytes fills the whole
// buffer with pseudo-random bytes, sets the two header letters, then walks the stats tables and
// overwrites each field a unit has. mix hashes the positions of category, unit and field, and
// fieldValue narrows that hash to a plausible value by the field's kind and name, using pick for
// the range. Nothing depends on time or earlier calls, but reordering the tables changes the
// values.
bool nameHas(std::string_view name, std::string_view word) {
    auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    return std::search(name.begin(), name.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != name.end();
}

// A stable per-(category, unit, field) number, so each unit gets its own values.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h = 2166136261U;
    for (std::uint32_t v : {a, b, c}) {
        h = (h ^ v) * 16777619U;
        h ^= h >> 13;
        h *= 0x5bd1e995U;
        h ^= h >> 15;
    }
    return h;
}

// Chooses one of low, low + step and so on, with high included when the step lands on it. For
// pick(h, 0, 8, 2) there are 8 / 2 + 1 = 5 choices, so a hash with remainder 3 gives 6. The step
// must be positive and high not below low.
int pick(std::uint32_t h, int low, int high, int step = 1) {
    const int choices = (high - low) / step + 1;
    return low + static_cast<int>(h % static_cast<std::uint32_t>(choices)) * step;
}

bool nameHasAny(std::string_view name, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view word) { return nameHas(name, word); });
}

// Structures (the category with a construction field) are armed only when they are
// defences; other units lack a weapon only when they are support units.
bool looksArmed(const Category& category, std::string_view unit) {
    const bool structures =
        std::any_of(category.fields.begin(), category.fields.end(),
                    [](const Field& f) { return f.kind == FieldKind::Construction; });
    // Words match anywhere in the name and in any case, so "defen" covers both "defence" and
    // "defense".
    if (structures)
        return nameHasAny(unit, {"tower", "turret", "obelisk", "sam", "defen"});
    return !nameHasAny(unit, {"engineer", "harvester", "mcv", "transport", "chinook", "hover",
                              "civilian", "technician", "mobile hq", "airstrip"});
}

// The first matching word decides, so the order matters for a name that holds two of them.
// One-byte ranges end at 250 or lower, so the value is not cut when stored; ranges used for both
// widths are small enough for a byte.
int numberValue(std::string_view name, bool word, std::uint32_t h) {
    if (nameHas(name, "cost"))
        return word ? pick(h, 100, 3000, 50) : pick(h, 10, 250, 5);
    if (nameHas(name, "hit point") || nameHas(name, "strength"))
        return word ? pick(h, 50, 1000, 10) : pick(h, 10, 127);
    if (nameHas(name, "speed"))
        return pick(h, 5, 40);
    if (nameHas(name, "sight"))
        return pick(h, 1, 10);
    if (nameHas(name, "level"))
        return pick(h, 1, 13);
    if (nameHas(name, "ammo") || nameHas(name, "payload"))
        return pick(h, 1, 10);
    if (nameHas(name, "power"))
        return word ? pick(h, 0, 500, 10) : pick(h, 0, 100, 5);
    if (nameHas(name, "tiberium") || nameHas(name, "storage"))
        return word ? pick(h, 0, 3000, 100) : pick(h, 0, 200, 10);
    return word ? pick(h, 1, 1000) : pick(h, 1, 100);
}

int fieldValue(const Category& category, const Field& field, int unit, std::uint32_t h) {
    switch (field.kind) {
    case FieldKind::Number:
        return numberValue(field.name, stats::isWord(field, unit), h);
    case FieldKind::Armour:
        return pick(h, 1, 5);
    case FieldKind::Weapon: {
        const auto name = category.units[static_cast<std::size_t>(unit)];
        // 255 is the stored form of "None". An armed unit's second weapon is also left out when
        // the hash is even, so about half of them have one.
        if (!looksArmed(category, name) || (nameHas(field.name, "second") && h % 2 == 0))
            return 255;
        // Only odd hashes get here for a second weapon, yet all 25 entries stay reachable because
        // 25 is odd.
        return pick(h, 0, 24);
    }
    case FieldKind::Side:
        return pick(h, 249, 251);
    case FieldKind::Flag:
    case FieldKind::FlagExactlyOne:
    case FieldKind::InvertedFlag:
        return pick(h, 0, 1);
    case FieldKind::Construction:
        return pick(h, 0, 8, 2);
    }
    return 0;
}

} // namespace

std::vector<std::uint8_t> sampleGameBytes() {
    std::vector<std::uint8_t> bytes(kSampleSize);
    // The seed must not be zero: xorshift maps zero to zero, and the filler would then be all
    // zeros.
    std::uint32_t state = 0x9e3779b9U; // xorshift32
    for (auto& b : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    bytes[0] = 'M';
    bytes[1] = 'Z';

    const auto categories = stats::allCategories();
    for (std::size_t c = 0; c < categories.size(); ++c) {
        const Category& category = *categories[c];
        for (int unit = 0; category.hasUnit(unit); ++unit) {
            const auto row = category.row(unit);
            for (std::size_t f = 0; f < category.fields.size(); ++f) {
                const Field& field = category.fields[f];
                // Skipped before the row entry is used, so an absent field neither writes a byte
                // nor trips the range check.
                if (!stats::isPresent(field, unit))
                    continue;
                const auto offset = static_cast<std::size_t>(row[f]);
                const bool word = stats::isWord(field, unit);
                // Keeps fields off the two header bytes and inside the buffer. A word at 686591
                // would end at 686593, past the size of 686592, so it throws.
                if (row[f] < 2 || offset + (word ? 2 : 1) > bytes.size())
                    throw std::logic_error("offset out of range for " + std::string(field.name));
                const int value =
                    fieldValue(category, field, unit,
                               mix(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(unit),
                                   static_cast<std::uint32_t>(f)));
                if (word)
                    qm::setLittleEndianWord(bytes, offset, static_cast<std::uint16_t>(value));
                else
                    bytes[offset] = static_cast<std::uint8_t>(value & 0xff);
            }
        }
    }
    return bytes;
}

void writeSampleGame(const std::string& path) {
    const auto bytes = sampleGameBytes();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot create " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, and a failure there sets the stream's error state.
    // The check has to follow it, or a disk that fills up during the flush would go unnoticed.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace qm::sample
