#include "file_lock.h"

#include "file_error.h"

namespace qm {

ExclusiveUse::ExclusiveUse(const std::string& path) {
    throwIfFailed(os::openExisting(path, handle_));
    bool acquired = false;
    const int result = os::tryLockExclusive(handle_, acquired);
    if (result != 0 || !acquired) {
        os::close(handle_);
        handle_ = os::kNoHandle;
        if (result != 0)
            throw FileError(result);
        throw FileInUse();
    }
}

ExclusiveUse::~ExclusiveUse() {
    // Closing releases the lock; the file was only read through this handle.
    if (handle_ != os::kNoHandle)
        os::close(handle_);
}

} // namespace qm
