// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "replace_file.h"

#include "file_error.h"
#include "temp_copy.h"

namespace qm {

namespace detail {

// Builds the new content in a temporary file beside the link-resolved target, then renames it over
// the target, so a failure before the rename leaves the old file untouched. Both public functions
// supply writeAll as `fill`; the identity-keeping one first refuses files with several names, then
// demands matching owners. Permissions are copied before owners are compared, and the folder is
// flushed last.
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
        // Leaving here lets the TempFile destructor close and remove the copy.
        if (!same)
            return false;
    }
    // With `lockNew` the handle stays open across the rename; otherwise closing now reports a
    // close error while the old file is still in place.
    if (hooks.lockNew)
        hooks.lockNew(temp.handle());
    else
        throwIfFailed(temp.closeHandle(), FileStep::CloseCopy, target);

    if (hooks.beforeRename)
        hooks.beforeRename();
    throwIfFailed(os::renameReplace(temp.path(), target, asideName(target)), FileStep::PutInPlace,
                  target);
    // Must precede the hooks: if one throws, the destructor no longer tries to remove the
    // temporary name.
    temp.keep();
    if (hooks.adoptNew)
        hooks.adoptNew(temp.takeHandle());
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
                                detail::ReplaceHooks hooks) {
    std::string target;
    throwIfFailed(os::resolveLink(path, target), FileStep::FollowLink, path);
    std::uint32_t links = 1;
    throwIfFailed(os::linkCount(target, links), FileStep::CountNames, target);
    if (links > 1)
        return false;
    hooks.requireSameOwner = true;
    return detail::replaceFile(
        path, [bytes](os::Handle handle) { return detail::writeAll(handle, bytes); }, hooks);
}

} // namespace qm
