#pragma once

#include <string>

namespace qm {

// Removes the temporary files that runs which are no longer alive left beside
// `beside` (a run killed during a backup, restore or rewrite). Those of running
// processes, this one included, are kept. Best effort: what cannot be removed now is
// tried again next time.
void removeStaleTemporaries(const std::string& beside);

} // namespace qm
