// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "temp_dir.h"

#include <random>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace qmtest {

namespace {

// Write permission back on everything below `dir`, so that it can be removed (Windows
// refuses to delete a read-only file, and a folder without write bits keeps its files).
void unlockAll(const fs::path& dir) {
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::directory_iterator(dir, ignored)) {
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            unlockAll(entry.path());
        else if (!entry.is_symlink(ignored))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
}

} // namespace

TempDir::TempDir() {
    std::random_device random;
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / ("qm-test-" + std::to_string(random()));
        std::error_code error;
        if (fs::create_directory(candidate, error)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("no temporary folder under " + base.string());
}

TempDir::~TempDir() {
    std::error_code ignored;
    unlockAll(path_);
    fs::remove_all(path_, ignored);
}

} // namespace qmtest
