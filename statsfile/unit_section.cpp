// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit_section.h"

#include "stats/value_text.h"

namespace qm::statsfile {

namespace {

// Builds the field lines for comparing two images and for previewing changes, and cuts written
// text down to its sections. Both line builders put the newer value first and the older one in the
// comment. Reads of an image go through textIn, which turns a failure into a ShortImage naming
// that image.
std::string textIn(std::span<const std::uint8_t> image, const FieldRef& ref,
                   ShortImage::Image which) {
    try {
        return storedText(image, ref);
    } catch (const FileError& error) {
        // code() is passed on with its unmapped mark put back, so the new error keeps that
        // distinction.
        throw ShortImage(error.isUnmappedOsError() ? unmappedOsError(error.code()) : error.code(),
                         which);
    }
}

} // namespace

std::string sectionsText(std::span<const FieldLine> lines) {
    // The heading is empty, so the first "[" found is that of the first section. Without lines
    // there is none, and the result is empty.
    const std::string text = statsFileText({}, lines);
    const auto first = text.find('[');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::vector<FieldLine> changedLines(std::span<const std::uint8_t> game,
                                    std::span<const std::uint8_t> backup) {
    std::vector<FieldLine> lines;
    for (const FieldRef& ref : allFields()) {
        const auto now = textIn(game, ref, ShortImage::Image::Game);
        const auto before = textIn(backup, ref, ShortImage::Image::Backup);
        if (now != before)
            lines.push_back({ref, now, "default " + before});
    }
    return lines;
}

std::vector<FieldLine> previewLines(std::span<const Change> changes) {
    std::vector<FieldLine> lines;
    for (const Change& change : changes) {
        const stats::Field& field = change.ref.definition();
        lines.push_back({change.ref, stats::exactValueText(field, change.ref.unit, change.after),
                         "now " + stats::exactValueText(field, change.ref.unit, change.before)});
    }
    return lines;
}

} // namespace qm::statsfile
