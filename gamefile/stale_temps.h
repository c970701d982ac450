// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace qm {

// Removes the temporary files left beside `beside` by runs that are no longer alive (a
// run killed during a backup, restore or rewrite) and by this process (a name that
// would not go away earlier). Those of other running processes are kept. Call it only
// while this process has no copy under way. Best effort: what cannot be removed now is
// tried again next time. A file such a run had moved aside to replace `beside` takes
// the name back while nothing has it.
void removeStaleTemporaries(const std::string& beside);

// The same for the game file and its backup: beside the backup, beside the game file and,
// when that is a symbolic link, beside its target, where replacing it writes.
void removeStaleTemporariesOfGame(const std::string& gamePath, const std::string& backupPath);

} // namespace qm
