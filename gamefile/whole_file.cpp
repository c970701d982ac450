// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "whole_file.h"

#include "file_error.h"
#include "platform.h"
#include "temp_copy.h"

namespace qm {

namespace {

// Reads into `bytes` from `filled` on until it is full or the file ends; returns how far
// it is filled then.
std::size_t fillFrom(os::Handle file, std::vector<std::uint8_t>& bytes, std::size_t filled) {
    while (filled < bytes.size()) {
        std::size_t done = 0;
        throwIfFailed(os::read(file, bytes.data() + filled, bytes.size() - filled, done));
        if (done == 0)
            break;
        filled += done;
    }
    return filled;
}

} // namespace

std::vector<std::uint8_t> readWholeFile(const std::string& path) {
    detail::ReadHandle file;
    throwIfFailed(os::openForReading(path, file.get()));
    std::int64_t size = 0;
    throwIfFailed(os::fileSize(file.get(), size));

    // The size is only a hint: the file may grow or shrink while it is read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
    std::size_t filled = fillFrom(file.get(), bytes, 0);
    while (filled == bytes.size()) {
        bytes.resize(bytes.size() * 2);
        filled = fillFrom(file.get(), bytes, filled);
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
    bytes.resize(fillFrom(file.get(), bytes, 0));
    return bytes;
}

} // namespace qm
