// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats_file_input.h"

#include <cstdint>
#include <istream>

#include "gamefile/file_error.h"
#include "gamefile/platform.h"
#include "text_util.h"

namespace qm::statsfile {

namespace {

// Closes the file when the reading is done or fails.
class OpenFile {
public:
    OpenFile() = default;
    ~OpenFile() {
        if (handle_ != os::kNoHandle)
            os::close(handle_);
    }
    // A copy would hold the same handle, and both destructors would close it.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    os::Handle& get() noexcept { return handle_; }

private:
    os::Handle handle_ = os::kNoHandle;
};

NotAStatsFile tooLarge() {
    return NotAStatsFile(NotAStatsFile::Kind::TooLarge,
                         "is larger than a stats file can be (at most 1 MiB)");
}

} // namespace

std::string notAStatsFileReason(std::string_view content) {
    // NUL is valid UTF-8, so isUtf8 would let it through; it needs this test of its own.
    if (content.find('\0') != std::string_view::npos)
        return "not a stats file: it holds NUL bytes, as a binary file does";
    // The same header that csvText writes as its first row.
    if (content.starts_with("page,unit,field,value"))
        return "not a stats file but CSV; import takes what export writes without --csv";
    if (!isUtf8(content))
        return "not a stats file: it is not UTF-8 text";
    return {};
}

void checkStatsFileContent(std::string_view content) {
    // The size is tested first, so that content over the cap is not scanned.
    if (content.size() > kMaxStatsFileBytes)
        throw tooLarge();
    if (auto why = notAStatsFileReason(content); !why.empty())
        throw NotAStatsFile(NotAStatsFile::Kind::Content, why);
}

std::string readStatsFileInput(const std::string& path) {
    OpenFile file;
    os::FileKind kind = os::FileKind::Other;
    // The handle goes straight into the OpenFile, so the throws below still close it.
    throwIfFailed(os::openRegularForReading(path, file.get(), kind));
    if (kind == os::FileKind::Folder)
        throw NotAStatsFile(NotAStatsFile::Kind::Folder, "is a folder, not a file");
    if (kind != os::FileKind::Regular)
        throw NotAStatsFile(NotAStatsFile::Kind::NotRegular, "is not a regular file");

    // One byte past the cap tells a file that is too large, however long it goes on.
    std::string content(kMaxStatsFileBytes + 1, '\0');
    std::size_t filled = 0;
    // A read may deliver less than was asked for, so reading goes on until the buffer is full or a
    // read gives nothing. A full buffer is one byte over the cap, which checkStatsFileContent
    // refuses.
    while (filled < content.size()) {
        std::size_t done = 0;
        throwIfFailed(os::read(file.get(), content.data() + filled, content.size() - filled, done));
        if (done == 0)
            break;
        filled += done;
    }
    // Cuts off the unread tail. Its zero bytes would otherwise make any shorter file look binary.
    content.resize(filled);
    checkStatsFileContent(content);
    return content;
}

std::string readStatsFileInput(std::istream& in) {
    std::string content(kMaxStatsFileBytes + 1, '\0');
    // Input shorter than the buffer sets the stream's fail state, which is expected here; gcount
    // tells how much arrived. Empty input gives an empty string, which passes the check.
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(in.gcount()));
    checkStatsFileContent(content);
    return content;
}

} // namespace qm::statsfile
