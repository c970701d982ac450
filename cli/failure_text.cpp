// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "failure_text.h"

#include <filesystem>

#include "gamefile/game_files.h"
#include "gamefile/utf8_path.h"
#include "gamefile/write_words.h"

namespace qm::cli {

namespace {

// The folder a new file was to be made in, as a full path: "-C" and a relative name
// would leave a player guessing which folder that was.
std::string folderOf(const std::string& path) {
    std::error_code error;
    const auto full = std::filesystem::absolute(pathFromUtf8(path), error);
    if (error)
        return ".";
    const auto folder = full.parent_path();
    const auto canonical = std::filesystem::canonical(folder, error);
    return utf8Of(error ? folder : canonical);
}

bool isGamesOwn(const std::string& shownPath) {
    const std::string name = utf8Of(pathFromUtf8(shownPath).filename());
    return name == kGameFileName || name == kBackupFileName;
}

// What the step was, said of the path named before it.
std::string stepText(FileStep step, const std::string& shownPath) {
    switch (step) {
    case FileStep::Open:
        return "cannot open it to change it";
    case FileStep::Lock:
        return "cannot lock it";
    case FileStep::CheckLock:
        return "cannot check that the name still holds the locked file";
    case FileStep::FollowLink:
        return "cannot follow the link";
    case FileStep::CountNames:
        return "cannot count its names (hard links)";
    case FileStep::ReadOriginal:
        return "cannot read it";
    case FileStep::MakeCopy:
        return isGamesOwn(shownPath) ? "cannot write in the game's folder"
                                     : "cannot write in this folder";
    case FileStep::WriteCopy:
        return "cannot write the new copy";
    case FileStep::FlushCopy:
        return "cannot flush the new copy to disk";
    case FileStep::CopyPermissions:
        return "cannot give the new copy its permissions";
    case FileStep::CompareOwners:
        return "cannot compare the new copy's owner with its own";
    case FileStep::CloseCopy:
        return "cannot close the new copy";
    case FileStep::PutInPlace:
        return "cannot put the new copy in its place";
    case FileStep::WriteInPlace:
        return "cannot write the change into it";
    case FileStep::FlushInPlace:
        return "cannot flush the change to disk";
    }
    return {};
}

// The path the player is to look at: mostly the file they named; for a new file that
// could not be made, its folder, the likeliest thing to mend; for the backup's source,
// the game file.
std::string namedPath(const FileStepError& error, const std::string& shownPath) {
    switch (error.step()) {
    case FileStep::MakeCopy:
        return folderOf(error.path());
    case FileStep::ReadOriginal:
        return error.path();
    default:
        return shownPath;
    }
}

} // namespace

std::string errorWords(const FileError& error) {
    if (!error.isUnmappedOsError())
        return error.what();
    return osErrorWords(error.code()) + " (error " + std::to_string(error.code()) + ")";
}

std::string fileFailureText(const std::string& shownPath, const FileError& error) {
    const auto* stepError = dynamic_cast<const FileStepError*>(&error);
    // A file that is not there needs no step to explain it.
    const bool missing = stepError && stepError->step() == FileStep::Open &&
                         !error.isUnmappedOsError() && error.code() == kFileNotFound;
    std::string text = !stepError || missing ? shownPath + ": " + errorWords(error) + "."
                                             : namedPath(*stepError, shownPath) + ": " +
                                                   stepText(stepError->step(), shownPath) + ": " +
                                                   errorWords(error) + ".";
    return withInUseHint(text, error.code(), shownPath);
}

} // namespace qm::cli
