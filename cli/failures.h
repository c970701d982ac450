// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "failure_text.h"
#include "gamefile/file_error.h"

// Why a command stops; run() turns each into its message and exit status.
namespace qm::cli {

enum ExitStatus : int {
    kSuccess = 0,
    kStatsFileErrors = 1,
    kUsageError = 2,
    kFileFailure = 3,
};

// A command line the program cannot follow; `command` names the help to point to.
class UsageError : public std::runtime_error {
public:
    UsageError(const std::string& message, std::string command = {})
        : std::runtime_error(message), command_(std::move(command)) {}
    const std::string& command() const noexcept { return command_; }

private:
    std::string command_;
};

// A file step that failed, with the file's name: "vantor95.exe: File not found."
class FileFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs `step`, turning a FileError it throws into a message that names the file.
template <typename Step> decltype(auto) namingFile(const std::string& path, Step&& step) {
    try {
        return std::forward<Step>(step)();
    } catch (const FileError& error) {
        throw FileFailure(fileFailureText(path, error));
    }
}

} // namespace qm::cli
