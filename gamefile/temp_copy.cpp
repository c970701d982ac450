#include "temp_copy.h"

#include <atomic>
#include <utility>
#include <vector>

#include "file_error.h"
#include "platform_internal.h"

namespace qm::detail {

void ReadHandle::close() noexcept {
    if (handle_ != os::kNoHandle)
        os::close(handle_);
    handle_ = os::kNoHandle;
}

std::string tempPrefix(const std::string& beside) {
    return beside + ".tmp-";
}

TempFile::TempFile(const std::string& beside) {
    // A stale name from a crashed run is skipped rather than reused.
    constexpr int kAttempts = 8;
    static std::atomic<unsigned> counter{0};
    for (int attempt = 1;; ++attempt) {
        std::string candidate =
            tempPrefix(beside) + std::to_string(os::processId()) + "-" + std::to_string(counter++);
        const int result = os::createExclusive(candidate, handle_);
        if (result == 0) {
            path_ = std::move(candidate);
            return;
        }
        if (!os::detail::isNameTaken(result) || attempt == kAttempts)
            throw FileError(result);
    }
}

TempFile::~TempFile() {
    if (!kept_)
        discard();
}

int TempFile::closeHandle() noexcept {
    if (handle_ == os::kNoHandle)
        return 0;
    const int result = os::close(handle_);
    handle_ = os::kNoHandle;
    return result;
}

void TempFile::discard() noexcept {
    closeHandle();
    if (!kept_ && !path_.empty())
        os::removeFile(path_);
    kept_ = true;
}

int copyAll(os::Handle source, os::Handle target, std::int64_t expectedSize) {
    // Large pieces keep a whole-file copy close to the speed of the disk.
    std::vector<std::uint8_t> buffer(std::size_t{1} << 20);
    std::int64_t copied = 0;
    for (;;) {
        std::size_t got = 0;
        if (int result = os::read(source, buffer.data(), buffer.size(), got))
            return result;
        if (got == 0)
            break;
        std::size_t put = 0;
        if (int result = os::write(target, buffer.data(), got, put))
            return result;
        if (put < got)
            return kDiskFull;
        copied += static_cast<std::int64_t>(got);
    }
    return copied == expectedSize ? 0 : kDiskFull;
}

} // namespace qm::detail
