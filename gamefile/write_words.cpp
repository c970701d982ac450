// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "write_words.h"

#include "file_error.h"
#include "file_lock.h"
#include "game_files.h"
#include "utf8_path.h"

namespace qm {

namespace {

// Chooses the words for a write of the game file that was refused, failed or took an unusual path.
// The exception's dynamic type selects the case, and the speaker selects the point of view. The
// functions keep no state and only return text, so showing it is left to the caller.
constexpr std::string_view kNothingChanged = "; nothing was changed.";
constexpr std::string_view kInPlaceReason =
    " has a second name (hard link) or an owner a new file could not get";

} // namespace

std::string refusedWriteText(const std::exception& failure, Speaker speaker) {
    if (const auto* inUse = dynamic_cast<const FileInUse*>(&failure)) {
        // The editor's import takes the same exclusive lock as another command line run.
        if (inUse->byRewrite())
            return "Another import is changing the game file. Try again when it is done" +
                   std::string(kNothingChanged);
        // The holder is not a rewrite, so it is named as an editor: to the editor itself that is
        // another window.
        return std::string(speaker == Speaker::Editor
                               ? "The game file is open in another Quartermaster window."
                               : "The game file is open in the editor.") +
               " Close it there first" + std::string(kNothingChanged);
    }
    if (dynamic_cast<const FileKeptChanging*>(&failure))
        return "The game file changed while it was being read" + std::string(kNothingChanged);
    // Empty tells the caller that this was no refusal and needs other words.
    return {};
}

// A failed flush counts too, since the bytes have gone into the file by then. An exception that is
// not a FileStepError gives false.
bool failedInPlace(const std::exception& failure) {
    const auto* step = dynamic_cast<const FileStepError*>(&failure);
    return step &&
           (step->step() == FileStep::WriteInPlace || step->step() == FileStep::FlushInPlace);
}

std::string inPlaceText(Speaker speaker) {
    if (speaker == Speaker::Editor)
        return "The game file" + std::string(kInPlaceReason) +
               ", so its bytes were changed in place.";
    return "Note: " + kGameFileName + std::string(kInPlaceReason) +
           "; its bytes are changed in place instead.";
}

std::string notFlushedText(std::string_view what, std::string_view errorWords) {
    return "The " + std::string(what) +
           " is in place, but the folder could not be flushed to disk: " + std::string(errorWords) +
           ".";
}

std::string withInUseHint(std::string text, int code, std::string_view path) {
    // Only the last part of the path is compared, so the folder does not matter; a failure on the
    // backup keeps its text unchanged.
    if (utf8Of(pathFromUtf8(path).filename()) != kGameFileName)
        return text;
    // An empty hint adds nothing, not even the space.
    if (const std::string hint = inUseHint(code); !hint.empty())
        text += " " + hint;
    return text;
}

} // namespace qm
