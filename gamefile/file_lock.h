#pragma once

#include <stdexcept>
#include <string>

#include "platform.h"

namespace qm {

// Another program of ours (the editor) has the file open.
class FileInUse : public std::runtime_error {
public:
    FileInUse() : std::runtime_error("The game file is open in the editor") {}
};

// The file held for a rewrite: opened for reading and writing, as the editor opens it,
// under an exclusive advisory lock taken without waiting. The editor holds a shared one
// while it has the file open, so this fails while it does. Throws FileError when the
// file cannot be opened, FileInUse when it is held.
class ExclusiveUse {
public:
    explicit ExclusiveUse(const std::string& path);
    ~ExclusiveUse();
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;

private:
    os::Handle handle_ = os::kNoHandle;
};

} // namespace qm
