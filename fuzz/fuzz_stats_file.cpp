// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quartermaster-cli's stats file reader and the import's checks on random text. Nothing
// crashes; every error names a line of the text that holds something, in line order; and
// a text without errors, imported into a game file, changes bytes only at the fields it
// names and nothing more when imported again, and the game file then exports to a text
// that imports without an error or a change, and whose diff against the game file
// imported into it gives the same bytes. Imported into the sample game and into a
// random one, whose bytes the texts of export cannot all spell.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "random_game.h"
#include "statsfile/change_set.h"
#include "statsfile/stats_file.h"
#include "statsfile/stats_writer.h"
#include "table_bytes.h"
#include "tools/sample_game.h"

using namespace qm::statsfile;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::string_view kFileName = "fuzz.ini";

// The lines as the reader counts them: a last line needs no line break.
std::vector<std::string_view> linesOf(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// The line an error names, from 1; 0 when it names none.
std::size_t namedLine(std::string_view error) {
    const std::string prefix = std::string(kFileName) + ":";
    if (!error.starts_with(prefix))
        return 0;
    error.remove_prefix(prefix.size());
    std::size_t line = 0;
    std::size_t digits = 0;
    for (; digits < error.size() && error[digits] >= '0' && error[digits] <= '9'; ++digits)
        line = std::min(line * 10 + static_cast<std::size_t>(error[digits] - '0'), SIZE_MAX / 20);
    return digits > 0 && error.substr(digits).starts_with(": ") ? line : 0;
}

void checkErrors(std::string_view text, const StatsFile& file) {
    const auto lines = linesOf(text);
    std::size_t previous = 0;
    for (const std::string& error : file.errors) {
        const std::size_t line = namedLine(error);
        FUZZ_CHECK(line >= 1 && line <= lines.size());
        FUZZ_CHECK(line >= previous);
        FUZZ_CHECK(lines[line - 1].find_first_not_of(" \t\r") != std::string_view::npos);
        previous = line;
    }
}

std::vector<std::size_t> namedBytes(const StatsFile& file) {
    std::vector<std::size_t> offsets;
    for (const Assignment& assignment : file.assignments)
        for (std::size_t i = 0; i < assignment.ref.width(); ++i)
            offsets.push_back(static_cast<std::size_t>(assignment.ref.offset()) + i);
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}

// Export, then import of what it printed, changes nothing.
void checkExportImports(const Bytes& bytes) {
    const StatsFile exported = parseStatsFile(statsFileText("export", storedLines(bytes)), "all");
    FUZZ_CHECK(exported.errors.empty());
    FUZZ_CHECK(changesFor(exported.assignments, bytes).empty());
}

// The fields whose text differs from the original's, as diff prints them, imported into
// the original give the edited bytes back exactly.
void checkDiffReproduces(const Bytes& original, const Bytes& edited) {
    std::vector<FieldLine> lines;
    for (const FieldRef& ref : allFields())
        if (const auto now = storedText(edited, ref); now != storedText(original, ref))
            lines.push_back({ref, now, {}});
    const StatsFile diff = parseStatsFile(statsFileText("diff", lines), "diff");
    FUZZ_CHECK(diff.errors.empty());
    Bytes copy = original;
    applyChanges(changesFor(diff.assignments, copy), copy);
    FUZZ_CHECK(copy == edited);
}

void checkImport(const StatsFile& file, const Bytes& game) {
    Bytes bytes = game;
    const auto changes = changesFor(file.assignments, bytes);
    applyChanges(changes, bytes);
    const auto named = namedBytes(file);
    for (const std::size_t offset : qmtest::differingOffsets(game, bytes))
        FUZZ_CHECK(std::binary_search(named.begin(), named.end(), offset));
    FUZZ_CHECK(changesFor(file.assignments, bytes).empty());
    if (!changes.empty()) {
        checkExportImports(bytes);
        checkDiffReproduces(game, bytes);
    }
}

const std::vector<Bytes>& games() {
    static const std::vector<Bytes> made = [] {
        std::vector<Bytes> bytes{qm::sample::sampleGameBytes(), qmtest::randomGameBytes(1)};
        for (const Bytes& game : bytes)
            checkExportImports(game);
        return bytes;
    }();
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const StatsFile file = parseStatsFile(text, kFileName);
    if (!file.errors.empty()) {
        checkErrors(text, file);
        return 0;
    }
    for (const Bytes& game : games())
        checkImport(file, game);
    return 0;
}
