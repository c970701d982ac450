// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string>
#include <string_view>

// What both programs say of a write of the game file, one source for each rule and each
// sentence: the editor in its boxes, the command line on standard error.
namespace qm {

// Who says it: the editor speaks of its own windows, the command line of the editor.
enum class Speaker { Editor, CommandLine };

// For a write stopped before anything changed because another program of ours holds the
// file (FileInUse) or the file never held still while it was read (FileKeptChanging):
// the sentence, ending "nothing was changed."; empty for any other failure.
std::string refusedWriteText(const std::exception& failure, Speaker speaker);

// Whether a failed write had begun to put its bytes into the game file itself (a file with
// a second name is changed in place), so that the file may be partly changed.
bool failedInPlace(const std::exception& failure);

// That the bytes went into the file itself and not into a new copy, and why: the editor
// says so after the write, "The game file has a second name ...", the command line notes
// it as it happens, "Note: vantor95.exe has a second name ...".
std::string inPlaceText(Speaker speaker);

// The new bytes are in place but the folder would not flush: "The `what` is in place, but
// the folder could not be flushed to disk: `errorWords`."
std::string notFlushedText(std::string_view what, std::string_view errorWords);

// `text`, followed by inUseHint's words where the failure was met on the game file
// (`path` names it) and its number says that another program holds it against writing:
// the likeliest holder is the game itself.
std::string withInUseHint(std::string text, int code, std::string_view path);

} // namespace qm
