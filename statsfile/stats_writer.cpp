// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats_writer.h"

#include <algorithm>

#include "gamefile/game_files.h"

namespace qm::statsfile {

namespace {

// The lines with each unit's run of them in the order its page reads, Cost first on
// Vehicles, whatever order they came in; the runs stay where they are.
std::vector<FieldLine> inReadingOrder(std::span<const FieldLine> lines) {
    std::vector<FieldLine> ordered(lines.begin(), lines.end());
    // Each round sorts one run of neighbouring lines of the same unit. Lines of units A, A, B, A
    // make three runs, and the last A is not joined to the first two.
    for (auto run = ordered.begin(); run != ordered.end();) {
        const auto end = std::find_if(run, ordered.end(), [&](const FieldLine& line) {
            return !line.ref.sameUnit(run->ref);
        });
        const auto order = stats::fieldsInReadingOrder(*run->ref.category);
        // A field's place is its index in the reading order. One missing from that order gets the
        // order's size and so sorts last.
        const auto place = [&](const FieldLine& line) {
            return std::find(order.begin(), order.end(), line.ref.field) - order.begin();
        };
        // Stable, so lines with the same place keep the order they came in.
        std::stable_sort(
            run, end, [&](const FieldLine& a, const FieldLine& b) { return place(a) < place(b); });
        run = end;
    }
    return ordered;
}

} // namespace

std::string fileHeading(std::string_view writer, std::string_view subject) {
    return std::string(writer) + ": " + std::string(subject);
}

std::string exportHeading(std::string_view writer) {
    return fileHeading(writer, "the unit statistics of " + kGameFileName);
}

std::string changesHeading(std::string_view writer) {
    return fileHeading(writer, kGameFileName + " against " + kBackupFileName);
}

std::string importPreviewHeading(std::string_view writer, std::string_view input) {
    return fileHeading(writer, "what importing " + std::string(input) + " would change in " +
                                   kGameFileName);
}

std::string csvQuoted(std::string_view text) {
    // Text without any of these characters is returned as it is. Otherwise it is wrapped in quotes
    // and each inner quote is doubled: say "hi" becomes "say ""hi""".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::vector<FieldLine> storedLines(std::span<const std::uint8_t> bytes) {
    std::vector<FieldLine> lines;
    for (const FieldRef& ref : allFields())
        lines.push_back({ref, storedText(bytes, ref), {}});
    return lines;
}

std::string statsFileText(std::string_view heading, std::span<const FieldLine> lines) {
    std::string text = "; " + std::string(heading) + "\n";
    // Points at the previous line's ref inside `ordered`, which must therefore stay alive and
    // unchanged during the loop.
    const FieldRef* section = nullptr;
    const std::vector<FieldLine> ordered = inReadingOrder(lines);
    for (const FieldLine& line : ordered) {
        // A new section opens whenever the unit changes. Callers must keep a unit's lines
        // together: a unit that comes back later gets a second section, which parseStatsFile
        // reports as given twice.
        if (section == nullptr || !section->sameUnit(line.ref))
            text += "\n[" + unitTitle(*line.ref.category, line.ref.unit) + "]\n";
        section = &line.ref;
        text += std::string(line.ref.fieldName()) + " = " + line.value;
        // The blank before ";" is needed: withoutComment takes a ";" inside a line as the start of
        // a comment only after a blank.
        if (!line.comment.empty())
            text += " ; " + line.comment;
        text += '\n';
    }
    return text;
}

std::string csvText(std::span<const FieldLine> lines) {
    std::string text = "page,unit,field,value\n";
    for (const FieldLine& line : inReadingOrder(lines)) {
        const FieldRef& ref = line.ref;
        // Each row repeats its page and unit, so rows can be read without the ones above them.
        text += csvQuoted(ref.category->caption) + ',' +
                csvQuoted(ref.category->units[static_cast<std::size_t>(ref.unit)]) + ',' +
                csvQuoted(ref.fieldName()) + ',' + csvQuoted(line.value) + '\n';
    }
    return text;
}

} // namespace qm::statsfile
