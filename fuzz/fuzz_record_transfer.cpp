// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record transfer on random game files. A unit of a page is loaded into a page held in
// memory, after another unit of the page or none, and saved back as the load left it.
// Nothing crashes; a load that fails (on a file cut short) has written nothing; a save
// either fails with RangeError and writes nothing, or writes only at the unit's field
// offsets; and a second load and save changes nothing more. A save writes the same
// whatever the file holds, so it is made twice, into the file's bytes and into a copy with
// every byte outside the unit's fields inverted: a write outside them, of any value,
// changes a byte in one of the two.
//
// Input: the page, the unit, where to cut the file short, the unit chosen before, the
// file's first byte (where the walls' absent fields are read), then the unit's fields in
// field order, two bytes for a word. The rest of the file repeats the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "fuzz_check.h"
#include "gamefile/file_error.h"
#include "gamefile/game_file.h"
#include "memory_page.h"
#include "stats/categories.h"
#include "stats/range_error.h"
#include "stats/record_transfer.h"
#include "table_bytes.h"
#include "temp_dir.h"
#include "tools/sample_game.h"

using namespace qm::stats;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::size_t kHeader = 5;

// Game files and their copies in memory, kept from run to run: fresh memory for each
// copy of a game file costs more than a run itself.
struct Files {
    qmtest::TempDir dir;
    std::string game = qmtest::apiPath(dir / "vantor95.exe");
    Bytes bytes, invertedBytes, saved, savedInverted, savedAgain;
};

Files& files() {
    static Files made;
    return made;
}

// Writes the file in place: replacing it would make the file system write the old
// content out first.
void overwrite(const std::string& path, const Bytes& bytes) {
    if (!std::filesystem::exists(path)) {
        FUZZ_CHECK(qmtest::writeFile(path, bytes));
        return;
    }
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    FUZZ_CHECK(!file.fail());
    std::filesystem::resize_file(path, bytes.size());
}

void readInto(const std::string& path, Bytes& bytes) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    bytes.resize(static_cast<std::size_t>(file.tellg()));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(!file.fail());
}

void makeGameBytes(const std::uint8_t* data, std::size_t size, const Category& category, int unit,
                   Bytes& bytes) {
    bytes.resize(qm::sample::kSampleSize);
    std::size_t filled = std::min(size, bytes.size());
    std::memcpy(bytes.data(), data, filled);
    while (filled < bytes.size()) {
        const std::size_t copied = std::min(filled, bytes.size() - filled);
        std::memcpy(bytes.data() + filled, bytes.data(), copied);
        filled += copied;
    }
    bytes[0] = data[4];
    const auto row = category.row(unit);
    std::size_t next = kHeader;
    for (std::size_t f = 0; f < category.fields.size(); ++f) {
        const Field& field = category.fields[f];
        if (!isPresent(field, unit))
            continue;
        for (std::size_t i = 0; i < (isWord(field, unit) ? 2U : 1U) && next < size; ++i)
            bytes[static_cast<std::size_t>(row[f]) + i] = data[next++];
    }
    // A cut at a field's first byte, or inside a word.
    const std::size_t cut = data[2] / 2;
    if (cut < category.fields.size())
        bytes.resize(static_cast<std::size_t>(row[cut]) + data[2] % 2);
}

void chooseUnit(const Category& category, int unit, qm::GameFile& file, qmtest::MemoryPage& page) {
    page.unit = unit;
    applyLimitsBeforeLoad(category, unit, page);
    loadRecord(category, category.row(unit), file, page);
}

// Saves the page into a copy of `bytes`, `saved`, as SAVE makes the image the game file's
// one rewrite puts in place; false when the save refused a value.
bool saveInto(const Bytes& bytes, const Category& category, const qmtest::MemoryPage& page,
              Bytes& saved) {
    saved = bytes;
    try {
        putEncodedRecord(saved, category.row(page.unit), encodeRecord(category, page));
    } catch (const RangeError&) {
        return false;
    }
    return true;
}

// Whether the bytes are the same but at the unit's fields, which may also lengthen them.
// The stretches between the fields are compared whole: a loop over every byte would run
// under libFuzzer's comparison hooks.
bool sameOutside(const Bytes& a, const Bytes& b, const std::vector<std::size_t>& fieldBytes) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = common; i < std::max(a.size(), b.size()); ++i)
        if (!std::binary_search(fieldBytes.begin(), fieldBytes.end(), i))
            return false;
    std::size_t start = 0;
    for (std::size_t end : fieldBytes) {
        end = std::min(end, common);
        if (start < end && !std::equal(a.data() + start, a.data() + end, b.data() + start))
            return false;
        start = std::max(start, end + 1);
    }
    return start >= common || std::equal(a.data() + start, a.data() + common, b.data() + start);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeader)
        return 0;
    const Category& category = *allCategories()[data[0] % allCategories().size()];
    const int unit = data[1] % static_cast<int>(category.units.size());
    const int before = data[3] % static_cast<int>(category.units.size() + 1);
    const auto fieldBytes = qmtest::unitBytes(category, unit);
    Files& f = files();
    makeGameBytes(data, size, category, unit, f.bytes);

    overwrite(f.game, f.bytes);
    qm::GameFile file(f.game);
    file.open();
    qmtest::MemoryPage page(category);
    if (category.hasUnit(before)) {
        try {
            chooseUnit(category, before, file, page);
        } catch (const qm::FileError& error) {
            FUZZ_CHECK(error.code() == qm::kReadBeyondEndOfFile);
        }
    }
    try {
        chooseUnit(category, unit, file, page);
    } catch (const qm::FileError& error) {
        // The editor then clears its unit chooser, so nothing can be saved.
        FUZZ_CHECK(error.code() == qm::kReadBeyondEndOfFile);
        readInto(f.game, f.saved);
        FUZZ_CHECK(f.saved == f.bytes);
        return 0;
    }
    file.close();

    f.invertedBytes = f.bytes;
    for (std::uint8_t& byte : f.invertedBytes)
        byte = static_cast<std::uint8_t>(~byte);
    for (const std::size_t i : fieldBytes)
        if (i < f.bytes.size())
            f.invertedBytes[i] = f.bytes[i];
    const bool written = saveInto(f.bytes, category, page, f.saved);
    FUZZ_CHECK(saveInto(f.invertedBytes, category, page, f.savedInverted) == written);
    FUZZ_CHECK(sameOutside(f.saved, f.bytes, fieldBytes));
    FUZZ_CHECK(sameOutside(f.savedInverted, f.invertedBytes, fieldBytes));
    if (!written) {
        FUZZ_CHECK(f.saved == f.bytes);
        return 0;
    }

    overwrite(f.game, f.saved);
    file.open();
    chooseUnit(category, unit, file, page);
    file.close();
    FUZZ_CHECK(saveInto(f.saved, category, page, f.savedAgain));
    FUZZ_CHECK(f.savedAgain == f.saved);
    return 0;
}
