#pragma once

#include <string>

namespace qm {

// Removes the temporary files left beside `beside` by runs that are no longer alive (a
// run killed during a backup, restore or rewrite) and by this process (a name that
// would not go away earlier). Those of other running processes are kept. Call it only
// while this process has no copy under way. Best effort: what cannot be removed now is
// tried again next time.
void removeStaleTemporaries(const std::string& beside);

} // namespace qm
