#include "replace_file.h"

#include "file_error.h"
#include "temp_copy.h"

namespace qm {

namespace detail {

void replaceFile(const std::string& path, const std::function<int(os::Handle)>& fill,
                 const ReplaceHooks& hooks) {
    std::string target;
    throwIfFailed(os::resolveLink(path, target));

    TempFile temp(target);
    throwIfFailed(fill(temp.handle()));
    throwIfFailed(os::flushToDisk(temp.handle()));
    throwIfFailed(os::copyPermissions(target, temp.path()));
    throwIfFailed(temp.closeHandle());

    if (hooks.beforeRename)
        hooks.beforeRename();
    throwIfFailed(os::renameReplace(temp.path(), target));
    temp.keep();
    if (hooks.afterRename)
        hooks.afterRename();
    throwIfFailed(os::flushDirectory(target));
}

} // namespace detail

void replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes) {
    detail::replaceFile(path,
                        [bytes](os::Handle handle) { return detail::writeAll(handle, bytes); });
}

} // namespace qm
