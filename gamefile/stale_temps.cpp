// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stale_temps.h"

#include <charconv>
#include <optional>
#include <system_error>
#include <vector>

#include "platform.h"
#include "temp_copy.h"

namespace qm {

namespace {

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
    // The OS's own listing: the editor runs this at every start, and std::filesystem's
    // directory code would be read into its memory for it alone.
    const std::string folder = beside.substr(0, os::folderPartLength(beside));
    const std::string name = beside.substr(folder.size());
    const std::string tempPrefix = detail::tempPrefix(name);
    const std::string asidePrefix = detail::asidePrefix(name);

    const unsigned long self = os::processId();
    const auto stale = [self](const std::optional<unsigned long>& owner) {
        return owner && (*owner == self || !os::processAlive(*owner));
    };
    std::vector<std::string> entries;
    if (os::listFolder(folder, entries) != 0)
        return;
    for (const std::string& entry : entries) {
        const bool temp = stale(ownerOf(entry, tempPrefix));
        const bool aside = !temp && stale(ownerOf(entry, asidePrefix));
        if (!temp && !aside)
            continue;
        const std::string path = folder + entry;
        if (!os::isRegularFile(path))
            continue;
        // A file moved aside by a run killed before its successor took the name is the
        // file itself, under no other name: it goes back while the name is free, and
        // stays while something else has it.
        if (aside && !os::isRegularFile(beside)) {
            if (os::isNameFree(beside))
                os::publishNoReplace(path, beside);
            continue;
        }
        os::removeFile(path);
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
