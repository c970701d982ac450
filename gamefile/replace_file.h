// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "file_error.h"
#include "platform.h"

namespace qm {

// Puts `bytes` in place of the content of the file `path` names, all at once: a
// temporary file beside it is written, flushed, given the file's mode, owner and group,
// and renamed over it. When `path` is a symbolic link its target is replaced and the
// link stays. Any failure leaves the file as it was and no temporary file. Throws
// FileError.
void replaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);

// The name holds the new content, but the folder would not flush, so a power loss may
// still take the change back.
class FolderNotFlushed : public FileError {
public:
    using FileError::FileError;
};

namespace detail {

// The machinery behind replaceFileContents and the rewrite: `fill` writes the new
// content into the temporary file and returns 0 or an error number. `hooks` run just
// before the rename and just after it succeeded (the name then holds the new content,
// whatever fails later).
struct ReplaceHooks {
    std::function<void()> beforeRename;
    std::function<void()> afterRename;
    // Give up (return false, nothing changed) when the new file's owner or group differ
    // from the old one's once they were copied.
    bool requireSameOwner = false;
    // For a caller that goes on with the new file open: `lockNew` gets its handle before
    // the rename, to lock it as it will be held from then on (and may throw to stop with
    // nothing changed); once renamed, `adoptNew` takes the handle over, still open.
    std::function<void(os::Handle)> lockNew;
    std::function<void(os::Handle)> adoptNew;
};
// Throws FolderNotFlushed when only the last step, flushing the folder, failed.
bool replaceFile(const std::string& path, const std::function<int(os::Handle)>& fill,
                 const ReplaceHooks& hooks = {});

} // namespace detail

// As replaceFileContents, but only when the new file can stand in for the old one
// whole: the file has no second name (hard link) that would keep the old content, and
// its owner and group could be given to the new file. Otherwise returns false with
// nothing changed. `hooks` as for detail::replaceFile.
bool replaceFileKeepingIdentity(const std::string& path, std::span<const std::uint8_t> bytes,
                                detail::ReplaceHooks hooks = {});

} // namespace qm
