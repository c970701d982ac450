// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "replace_file.h"

#include "file_error.h"
#include "temp_copy.h"

namespace qm {

namespace detail {

bool replaceFile(const std::string& path, const std::function<int(os::Handle)>& fill,
                 const ReplaceHooks& hooks) {
    std::string target;
    throwIfFailed(os::resolveLink(path, target), FileStep::FollowLink, path);

    TempFile temp(target);
    throwIfFailed(fill(temp.handle()), FileStep::WriteCopy, target);
    throwIfFailed(os::flushToDisk(temp.handle()), FileStep::FlushCopy, target);
    throwIfFailed(os::copyPermissions(target, temp.path()), FileStep::CopyPermissions, target);
    if (hooks.requireSameOwner) {
        bool same = true;
        throwIfFailed(os::sameOwner(target, temp.path(), same), FileStep::CompareOwners, target);
        if (!same)
            return false;
    }
    throwIfFailed(temp.closeHandle(), FileStep::CloseCopy, target);

    if (hooks.beforeRename)
        hooks.beforeRename();
    throwIfFailed(os::renameReplace(temp.path(), target), FileStep::PutInPlace, target);
    temp.keep();
    if (hooks.afterRename)
        hooks.afterRename();
    if (const int flushed = os::flushDirectory(target))
        throw FolderNotFlushed(flushed);
    return true;
}

} // namespace detail

void replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes) {
    detail::replaceFile(path,
                        [bytes](os::Handle handle) { return detail::writeAll(handle, bytes); });
}

bool replaceFileKeepingIdentity(const std::string& path, std::span<const std::uint8_t> bytes,
                                const std::function<void()>& beforeRename) {
    std::string target;
    throwIfFailed(os::resolveLink(path, target), FileStep::FollowLink, path);
    std::uint32_t links = 1;
    throwIfFailed(os::linkCount(target, links), FileStep::CountNames, target);
    if (links > 1)
        return false;
    return detail::replaceFile(
        path, [bytes](os::Handle handle) { return detail::writeAll(handle, bytes); },
        {.beforeRename = beforeRename, .afterRename = {}, .requireSameOwner = true});
}

} // namespace qm
