// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "change_set.h"
#include "gamefile/file_error.h"
#include "stats_writer.h"

namespace qm::statsfile {

// The lines' [PAGE: UNIT] sections as export writes them, without the heading comment.
std::string sectionsText(std::span<const FieldLine> lines);

// A field lies outside one of the two images changedLines compares, which image() names.
// what() and code() are storedText's error: "Read beyond end of file".
class ShortImage : public FileError {
public:
    enum class Image { Game, Backup };
    ShortImage(int code, Image image) : FileError(code), image_(image) {}
    Image image() const noexcept { return image_; }

private:
    Image image_;
};

// The fields whose text differs between the game file's bytes and the backup's, each
// with the game's text and the comment "default ...", as diff writes them. A difference
// in bytes that the texts do not show (a flag of 2 against 1) is none: importing the text
// would leave the byte alone. Throws ShortImage when a field lies outside either (the
// game's first, field by field).
std::vector<FieldLine> changedLines(std::span<const std::uint8_t> game,
                                    std::span<const std::uint8_t> backup);

// The lines that show what the changes would do before they are made: each field's new
// value with the comment "now ...", both in the exact text that reads back as the byte.
std::vector<FieldLine> previewLines(std::span<const Change> changes);

} // namespace qm::statsfile
