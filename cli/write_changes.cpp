// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "write_changes.h"

namespace qm::cli {

void writeChanges(GameFileLock& lock, std::span<const Change> changes,
                  std::vector<std::uint8_t>& bytes, std::string_view done, std::ostream& err) {
    if (changes.empty()) {
        err << "No field changed.\n";
        return;
    }
    applyChanges(changes, bytes);
    lock.replaceContents(bytes, err);
    err << done << " " << changeCount(changes) << ".\n";
}

} // namespace qm::cli
