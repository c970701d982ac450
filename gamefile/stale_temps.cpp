// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stale_temps.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform.h"
#include "temp_copy.h"
#include "utf8_path.h"

namespace qm {

namespace {

namespace fs = std::filesystem;

// The owning process of a temporary file name "<prefix><pid>-<n>", if it is one.
std::optional<unsigned long> ownerOf(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    unsigned long pid = 0;
    auto [afterPid, pidError] = std::from_chars(first, last, pid);
    if (pidError != std::errc() || afterPid == first || afterPid == last || *afterPid != '-')
        return std::nullopt;
    unsigned long counter = 0;
    auto [end, counterError] = std::from_chars(afterPid + 1, last, counter);
    if (counterError != std::errc() || end != last || end == afterPid + 1)
        return std::nullopt;
    return pid;
}

} // namespace

void removeStaleTemporaries(const std::string& beside) {
    const fs::path besidePath = pathFromUtf8(beside);
    const fs::path folder = besidePath.has_parent_path() ? besidePath.parent_path() : ".";
    const std::string name = utf8Of(besidePath.filename());
    const std::string tempPrefix = detail::tempPrefix(name);
    const std::string asidePrefix = detail::asidePrefix(name);

    const unsigned long self = os::processId();
    const auto stale = [self](const std::optional<unsigned long>& owner) {
        return owner && (*owner == self || !os::processAlive(*owner));
    };
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = utf8Of(it->path().filename());
        const bool temp = stale(ownerOf(entry, tempPrefix));
        const bool aside = !temp && stale(ownerOf(entry, asidePrefix));
        if (!temp && !aside)
            continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        // A file moved aside by a run killed before its successor took the name is the
        // file itself, under no other name: it goes back while the name is free, and
        // stays while something else has it.
        if (aside && !os::isRegularFile(beside)) {
            std::error_code statusError;
            if (fs::symlink_status(besidePath, statusError).type() == fs::file_type::not_found)
                os::publishNoReplace(utf8Of(it->path()), beside);
            continue;
        }
        os::removeFile(utf8Of(it->path()));
    }
}

void removeStaleTemporariesOfGame(const std::string& gamePath, const std::string& backupPath) {
    removeStaleTemporaries(backupPath);
    removeStaleTemporaries(gamePath);
    std::string target;
    if (os::resolveLink(gamePath, target) == 0 && target != gamePath)
        removeStaleTemporaries(target);
}

} // namespace qm
