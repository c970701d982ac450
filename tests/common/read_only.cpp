// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "read_only.h"

#include <fstream>

#include "file_bytes.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace qmtest {

// Changes and reads a file's write permission, and finds out by trial whether it binds this
// process.
void setReadOnly(const fs::path& path, bool readOnly) {
    constexpr auto write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Locking removes all three write bits; unlocking adds only the owner's, the one isReadOnly
    // tests.
    fs::permissions(path, readOnly ? write : fs::perms::owner_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add);
}

bool isReadOnly(const fs::path& path) {
    return (fs::status(path).permissions() & fs::perms::owner_write) == fs::perms::none;
}

bool readOnlyIsEnforced() {
    const TempDir dir;
    const fs::path probe = dir / "probe";
    if (!writeFile(probe, {1}))
        return false;
    setReadOnly(probe, true);
    // Opening with in and out neither creates nor empties the file, so failure here means that
    // access was refused.
    const std::fstream opened(probe, std::ios::in | std::ios::out | std::ios::binary);
    return !opened.is_open();
}

} // namespace qmtest
