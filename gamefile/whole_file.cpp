// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "whole_file.h"

#include "file_error.h"
#include "platform.h"
#include "temp_copy.h"

namespace qm {

std::vector<std::uint8_t> readWholeFile(const std::string& path) {
    detail::ReadHandle file;
    throwIfFailed(os::openForReading(path, file.get()));
    std::int64_t size = 0;
    throwIfFailed(os::fileSize(file.get(), size));

    // The size is only a hint: the file may grow or shrink while it is read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        std::size_t done = 0;
        throwIfFailed(os::read(file.get(), bytes.data() + filled, bytes.size() - filled, done));
        if (done == 0)
            break;
        filled += done;
    }
    bytes.resize(filled);
    return bytes;
}

std::vector<std::uint8_t> readFilePart(const std::string& path, std::int64_t offset,
                                       std::size_t count) {
    detail::ReadHandle file;
    throwIfFailed(os::openForReading(path, file.get()));
    std::int64_t size = 0;
    throwIfFailed(os::fileSize(file.get(), size));
    if (size <= offset)
        return {};
    throwIfFailed(os::seek(file.get(), offset));
    std::vector<std::uint8_t> bytes(count);
    std::size_t filled = 0;
    while (filled < count) {
        std::size_t done = 0;
        throwIfFailed(os::read(file.get(), bytes.data() + filled, count - filled, done));
        if (done == 0)
            break;
        filled += done;
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace qm
